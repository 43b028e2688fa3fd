#pragma once
// The move of the selection: once the drag takes hold, the selected elements leave
// the schema and float under the pointer; at the release they go back, moved by the
// grid offset between the press and the release, or at their place when they do not
// fit there or the drag was cancelled.
#include <memory>

#include "editor/CAnimateur2D.h"
#include "editor/CGestionnaireDragSchema.h"

class CGroupe;
class CSchema;

class CDragDeplacement : public CGestionnaireDragSchema {
public:
    CDragDeplacement(const CPosition& p, const CPosition& g, CCanvasSchema* canvas, std::shared_ptr<CSchema> schema);
    ~CDragDeplacement() override;
    const CAnimateur2D* Animateur() const { return animateur.get(); }

protected:
    bool Initialisation(const CPosition& p, const CPosition& g) override;
    void ActionDrag(const CPosition& p, const CPosition& g) override;
    void Annulation() override;
    void ValidationFinDrag(const CPosition& p, const CPosition& g) override;

private:
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CAnimateur2D> animateur;
    std::shared_ptr<CGroupe> elementsDeplaces;
    bool elementsExtraits = false;
    // Whether the schema's rules would have taken the elements back where they stood.
    bool conformes = true;
};
