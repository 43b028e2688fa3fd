/*
 * Models an input that draws no current whatever its state, so etat affects the voltage alone.
 * State 3 imposes a zero voltage that can carry potentials from one end to the other; states 1 and
 * 2 give just a sign, which EtatAcceptable checks once the potentials are solved.
 */
#include "analysis/CDipoleEntreeAO.h"

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CDipoleEntreeAO::CDipoleEntreeAO(const std::string& nom) {
    CreerID();
    nomComposant = nom;
}

// The literal is split because a hexadecimal escape takes every hex digit after it, and the letter
// e would be read as part of \xA9.
std::string CDipoleEntreeAO::NomDipole() const { return "Entr\xC3\xA9" "e " + nomComposant; }

std::string CDipoleEntreeAO::Listing() const {
    return CDipoleModele::Listing() + "   Entr\xC3\xA9" "e AO " + nomComposant + "\n";
}

void CDipoleEntreeAO::EtablirProprietesIntensite(bool, CProprietesGrandeur& p) { p.valeurConstante(0); }

// Returns false if the branch already has a defined current other than the number 0.
bool CDipoleEntreeAO::EtablirIntensite(CLitteral& intensite, bool) { return FixerIntensiteNulle(intensite); }

CProprietesGrandeurPtr CDipoleEntreeAO::EtablirProprietesTension(const CProprietesGrandeur&, bool direct) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    if (etat == 3) p->valeurConstante(0);
    else if (etat == 1) direct ? p->valeurLimiteInferieure(0) : p->valeurLimiteSuperieure(0);
    else if (etat == 2) direct ? p->valeurLimiteSuperieure(0) : p->valeurLimiteInferieure(0);
    else CAssertion::Echec("30001063");
    return p;
}

void CDipoleEntreeAO::AjouterTension(CLitteral& tension, const CLitteral&, bool) {
    if (etat == 3) TensionNulle(tension);
    else if (etat == 1 || etat == 2) tension.nature = 3;
    else CAssertion::Echec("07020611");
}

PExpAlg CDipoleEntreeAO::FormuleTension() const { return etat == 3 ? ExpNombre(0) : nullptr; }

bool CDipoleEntreeAO::EtatAcceptable() const {
    if (etat == 3) return true;
    // Both saturation tests are strict, so a voltage of exactly 0 fits neither state 1 nor state
    // 2.
    if (etat == 1) return ValeurTension() > 0;
    if (etat == 2) return ValeurTension() < 0;
    CAssertion::Echec("1902062");
}
