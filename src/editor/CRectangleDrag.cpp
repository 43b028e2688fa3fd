/*
 * Both corners are held as objects of its own, and the base rectangle is derived from them again
 * after each move of the moving corner.
 */
#include "editor/CRectangleDrag.h"

#include <algorithm>
#include <cstdlib>

#include "core/CAssertion.h"

CRectangleDrag::CRectangleDrag(const CPosition* coin1, const CPosition* coin2) {
    coinFixe = std::make_shared<CPosition>(coin1);
    coinMobile = std::make_shared<CPosition>(coin2);
    CAssertion::ObjetExistant(coinFixe, "0000002");
    CAssertion::ObjetExistant(coinMobile, "0000002");
    AjustementRectangle();
}

std::shared_ptr<CRectangle> CRectangleDrag::Clone() const {
    auto r = std::make_shared<CRectangleDrag>(coinFixe.get(), coinMobile.get());
    CAssertion::ObjetExistant(r, "0000002");
    return r;
}

void CRectangleDrag::AjustementRectangle() {
    // Corners (5, 2) and (1, 6) give left 1, top 2, width 4 and height 4, whichever of the two is
    // the fixed one, so a drag may cross over the fixed corner.
    SetGauche(std::min(coinFixe->i, coinMobile->i));
    SetHaut(std::min(coinFixe->j, coinMobile->j));
    SetLargeur(std::abs(coinFixe->i - coinMobile->i));
    SetHauteur(std::abs(coinFixe->j - coinMobile->j));
}

void CRectangleDrag::DeplacementCoinMobileDe(const CPosition& decalage) {
    coinMobile->DeplacerDe(decalage);
    AjustementRectangle();
}

void CRectangleDrag::DeplacementCoinMobileEn(const CPosition& position) {
    coinMobile->Copier(position);
    AjustementRectangle();
}
