/*
 * Treats a junction by its state: state 1 imposes zero current and only bounds the voltage, while
 * states 2 and 3, handled alike, impose the threshold voltage and only give the current a sign.
 * The other methods turn the applied state into equations and bounds; EtatAcceptable then checks
 * the resulting values against it. A non-zero type reverses the signs.
 */
#include "analysis/CDipoleBaseEmetteur.h"

#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CDipoleBaseEmetteur::CDipoleBaseEmetteur(const std::string& nom, CLitteralPtr vt, int32_t t)
    : tensionSeuil(std::move(vt)), type(t) {
    CreerID();
    nomComposant = nom;
}

std::string CDipoleBaseEmetteur::Listing() const {
    return CDipoleModele::Listing() + "   Modele base-emetteur " + nomComposant + " : " + "Seuil = " +
           tensionSeuil->Notation() + " Type = " + std::to_string(type) + "\n";
}

void CDipoleBaseEmetteur::EtablirProprietesIntensite(bool direct, CProprietesGrandeur& p) {
    // True when the branch runs the junction's conducting way: type 0 taken directly, or another
    // type taken in reverse.
    const bool avant = type == 0 ? direct : !direct;
    if (etat == 1) p.valeurConstante(0);
    else if (etat == 2 || etat == 3) avant ? p.valeurLimiteInferieure(0) : p.valeurLimiteSuperieure(0);
    else CAssertion::Echec("29010613");
}

CProprietesGrandeurPtr CDipoleBaseEmetteur::EtablirProprietesTension(const CProprietesGrandeur&, bool direct) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    const bool avant = type == 0 ? direct : !direct;
    const double vt = tensionSeuil->valeur;
    // With a threshold of 0.6, the bound is at most 0.6 one way and at least -0.6 the other.
    if (etat == 1) avant ? p->valeurLimiteSuperieure(vt) : p->valeurLimiteInferieure(-vt);
    else if (etat == 2 || etat == 3) p->valeurConstante(avant ? vt : -vt);
    else CAssertion::Echec("3001066");
    return p;
}

bool CDipoleBaseEmetteur::EtablirIntensite(CLitteral& intensite, bool) {
    if (etat == 2 || etat == 3) return true;
    CAssertion::CodeCorrect(etat == 1, "0702062");
    return FixerIntensiteNulle(intensite);
}

void CDipoleBaseEmetteur::AjouterTension(CLitteral& tension, const CLitteral&, bool direct) {
    if (etat == 1) {
        tension.nature = 3;
    } else if (etat == 2 || etat == 3) {
        PExpAlg terme = ExpLitteral(tensionSeuil);
        // Only the type's sign is applied here; the direction is passed on separately.
        if (type != 0) terme = ExpOpposee(std::move(terme));
        AjouterTermeConstant(tension, std::move(terme), direct);
    } else {
        CAssertion::Echec("07020613");
    }
}

PExpAlg CDipoleBaseEmetteur::FormuleTension() const {
    // Null means the voltage has no formula in this state.
    if (etat == 1) return nullptr;
    if (etat == 2 || etat == 3)
        return type == 0 ? ExpLitteral(tensionSeuil) : ExpOpposee(ExpLitteral(tensionSeuil));
    CAssertion::Echec("1602066");
}

bool CDipoleBaseEmetteur::EtatAcceptable() const {
    const double vt = tensionSeuil->valeur;
    if (etat == 1) {
        // Equality is accepted: for type 1 and a threshold of 0.6, -0.6 passes and -0.7 is
        // refused.
        const double v = ValeurTension();
        return type == 0 ? v <= vt : v >= -vt;
    }
    if (etat == 2 || etat == 3) {
        const double i = ValeurIntensite();
        const bool d = DirectDansBranche();
        // The comparisons are strict, so a zero current refuses states 2 and 3.
        return type == 0 ? (d ? i > 0 : i < 0) : (d ? i < 0 : i > 0);
    }
    CAssertion::Echec("1902064");
}
