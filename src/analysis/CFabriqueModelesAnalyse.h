/*
 * Lets components obtain their models without knowing the concrete analysis classes: the results
 * come back as base-class pointers, singly or as linked pairs. In a pair the order carries
 * meaning, since both members have the same static type.
 */
#pragma once
// The analysis layer's maker of dipole models, which the components ask for their
// models through IFabriqueModeles.
#include "circuit/IFabriqueModeles.h"

class CFabriqueModelesAnalyse : public IFabriqueModeles {
public:
    CDipoleModelePtr Resistance(const CLitteralPtr& resistance) override;
    CDipoleModelePtr Inductance(const CLitteralPtr& inductance) override;
    CDipoleModelePtr Condensateur(const CLitteralPtr& capacite) override;
    CDipoleModelePtr Interrupteur(const std::string& nom, bool ferme) override;
    CDipoleModelePtr Diode(const std::string& nom, const CLitteralPtr& tensionSeuil) override;
    // The literal must not be null; the model takes its component name from it.
    CDipoleModelePtr Voltmetre(const CLitteralPtr& tension) override;
    CDipoleModelePtr Amperemetre(const CLitteralPtr& intensite) override;
    CDipoleModelePtr SourceTension(const CLitteralPtr& fem) override;
    CDipoleModelePtr SourceCourant(const CLitteralPtr& courant) override;
    // The notation identifies the controlling quantity, whose literal is attached to the model
    // after creation.
    CDipoleModelePtr SourceTensionCommandee(const CLitteralPtr& gain,
                                            const std::string& notationCommande) override;
    CDipoleModelePtr SourceCourantCommandee(const CLitteralPtr& gain,
                                            const std::string& notationCommande) override;
    // The first model is the input and the second the output. When lineaire is true both come from
    // the linear classes, so the two kinds are never mixed in one pair.
    std::pair<CDipoleModelePtr, CDipoleModelePtr> Amplificateur(const std::string& nom,
                                                                const CLitteralPtr& saturationHaute,
                                                                const CLitteralPtr& saturationBasse,
                                                                bool lineaire) override;
    // The first model is the base-emitter one, built with the threshold literal, and the second
    // the collector-emitter one, built with beta.
    std::pair<CDipoleModelePtr, CDipoleModelePtr> Transistor(const std::string& nomBaseEmetteur,
                                                             const CLitteralPtr& tensionSeuil,
                                                             const std::string& nomCollecteurEmetteur,
                                                             const CLitteralPtr& beta,
                                                             int32_t type) override;
    CDipoleModelePtr PartiePotentiometre(int32_t partie, const CLitteralPtr& resistance,
                                         const CLitteralPtr& position) override;
};
