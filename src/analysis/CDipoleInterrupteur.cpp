/*
 * Derives each constraint from estFerme: a closed switch fixes the voltage at zero and leaves the
 * current free, an open one does the opposite. No state has to be guessed or checked afterwards.
 */
#include "analysis/CDipoleInterrupteur.h"

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

CDipoleInterrupteur::CDipoleInterrupteur(const std::string& nom, bool ferme) : estFerme(ferme) {
    CreerID();
    nomComposant = nom;
}

std::string CDipoleInterrupteur::Listing() const {
    return CDipoleModele::Listing() + "   Interrupteur " + nomComposant + " : " + " ferm\xC3\xA9 = " +
           ConstantesApp::gBooleanToText(estFerme) + "\n";
}

void CDipoleInterrupteur::EtablirProprietesIntensite(bool, CProprietesGrandeur& p) {
    if (estFerme) return;
    p.valeurConstante(0);
    // The phase is set in the AC regime alone; in DC the value is enough.
    if (RegimeAC()) p.phaseConstante(0);
}

CProprietesGrandeurPtr CDipoleInterrupteur::EtablirProprietesTension(const CProprietesGrandeur&, bool) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    if (estFerme) {
        p->valeurConstante(0);
        if (RegimeAC()) p->phaseConstante(0);
    }
    return p;
}

bool CDipoleInterrupteur::EtablirIntensite(CLitteral& intensite, bool) {
    // An open switch fails if the branch's current is already defined as something other than 0.
    return estFerme ? true : FixerIntensiteNulle(intensite);
}

void CDipoleInterrupteur::AjouterTension(CLitteral& tension, const CLitteral&, bool) {
    if (estFerme) TensionNulle(tension);
    else tension.nature = 3;
}

PExpAlg CDipoleInterrupteur::FormuleTension() const {
    // A null formula stops PropagationPotentiel from deducing one end's potential from the other
    // across an open switch.
    return estFerme ? ModuleExpAlg::ExpNombre(0) : nullptr;
}
