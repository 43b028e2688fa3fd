#pragma once
// The angular frequency omega of an AC circuit, the mirror of its frequency literal.
#include <memory>

#include "algebra/CLitteral.h"

class CLitteralFrequence;

class CLitteralPulsation : public CLitteral {
public:
    CLitteralPulsation();
    // Links the partner and makes the literal the constant omega = 2 pi 100 rad/s.
    void Initialisation(const std::shared_ptr<CLitteralFrequence>& partenaire);

    // The value through the pair: writing sets the stored value and the partner's
    // (v divided by 2 pi).
    double valeur() const { return CLitteral::valeur; }
    void SetValeur(double v);

    // The partner frequency, held weakly: the frequency owns the link.
    std::weak_ptr<CLitteralFrequence> frequence;
};
