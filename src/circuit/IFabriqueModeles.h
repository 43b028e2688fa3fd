#pragma once
// The maker of dipole models, as the components see it. The models live with the
// analysis, above the circuit layer, so a component never names a model class: its
// ConstruireModele asks the installed maker for the models it is made of. The
// analysis layer installs its maker at start-up; tests may install their own.
// Every method returns a new model with a new model ID; the literals handed in are
// kept by the model itself (not copied), so later value edits reach it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "algebra/CLitteral.h"
#include "circuit/CDipoleModele.h"

class IFabriqueModeles {
public:
    virtual ~IFabriqueModeles() = default;

    // Passive two-terminal models, named after their literal's notation (the resistor
    // makes its impedance literal in AC; the inductor and the capacitor always do).
    virtual CDipoleModelePtr Resistance(const CLitteralPtr& resistance) = 0;
    virtual CDipoleModelePtr Inductance(const CLitteralPtr& inductance) = 0;
    virtual CDipoleModelePtr Condensateur(const CLitteralPtr& capacite) = 0;
    // A switch: zero voltage when closed, zero current when open.
    virtual CDipoleModelePtr Interrupteur(const std::string& nom, bool ferme) = 0;
    // A diode or an LED, with its threshold voltage.
    virtual CDipoleModelePtr Diode(const std::string& nom, const CLitteralPtr& tensionSeuil) = 0;
    // Meters: the literal is the measured voltage or current.
    virtual CDipoleModelePtr Voltmetre(const CLitteralPtr& tension) = 0;
    virtual CDipoleModelePtr Amperemetre(const CLitteralPtr& intensite) = 0;

    // Independent sources: the literal is the electromotive force or the current.
    virtual CDipoleModelePtr SourceTension(const CLitteralPtr& fem) = 0;
    virtual CDipoleModelePtr SourceCourant(const CLitteralPtr& courant) = 0;
    // Controlled sources: the gain and the notation of the controlling quantity.
    virtual CDipoleModelePtr SourceTensionCommandee(const CLitteralPtr& gain,
                                                    const std::string& notationCommande) = 0;
    virtual CDipoleModelePtr SourceCourantCommandee(const CLitteralPtr& gain,
                                                    const std::string& notationCommande) = 0;
    // An amplifier: its input model (first) and its output model (second), each
    // knowing the other's ID; `lineaire` gives the AC linear amplifier's models.
    virtual std::pair<CDipoleModelePtr, CDipoleModelePtr> Amplificateur(
        const std::string& nom, const CLitteralPtr& saturationHaute,
        const CLitteralPtr& saturationBasse, bool lineaire) = 0;
    // A transistor (type 0 NPN, 1 PNP): its base-emitter model (first) and its
    // collector-emitter model (second), each knowing the other's ID.
    virtual std::pair<CDipoleModelePtr, CDipoleModelePtr> Transistor(
        const std::string& nomBaseEmetteur, const CLitteralPtr& tensionSeuil,
        const std::string& nomCollecteurEmetteur, const CLitteralPtr& beta,
        int32_t type) = 0;
    // One part (1 or 2) of a potentiometer's track.
    virtual CDipoleModelePtr PartiePotentiometre(int32_t partie, const CLitteralPtr& resistance,
                                                 const CLitteralPtr& position) = 0;

    // The installed maker, nil while none is.
    static IFabriqueModeles* Installee() { return installee.get(); }
    static void Installer(std::shared_ptr<IFabriqueModeles> fabrique) {
        installee = std::move(fabrique);
    }

private:
    static inline std::shared_ptr<IFabriqueModeles> installee;
};
