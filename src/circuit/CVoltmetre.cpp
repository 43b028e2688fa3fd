/*
 * Configures the measuring block for quantity 4 and supplies one dipole model built on its
 * literal.
 */
#include "circuit/CVoltmetre.h"

#include "circuit/IFabriqueModeles.h"
#include "core/CAssertion.h"

std::string CVoltmetre::GetClassID() const { return "CVoltmetre"; }

void CVoltmetre::InitialisationParDefaut() {
    CAppareilMesure::InitialisationParDefaut();
    grandeurMesuree = 4;
    symbole = std::string("V");
    // The tail is at (2, 0) and the head at (-2, 0), which makes the arrow point towards terminal
    // 1.
    origineFleche = std::make_shared<CPosition>(2, 0);
    CAssertion::ObjetExistant(origineFleche, CodeAssertion::kCreation);
    extremiteFleche = std::make_shared<CPosition>(-2, 0);
    CAssertion::ObjetExistant(extremiteFleche, CodeAssertion::kCreation);
    couleurFleche = platform::Color(0, 150, 103);
}

std::vector<CDipoleModelePtr> CVoltmetre::ConstruireModele() {
    IFabriqueModeles* fabrique = IFabriqueModeles::Installee();
    // Without an installed maker the list is empty, not an error.
    if (fabrique == nullptr) return {};
    auto modele = fabrique->Voltmetre(litteral);
    CAssertion::ObjetExistant(modele, CodeAssertion::kCreation);
    return {modele};
}
