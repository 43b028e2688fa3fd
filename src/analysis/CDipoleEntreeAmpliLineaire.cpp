/*
 * Fixes the input's current and voltage at zero without reading etat, so the solver gets the same
 * constraints in any state.
 */
#include "analysis/CDipoleEntreeAmpliLineaire.h"

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

void CDipoleEntreeAmpliLineaire::EtablirProprietesIntensite(bool, CProprietesGrandeur& p) {
    p.valeurConstante(0);
    // The phase is fixed along with the value, which the base class does not do.
    p.phaseConstante(0);
}

CProprietesGrandeurPtr CDipoleEntreeAmpliLineaire::EtablirProprietesTension(const CProprietesGrandeur&, bool) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    p->valeurConstante(0);
    p->phaseConstante(0);
    return p;
}

void CDipoleEntreeAmpliLineaire::AjouterTension(CLitteral& tension, const CLitteral&, bool) {
    // Adds no term: a voltage sum already begun keeps its formula and nature.
    TensionNulle(tension);
}

PExpAlg CDipoleEntreeAmpliLineaire::FormuleTension() const { return ExpNombre(0); }
