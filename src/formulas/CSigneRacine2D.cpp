/*
 * Draws the radical sign as a group of three strokes and later adjusts those same strokes when the
 * root changes size. Representation2D fixes their order in the group, and NouvellesDimensions
 * relies on it. The height is derived from the number of lines, so that count and the strokes have
 * to change together.
 */
#include "formulas/CSigneRacine2D.h"

#include "core/CAssertion.h"
#include "formulas/ModuleFormules2D.h"
#include "platform/CurveShape.h"
#include "platform/Group2D.h"

using ModuleFormules2D::kHauteurLigne;

CSigneRacine2D::CSigneRacine2D(int32_t l, int32_t lignes) {
    largeur = l;
    nombreLignes = lignes;
    CAssertion::CodeCorrect(lignes > 1, "28040620");
    caractere = "sqrt";
    type = ModuleFormules2D::TypeItemFormule::kSigneRacine;
    placement = 0;
    style = std::make_shared<CStyleItem2D>();
    rep2D = CSigneRacine2D::Representation2D();
}

bool CSigneRacine2D::ContientLePoint(int32_t x, int32_t y) const {
    if (x < 0 || x >= largeur || y < 0 || y > Hauteur()) return false;
    // Only a left band and a top band, each 15 wide, belong to the sign. With width 40, the point
    // (20, 10) hits the bar, but (20, 20) does not.
    return x < 15 || y < 15;
}

platform::Object2DPtr CSigneRacine2D::Representation2D() {
    const int32_t h = nombreLignes * kHauteurLigne;
    auto g = std::make_shared<platform::Group2D>();
    auto trait = [&](double x1, double y1, double x2, double y2) {
        auto c = std::make_shared<platform::CurveShape>();
        c->SetX(x1);
        c->SetY(y1);
        c->X2 = x2;
        c->Y2 = y2;
        c->BorderColor = style->couleur;
        g->Append(c);
    };
    trait(3, h / 2, 7, h);
    trait(7, h, 13, 7);
    trait(13, 7, largeur, 7);
    g->SetX(posX + rep2DX0);
    g->SetY(posY + rep2DY0);
    return g;
}

int32_t CSigneRacine2D::Bas() const { return posY + nombreLignes * kHauteurLigne; }
int32_t CSigneRacine2D::Hauteur() const { return nombreLignes * kHauteurLigne; }

void CSigneRacine2D::SetCouleur(platform::Color c) {
    style->couleur = c;
    // The strokes carry their own border colour, so each one is recoloured.
    if (auto g = std::dynamic_pointer_cast<platform::Group2D>(rep2D))
        for (int i = 0; i < g->Count(); ++i) g->Item(i)->BorderColor = c;
}

void CSigneRacine2D::NouvellesDimensions(int32_t l, int32_t h1) {
    // Both differences are taken before the fields are overwritten, since Hauteur() is computed
    // from nombreLignes.
    const int32_t dH = h1 - Hauteur();
    const int32_t dW = l - largeur;
    largeur = l;
    nombreLignes = h1 / kHauteurLigne;
    auto g = std::dynamic_pointer_cast<platform::Group2D>(rep2D);
    CAssertion::CodeCorrect(g != nullptr && g->Count() == 3, CodeAssertion::kPrecondition);
    auto t1 = std::dynamic_pointer_cast<platform::CurveShape>(g->Item(0));
    auto t2 = std::dynamic_pointer_cast<platform::CurveShape>(g->Item(1));
    auto t3 = std::dynamic_pointer_cast<platform::CurveShape>(g->Item(2));
    CAssertion::CodeCorrect(t1 && t2 && t3, CodeAssertion::kPrecondition);
    // This stroke starts at half height, so its start moves by half the change: growing by 20
    // moves it by 10.
    t1->SetY(t1->Y() + dH / 2.0);
    t1->Y2 = t1->Y() + h1 / 2.0;
    t2->SetY(t2->Y() + dH);
    t2->Y2 = t2->Y() - h1 + 7.5;
    // Only the right end of the bar follows the width; its left end stays joined to the long
    // stroke.
    t3->X2 += dW;
}

std::shared_ptr<CItemFormule2D> CSigneRacine2D::Cloner() const {
    auto c = std::shared_ptr<CSigneRacine2D>(new CSigneRacine2D());
    CopierChampsDans(*c);
    c->nombreLignes = nombreLignes;
    return c;
}
