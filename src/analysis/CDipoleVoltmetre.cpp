/*
 * Models a measuring gap in the circuit equations: the current is forced to zero while the voltage
 * stays to be found.
 */
#include "analysis/CDipoleVoltmetre.h"

CDipoleVoltmetre::CDipoleVoltmetre(CLitteralPtr t) : tension(std::move(t)) {
    CreerID();
    // The literal must exist, since its notation names the component.
    nomComposant = tension->Notation();
}

std::string CDipoleVoltmetre::Listing() const {
    return CDipoleModele::Listing() + "   Voltmetre " + tension->Notation() + "\n";
}

void CDipoleVoltmetre::EtablirProprietesIntensite(bool, CProprietesGrandeur& p) {
    p.valeurConstante(0);
    // A phase is set only under AC.
    if (RegimeAC()) p.phaseConstante(0);
}

bool CDipoleVoltmetre::EtablirIntensite(CLitteral& intensite, bool) { return FixerIntensiteNulle(intensite); }

void CDipoleVoltmetre::AjouterTension(CLitteral& t, const CLitteral&, bool) { t.nature = 3; }
