#include "formulas/CFormule2D.h"

#include <algorithm>
#include <typeinfo>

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
    // A digit keeps its subscript place only within a name, after a letter or a digit
    // of the name: an item that ends the name puts the name's digits after it back on
    // the line.
    if (type != kExposant && k > 1 && k <= n) {
        auto nom = [](const CItemFormule2D& y) {
            return !y.EstUneFormule() &&
                   (y.type == kLettre || (y.type == kChiffre && y.placement == PlacementItemFormule::kIndice));
        };
        if (nom(*item[static_cast<size_t>(k - 2)]) && !nom(*x))
            for (int32_t j = k; j <= n; ++j) {
                CItemFormule2D& suivant = *item[static_cast<size_t>(j - 1)];
                if (suivant.EstUneFormule() || suivant.type != kChiffre || suivant.placement != PlacementItemFormule::kIndice)
                    break;
                suivant.ModifierPlacement(PlacementItemFormule::kNormal);
            }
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

std::vector<PItemFormule2D> CFormule2D::ExtraireItems(int32_t i, int32_t j) {
    std::vector<PItemFormule2D> items;
    const int32_t n = NombreItems();
    if (i < 1 || j > n || i > j) return items;
    const bool differe = ParenthesesEnAttente();
    if (typeid(*this) != typeid(CFormule2D) || !differe) {
        // The rules of a node of another class, or brackets that follow each change.
        for (int32_t k = j; k >= i; --k) items.push_back(ExtraireItem(k));
        std::reverse(items.begin(), items.end());
        return items;
    }
    // While the brackets wait, each one-item step lays the row out again from the items
    // left and the base line alone, which move together: the last step's layout is that
    // of the items left, whatever came before, and the holders' answers add up.
    const int32_t H = Hauteur();
    int32_t w = 0;
    int32_t parentheses = 0;
    // Whether every item taken out that counts in the rows lies strictly inside them:
    // the items left and the base line then still reach the top and the bottom.
    bool interieur = true;
    for (int32_t k = j; k >= i; --k) {
        const PItemFormule2D& x = item[static_cast<size_t>(k - 1)];
        if (!EstUneParenthese(x) && (x->Haut() <= 0 || x->Bas() >= H)) interieur = false;
        if (Groupe()->Item(k) == x->rep2D) Groupe()->Remove(k);
        else Groupe()->Remove(x->rep2D);
        w += x->largeur;
        if (auto fx = dynamic_cast<CFormule2D*>(x.get())) fx->formuleParente = nullptr;
        if (EstUneParenthese(x)) ++parentheses;
    }
    items.assign(item.begin() + (i - 1), item.begin() + j);
    item.erase(item.begin() + (i - 1), item.begin() + j);
    const int32_t m = NombreItems();
    int32_t dH = 0;
    int32_t L = 0;
    if (m == 0) {
        dH = kHauteurLigne - H;
        L = 1 - numeroLigneDeBase;
    } else if (H != kHauteurLigne && !interieur) {
        int32_t haut = 0;
        int32_t bas = 0;
        EtendueSansParentheses(haut, bas);
        dH = (bas - haut) - H;
        L = -haut / kHauteurLigne;
    }
    if (L != 0)
        for (int32_t k = 1; k < i; ++k) item[static_cast<size_t>(k - 1)]->DeplacerDe(0, L * kHauteurLigne);
    if (w != 0 || L != 0)
        for (int32_t k = i; k <= m; ++k) item[static_cast<size_t>(k - 1)]->DeplacerDe(-w, L * kHauteurLigne);
    largeur -= w;
    nombreLignes += dH / kHauteurLigne;
    numeroLigneDeBase += L;
    nombreParentheses -= parentheses;
    if (formuleParente && (w != 0 || dH != 0 || L != 0)) formuleParente->VariationDimensionsFormuleIncluse(this, -w, dH, L);
    return items;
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
    if (differe && L >= 0 && dh >= L * kHauteurLigne) {
        // f only grew, above and below its base line: the rows, which held it before,
        // hold the others still and take f's new rows.
        haut = std::min(0, f->Haut());
        bas = std::max(H, f->Bas());
    } else if (differe) {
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
    // An item is held once: looked for from the end, where the builder works (the
    // node that reports a change is most often its holder's last item).
    for (size_t i = item.size(); i > 0; --i)
        if (item[i - 1].get() == x) return static_cast<int32_t>(i);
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
