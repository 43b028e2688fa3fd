#include "analysis/CDipoleInductance.h"

#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/ConstantesApp.h"

CDipoleInductance::CDipoleInductance(CLitteralPtr l) : CDipoleImpedance(l), inductance(std::move(l)) {}

std::string CDipoleInductance::Listing() const {
    return CDipoleModele::Listing() + "  Inductance " + inductance->Notation() + "\n";
}

CProprietesGrandeurPtr CDipoleInductance::EtablirProprietesTension(const CProprietesGrandeur& i, bool) {
    // With L = 0.1 and ω = 1000 the current is scaled by 100 and its phase advanced by π/2.
    return i.ProprietesGrandeurProportionnelle(ValeurImpedance(), ConstantesApp::gPi / 2, true);
}

PExpAlg CDipoleInductance::FormuleImpedance() { return JOmega(inductance); }

double CDipoleInductance::ValeurImpedance() const { return inductance->valeur * Omega(); }
