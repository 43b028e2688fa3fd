/*
 * Sets grandeurEtiquette to 3 once the base defaults have run; the notation comes from the
 * literal, which must exist.
 */
#include "circuit/CEtiquettePotentiel.h"

#include "algebra/CLitteral.h"

std::string CEtiquettePotentiel::GetClassID() const { return "CEtiquettePotentiel"; }

void CEtiquettePotentiel::InitialisationParDefaut() {
    CEtiquette::InitialisationParDefaut();
    grandeurEtiquette = 3;
}

std::string CEtiquettePotentiel::NotationPotentiel() const { return litteral->Notation(); }
