/*
 * Turns the diode's assumed state into constraints, then checks the solved circuit against it.
 * State 1 fixes the current and leaves the voltage to the rest of the circuit; state 2 does the
 * reverse. Any other value of etat ends in an assertion.
 */
#include "analysis/CDipoleDiode.h"

#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CDipoleDiode::CDipoleDiode(const std::string& nom, CLitteralPtr vd) : tensionSeuil(std::move(vd)) {
    CreerID();
    nomComposant = nom;
}

std::string CDipoleDiode::Listing() const {
    return CDipoleModele::Listing() + "   Diode " + nomComposant + " : seuil = " + tensionSeuil->Notation() +
           "\n";
}

void CDipoleDiode::EtablirProprietesIntensite(bool direct, CProprietesGrandeur& p) {
    if (etat == 1) p.valeurConstante(0);
    else if (etat == 2) direct ? p.valeurLimiteInferieure(0) : p.valeurLimiteSuperieure(0);
    else CAssertion::Echec("29010610");
}

CProprietesGrandeurPtr CDipoleDiode::EtablirProprietesTension(const CProprietesGrandeur&, bool direct) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    const double vd = tensionSeuil->valeur;
    // Reversing the sense flips both the sign and the side of the bound: a threshold of 0.6 gives
    // at most 0.6 when direct, at least -0.6 otherwise.
    if (etat == 1) direct ? p->valeurLimiteSuperieure(vd) : p->valeurLimiteInferieure(-vd);
    else if (etat == 2) p->valeurConstante(direct ? vd : -vd);
    else CAssertion::Echec("3001062");
    return p;
}

bool CDipoleDiode::EtablirIntensite(CLitteral& intensite, bool) {
    // When on, the diode sets no current, so the formula is left for the other dipoles of the
    // branch or the solver.
    if (etat == 2) return true;
    CAssertion::CodeCorrect(etat == 1, "0702063");
    return FixerIntensiteNulle(intensite);
}

void CDipoleDiode::AjouterTension(CLitteral& tension, const CLitteral&, bool direct) {
    if (etat == 1) tension.nature = 3;
    else if (etat == 2) AjouterTermeConstant(tension, ExpLitteral(tensionSeuil), direct);
    else CAssertion::Echec("07020610");
}

PExpAlg CDipoleDiode::FormuleTension() const { return etat == 2 ? ExpLitteral(tensionSeuil) : nullptr; }

bool CDipoleDiode::EtatAcceptable() const {
    if (etat == 1) return ValeurTension() <= tensionSeuil->valeur;
    if (etat == 2) {
        const double i = ValeurIntensite();
        // ValeurTension is already taken from end 1 to end 2, but the current follows the branch's
        // sense, so only this test needs the orientation.
        return DirectDansBranche() ? i > 0 : i < 0;
    }
    CAssertion::Echec("1902061");
}
