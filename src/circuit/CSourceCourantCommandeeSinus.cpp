/*
 * Resolves a null group to its own rep2D first, so the parent's symbol and the sine sign share one
 * group.
 */
#include "circuit/CSourceCourantCommandeeSinus.h"

#include "circuit/ModuleSources.h"

void CSourceCourantCommandeeSinus::ConstruireRep2D(platform::Group2D* groupe) {
    platform::Group2D* g = groupe != nullptr ? groupe : rep2D.get();
    CSourceCourantCommandee::ConstruireRep2D(g);
    if (g != nullptr) ModuleSources::AjouterSigneSinusCommande(*g, *ancrage, positionAngulaire->alpha(), echelle(), couleur);
}
