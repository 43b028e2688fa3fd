#pragma once
// What the inductor and capacitor models share: U = Z I written with an impedance
// literal "#Z" + the value literal's notation, which the solver replaces by the
// impedance's formula once a circuit state is solved.
#include <memory>
#include <string>

#include "algebra/CIImpedance.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralPulsation.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleImpedance : public CDipoleModeleAnalyse, public CIImpedance {
public:
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionDepuisGrandeur(std::shared_ptr<CLitteral>& grandeur,
                               std::function<PExpAlg(PExpAlg)>& tension) const override;
    bool TensionCalculable() const override { return true; }
    CLitteralPtr GetImpedance() override { return impedance; }
    void SetImpedance(CLitteralPtr z) override { impedance = std::move(z); }
    void SetPulsation(std::shared_ptr<CLitteralPulsation> w) { pulsation = std::move(w); }
    // The modulus of the impedance from the current values.
    virtual double ValeurImpedance() const = 0;

    CLitteralPtr impedance;
    std::shared_ptr<CLitteralPulsation> pulsation;

protected:
    // The value literal's notation names the model and its impedance literal.
    explicit CDipoleImpedance(const CLitteralPtr& valeur);
    // j x ω times the value literal's node.
    PExpAlg JOmega(const CLitteralPtr& valeur) const;
    double Omega() const { return pulsation ? pulsation->valeur() : 0.0; }
};
