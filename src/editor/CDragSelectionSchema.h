#pragma once
// The rubber band: a grey outline from the pressed pixel to the pointer; at each
// step the elements lying wholly inside it become the selection.
#include <memory>

#include "editor/CGestionnaireDragSchema.h"
#include "editor/CRectangleDrag.h"

class CDragSelectionSchema : public CGestionnaireDragSchema {
public:
    using CGestionnaireDragSchema::CGestionnaireDragSchema;
    void PeindreSurcouche(platform::Graphics& g) const override;
    const CRectangleDrag* Rectangle() const { return rectDrag.get(); }

protected:
    bool Initialisation(const CPosition& p, const CPosition& g) override;
    void ActionDrag(const CPosition& p, const CPosition& g) override;
    void Annulation() override;
    void ValidationFinDrag(const CPosition& p, const CPosition& g) override;

private:
    std::shared_ptr<CRectangleDrag> rectDrag;
    bool outlineVisible = false;
};
