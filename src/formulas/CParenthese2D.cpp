/*
 * Draws a bracket as one curve inside a group and stretches that curve when the line count
 * changes. The constructor sets the fields that Representation2D reads, then builds the drawing.
 * SetNombreDeLignes later edits the live curve as the group's first item, so that place must stay
 * the curve's.
 */
#include "formulas/CParenthese2D.h"

#include "core/CAssertion.h"
#include "formulas/ModuleFormules2D.h"
#include "platform/CurveShape.h"
#include "platform/Group2D.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

CParenthese2D::CParenthese2D(int32_t t, const std::string& c) {
    if (t == kParentheseOuvrante) caractere = c.empty() ? "(" : c;
    else if (t == kParentheseFermante) caractere = c.empty() ? ")" : c;
    else CAssertion::CodeCorrect(false, "2104061");
    type = t;
    nombreLignes = 1;
    largeur = 15;
    placement = 0;
    style = std::make_shared<CStyleItem2D>();
    rep2D = CParenthese2D::Representation2D();
}

platform::Object2DPtr CParenthese2D::Representation2D() {
    const double h = nombreLignes * kHauteurLigne;
    auto c = std::make_shared<platform::CurveShape>();
    c->BorderColor = style->couleur;
    if (caractere == "(" || caractere == ")") {
        c->Order = 1;
        c->X2 = 0;
        c->Y2 = h;
        c->SetControlY(0, c->Y2 / 2);
        if (type == kParentheseOuvrante) {
            // In a box 15 wide both ends stand at x = 12 with the control point 12 to their left,
            // so an opening parenthesis bows left; a closing one mirrors this from x = 3.
            c->SetControlX(0, 3 - largeur);
            rep2DX0 = largeur - 3;
        } else {
            c->SetControlX(0, largeur - 3);
            rep2DX0 = 3;
        }
    } else if (caractere == "[" || caractere == "]") {
        c->Order = 0;
        // X2 is in the same coordinates as the start, so the equal values of 7.5 make the segment
        // upright.
        c->SetX(largeur / 2.0);
        c->X2 = largeur / 2.0;
        c->Y2 = h;
    } else {
        CAssertion::CodeCorrect(false, "2711071");
    }
    auto g = std::make_shared<platform::Group2D>();
    g->Append(c);
    g->SetX(posX + rep2DX0);
    g->SetY(posY + rep2DY0);
    return g;
}

int32_t CParenthese2D::Bas() const { return posY + nombreLignes * kHauteurLigne; }
int32_t CParenthese2D::Hauteur() const { return nombreLignes * kHauteurLigne; }

void CParenthese2D::SetCouleur(platform::Color c) {
    style->couleur = c;
    if (auto g = std::dynamic_pointer_cast<platform::Group2D>(rep2D))
        for (int i = 0; i < g->Count(); ++i) g->Item(i)->BorderColor = c;
}

void CParenthese2D::SetNombreDeLignes(int32_t n) {
    if (n == nombreLignes) return;
    const int32_t d = (n - nombreLignes) * kHauteurLigne;
    nombreLignes = n;
    auto g = std::dynamic_pointer_cast<platform::Group2D>(rep2D);
    auto c = g ? std::dynamic_pointer_cast<platform::CurveShape>(g->Item(0)) : nullptr;
    CAssertion::CodeCorrect(c != nullptr, CodeAssertion::kPrecondition);
    // Going from 1 line to 3 gives d = 30: the end moves from 15 to 45 and the control point from
    // 7.5 to 22.5, still at mid-height.
    c->Y2 += d;
    c->SetControlY(0, c->ControlY(0) + d / 2.0);
}

std::shared_ptr<CItemFormule2D> CParenthese2D::Cloner() const {
    auto c = std::shared_ptr<CParenthese2D>(new CParenthese2D());
    CopierChampsDans(*c);
    // The line count must match the height of the copied drawing, because SetNombreDeLignes
    // stretches by the difference from it.
    c->nombreLignes = nombreLignes;
    return c;
}
