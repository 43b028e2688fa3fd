/*
 * Evaluates the four polynomials and their derivatives at x, then derives the modulus, the
 * argument and both slopes in closed form. The results stay in the object until the next call, so
 * valeursDefinies has to be read before they are used.
 */
#include "instruments/CFractionComplexeNumerique.h"

#include <cmath>

#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

CFractionComplexeNumerique::CFractionComplexeNumerique(PPolynomeACoefficientsNumeriques a_,
                                                       PPolynomeACoefficientsNumeriques b_,
                                                       PPolynomeACoefficientsNumeriques c_,
                                                       PPolynomeACoefficientsNumeriques d_)
    : a(std::move(a_)), b(std::move(b_)), c(std::move(c_)), d(std::move(d_)) {
    CAssertion::CodeCorrect(a && b && c && d, "0000001");
}

void CFractionComplexeNumerique::ApplicationNumerique(double x) {
    valeurModule = valeurArgument = valeurDeriveeModule = valeurDeriveeArgument = 0.0;
    // Decided before any evaluation, so an identically zero numerator is defined even where the
    // denominator vanishes.
    if (a->EstIdentiquementNul() && b->EstIdentiquementNul()) {
        valeursDefinies = true;
        return;
    }
    const double A = a->ValeurPour(x), B = b->ValeurPour(x), C = c->ValeurPour(x), D = d->ValeurPour(x);
    const double n2 = A * A + B * B, d2 = C * C + D * D;
    // Written as !(n2 > 0.0) so that NaN is refused as well as zero; the finite tests catch
    // squares that overflow.
    if (!(n2 > 0.0) || !(d2 > 0.0) || !std::isfinite(n2) || !std::isfinite(d2)) {
        valeursDefinies = false;
        return;
    }
    const double Ap = a->ValeurDeriveePour(x), Bp = b->ValeurDeriveePour(x), Cp = c->ValeurDeriveePour(x),
                 Dp = d->ValeurDeriveePour(x);
    valeurModule = std::sqrt(n2 / d2);
    // The argument of the quotient itself, so that it never leaves (-pi, pi].
    valeurArgument = std::atan2(B * C - A * D, A * C + B * D);
    // atan2 can return -pi for a negative real part with an imaginary part of -0.0; this turns it
    // into +pi.
    if (valeurArgument <= -ConstantesApp::gPi) valeurArgument += ConstantesApp::g2Pi;
    // Logarithmic derivative: the relative slope of the numerator's modulus minus that of the
    // denominator's, times the modulus.
    valeurDeriveeModule = valeurModule * ((A * Ap + B * Bp) / n2 - (C * Cp + D * Dp) / d2);
    valeurDeriveeArgument = (A * Bp - Ap * B) / n2 - (C * Dp - Cp * D) / d2;
    valeursDefinies = true;
}
