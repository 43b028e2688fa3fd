#pragma once
// What the graph instrument asks of its panel (the graph panel implements it): the
// instrument calls these only while the panel is shown.
#include <memory>

#include "core/IConteneurInstrument.h"
#include "platform/Group2D.h"

class CLegendeGraphe;
class CPosition;

namespace platform {
class Picture;
}

class IConteneurGraphe : public IConteneurInstrument {
public:
    // The title says "Computing ..." and the panel repaints at once.
    virtual void DebutCalculsGraphe() = 0;
    // The graph changed: controls and canvases brought up to date with the same pictures.
    virtual void GrapheModifie() = 0;
    virtual void SetImagesGrapheEtParametre(std::shared_ptr<platform::Picture> imageGraphe,
                                            std::shared_ptr<platform::Picture> imageParametre) = 0;
    // True when the legend button is down and the panel holds a legend.
    virtual bool LegendeAffichee() const = 0;
    virtual void LegendeModifiee(std::shared_ptr<CLegendeGraphe> legende) = 0;
    // The top-left corner of the legend box shown, in picture pixels, or nullptr.
    virtual std::shared_ptr<CPosition> PositionLegende() const = 0;
    // The pinned coordinates labels shifted by (−x0, −y0), or nullptr.
    virtual platform::Group2DPtr Rep2DEtiquettesCoordonnees(int x0, int y0) const = 0;
    // The graph canvas repainted without erasing first.
    virtual void RedessinerCanvasGraphe() = 0;

protected:
    ~IConteneurGraphe() = default;
};
