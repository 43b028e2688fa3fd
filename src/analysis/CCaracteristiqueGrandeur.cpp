/*
 * Copies a value together with its mark into a new object the caller owns.
 */
#include "analysis/CCaracteristiqueGrandeur.h"

#include "core/CAssertion.h"

std::unique_ptr<CCaracteristiqueGrandeur> CCaracteristiqueGrandeur::Copie() const {
    auto c = std::make_unique<CCaracteristiqueGrandeur>(valeur, parametree);
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    return c;
}
