#pragma once
// One term of a polynomial form: a coefficient times a product of the form's
// variables, each to a whole exponent. A term has meaning only against the
// variable list of the form that holds it: p[i - 1] is the exponent of the form's
// variable i. Terms are plain values owned by their form (stored contiguously in
// its term list); a copy shares nothing with its source.
#include <cstdint>
#include <string>
#include <vector>

#include "algebra/CExposantsFP.h"

class CExpAlg;
class CFormePolynomiale;

class CTermeFP {
public:
    // An empty term: no exponent, coefficient 0.
    CTermeFP() = default;
    // Coefficient `coefficient`, one exponent 0 per variable the form holds now.
    CTermeFP(double coefficient, const CFormePolynomiale& forme);
    // The same, with the exponent of variable `position` (from 1) set to `exposant`.
    CTermeFP(int position, double coefficient, int32_t exposant, const CFormePolynomiale& forme);
    // The term of a canonical product node: its leading number (1 when none) times its
    // literals and powers of literals, placed at their positions in the form's
    // variables. `codeOperateur` is the node's own operator code, not used. Any other
    // factor is fatal engine error 25.
    CTermeFP(int32_t codeOperateur, const CExpAlg& produit, const CFormePolynomiale& forme);

    // True when no exponent is above 0 (also for a term without exponents).
    bool EstUnTermeConstant() const;
    CTermeFP Clone() const { return *this; }
    // Sign of the term's value, "+", "-" or "?", knowing the positions (from 1) of the
    // variables that may take negative values: an odd exponent of one of them gives
    // "?"; otherwise the sign of the coefficient ("+" for 0).
    std::string SigneDesValeursNumeriques(const std::vector<int>& positions) const;

    // Exponent of variable i, counted from 1.
    int32_t P(int i) const { return p[static_cast<size_t>(i - 1)]; }
    int32_t& P(int i) { return p[static_cast<size_t>(i - 1)]; }

    CExposantsFP p;
    double v = 0.0;
};
