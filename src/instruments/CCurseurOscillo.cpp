/*
 * Keeps a crossing point in screen pixels together with the grid rectangle and a drawing built
 * from them. A move edits the existing drawing in place, while a new grid rescales the crossing
 * and replaces the drawing. The move itself checks no bounds, so DeplacementAcceptable has to be
 * asked beforehand.
 */
#include "instruments/CCurseurOscillo.h"

#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
#include "platform/CurveShape.h"
#include "platform/RectShape.h"

CCurseurOscillo::CCurseurOscillo(int32_t numero, const CRectangle& c)
    : hauteur(c.hauteur()), largeur(c.largeur()), gauche(c.gauche()), haut(c.haut()), numeroDuCurseur(numero) {
    if (numero == 1) {
        // In a grid at (20, 10) of 400 by 320, cursor 1 starts at (120, 230) and the other at
        // (320, 110).
        x = static_cast<int32_t>(gauche + largeur * 0.25);
        y = static_cast<int32_t>(haut + hauteur * 5.5 / 8);
    } else {
        x = static_cast<int32_t>(gauche + largeur * 0.75);
        y = static_cast<int32_t>(haut + hauteur * 2.5 / 8);
    }
    // Built last, since CopieRep2D reads the crossing and the grid.
    curseur2D = CopieRep2D();
}

platform::Color CCurseurOscillo::Couleur() const {
    return numeroDuCurseur == 1 ? platform::Color(0x76, 0xB4, 0x64) : platform::Color(0xBE, 0x96, 0x36);
}

// The order horizontal line, vertical line, square is relied on by DeplacerDe, which picks the
// parts by index.
platform::Group2DPtr CCurseurOscillo::CopieRep2D() const {
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    const platform::Color c = Couleur();
    auto h = std::make_shared<platform::CurveShape>();
    h->SetX(gauche);
    h->SetY(y);
    h->X2 = gauche + largeur;
    h->Y2 = y;
    h->BorderColor = c;
    g->Append(h);
    auto v = std::make_shared<platform::CurveShape>();
    v->SetX(x);
    v->SetY(haut);
    v->X2 = x;
    v->Y2 = haut + hauteur;
    v->BorderColor = c;
    g->Append(v);
    auto carre = std::make_shared<platform::RectShape>();
    carre->Width = 6;
    carre->Height = 6;
    carre->SetX(x);
    carre->SetY(y);
    carre->BorderColor = c;
    carre->Border = 100;
    carre->Fill = 0;
    g->Append(carre);
    return g;
}

std::shared_ptr<CRectangle> CCurseurOscillo::GetRectangleDeSelection() const {
    auto r = std::make_shared<CRectangle>(x - 2, y - 2, 7, 7);
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    if (numeroDuCurseur == 1) r->reference = -1;
    else if (numeroDuCurseur == 2) r->reference = -2;
    return r;
}

std::vector<std::shared_ptr<CRectangle>> CCurseurOscillo::GetRectanglesRecouvertsParCurseur() const {
    // Each band reaches 3 pixels to either side of its line.
    return {std::make_shared<CRectangle>(x - 3, haut, 7, hauteur), std::make_shared<CRectangle>(gauche, y - 3, largeur, 7)};
}

void CCurseurOscillo::DeplacerDe(int32_t dx, int32_t dy) {
    x += dx;
    y += dy;
    // The crossing has already moved at this point, even if there is no complete drawing to
    // update.
    if (!curseur2D || curseur2D->Count() < 3) return;
    auto h = std::static_pointer_cast<platform::CurveShape>(curseur2D->Item(0));
    h->SetY(y);
    h->Y2 = y;
    auto v = std::static_pointer_cast<platform::CurveShape>(curseur2D->Item(1));
    v->SetX(x);
    v->X2 = x;
    curseur2D->Item(2)->SetX(x);
    curseur2D->Item(2)->SetY(y);
}

bool CCurseurOscillo::DeplacementAcceptable(int32_t dx, int32_t dy) const {
    // The edges themselves are excluded: with left 20 and width 400, x may run from 21 to 419.
    return gauche < x + dx && x + dx < gauche + largeur && haut < y + dy && y + dy < haut + hauteur;
}

void CCurseurOscillo::ChangementDimensions(const CRectangle& c) {
    // The old grid is saved first, because the proportions below need it after the fields are
    // overwritten.
    const int32_t g0 = gauche, h0 = haut, l0 = largeur, H0 = hauteur;
    gauche = c.gauche();
    haut = c.haut();
    largeur = c.largeur();
    hauteur = c.hauteur();
    // With the left edge kept at 20 and the width going from 400 to 200, x = 120 becomes 70. An
    // old size of zero leaves the coordinate unchanged.
    if (l0 > 0) x = static_cast<int32_t>(gauche + static_cast<double>((x - g0) * largeur) / l0);
    if (H0 > 0) y = static_cast<int32_t>(haut + static_cast<double>((y - h0) * hauteur) / H0);
    // This is a new group object, so a holder of the previous one must take curseur2D again.
    curseur2D = CopieRep2D();
}
