/*
 * Stacks a numerator, a bar and a denominator, centring both parts in the wider one's width plus
 * 10. The constructor makes the first layout; VariationDimensionsFormuleIncluse centres again when
 * a part changes and reports the change of the whole fraction to the parent. It works from the
 * parts' current widths, so a part must update its own largeur before calling.
 */
#include "formulas/CFormuleFraction2D.h"

#include <algorithm>

#include "core/CAssertion.h"
#include "formulas/CBarreFraction2D.h"
#include "formulas/ModuleFormules2D.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

CFormuleFraction2D::CFormuleFraction2D(const PFormule2D& N, const PFormule2D& D) {
    CAssertion::CodeCorrect(N && D && N->type == kFormule && D->type == kFormule, "2204061");
    type = kFraction;
    placement = 0;
    style = std::make_shared<CStyleItem2D>();
    for (const PFormule2D& f : {N, D})
        if (f->EstEntreParentheses()) {
            f->SupprimerItem(f->NombreItems());
            f->SupprimerItem(1);
        }
    // Parts 40 and 25 wide give W = 50, with the numerator at x = 5 and the denominator at 12 by
    // integer division.
    const int32_t W = std::max(N->largeur, D->largeur) + 10;
    largeur = W;
    N->type = kNumerateur;
    N->formuleParente = this;
    N->ResetPosition();
    N->DeplacerDe((W - N->largeur) / 2, 0);
    auto barre = std::make_shared<CBarreFraction2D>(W);
    CAssertion::ObjetExistant(barre, CodeAssertion::kCreation);
    barre->DeplacerDe(0, N->Hauteur());
    D->type = kDenominateur;
    D->formuleParente = this;
    D->ResetPosition();
    D->DeplacerDe((W - D->largeur) / 2, N->Hauteur() + kHauteurLigne);
    item = {N, barre, D};
    nombreLignes = N->nombreLignes + D->nombreLignes + 1;
    numeroLigneDeBase = N->nombreLignes + 1;
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    g->Append(Item0Rep2D());
    g->Append(N->rep2D);
    g->Append(barre->rep2D);
    g->Append(D->rep2D);
    rep2D = g;
}

void CFormuleFraction2D::VariationDimensionsFormuleIncluse(CFormule2D* f, int32_t, int32_t dh, int32_t) {
    CAssertion::CodeCorrect(f != nullptr, "2604063");
    const int32_t k = IndexDe(f);
    CAssertion::CodeCorrect(NombreItems() == 3 && (k == 1 || k == 3), "2604064");
    auto* N = dynamic_cast<CFormule2D*>(item[0].get());
    CAssertion::CodeCorrect(N != nullptr, "2604065");
    auto* D = dynamic_cast<CFormule2D*>(item[2].get());
    CAssertion::CodeCorrect(D != nullptr, "2604066");
    auto* barre = dynamic_cast<CBarreFraction2D*>(item[1].get());
    CAssertion::CodeCorrect(barre != nullptr, "2604067");
    const int32_t W = std::max(N->largeur, D->largeur) + 10;
    const int32_t W0 = largeur;
    barre->NouvelleLargeur(W);
    // Each centring move is worked out in real numbers and dropped toward zero.
    N->DeplacerDe(static_cast<int32_t>((W - N->largeur) / 2.0 - N->Gauche()), 0);
    // With W = 60 and a part 25 wide the target is 17.5: a part at 10 moves by 7 to 17, one at 25
    // moves by -7 to 18.
    D->DeplacerDe(static_cast<int32_t>((W - D->largeur) / 2.0 - D->Gauche()), 0);
    int32_t L = 0;
    // Growth above the bar pushes the bar and the denominator down and lowers the base line;
    // growth of the denominator leaves them in place.
    if (k == 1) {
        barre->DeplacerDe(0, dh);
        D->DeplacerDe(0, dh);
        L = dh / kHauteurLigne;
    }
    largeur = W;
    nombreLignes += dh / kHauteurLigne;
    numeroLigneDeBase += L;
    // The narrower part can change width without altering W; the parent is then called only if the
    // height changed.
    if (formuleParente && (W - W0 != 0 || dh != 0 || L != 0))
        formuleParente->VariationDimensionsFormuleIncluse(this, W - W0, dh, L);
}

std::shared_ptr<CFormule2D> CFormuleFraction2D::NouvelleInstanceVide() const {
    return std::shared_ptr<CFormuleFraction2D>(new CFormuleFraction2D());
}
