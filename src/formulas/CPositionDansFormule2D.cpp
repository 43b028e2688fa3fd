/*
 * Moves a caret through a tree of formulas by holding one plain node and an index between two of
 * its items. Fractions, powers and roots are entered and left through their parts, so one step may
 * change the node as well as the index. PositionValide is the shared rule for where a caret may
 * stand. A tree whose structure does not match the part being entered or left is reported through
 * CAssertion, while a step beyond either end of the top node leaves the caret where it is.
 */
#include "formulas/CPositionDansFormule2D.h"

#include "core/CAssertion.h"
#include "formulas/CFormuleExponentielle2D.h"
#include "formulas/CFormuleFraction2D.h"
#include "formulas/CFormuleRacine2D.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"

using namespace ModuleFormules2D::TypeItemFormule;

namespace {

// A further kind of node whose content sits in separate parts has to be added here, or
// PositionValide would let the caret stand directly among its parts.
bool EstUnNoeud(const CItemFormule2D* x) {
    return dynamic_cast<const CFormuleFraction2D*>(x) || dynamic_cast<const CFormuleExponentielle2D*>(x) ||
           dynamic_cast<const CFormuleRacine2D*>(x);
}

// Gives null both for a missing node and for an item that is no formula, so callers have one
// result to test. k counts from 1.
PFormule2D Partie(const CFormule2D* noeud, int32_t k) {
    return noeud ? std::dynamic_pointer_cast<CFormule2D>(noeud->GetItem(k)) : nullptr;
}

} // namespace

CPositionDansFormule2D::CPositionDansFormule2D(const PFormule2D& f, int32_t i) : formule(f), index(i) {}

bool CPositionDansFormule2D::PositionValide(const CFormule2D* f, int32_t i) {
    // The upper bound is included because i counts gaps, not items: 3 items give the four places 0
    // to 3, and an empty formula still has place 0.
    return f != nullptr && !EstUnNoeud(f) && i >= 0 && i <= f->NombreItems();
}

std::shared_ptr<CPositionDansFormule2D> CPositionDansFormule2D::NouvellePosition(const PFormule2D& f, int32_t i) {
    // An invalid place gives null here, whereas Set hands the same case to CAssertion.
    if (!PositionValide(f.get(), i)) return nullptr;
    auto p = std::make_shared<CPositionDansFormule2D>(f, i);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}

void CPositionDansFormule2D::Set(const PFormule2D& f, int32_t i) {
    CAssertion::CodeCorrect(PositionValide(f.get(), i), "2404061");
    formule = f;
    index = i;
}

void CPositionDansFormule2D::Reset() {
    PFormule2D base = formule->FormuleDeBase()->PartageDe();
    CAssertion::CodeCorrect(PositionValide(base.get(), 0), "2404062");
    formule = base;
    index = 0;
}

void CPositionDansFormule2D::PositionSuivante() {
    const int32_t n = formule->NombreItems();
    if (index < n) {
        // With index 1 the item ahead is number 2: a plain item is stepped over, giving index 2,
        // while a formula is entered at its place 0.
        PItemFormule2D x = formule->GetItem(index + 1);
        if (!x->EstUneFormule()) {
            ++index;
            return;
        }
        auto* noeud = static_cast<CFormule2D*>(x.get());
        PFormule2D cible;
        // The radicand is item 2 of a root, but the first part of a fraction or power is item 1. A
        // plain sub-formula is itself the target.
        if (dynamic_cast<CFormuleRacine2D*>(noeud)) cible = Partie(noeud, 2);
        else if (EstUnNoeud(noeud)) cible = Partie(noeud, 1);
        else cible = std::static_pointer_cast<CFormule2D>(x);
        CAssertion::CodeCorrect(PositionValide(cible.get(), 0), "0205061");
        formule = cible;
        index = 0;
        return;
    }
    // At the end of a formula, the way out depends on the part it plays in its parent.
    CFormule2D* parent = formule->formuleParente;
    if (!parent) return;
    const int32_t t = formule->type;
    // A first part leads on to item 3 of the same node, passing over the item between them,
    // instead of leaving the node.
    if (t == kNumerateur) {
        CAssertion::CodeCorrect(dynamic_cast<CFormuleFraction2D*>(parent) && parent->NombreItems() == 3, "2404064");
        PFormule2D d = Partie(parent, 3);
        CAssertion::CodeCorrect(d && d->type == kDenominateur && PositionValide(d.get(), 0), "2404069");
        formule = d;
        index = 0;
    } else if (t == kBase) {
        CAssertion::CodeCorrect(dynamic_cast<CFormuleExponentielle2D*>(parent) && parent->NombreItems() == 3, "28040610");
        PFormule2D e = Partie(parent, 3);
        CAssertion::CodeCorrect(e && e->type == kExposant && PositionValide(e.get(), 0), "28040611");
        formule = e;
        index = 0;
    } else if (t == kDenominateur || t == kExposant || t == kRadicande) {
        const char* codeParent = t == kDenominateur ? "2404067" : (t == kExposant ? "28040611" : "2904062");
        const char* codePlace = t == kDenominateur ? "2404065" : (t == kExposant ? "28040612" : "2904063");
        const bool bonParent = t == kDenominateur   ? dynamic_cast<CFormuleFraction2D*>(parent) != nullptr
                               : t == kExposant     ? dynamic_cast<CFormuleExponentielle2D*>(parent) != nullptr
                                                    : dynamic_cast<CFormuleRacine2D*>(parent) != nullptr;
        CAssertion::CodeCorrect(bonParent && parent->formuleParente != nullptr, codeParent);
        CFormule2D* grandParent = parent->formuleParente;
        // The node itself cannot hold a caret, so the exit goes up two levels. If the node is item
        // 2 of grandParent, the caret lands at index 2, just after it.
        const int32_t k = grandParent->IndexDe(parent);
        CAssertion::CodeCorrect(k >= 1 && PositionValide(grandParent, k), codePlace);
        formule = grandParent->PartageDe();
        index = k;
    } else {
        // A plain sub-formula: just after it.
        const int32_t k = parent->IndexDe(formule.get());
        // A parent that does not accept the place is no error here: the caret stays at the end of
        // the sub-formula.
        if (k >= 1 && PositionValide(parent, k)) {
            formule = parent->PartageDe();
            index = k;
        }
    }
}

void CPositionDansFormule2D::PositionPrecedente() {
    if (index > 0) {
        PItemFormule2D x = formule->GetItem(index);
        if (!x->EstUneFormule()) {
            --index;
            return;
        }
        auto* noeud = static_cast<CFormule2D*>(x.get());
        PFormule2D cible;
        // Coming from the right, the last part is entered first: item 3 of a fraction or power,
        // still item 2 of a root.
        if (dynamic_cast<CFormuleRacine2D*>(noeud)) cible = Partie(noeud, 2);
        else if (EstUnNoeud(noeud)) cible = Partie(noeud, 3);
        else cible = std::static_pointer_cast<CFormule2D>(x);
        // The null test has to come first, since the next check already reads the target's item
        // count.
        CAssertion::ObjetExistant(cible, "0205063");
        CAssertion::CodeCorrect(PositionValide(cible.get(), cible->NombreItems()), "0205062");
        formule = cible;
        index = cible->NombreItems();
        return;
    }
    CFormule2D* parent = formule->formuleParente;
    if (!parent) return;
    const int32_t t = formule->type;
    if (t == kDenominateur) {
        CAssertion::CodeCorrect(dynamic_cast<CFormuleFraction2D*>(parent) && parent->NombreItems() == 3, "2504064");
        PFormule2D num = Partie(parent, 1);
        CAssertion::CodeCorrect(num && num->type == kNumerateur, "2504065");
        formule = num;
        index = num->NombreItems();
    } else if (t == kExposant) {
        CAssertion::CodeCorrect(dynamic_cast<CFormuleExponentielle2D*>(parent) && parent->NombreItems() == 3, "28040616");
        PFormule2D b = Partie(parent, 1);
        CAssertion::CodeCorrect(b && b->type == kBase, "28040617");
        formule = b;
        index = b->NombreItems();
    } else if (t == kNumerateur || t == kBase || t == kRadicande) {
        const char* codeParent = t == kNumerateur ? "28040614" : (t == kBase ? "28040613" : "2904064");
        const char* codePlace = t == kNumerateur ? "2504062" : (t == kBase ? "28040615" : "2904065");
        const bool bonParent = t == kNumerateur ? dynamic_cast<CFormuleFraction2D*>(parent) != nullptr
                               : t == kBase     ? dynamic_cast<CFormuleExponentielle2D*>(parent) != nullptr
                                                : dynamic_cast<CFormuleRacine2D*>(parent) != nullptr;
        CAssertion::CodeCorrect(bonParent && parent->formuleParente != nullptr, codeParent);
        CFormule2D* grandParent = parent->formuleParente;
        // The place before item k is index k - 1: a node at item 2 is left at index 1, and one at
        // item 1 gives index 0, which is still valid.
        const int32_t k = grandParent->IndexDe(parent) - 1;
        CAssertion::CodeCorrect(PositionValide(grandParent, k), codePlace);
        formule = grandParent->PartageDe();
        index = k;
    } else {
        const int32_t k = parent->IndexDe(formule.get()) - 1;
        if (PositionValide(parent, k)) {
            formule = parent->PartageDe();
            index = k;
        }
    }
}

PItemFormule2D CPositionDansFormule2D::ItemAvant() const { return index == 0 ? nullptr : formule->GetItem(index); }

PItemFormule2D CPositionDansFormule2D::ItemApres() const {
    return index >= formule->NombreItems() ? nullptr : formule->GetItem(index + 1);
}

int32_t CPositionDansFormule2D::TypeItemAvant() const {
    PItemFormule2D x = ItemAvant();
    return x ? x->type : 0;
}

int32_t CPositionDansFormule2D::TypeItemApres() const {
    PItemFormule2D x = ItemApres();
    return x ? x->type : 0;
}

std::shared_ptr<CRectangle> CPositionDansFormule2D::Rectangle() const {
    std::shared_ptr<CRectangle> r;
    // The item before the caret has priority and keeps its full width. At index 0 the item after
    // is used, reduced to zero width, and an empty formula supplies its own height, plus 2 for an
    // exponent.
    if (PItemFormule2D avant = ItemAvant()) {
        r = avant->RectangleDansFormule();
    } else if (PItemFormule2D apres = ItemApres()) {
        r = apres->RectangleDansFormule();
        r->SetLargeur(0);
    } else {
        r = std::make_shared<CRectangle>(0, 0, 0, formule->Hauteur() + (formule->type == kExposant ? 2 : 0));
    }
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    r->DeplacerDe(*formule->PositionAbsolue());
    return r;
}
