/*
 * Builds a text shape for the sign and ties its visibility to its colour. The affiche flag and the
 * shape's fill are changed together, so a rebuilt shape keeps the current visibility.
 */
#include "formulas/CSignePuissance2D.h"

#include "formulas/ModuleFormules2D.h"
#include "platform/StringShape.h"

CSignePuissance2D::CSignePuissance2D(int32_t l) {
    caractere = "^";
    largeur = l;
    type = ModuleFormules2D::TypeItemFormule::kSignePuissance;
    placement = ModuleFormules2D::PlacementItemFormule::kExposant;
    style = std::make_shared<CStyleItem2D>();
    // The style must exist by now because Representation2D reads it; affiche is still false, so
    // the sign starts hidden.
    rep2D = CSignePuissance2D::Representation2D();
}

platform::Object2DPtr CSignePuissance2D::Representation2D() {
    auto s = std::make_shared<platform::StringShape>();
    s->Text = "^";
    s->TextFont = police2D;
    s->FillColor = style->couleur;
    s->Italic = style->italique;
    s->Bold = style->gras;
    s->Underline = style->souligne;
    s->TextSize = 10;
    s->Fill = affiche ? 100 : 0;
    rep2DX0 = largeur / 2;
    rep2DY0 = 7;
    s->SetX(posX + rep2DX0);
    s->SetY(posY + rep2DY0);
    return s;
}

void CSignePuissance2D::SetCouleur(platform::Color c) {
    style->couleur = c;
    rep2D->FillColor = c;
    // Any colour other than the selection colour hides the sign again.
    SetVisible(c == ModuleFormules2D::kCouleurSigneSelectionne);
}

void CSignePuissance2D::SetVisible(bool v) {
    if (v == affiche) return;
    affiche = v;
    rep2D->Fill = v ? 100 : 0;
}

std::shared_ptr<CItemFormule2D> CSignePuissance2D::Cloner() const {
    // The default constructor is private, which std::make_shared could not reach.
    auto c = std::shared_ptr<CSignePuissance2D>(new CSignePuissance2D());
    CopierChampsDans(*c);
    c->affiche = affiche;
    return c;
}
