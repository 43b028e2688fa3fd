/*
 * Turns each kind of component into the dipole models that the analysis works on, returned as
 * base-class pointers. Most kinds give one model; an amplifier and a transistor give two, joined
 * by storing each model's ID in the other. The methods read no member of the factory, so they can
 * be called in any order and each call makes new models.
 */
#include "analysis/CFabriqueModelesAnalyse.h"

#include "analysis/CDipoleAmperemetre.h"
#include "analysis/CDipoleCollecteurEmetteur.h"
#include "analysis/CDipoleCondensateur.h"
#include "analysis/CDipoleDiode.h"
#include "analysis/CDipoleEntreeAmpliLineaire.h"
#include "analysis/CDipoleInductance.h"
#include "analysis/CDipoleInterrupteur.h"
#include "analysis/CDipolePartiePotentiometre.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleSortieAmpliLineaire.h"
#include "analysis/CDipoleSourceCourant.h"
#include "analysis/CDipoleSourceCourantCommandee.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CDipoleSourceTensionCommandee.h"
#include "analysis/CDipoleVoltmetre.h"

CDipoleModelePtr CFabriqueModelesAnalyse::Resistance(const CLitteralPtr& r) {
    return std::make_shared<CDipoleResistance>(r);
}
CDipoleModelePtr CFabriqueModelesAnalyse::Inductance(const CLitteralPtr& l) {
    return std::make_shared<CDipoleInductance>(l);
}
CDipoleModelePtr CFabriqueModelesAnalyse::Condensateur(const CLitteralPtr& c) {
    return std::make_shared<CDipoleCondensateur>(c);
}
CDipoleModelePtr CFabriqueModelesAnalyse::Interrupteur(const std::string& nom, bool ferme) {
    return std::make_shared<CDipoleInterrupteur>(nom, ferme);
}
CDipoleModelePtr CFabriqueModelesAnalyse::Diode(const std::string& nom, const CLitteralPtr& vd) {
    return std::make_shared<CDipoleDiode>(nom, vd);
}
// The voltmeter reads the literal's notation while being built, so u must not be null.
CDipoleModelePtr CFabriqueModelesAnalyse::Voltmetre(const CLitteralPtr& u) {
    return std::make_shared<CDipoleVoltmetre>(u);
}
CDipoleModelePtr CFabriqueModelesAnalyse::Amperemetre(const CLitteralPtr& i) {
    return std::make_shared<CDipoleAmperemetre>(i);
}
CDipoleModelePtr CFabriqueModelesAnalyse::SourceTension(const CLitteralPtr& e) {
    return std::make_shared<CDipoleSourceTension>(e);
}
CDipoleModelePtr CFabriqueModelesAnalyse::SourceCourant(const CLitteralPtr& i) {
    return std::make_shared<CDipoleSourceCourant>(i);
}
// Only the notation of the controlling quantity is known at this point. The literal itself reaches
// the model later through SetGrandeurCommande, and the one used in the equations through
// SetGrandeurPilote.
CDipoleModelePtr CFabriqueModelesAnalyse::SourceTensionCommandee(const CLitteralPtr& k,
                                                                 const std::string& commande) {
    return std::make_shared<CDipoleSourceTensionCommandee>(k, commande);
}
CDipoleModelePtr CFabriqueModelesAnalyse::SourceCourantCommandee(const CLitteralPtr& k,
                                                                 const std::string& commande) {
    return std::make_shared<CDipoleSourceCourantCommandee>(k, commande);
}

std::pair<CDipoleModelePtr, CDipoleModelePtr> CFabriqueModelesAnalyse::Amplificateur(
    const std::string& nom, const CLitteralPtr& haute, const CLitteralPtr& basse, bool lineaire) {
    // Declared with the general input and output types, so that the linear variants, which derive
    // from them, fit the same variables and share the linking code below.
    std::shared_ptr<CDipoleEntreeAO> entree;
    std::shared_ptr<CDipoleSortieAO> sortie;
    if (lineaire) {
        entree = std::make_shared<CDipoleEntreeAmpliLineaire>(nom);
        // Both variants take the limits in the same order, high then low, and only the output
        // model receives them.
        sortie = std::make_shared<CDipoleSortieAmpliLineaire>(nom, haute, basse);
    } else {
        entree = std::make_shared<CDipoleEntreeAO>(nom);
        sortie = std::make_shared<CDipoleSortieAO>(nom, haute, basse);
    }
    // Linking waits until both models exist, because each side stores the other's ID. Leaving out
    // either line would let the pair be followed in one direction only.
    entree->IDmodeleSortie = sortie->IDmodele;
    sortie->IDmodeleEntree = entree->IDmodele;
    return {entree, sortie};
}

std::pair<CDipoleModelePtr, CDipoleModelePtr> CFabriqueModelesAnalyse::Transistor(
    const std::string& nomBE, const CLitteralPtr& vt, const std::string& nomCE, const CLitteralPtr& beta,
    int32_t type) {
    auto be = std::make_shared<CDipoleBaseEmetteur>(nomBE, vt, type);
    // The collector-emitter model receives the base-emitter model itself, so the latter must be
    // built first. Both get the same type, which keeps the two halves consistent.
    auto ce = std::make_shared<CDipoleCollecteurEmetteur>(nomCE, beta, type, be);
    be->IDmodeleCE = ce->IDmodele;
    ce->IDmodeleBE = be->IDmodele;
    return {be, ce};
}

// Makes a single part per call; the part number and both literals are passed on unchanged.
CDipoleModelePtr CFabriqueModelesAnalyse::PartiePotentiometre(int32_t partie, const CLitteralPtr& r,
                                                              const CLitteralPtr& x) {
    return std::make_shared<CDipolePartiePotentiometre>(partie, r, x);
}
