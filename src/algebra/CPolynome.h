#pragma once
// A polynomial in one literal, its `variable`, whose coefficients are expression
// trees over the other literals: a multivariate polynomial form read as a
// polynomial in that literal. a[i] is the coefficient of variable^i (indexed by
// degree from 0); the degree is a.size() - 1, never below 0. A coefficient is zero
// when it is the number node 0 (a structural test).
//
// The polynomial owns its coefficient trees: what goes into a builder is a copy, and
// Coefficient hands out copies.
#include <memory>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CLitteral.h"
#include "algebra/CPolynomeACoefficientsNumeriques.h"

class CFormePolynomiale;
class CPolynome;
using PPolynome = std::shared_ptr<CPolynome>;

class CPolynome {
public:
    // The zero polynomial in the variable (not checked).
    explicit CPolynome(CLitteralPtr variable);
    virtual ~CPolynome() = default;
    CPolynome(const CPolynome&) = delete;
    CPolynome& operator=(const CPolynome&) = delete;

    // nullptr for a nullptr variable; otherwise the polynomial of the form in the
    // variable (the zero polynomial for a nullptr form).
    static PPolynome NouveauPolynome(CLitteralPtr variable, const CFormePolynomiale* forme);

    // Reads the form (not changed) as a polynomial in the variable.
    virtual void Initialisation(const CFormePolynomiale& forme);
    // "a0 + (a1) x^1 + (a2) x^2 ...", zero coefficients included.
    virtual std::string TexteBrut() const;
    virtual int Degre() const;
    // Removes the trailing zero coefficients, keeping a[0].
    virtual void VerificationCoefficients();
    virtual bool EstIdentiquementNul() const;
    // 3 the zero polynomial, 0 mixed degrees, 1 only even degrees, 2 only odd ones.
    virtual int PariteDesDegresDesTermes() const;
    virtual void ChangerDeSigne();
    // The polynomial as one expression tree in the variable.
    virtual PExpAlg ExpAlgPolynome() const;
    // A copy of the coefficient of that degree; nullptr outside 0 ... Degre.
    virtual PExpAlg Coefficient(int degre) const;
    // a0 + a2 x² with a0 and a2 of known, opposite signs.
    virtual bool PolynomeTypeUnMoinsXcarre() const;
    // a1 x alone.
    virtual bool PolynomeTypeAx() const;
    // a2 x² alone.
    virtual bool PolynomeTypeAxCarre() const;
    // The same polynomial with the current values of the coefficients. The first
    // evaluation error (a coefficient counted as 0) stays in errExp.
    virtual PPolynomeACoefficientsNumeriques PolynomeNumerique() const;

    std::vector<PExpAlg> a;
    CLitteralPtr variable;

private:
    bool EstNul(int degre) const;
};
