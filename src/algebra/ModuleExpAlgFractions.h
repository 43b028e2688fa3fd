#pragma once
// The operations on polynomial forms on which the rational fractions rest: the
// product of two forms, the simplification of a ratio of forms, the common multiple
// of two denominators, the exact division of one form by another, and the common
// divisor of two forms. None of them computes a full greatest common divisor: a
// common divisor is made of the literal factors that two forms share and at most
// one exact Euclidean division of their term parts.
//
// Operations that take forms by reference may change them in place or point the
// reference to a new form; a caller that must keep a form passes a Clone. Whatever
// they do, the value of the ratio (numerator first, denominator second) stays.
#include "algebra/CFormePolynomiale.h"

namespace ModuleExpAlg {

// The product a × b as a new form (never factored). When a and b both have a single
// term they are first factored in place (their values are kept). a and b may be the
// same form.
PFormePolynomiale FPProduit(CFormePolynomiale& a, CFormePolynomiale& b);

// Simplifies the ratio n / d in place: both factored, their common literal factors
// cancelled, then, when both still have two terms or more, one exact division is
// tried, the form with more variables (d when they have as many) as the multiple:
// on success that side receives a new form, the quotient times its own remaining
// factors, and the other side's form becomes the constant 1 times its factors.
void SimplificationRapportFP(PFormePolynomiale& n, PFormePolynomiale& d);

// Of two factored denominators (factored parts emptied by the caller), replaces the
// one that is an exact multiple of the other (the one with more variables, b when
// they have as many) by the quotient, on copies: the product of the two is then a
// common multiple without a repeated factor. Otherwise nothing changes.
void MultipleCommunFPFactorisees(PFormePolynomiale& a, PFormePolynomiale& b);

// Treats a / b as a ratio: cancels their common literal powers, then divides a's term
// part by b's when b has two terms or more and the division is exact (a then holds a
// new form, the quotient times a's remaining factors, and b its remaining factors
// with coefficient 1). Both come back expanded; true when the division was made.
bool DivisionFormesPolynomialesEffectuee(PFormePolynomiale& a, PFormePolynomiale& b);

// Removes from two factored forms the literal factors that they share (by the
// smaller exponent, matched by ID) and returns them gathered in a new constant form
// 1 times those factors (the first form's literal objects).
PFormePolynomiale DeterminationEtSimplificationFacteursCommunsFP(CFormePolynomiale& a,
                                                                 CFormePolynomiale& b);

// Finds a common divisor of two forms (their shared literal factors, times the term
// part of one when it divides the other's exactly) and divides both by it, in place.
// `diviseur` receives it; false when it is the constant 1.
bool FPDiviseurCommun(PFormePolynomiale& a, PFormePolynomiale& b, PFormePolynomiale& diviseur);

} // namespace ModuleExpAlg
