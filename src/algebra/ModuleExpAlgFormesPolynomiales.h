#pragma once
// The module functions of polynomial forms: the form of a constant, the form of an
// expression tree, the cancellation of common literal factors and the divisions.
#include "algebra/CFormePolynomiale.h"

namespace ModuleExpAlg {

// A new form of a constant: no variable, one term, no factor, factored.
PFormePolynomiale FPNombre(double valeur);
// The expanded form of a polynomial tree; nullptr when the tree is not a polynomial
// (an inverse or a function anywhere in it, a sum inside a sum, a power of anything
// but a literal). The tree is only read.
PFormePolynomiale ConstruireFormePolynomiale(const CExpAlg& arbre);
// Cancels the literals common to the factored parts of a and b.
void SimplificationFacteursCommunsFP(CFormePolynomiale& a, CFormePolynomiale& b);
// Exact division of the dividend's terms by the divisor's. Both hold the same
// variable list with exact degrees and ordered terms. True with a new quotient when
// exact; the dividend is consumed as the division proceeds (pass a copy). Forms
// outside that contract (no term, a zero coefficient in the divisor, different
// variable lists) give false and are left unchanged.
bool DivisionEuclidienneFP(CFormePolynomiale& dividende, const CFormePolynomiale& diviseur,
                           PFormePolynomiale& quotient);
// Simplifies the ratio n / d in place: common literal factors cancelled, then, when
// d's expanded part divides n's exactly, n becomes the quotient (times n's factors
// left) and d its factors left. Both come back expanded.
void DivisionFormesPolynomiales(PFormePolynomiale& n, PFormePolynomiale& d);

} // namespace ModuleExpAlg
