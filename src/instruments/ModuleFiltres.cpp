/*
 * Finds or makes the filter analyser held in the circuit's `analyseurFiltre` slot, and passes
 * every request through it, so even asking whether an analysis waits can create one.
 */
#include "instruments/ModuleFiltres.h"

#include "analysis/CCircuitAC.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "core/CAssertion.h"
#include "instruments/CAnalyseurFiltre.h"
#include "instruments/CProprietesFiltre.h"

namespace ModuleFiltres {

CAnalyseurFiltre& gAnalyseurFiltre(CCircuitAC& circuit) {
    // An empty slot and an object of another type both give null here; either way the slot then
    // receives a new analyser.
    auto* a = dynamic_cast<CAnalyseurFiltre*>(circuit.analyseurFiltre.get());
    if (a == nullptr) {
        auto nouveau = std::make_shared<CAnalyseurFiltre>(circuit.SchemaAC());
        CAssertion::ObjetExistant(nouveau, "0000002");
        a = nouveau.get();
        // The move hands over ownership without moving the object, so `a` stays valid.
        circuit.analyseurFiltre = std::move(nouveau);
    }
    return *a;
}

std::shared_ptr<CProprietesFiltre> gProprietesFiltre(CCircuitAC& circuit) {
    auto p = gAnalyseurFiltre(circuit).ProprietesFiltre(circuit.DonneesFiltre());
    CAssertion::ObjetExistant(p, "0000002");
    // A switching on under way writes the circuit's state: the snapshot does not read it.
    if (!ModuleCalculSimulateur::ResolutionEnCours()) p->circuitEnFonctionnement = circuit.EstEnFonctionnement();
    return p;
}

bool gAnalyseEnAttente(CCircuitAC& circuit) { return gAnalyseurFiltre(circuit).analyseEnAttente; }

} // namespace ModuleFiltres
