#pragma once
// A mouse drag on the schematic canvas, from the press to the release. The drag
// takes hold only once the pointer reaches another grid node than the pressed one;
// leaving the canvas cancels it with a beep; the release gives one last step, then
// validates or cancels. Subclasses supply the steps; what they show over the canvas
// is drawn by PeindreSurcouche from the canvas's paint handler.
#include <memory>

#include "geometry/CPosition.h"

namespace platform { class Graphics; }
class CCanvasSchema;

class CGestionnaireDragSchema {
public:
    CGestionnaireDragSchema(const CPosition& p, const CPosition& g, CCanvasSchema* canvas);
    virtual ~CGestionnaireDragSchema();
    CGestionnaireDragSchema(const CGestionnaireDragSchema&) = delete;
    CGestionnaireDragSchema& operator=(const CGestionnaireDragSchema&) = delete;

    virtual void EffectuerDrag(const CPosition& p, const CPosition& g);
    virtual void TerminaisonDrag(const CPosition& p, const CPosition& g);
    // The transient drawing of the drag, in canvas pixels.
    virtual void PeindreSurcouche(platform::Graphics& g) const { (void)g; }

    bool EstInitialise() const { return initialise; }
    bool EstAnnule() const { return annule; }

protected:
    virtual bool Initialisation(const CPosition& p, const CPosition& g);
    virtual void ActionDrag(const CPosition& p, const CPosition& g);
    virtual void Annulation();
    virtual void ValidationFinDrag(const CPosition& p, const CPosition& g);

    CPosition positionDown;
    CPosition positionPrecedente;
    CCanvasSchema* monCanvas = nullptr;
    bool initialise = false;
    bool annule = false;
    CPosition positionDownDansSchema;
    CPosition positionPrecedenteDansSchema;
};
