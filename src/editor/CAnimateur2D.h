#pragma once
// A vector drawing shown over the schematic canvas, outside the canvas's picture:
// the floating drawing of a move. It is drawn by the canvas's paint handler while it
// is shown, and shown, hidden or moved by asking the canvas to repaint the rectangle
// it covers, so that no mark is ever left behind.
#include <memory>

#include "geometry/CRectangle.h"
#include "platform/Object2D.h"

namespace platform { class Graphics; }
class CCanvasSchema;

class CAnimateur2D {
public:
    CAnimateur2D() = default;
    virtual ~CAnimateur2D();
    CAnimateur2D(const CAnimateur2D&) = delete;
    CAnimateur2D& operator=(const CAnimateur2D&) = delete;

    // The drawing is placed at (x, y) in canvas pixels and the rectangle, given in
    // the drawing's own coordinates, follows it; then it is shown. A nil reference
    // leaves the animator not initialised.
    virtual void Initialisation(std::shared_ptr<platform::Object2D> dessin, std::shared_ptr<CRectangle> rectangle,
                                int x, int y, CCanvasSchema* canvas);
    virtual void Reset();
    virtual void EffacerObjet();
    virtual void DessinerObjet();
    virtual void DeplacerObjetEn(int x, int y);
    virtual bool EstInitialise() const { return initialise; }
    virtual void DeplacerObjetDe(int dx, int dy);

    // Called by the canvas's paint handler: draws the drawing while it is shown.
    virtual void Peindre(platform::Graphics& g) const;
    bool EstAffiche() const { return initialise && affiche; }
    const CRectangle* Cadre() const { return cadre.get(); }
    const platform::Object2D* Dessin() const { return obj2D.get(); }

protected:
    void Placer(int x, int y);
    // The common start of Initialisation: takes the drawing, its frame and the canvas,
    // registers with the canvas and places the drawing; False (not initialised) when
    // one of the three is missing.
    bool Installer(std::shared_ptr<platform::Object2D> dessin, std::shared_ptr<CRectangle> rectangle, int x, int y,
                   CCanvasSchema* canvas);

    std::shared_ptr<platform::Object2D> obj2D;
    std::shared_ptr<CRectangle> cadre;
    bool initialise = false;
    CCanvasSchema* support = nullptr;
    bool affiche = false;
};
