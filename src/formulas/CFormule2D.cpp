#include "formulas/CFormule2D.h"

#include <algorithm>

#include "core/CAssertion.h"
#include "formulas/CParenthese2D.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CPosition.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

namespace {
bool EstUneParenthese(const PItemFormule2D& x) { return dynamic_cast<const CParenthese2D*>(x.get()) != nullptr; }
// How many ParenthesesDifferees live on this thread.
thread_local int tParenthesesDifferees = 0;
} // namespace

CFormule2D::ParenthesesDifferees::ParenthesesDifferees() { ++tParenthesesDifferees; }
CFormule2D::ParenthesesDifferees::~ParenthesesDifferees() { --tParenthesesDifferees; }
bool CFormule2D::ParenthesesEnAttente() { return tParenthesesDifferees > 0; }

CFormule2D::CFormule2D() {
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    g->Append(Item0Rep2D());
    rep2D = g;
    nombreLignes = 1;
    numeroLigneDeBase = 1;
    type = kFormule;
}

std::shared_ptr<platform::Group2D> CFormule2D::Item0Rep2D() {
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    return g;
}

platform::Object2DPtr CFormule2D::Representation2D() {
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    g->Append(Item0Rep2D());
    for (auto& x : item) g->Append(x->Representation2D());
    g->SetX(posX);
    g->SetY(posY);
    return g;
}

int32_t CFormule2D::Bas() const { return posY + nombreLignes * kHauteurLigne; }
int32_t CFormule2D::Hauteur() const { return nombreLignes * kHauteurLigne; }

void CFormule2D::Menage() {
    formuleParente = nullptr;
    for (auto& x : item)
        if (auto f = dynamic_cast<CFormule2D*>(x.get())) f->Menage();
}

void CFormule2D::InsererItem(int32_t k, const PItemFormule2D& x) {
    const int32_t n = NombreItems();
    if (k < 1 || k > n + 1 || !x) return;
    const int32_t w = x->largeur;
    const int32_t h = x->Hauteur();
    const int32_t gauche = k == 1 ? 0 : item[static_cast<size_t>(k - 2)]->Droite();
    int32_t haut;
    int32_t L = 0;
    int32_t dH = 0;
    auto* fx = dynamic_cast<CFormule2D*>(x.get());
    if (!fx) {
        haut = (numeroLigneDeBase - 1) * kHauteurLigne;
    } else {
        haut = (numeroLigneDeBase - fx->numeroLigneDeBase) * kHauteurLigne;
        if (haut < 0) {
            L = fx->numeroLigneDeBase - numeroLigneDeBase;
            haut = 0;
        }
        const int32_t H = Hauteur();
        const int32_t nouvelle = std::max(H + L * kHauteurLigne, haut + h);
        dH = nouvelle - H;
    }
    if (L != 0)
        for (int32_t i = 1; i < k; ++i) item[static_cast<size_t>(i - 1)]->DeplacerDe(0, L * kHauteurLigne);
    for (int32_t i = k; i <= n; ++i) item[static_cast<size_t>(i - 1)]->DeplacerDe(w, L * kHauteurLigne);
    largeur += w;
    nombreLignes += dH / kHauteurLigne;
    numeroLigneDeBase += L;
    if (EstUneParenthese(x)) ++nombreParentheses;
    x->ResetPosition();
    x->DeplacerDe(gauche, haut);
    if (type == kExposant && x->type == kChiffre) x->ModifierPlacement(PlacementItemFormule::kExposant);
    // A digit keeps its subscript place only while it directly follows a letter.
    if (type != kExposant && k > 1 && k <= n && item[static_cast<size_t>(k - 2)]->type == kLettre) {
        const PItemFormule2D& suivant = item[static_cast<size_t>(k - 1)];
        if (suivant->type == kChiffre && x->type != kLettre) suivant->ModifierPlacement(PlacementItemFormule::kNormal);
    }
    Groupe()->Insert(k, x->rep2D);
    item.insert(item.begin() + (k - 1), x);
    if (fx) fx->formuleParente = this;
    if (nombreParentheses > 0 && !ParenthesesEnAttente()) AjustementParentheses();
    if (formuleParente && (w != 0 || dH != 0 || L != 0)) formuleParente->VariationDimensionsFormuleIncluse(this, w, dH, L);
}

PItemFormule2D CFormule2D::ExtraireItem(int32_t k) {
    const int32_t n = NombreItems();
    if (k < 1 || k > n) return nullptr;
    const int32_t H = Hauteur();
    PItemFormule2D x = item[static_cast<size_t>(k - 1)];
    // Member k of the drawing is item k's drawing.
    if (Groupe()->Item(k) == x->rep2D) Groupe()->Remove(k);
    else Groupe()->Remove(x->rep2D);
    item.erase(item.begin() + (k - 1));
    const int32_t w = x->largeur;
    if (auto fx = dynamic_cast<CFormule2D*>(x.get())) fx->formuleParente = nullptr;
    const bool parenthese = EstUneParenthese(x);
    const bool differe = ParenthesesEnAttente();
    const int32_t m = n - 1;
    int32_t dH = 0;
    int32_t L = 0;
    if (m == 0) {
        dH = kHauteurLigne - H;
        L = 1 - numeroLigneDeBase;
    } else if (differe && H == kHauteurLigne) {
        // One line, which every item left still covers.
    } else if (differe) {
        // A bracket waiting for its layout is not where it will be: the rows are
        // measured without the brackets.
        int32_t haut = 0;
        int32_t bas = 0;
        EtendueSansParentheses(haut, bas);
        dH = (bas - haut) - H;
        L = -haut / kHauteurLigne;
    } else if (x->Haut() > 0 && x->Bas() < H) {
        // The row keeps its lines; brackets that enclosed x take their spans without it.
        dH = 0;
        L = 0;
        if (!parenthese && nombreParentheses > 0) AjustementParentheses();
    } else {
        // The brackets first take their spans without x, so that a bracket sized for
        // x does not keep lines that nothing else needs.
        if (parenthese) --nombreParentheses;
        if (nombreParentheses > 0) AjustementParentheses();
        if (parenthese) ++nombreParentheses;
        int32_t haut = H;
        int32_t bas = 0;
        for (auto& y : item) {
            haut = std::min(haut, y->Haut());
            bas = std::max(bas, y->Bas());
        }
        dH = (bas - haut) - H;
        L = -haut / kHauteurLigne;
    }
    if (L != 0)
        for (int32_t i = 1; i < k; ++i) item[static_cast<size_t>(i - 1)]->DeplacerDe(0, L * kHauteurLigne);
    for (int32_t i = k; i <= m; ++i) item[static_cast<size_t>(i - 1)]->DeplacerDe(-w, L * kHauteurLigne);
    largeur -= w;
    nombreLignes += dH / kHauteurLigne;
    numeroLigneDeBase += L;
    if (parenthese) {
        --nombreParentheses;
        if (nombreParentheses > 0 && !differe) AjustementParentheses();
    }
    if (formuleParente && (w != 0 || dH != 0 || L != 0)) formuleParente->VariationDimensionsFormuleIncluse(this, -w, dH, L);
    return x;
}

void CFormule2D::SupprimerItem(int32_t k) {
    PItemFormule2D x = ExtraireItem(k);
    if (auto f = dynamic_cast<CFormule2D*>(x.get())) f->Menage();
}

void CFormule2D::VariationDimensionsFormuleIncluse(CFormule2D* f, int32_t dw, int32_t dh, int32_t L) {
    CAssertion::CodeCorrect(f != nullptr, "2604061");
    const int32_t k = IndexDe(f);
    CAssertion::CodeCorrect(k != 0, "2604062");
    const int32_t n = NombreItems();
    if (dh == 0 && L == 0) {
        for (int32_t i = k + 1; i <= n; ++i) item[static_cast<size_t>(i - 1)]->DeplacerDe(dw, 0);
        largeur += dw;
        if (formuleParente && dw != 0) formuleParente->VariationDimensionsFormuleIncluse(this, dw, 0, 0);
        return;
    }
    const int32_t H = Hauteur();
    if (L != 0) f->DeplacerDe(0, -L * kHauteurLigne);
    const bool differe = ParenthesesEnAttente();
    int32_t haut = H;
    int32_t bas = 0;
    if (differe) {
        EtendueSansParentheses(haut, bas);
    } else {
        // The brackets follow the new size of f before the extent is measured.
        if (nombreParentheses > 0) AjustementParentheses();
        for (auto& y : item) {
            haut = std::min(haut, y->Haut());
            bas = std::max(bas, y->Bas());
        }
    }
    int32_t S = 0;
    int32_t L2 = 0;
    if (haut != 0) {
        S = -haut;
        L2 = S / kHauteurLigne;
        bas += S;
    }
    const int32_t dH2 = bas - H;
    if (dw != 0)
        for (int32_t i = k + 1; i <= n; ++i) item[static_cast<size_t>(i - 1)]->DeplacerDe(dw, 0);
    if (S != 0)
        for (auto& y : item) y->DeplacerDe(0, S);
    largeur += dw;
    nombreLignes += dH2 / kHauteurLigne;
    numeroLigneDeBase += L2;
    if (nombreParentheses > 0 && !differe) AjustementParentheses();
    if (formuleParente && (dw != 0 || dH2 != 0 || L2 != 0))
        formuleParente->VariationDimensionsFormuleIncluse(this, dw, dH2, L2);
}

CFormule2D* CFormule2D::FormuleDeBase() {
    CFormule2D* f = this;
    while (f->formuleParente) f = f->formuleParente;
    return f;
}

int32_t CFormule2D::IndexDe(const CItemFormule2D* x) const {
    for (size_t i = 0; i < item.size(); ++i)
        if (item[i].get() == x) return static_cast<int32_t>(i + 1);
    return 0;
}

PItemFormule2D CFormule2D::GetItem(int32_t k) const {
    if (k < 1 || k > NombreItems()) return nullptr;
    return item[static_cast<size_t>(k - 1)];
}

std::shared_ptr<platform::Group2D> CFormule2D::SendRep2D(const CEditeurFormule2D* editeur) {
    CAssertion::CodeCorrect(editeur != nullptr, "29040615");
    return Groupe();
}

std::shared_ptr<CPosition> CFormule2D::PositionAbsolue() const {
    auto p = std::make_shared<CPosition>(posX, posY);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    for (const CFormule2D* f = formuleParente; f; f = f->formuleParente) {
        p->i += f->posX;
        p->j += f->posY;
    }
    return p;
}

std::shared_ptr<CFormule2D> CFormule2D::PartageDe() {
    return std::static_pointer_cast<CFormule2D>(shared_from_this());
}

std::shared_ptr<CFormule2D> CFormule2D::NouvelleInstanceVide() const { return std::make_shared<CFormule2D>(); }

std::shared_ptr<CItemFormule2D> CFormule2D::Cloner() const {
    std::shared_ptr<CFormule2D> c = NouvelleInstanceVide();
    CopierChampsDans(*c);
    c->nombreLignes = nombreLignes;
    c->numeroLigneDeBase = numeroLigneDeBase;
    c->nombreParentheses = nombreParentheses;
    auto g = std::make_shared<platform::Group2D>();
    g->Append(Item0Rep2D());
    g->SetX(rep2D->X());
    g->SetY(rep2D->Y());
    c->item.clear();
    for (auto& x : item) {
        PItemFormule2D y = x->Cloner();
        if (auto fy = dynamic_cast<CFormule2D*>(y.get())) fy->formuleParente = c.get();
        g->Append(y->rep2D);
        c->item.push_back(y);
    }
    c->rep2D = g;
    return c;
}
