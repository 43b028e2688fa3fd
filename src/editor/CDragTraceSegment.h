#pragma once
// Wire tracing: a new wire from the pressed node to the pointer, or one end of an
// existing wire moved, shown over the canvas while the button is held and handed to
// the schema at the release. A new wire that is cancelled or refused leaves nothing
// in the schema; an edited wire that is cancelled or refused comes back as it was.
#include <memory>
#include <vector>

#include "circuit/CSegment.h"
#include "editor/CGestionnaireDragSchema.h"
#include "geometry/CRectangle.h"

class CDragTraceSegment : public CGestionnaireDragSchema {
public:
    // `limites`: the farthest free nodes right, down, left and up of the start.
    CDragTraceSegment(const CPosition& p, const CPosition& g, CCanvasSchema* canvas,
                      const std::vector<CPositionPtr>& limites);
    // Takes a wire out of the schema in hand: `fixe` stays, `deplacee` follows.
    virtual void InitialisationSegment(CSegmentPtr fil, int fixe, int deplacee);
    void PeindreSurcouche(platform::Graphics& g) const override;
    const CSegment* Segment() const { return segment.get(); }
    const CRectangle& Limites() const { return *rectLimites; }

protected:
    bool Initialisation(const CPosition& p, const CPosition& g) override;
    void ActionDrag(const CPosition& p, const CPosition& g) override;
    void Annulation() override;
    void ValidationFinDrag(const CPosition& p, const CPosition& g) override;

private:
    void InitialisationSegmentInterne(CSegmentPtr fil, int fixe, int deplacee, bool existant);

    int numBorneFixe = 1;
    int numBorneDeplacee = 2;
    CSegmentPtr segment;
    CPosition origineSchema;
    std::shared_ptr<CRectangle> rectLimites;
    // The edited wire as it was at the press (nil for a new wire).
    CSegmentPtr segmentEdite;
    bool segmentVisible = false;
};
