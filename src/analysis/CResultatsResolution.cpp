#include "analysis/CResultatsResolution.h"

void CResultatsResolution::SetCircuitResolu(bool resolu) {
    pCircuitResolu = resolu;
    resultatResolution = resolu ? "Circuit solved" : "Circuit not solved";
}

std::string CResultatsResolution::etatCircuit() const {
    if (pEtatCircuit.empty()) return {};
    return "Circuit state\n" + pEtatCircuit;
}

std::string CResultatsResolution::EnTeteResultats() const {
    if (!pCircuitResolu && !erreurResolution.empty()) return resultatResolution + "\n" + erreurResolution;
    return resultatResolution;
}
