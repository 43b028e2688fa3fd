/*
 * Supplies the capacitor's side of U = Z I: property bounds, the symbolic impedance and its
 * modulus. CircuitOuvert decides which path the properties take, and the current and voltage steps
 * must agree on it.
 */
#include "analysis/CDipoleCondensateur.h"

#include <limits>

#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

using namespace ModuleExpAlg;

// The base is initialised before the member, so it reads c before the move empties it.
CDipoleCondensateur::CDipoleCondensateur(CLitteralPtr c) : CDipoleImpedance(c), capacite(std::move(c)) {}

std::string CDipoleCondensateur::Listing() const {
    return CDipoleModele::Listing() + "   Condensateur " + capacite->Notation() + "\n";
}

// Omega gives 0 while no pulsation is set, so the capacitor counts as open then too.
bool CDipoleCondensateur::CircuitOuvert() const { return capacite->valeur * Omega() == 0.0; }

void CDipoleCondensateur::EtablirProprietesIntensite(bool, CProprietesGrandeur& p) {
    if (!CircuitOuvert()) return;
    p.valeurConstanteParametree(0);
    if (RegimeAC()) p.phaseConstanteParametree(0);
}

CProprietesGrandeurPtr CDipoleCondensateur::EtablirProprietesTension(const CProprietesGrandeur& i, bool) {
    if (CircuitOuvert()) {
        auto p = std::make_shared<CProprietesGrandeur>();
        CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
        return p;
    }
    // With C = 0.000001 and ω = 1000 the modulus is 1000, and the voltage lags the current by π/2.
    return i.ProprietesGrandeurProportionnelle(ValeurImpedance(), -ConstantesApp::gPi / 2, true);
}

PExpAlg CDipoleCondensateur::FormuleImpedance() { return ExpRapport(ExpNombre(1), JOmega(capacite)); }

double CDipoleCondensateur::ValeurImpedance() const {
    if (CircuitOuvert()) return std::numeric_limits<double>::infinity();
    return 1.0 / (capacite->valeur * Omega());
}
