#pragma once
// A transfer function with numeric coefficients, (a + j b) / (c + j d), the four
// parts polynomials in one variable (the frequency in hertz for the Bode plots). It
// gives the modulus, the argument and their derivatives at a value of the variable.
#include <memory>

#include "algebra/CPolynomeACoefficientsNumeriques.h"

class CFractionComplexeNumerique {
public:
    // The four parts must be given ("0000001").
    CFractionComplexeNumerique(PPolynomeACoefficientsNumeriques a, PPolynomeACoefficientsNumeriques b,
                               PPolynomeACoefficientsNumeriques c, PPolynomeACoefficientsNumeriques d);
    virtual ~CFractionComplexeNumerique() = default;

    // The four values at x. A zero numerator gives zeros, defined; a numerator or a
    // denominator of zero modulus gives zeros, undefined. The argument is brought into
    // (-pi, pi].
    virtual void ApplicationNumerique(double x);

    PPolynomeACoefficientsNumeriques a;
    PPolynomeACoefficientsNumeriques b;
    PPolynomeACoefficientsNumeriques c;
    PPolynomeACoefficientsNumeriques d;
    double valeurModule = 0.0;
    double valeurArgument = 0.0;
    double valeurDeriveeModule = 0.0;
    double valeurDeriveeArgument = 0.0;
    bool valeursDefinies = false;
};
