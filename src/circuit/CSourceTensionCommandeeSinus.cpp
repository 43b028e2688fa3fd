/*
 * Draws the parent's symbol, then the sine sign, in the caller's group or, given null, its own
 * rep2D; without either, no sign.
 */
#include "circuit/CSourceTensionCommandeeSinus.h"

#include "circuit/ModuleSources.h"

void CSourceTensionCommandeeSinus::ConstruireRep2D(platform::Group2D* groupe) {
    platform::Group2D* g = groupe != nullptr ? groupe : rep2D.get();
    CSourceTensionCommandee::ConstruireRep2D(g);
    if (g != nullptr) ModuleSources::AjouterSigneSinusCommande(*g, *ancrage, positionAngulaire->alpha(), echelle(), couleur);
}
