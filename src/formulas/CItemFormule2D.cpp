/*
 * Holds the box, style and live drawing of a plain formula item and keeps box and drawing in step.
 * Representation2D builds a drawing from the current fields and records its offset from the box
 * corner in rep2DX0 and rep2DY0. Moves, resets and placement changes then adjust the live drawing
 * in place instead of building a new one. CopierChampsDans does the copying that Cloner needs, and
 * derived items can share it.
 */
#include "formulas/CItemFormule2D.h"

#include "core/CAssertion.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CRectangle.h"
#include "core/ConstantesApp.h"
#include "algebra/ModuleExpAlg.h"
#include "platform/CurveShape.h"
#include "platform/Group2D.h"
#include "platform/StringShape.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

std::string CItemFormule2D::police2D;

namespace {

// These values must match the rep2DY0 values that Representation2D sets for text, since
// ModifierPlacement shifts the drawing by their difference.
int32_t LigneDeBase(int32_t placement) {
    switch (placement) {
    case PlacementItemFormule::kNormal: return 11;
    case PlacementItemFormule::kExposant: return 7;
    case PlacementItemFormule::kIndice: return 13;
    default: return 0;
    }
}

bool EstUnTexte(int32_t type) { return type == kLettre || type == kChiffre || type == kSeparateurDecimal || type == kEspace; }

// Whether the item is drawn as its character: a text item, or the sign of a number's
// exponent.
bool DessineSonCaractere(const CItemFormule2D& x) { return EstUnTexte(x.type) || (x.type == kOperateur && x.signeDeNombre); }

} // namespace

CItemFormule2D::CItemFormule2D(const std::string& c, int32_t l, int32_t t, int32_t p, const std::string& m,
                               bool signe)
    : largeur(l), caractere(c), type(t), placement(p), signeDeNombre(signe && t == kOperateur) {
    style = std::make_shared<CStyleItem2D>();
    // The width grows before the drawing is made, because the text is offset by half of it: a
    // marked letter of width 8 becomes 10 wide and gets rep2DX0 = 5. A marker that does not apply
    // is not kept in modificateur.
    if (m == kMarqueurNotationComplexe && ModuleExpAlg::EstUneLettre(caractere)) {
        style->gras = true;
        largeur += 2;
        modificateur = m;
    }
    rep2D = CItemFormule2D::Representation2D();
}

void CItemFormule2D::DeplacerDe(int32_t dx, int32_t dy) {
    posX += dx;
    posY += dy;
    rep2D->SetX(rep2D->X() + dx);
    rep2D->SetY(rep2D->Y() + dy);
}

// x and y are measured from the item's own corner, not from the formula's; the right and bottom
// edges lie outside.
bool CItemFormule2D::ContientLePoint(int32_t x, int32_t y) const {
    return x >= 0 && x < largeur && y >= 0 && y < Hauteur();
}

platform::Object2DPtr CItemFormule2D::Representation2D() {
    platform::Object2DPtr forme;
    if (DessineSonCaractere(*this)) {
        auto s = std::make_shared<platform::StringShape>();
        s->Text = caractere;
        s->TextFont = police2D;
        s->FillColor = style->couleur;
        s->Italic = style->italique;
        s->Bold = style->gras;
        s->Underline = style->souligne;
        if (placement == PlacementItemFormule::kNormal) {
            s->TextSize = 12;
            rep2DY0 = 11;
        } else if (placement == PlacementItemFormule::kExposant) {
            s->TextSize = 10;
            rep2DY0 = 7;
        } else {
            s->TextSize = 10;
            rep2DY0 = 13;
        }
        rep2DX0 = largeur / 2;
        forme = s;
    } else {
        auto g = std::make_shared<platform::Group2D>();
        if (type == kOperateur) {
            // A stroke runs from (x1, y1) to (x1 + 7, y2) in box coordinates, the upright of "+"
            // excepted. For "*" this gives (8, 4) to (15, 11) and (8, 11) to (15, 4). Operator
            // text not listed here leaves the group empty.
            struct Trait { double x1, y1, y2; };
            std::vector<Trait> traits;
            if (caractere == "+") traits = {{8, 7, 7}, {11.5, 4, 11}};
            else if (caractere == "-") traits = {{8, 7, 7}};
            else if (caractere == "*") traits = {{8, 4, 11}, {8, 11, 4}};
            else if (caractere == "=") traits = {{8, 9, 9}, {8, 5, 5}};
            else if (caractere == ">") traits = {{8, 4, 7}, {8, 11, 7}};
            else if (caractere == "<") traits = {{8, 7, 4}, {8, 7, 11}};
            for (const Trait& t : traits) {
                auto c = std::make_shared<platform::CurveShape>();
                c->SetX(t.x1);
                c->SetY(t.y1);
                // The upright stroke of "+" stays upright.
                c->X2 = (caractere == "+" && t.y1 != t.y2) ? t.x1 : t.x1 + 7;
                c->Y2 = t.y2;
                c->BorderColor = style ? style->couleur : kNoir;
                g->Append(c);
            }
        }
        forme = g;
    }
    forme->SetX(posX + rep2DX0);
    forme->SetY(posY + rep2DY0);
    return forme;
}

int32_t CItemFormule2D::Bas() const { return posY + kHauteurLigne; }
int32_t CItemFormule2D::Hauteur() const { return kHauteurLigne; }

// The drawing returns to its offsets, not to zero, so it keeps its place inside the box.
void CItemFormule2D::ResetPosition() {
    posX = 0;
    posY = 0;
    rep2D->SetX(rep2DX0);
    rep2D->SetY(rep2DY0);
}

void CItemFormule2D::ModifierPlacement(int32_t p) {
    if (p == placement || p < 0 || p > 2) return;
    const int32_t b0 = LigneDeBase(placement);
    const int32_t b1 = LigneDeBase(p);
    placement = p;
    if (type != kChiffre) return;
    auto s = std::dynamic_pointer_cast<platform::StringShape>(rep2D);
    CAssertion::CodeCorrect(s != nullptr, CodeAssertion::kPrecondition);
    s->TextSize = p == PlacementItemFormule::kNormal ? 12 : 10;
    rep2DY0 = b1;
    // The shift is relative, so the item's posY stays included: a digit at posY 15 going from
    // normal to exponent has its drawing move from y = 26 to 22.
    s->SetY(s->Y() + (b1 - b0));
}

std::shared_ptr<CRectangle> CItemFormule2D::RectangleDansFormule() const {
    auto r = std::make_shared<CRectangle>(Gauche(), Haut(), largeur, Hauteur());
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    // The rectangle of a raised digit covers the top 11 pixels of the 15-pixel line.
    if (type == kChiffre && placement == PlacementItemFormule::kExposant) r->SetHauteur(r->hauteur() - 4);
    return r;
}

void CItemFormule2D::SetCouleur(platform::Color c) {
    if (style) style->couleur = c;
    if (DessineSonCaractere(*this)) {
        rep2D->FillColor = c;
    } else if (type == kOperateur) {
        if (auto g = std::dynamic_pointer_cast<platform::Group2D>(rep2D))
            for (int i = 0; i < g->Count(); ++i) g->Item(i)->BorderColor = c;
    }
}

void CItemFormule2D::CopierChampsDans(CItemFormule2D& c) const {
    c.largeur = largeur;
    c.posX = posX;
    c.posY = posY;
    c.caractere = caractere;
    c.type = type;
    c.placement = placement;
    // The copy gets its own style object, so recolouring one item leaves the other's style alone.
    if (style) c.style = std::make_shared<CStyleItem2D>(*style);
    c.rep2DX0 = rep2DX0;
    c.rep2DY0 = rep2DY0;
    c.modificateur = modificateur;
    c.signeDeNombre = signeDeNombre;
    // A formula node's drawing is not cloned here; the copy's rep2D is left as it was.
    if (rep2D && !EstUneFormule()) c.rep2D = rep2D->Clone();
}

std::shared_ptr<CItemFormule2D> CItemFormule2D::Cloner() const {
    auto c = std::shared_ptr<CItemFormule2D>(new CItemFormule2D());
    CopierChampsDans(*c);
    return c;
}
