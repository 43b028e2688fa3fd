/*
 * Lays out a power as three boxes in a row and keeps the row closed up when the base or the
 * exponent changes size. The constructor takes two free formula nodes, gives them role types and a
 * link back to this node, and gathers the drawings in one group. Later changes arrive from a child
 * through VariationDimensionsFormuleIncluse, which adjusts this node and then its parent.
 */
#include "formulas/CFormuleExponentielle2D.h"

#include "core/CAssertion.h"
#include "formulas/CSignePuissance2D.h"
#include "formulas/ModuleFormules2D.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

CFormuleExponentielle2D::CFormuleExponentielle2D(const PFormule2D& base, const std::shared_ptr<CSignePuissance2D>& signe,
                                                 const PFormule2D& exposant) {
    // The kFormule test also catches a node already placed in a power, since its type is changed
    // below.
    CAssertion::CodeCorrect(base && exposant && signe && base->type == kFormule && exposant->type == kFormule, "2804061");
    type = kPuissance;
    placement = 0;
    style = std::make_shared<CStyleItem2D>();
    largeur = base->largeur + signe->largeur + exposant->largeur;
    base->type = kBase;
    base->formuleParente = this;
    // DeplacerDe is a relative move, so each box goes back to the origin first. With a base 20
    // wide and a sign 8 wide, the sign lands at x = 20 and the exponent at 28.
    base->ResetPosition();
    signe->ResetPosition();
    signe->DeplacerDe(base->largeur, 0);
    exposant->type = kExposant;
    exposant->formuleParente = this;
    exposant->ResetPosition();
    exposant->DeplacerDe(base->largeur + signe->largeur, 0);
    for (int32_t i = 1; i <= exposant->NombreItems(); ++i)
        exposant->GetItem(i)->ModifierPlacement(PlacementItemFormule::kExposant);
    item = {base, signe, exposant};
    nombreLignes = base->nombreLignes;
    numeroLigneDeBase = base->numeroLigneDeBase;
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    g->Append(Item0Rep2D());
    g->Append(base->rep2D);
    g->Append(signe->rep2D);
    g->Append(exposant->rep2D);
    rep2D = g;
}

void CFormuleExponentielle2D::VariationDimensionsFormuleIncluse(CFormule2D* f, int32_t dw, int32_t dh, int32_t L) {
    CAssertion::CodeCorrect(f != nullptr, "2804062");
    const int32_t k = IndexDe(f);
    CAssertion::CodeCorrect(NombreItems() == 3 && (k == 1 || k == 3), "2804063");
    CAssertion::CodeCorrect(item[0]->EstUneFormule(), "2804064");
    CAssertion::CodeCorrect(item[2]->EstUneFormule(), "2804065");
    CAssertion::CodeCorrect(dynamic_cast<CSignePuissance2D*>(item[1].get()) != nullptr, "2804066");
    if (k == 1) {
        if (dw != 0) {
            item[1]->DeplacerDe(dw, 0);
            item[2]->DeplacerDe(dw, 0);
        }
    } else {
        // An exponent keeps one line: the editor never lets taller content into it.
        CAssertion::CodeCorrect(dh == 0 && L == 0, CodeAssertion::kPrecondition);
    }
    largeur += dw;
    nombreLignes += dh / kHauteurLigne;
    numeroLigneDeBase += L;
    // The parent is told after the fields are updated, because a fraction reads the new largeur of
    // its part instead of using dw.
    if (formuleParente && (dw != 0 || dh != 0 || L != 0)) formuleParente->VariationDimensionsFormuleIncluse(this, dw, dh, L);
}

std::shared_ptr<CFormule2D> CFormuleExponentielle2D::NouvelleInstanceVide() const {
    return std::shared_ptr<CFormuleExponentielle2D>(new CFormuleExponentielle2D());
}
