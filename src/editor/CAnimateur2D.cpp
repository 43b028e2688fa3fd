/*
 * Keeps a drawing and the rectangle it covers in step, and shows, hides or moves them by asking
 * the canvas to repaint that rectangle. Installer registers the animator with the canvas, whose
 * painting then comes back through Peindre, and Reset undoes this.
 */
#include "editor/CAnimateur2D.h"

#include <cmath>

#include "editor/CCanvasSchema.h"
#include "platform/Graphics.h"

CAnimateur2D::~CAnimateur2D() {
    // The canvas is not owned, so it must still exist when an animator attached to it is
    // destroyed.
    if (support != nullptr) support->DesinscrireAnimateur(this);
}

void CAnimateur2D::Placer(int x, int y) {
    // The offsets are taken before the drawing moves, or they would be zero. They are cut to whole
    // pixels: from X 12.6 to 20, the frame moves by 7.
    const int dx = static_cast<int>(std::trunc(x - obj2D->X()));
    const int dy = static_cast<int>(std::trunc(y - obj2D->Y()));
    obj2D->SetX(x);
    obj2D->SetY(y);
    cadre->DeplacerDe(dx, dy);
}

bool CAnimateur2D::Installer(std::shared_ptr<platform::Object2D> dessin, std::shared_ptr<CRectangle> rectangle, int x,
                            int y, CCanvasSchema* canvas) {
    if (initialise) Reset();
    obj2D = std::move(dessin);
    cadre = std::move(rectangle);
    support = canvas;
    if (obj2D == nullptr || cadre == nullptr || support == nullptr) {
        initialise = false;
        return false;
    }
    support->InscrireAnimateur(this);
    Placer(x, y);
    initialise = true;
    return true;
}

void CAnimateur2D::Initialisation(std::shared_ptr<platform::Object2D> dessin, std::shared_ptr<CRectangle> rectangle,
                                  int x, int y, CCanvasSchema* canvas) {
    if (Installer(std::move(dessin), std::move(rectangle), x, y, canvas)) DessinerObjet();
}

void CAnimateur2D::EffacerObjet() {
    if (!initialise) return;
    // Cleared before the repaint request, so that Peindre leaves the drawing out.
    affiche = false;
    support->RafraichirRectangle(*cadre);
}

void CAnimateur2D::DessinerObjet() {
    if (!initialise) return;
    affiche = true;
    support->RafraichirRectangle(*cadre);
}

void CAnimateur2D::DeplacerObjetEn(int x, int y) {
    if (!initialise) return;
    // Hiding first repaints the old place, while the frame still covers it; DessinerObjet then
    // repaints the new one.
    EffacerObjet();
    Placer(x, y);
    DessinerObjet();
}

void CAnimateur2D::DeplacerObjetDe(int dx, int dy) {
    if (!initialise) return;
    EffacerObjet();
    obj2D->SetX(obj2D->X() + dx);
    obj2D->SetY(obj2D->Y() + dy);
    cadre->DeplacerDe(dx, dy);
    DessinerObjet();
}

void CAnimateur2D::Reset() {
    // Must come first, since it needs the frame and the canvas released below.
    if (initialise) EffacerObjet();
    if (support != nullptr) support->DesinscrireAnimateur(this);
    obj2D = nullptr;
    cadre = nullptr;
    support = nullptr;
    initialise = false;
    affiche = false;
}

void CAnimateur2D::Peindre(platform::Graphics& g) const {
    if (EstAffiche()) g.DrawObject(*obj2D, 0, 0);
}
