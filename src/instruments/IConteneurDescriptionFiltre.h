#pragma once
// What the filter description asks of its panel (the panel implements it): show a
// new description document, then fit the panel's height to it.
#include <memory>

#include "core/IConteneurInstrument.h"

class CDocument2D;

class IConteneurDescriptionFiltre : public IConteneurInstrument {
public:
    // False, the previous document kept, when the view refuses the document.
    virtual bool NouveauDocument(std::shared_ptr<CDocument2D> document) = 0;
    // The height of one whole page (at least the minimum), then a full repaint.
    virtual void AjustementHauteur() = 0;

protected:
    ~IConteneurDescriptionFiltre() = default;
};
