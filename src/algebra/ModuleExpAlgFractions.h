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
//
// Their exact divisions give the quotient of the Euclidean division of forms
// (ModuleExpAlg::DivisionEuclidienneFP) when it is exact, and refuse when it is not,
// but run cheaper: a division that cannot come out is recognised beforehand from the
// two forms taken modulo a large prime in one variable, a multiple by one number is
// recognised at once, and the quotient is found term by term from the leading terms.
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

// The division of the ratio n / d of ModuleExpAlg::DivisionFormesPolynomiales (the
// common denominator of a sum over one of its denominators): common literal factors
// cancelled, then n's term part divided by d's when that division is exact (n the
// quotient times n's remaining factors, d its remaining factors); both come back
// expanded. A division that cannot come out is told beforehand without running it.
void DivisionDenominateurCommun(PFormePolynomiale& n, PFormePolynomiale& d);

// a + b (a - b with `soustraire`) as a new expanded form: the sum in place of
// CFormePolynomiale::AdditionnerFP, made by one merge of the two ordered term lists.
// The forms are not changed (a factored one is expanded on a copy).
PFormePolynomiale FPSomme(const CFormePolynomiale& a, const CFormePolynomiale& b, bool soustraire);

// True when the terms of a are those of b (the same exponent vectors, over variable
// lists that the caller has made equal) times one number, given in c: the case in
// which the Euclidean division of a by b has the constant quotient c.
bool FormesProportionnelles(const CFormePolynomiale& a, const CFormePolynomiale& b, double& c);

} // namespace ModuleExpAlg
