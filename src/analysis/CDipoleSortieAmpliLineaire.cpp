/*
 * Treats the output voltage as unknown whatever the state, then checks the solved potentials
 * against the saturation limits. The properties stay empty, the branch voltage gets nature 3, and
 * EtatAcceptable needs the complex values of both ends.
 */
#include "analysis/CDipoleSortieAmpliLineaire.h"

#include <cmath>
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreComplexe.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CEquipotentielle.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CProprietesGrandeurPtr CDipoleSortieAmpliLineaire::EtablirProprietesTension(const CProprietesGrandeur&, bool) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}

void CDipoleSortieAmpliLineaire::AjouterTension(CLitteral& tension, const CLitteral&, bool) {
    tension.nature = 3;
}

bool CDipoleSortieAmpliLineaire::EtatAcceptable() const {
    auto complexe = [](const CEquipotentielle* e) {
        auto c = e ? std::dynamic_pointer_cast<CLitteralComplexe>(e->potentiel) : nullptr;
        CAssertion::CodeCorrect(c != nullptr, CodeAssertion::kPrecondition);
        return CNombreComplexe(c->leModule->valeur, c->argument->valeur, true);
    };
    // The subtraction is made on complex numbers because phases count: two potentials of modulus 5
    // in opposition differ by 10, not by 0.
    auto z = complexe(equipotentielle[0]) - complexe(equipotentielle[1]);
    // The factor turns an RMS modulus into a peak. With saturations of -15 and 15, a modulus of 10
    // peaks at about 14.1 and passes; 11 peaks at about 15.6 and is refused.
    const double p = z->ModuleZ() * std::sqrt(2.0);
    return tensionSaturationBasse->valeur < -p && p < tensionSaturationHaute->valeur;
}
