/*
 * Applies the collector-emitter rules in stages that share etat. First it bounds the current and
 * voltage properties, then it writes the formulas of the branch's current and voltage, and lastly
 * EtatAcceptable tests the solved values against the assumed state. In state 2 the current formula
 * needs the pilot, so SetGrandeurPilote must run before EtablirIntensite. In state 3 the final
 * test reads the base-emitter model's current, so modeleBE must be set by then.
 */
#include "analysis/CDipoleCollecteurEmetteur.h"

#include <cmath>

#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CDipoleCollecteurEmetteur::CDipoleCollecteurEmetteur(const std::string& nom, CLitteralPtr b, int32_t t,
                                                     std::shared_ptr<CDipoleBaseEmetteur> be)
    : beta(std::move(b)), type(t), modeleBE(std::move(be)) {
    CreerID();
    nomComposant = nom;
}

std::string CDipoleCollecteurEmetteur::Listing() const {
    return CDipoleModele::Listing() + "   Modele collecteur-emetteur " + nomComposant + " : " + "beta = " +
           beta->Notation() + " Type = " + std::to_string(type) + "\n";
}

void CDipoleCollecteurEmetteur::SetGrandeurPilote(CLitteralPtr pilote, bool directe) {
    grandeurPilote = std::move(pilote);
    grandeurPiloteDirecte = directe;
}

void CDipoleCollecteurEmetteur::EtablirProprietesIntensite(bool direct, CProprietesGrandeur& p) {
    // Type 1 conducts from end 2 to end 1, so the sense is inverted: type 1 with direct false
    // gives avant true, and the current is bounded below by 0.
    const bool avant = type == 0 ? direct : !direct;
    if (etat == 1) p.valeurConstante(0);
    else if (etat == 2 || etat == 3) avant ? p.valeurLimiteInferieure(0) : p.valeurLimiteSuperieure(0);
    else CAssertion::Echec("29010614");
}

CProprietesGrandeurPtr CDipoleCollecteurEmetteur::EtablirProprietesTension(const CProprietesGrandeur&,
                                                                           bool direct) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    const bool avant = type == 0 ? direct : !direct;
    // When off, the voltage is left without bounds, since only the current is known.
    if (etat == 1) {
    } else if (etat == 2) {
        avant ? p->valeurLimiteInferieure(0) : p->valeurLimiteSuperieure(0);
    } else if (etat == 3) {
        p->valeurConstante(0);
    } else {
        CAssertion::Echec("3001067");
    }
    return p;
}

bool CDipoleCollecteurEmetteur::EtablirIntensite(CLitteral& intensite, bool direct) {
    if (etat == 1) return FixerIntensiteNulle(intensite);
    if (etat == 2) {
        // A current already defined by another dipole of the branch cannot also take beta times
        // the pilot; false reports the conflict and leaves the literal unchanged.
        if (intensite.nature == 1 || intensite.nature == 2) return false;
        CAssertion::ObjetExistant(grandeurPilote, CodeAssertion::kPrecondition);
        intensite.nature = 2;
        PExpAlg p = ExpProduit(ExpLitteral(beta), ExpLitteral(grandeurPilote));
        // The pilot's formula follows its own branch's sense. With direct true and
        // grandeurPiloteDirecte false the two senses differ, so the current becomes -(beta ×
        // pilot); two equal flags, even both false, keep the plus sign.
        intensite.formuleDefinition = direct == grandeurPiloteDirecte ? std::move(p) : ExpOpposee(std::move(p));
        return true;
    }
    if (etat == 3) return true;
    CAssertion::Echec("0702061");
}

void CDipoleCollecteurEmetteur::AjouterTension(CLitteral& tension, const CLitteral&, bool) {
    if (etat == 1 || etat == 2) tension.nature = 3;
    else if (etat == 3) TensionNulle(tension);
    else CAssertion::Echec("07020615");
}

PExpAlg CDipoleCollecteurEmetteur::FormuleTension() const { return etat == 3 ? ExpNombre(0) : nullptr; }

void CDipoleCollecteurEmetteur::LitterauxLusParEtatAcceptable(std::vector<const CLitteral*>& lues) const {
    CDipoleModeleAnalyse::LitterauxLusParEtatAcceptable(lues);
    // The state 3 test depends on the base-emitter branch's current, so its literals are listed
    // along with this dipole's own.
    if (modeleBE) modeleBE->LitterauxLusParEtatAcceptable(lues);
}

bool CDipoleCollecteurEmetteur::EtatAcceptable() const {
    if (etat == 1) return true;
    if (etat != 2 && etat != 3) CAssertion::Echec("1902065");
    const double i = ValeurIntensite();
    // The branch's current is turned into the end 1 to end 2 sense, which the type tests below
    // expect.
    const double ic = DirectDansBranche() ? i : -i;
    // The collector current never runs against the transistor's forward direction; zero
    // is accepted for both types.
    const bool courantCollecteur = type == 0 ? ic >= 0 : ic <= 0;
    if (etat == 2) {
        const double v = ValeurTension();
        // The voltage test is strict: exactly 0 V is refused here and left to state 3.
        return (type == 0 ? v > 0 : v < 0) && courantCollecteur;
    }
    CAssertion::ObjetExistant(modeleBE, CodeAssertion::kPrecondition);
    const double ib = modeleBE->ValeurIntensite();
    // Magnitudes are compared, so neither branch's sense matters. With beta 100 and a base current
    // of 0.001, a collector current of 0.1 sits at the limit and 0.2 is refused.
    if (std::fabs(beta->valeur * ib) < std::fabs(i)) return false;
    return courantCollecteur;
}
