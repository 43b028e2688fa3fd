#pragma once
// The frequency f of an AC circuit, linked to its angular frequency so that a value
// written through either side of the pair keeps omega = 2 pi f.
#include <memory>

#include "algebra/CLitteral.h"

class CLitteralPulsation;

class CLitteralFrequence : public CLitteral {
public:
    CLitteralFrequence();
    // Links the partner and makes the literal the constant f = 100 Hz.
    void Initialisation(const std::shared_ptr<CLitteralPulsation>& partenaire);

    // The value through the pair: reading gives the stored value; writing sets the
    // stored value and the partner's (v times 2 pi). Code holding the object as a
    // plain CLitteral reads and writes the stored field alone.
    double valeur() const { return CLitteral::valeur; }
    void SetValeur(double v);

    // The partner angular frequency (the frequency keeps it alive; the partner
    // points back weakly, so the pair forms no ownership cycle).
    std::shared_ptr<CLitteralPulsation> pulsation;
};
