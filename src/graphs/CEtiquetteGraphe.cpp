/*
 * Keeps a label in two linked forms: the anchor with its place code, and a text shape with its own
 * position. Set derives the shape's position from the anchor; later moves shift the shape by
 * differences, so the gap between them is kept. GetRectangle then reads the shape, while
 * GetRectangleVertical reads the anchor. A subclass may leave the shape null, so the steps that
 * write to it test for that first.
 */
#include "graphs/CEtiquetteGraphe.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
#include "graphs/ModuleCourbes.h"

CEtiquetteGraphe::CEtiquetteGraphe() {
    rep2D = std::make_shared<platform::StringShape>();
    CAssertion::ObjetExistant(rep2D, CodeAssertion::kCreation);
    rep2D->TextFont = App::Police();
    rep2D->TextSize = 10;
}

CEtiquetteGraphe::CEtiquetteGraphe(const CEtiquetteGraphe& s)
    : x(s.x), y(s.y), place(s.place), rep2D(s.CopieRep2D()), largeur(s.largeur), texte(s.texte), pVisible(s.pVisible) {}

// The shape's X is the centre of the text and its Y the baseline. With the anchor at x = 100 and a
// width of 30, Gauche puts the centre at 100 - 2 - 15 = 83, so the text ends at 98.
void CEtiquetteGraphe::Set(const std::string& t, int32_t ax, int32_t ay, int32_t p) {
    texte = t;
    x = ax;
    y = ay;
    place = p;
    largeur = ModuleCourbes::LargeurTexte(t);
    if (!rep2D) return;
    rep2D->Text = t;
    const double w = largeur, a = ModuleCourbes::gAscentTexteGraphe;
    switch (p) {
    case ModuleCourbes::EPlaceEtiquette::Gauche:
        rep2D->SetX(ax - 2 - w / 2);
        rep2D->SetY(ay + a / 2);
        break;
    case ModuleCourbes::EPlaceEtiquette::Droite:
        rep2D->SetX(ax + 2 + w / 2);
        rep2D->SetY(ay + a / 2);
        break;
    case ModuleCourbes::EPlaceEtiquette::Dessous:
        rep2D->SetX(ax);
        rep2D->SetY(ay + 2 + a);
        break;
    case ModuleCourbes::EPlaceEtiquette::Dessus:
        rep2D->SetX(ax);
        // The text's top is 12 pixels above the anchor; with the line height of 10 used by
        // GetRectangle, 2 pixels stay free.
        rep2D->SetY(ay - 12 + a);
        break;
    default:
        break;
    }
}

// Half the change of width is applied to the centre so that the edge facing the anchor stays put:
// on the left, going from 30 to 40 moves the centre from 83 to 78 and the end stays at 98. Texts
// above or below are centred and need no shift.
void CEtiquetteGraphe::SetTexte(const std::string& t) {
    texte = t;
    const int32_t w = ModuleCourbes::LargeurTexte(t);
    if (rep2D) {
        rep2D->Text = t;
        if (place == ModuleCourbes::EPlaceEtiquette::Gauche) rep2D->SetX(rep2D->X() - (w - largeur) / 2.0);
        else if (place == ModuleCourbes::EPlaceEtiquette::Droite) rep2D->SetX(rep2D->X() + (w - largeur) / 2.0);
    }
    // Stored last, because the shifts above need the old width.
    largeur = w;
}

std::shared_ptr<CRectangle> CEtiquetteGraphe::GetRectangle() const {
    // Texts narrower than 16 pixels still get a box 16 wide, before the margin.
    const int32_t w = std::max(16, largeur);
    const double sx = rep2D ? rep2D->X() : 0, sy = rep2D ? rep2D->Y() : 0;
    auto r = std::make_shared<CRectangle>(static_cast<int32_t>(sx - w / 2.0),
                                          static_cast<int32_t>(sy - ModuleCourbes::gAscentTexteGraphe), w, 10);
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    r->Gonfler(2);
    return r;
}

// The box for the text turned a quarter: width and height change roles, and it is centred on the
// anchor's row.
std::shared_ptr<CRectangle> CEtiquetteGraphe::GetRectangleVertical() const {
    const int32_t w = std::max(16, largeur);
    auto r = std::make_shared<CRectangle>(x + 4, static_cast<int32_t>(y - w / 2.0), 10, w);
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    r->Gonfler(2);
    return r;
}

void CEtiquetteGraphe::DeplacerDe(int32_t dx, int32_t dy) {
    x += dx;
    y += dy;
    if (rep2D) {
        rep2D->SetX(rep2D->X() + dx);
        rep2D->SetY(rep2D->Y() + dy);
    }
}

void CEtiquetteGraphe::SetPosition(int32_t nx, int32_t ny) {
    if (rep2D) {
        rep2D->SetX(rep2D->X() + (nx - x));
        rep2D->SetY(rep2D->Y() + (ny - y));
    }
    x = nx;
    y = ny;
}

std::shared_ptr<platform::StringShape> CEtiquetteGraphe::CopieRep2D() const {
    if (!rep2D) return nullptr;
    auto c = std::make_shared<platform::StringShape>(*rep2D);
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    return c;
}

std::shared_ptr<CEtiquetteGraphe> CEtiquetteGraphe::Clone() const {
    auto c = std::make_shared<CEtiquetteGraphe>(*this);
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    return c;
}

void CEtiquetteGraphe::SetVisible(bool v) {
    // The shape's fill and border are rewritten only on a real change of state.
    if (v == pVisible) return;
    pVisible = v;
    if (rep2D) {
        rep2D->Border = v ? 100 : 0;
        rep2D->Fill = v ? 100 : 0;
    }
}
