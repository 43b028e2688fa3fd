/*
 * Sets an ammeter up over the base meter's defaults and asks the installed factory for its single
 * model.
 */
#include "circuit/CAmperemetre.h"

#include "circuit/IFabriqueModeles.h"
#include "core/CAssertion.h"

std::string CAmperemetre::GetClassID() const { return "CAmperemetre"; }

void CAmperemetre::InitialisationParDefaut() {
    CAppareilMesure::InitialisationParDefaut();
    grandeurMesuree = 1;
    symbole = std::string("A");
    // The ends are stored backwards, with the extremity on terminal 1's wire: the arrow drawing
    // exchanges them for an ammeter, so changing one place alone would reverse the arrow.
    origineFleche = std::make_shared<CPosition>(1, 0);
    CAssertion::ObjetExistant(origineFleche, CodeAssertion::kCreation);
    extremiteFleche = std::make_shared<CPosition>(-1, 0);
    CAssertion::ObjetExistant(extremiteFleche, CodeAssertion::kCreation);
    couleurFleche = platform::Color(185, 0, 43);
}

std::vector<CDipoleModelePtr> CAmperemetre::ConstruireModele() {
    IFabriqueModeles* fabrique = IFabriqueModeles::Installee();
    if (fabrique == nullptr) return {};
    auto modele = fabrique->Amperemetre(litteral);
    CAssertion::ObjetExistant(modele, CodeAssertion::kCreation);
    return {modele};
}
