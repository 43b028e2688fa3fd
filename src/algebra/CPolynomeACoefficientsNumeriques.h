#pragma once
// A polynomial in one literal, its `variable`, with double coefficients: the numeric
// counterpart of CPolynome, from which the Bode curves compute a transfer function's
// values. a[i] is the coefficient of variable^i (indexed by degree from 0); the
// degree is a.size() - 1, never below 0.
#include <memory>
#include <string>
#include <vector>

#include "algebra/CLitteral.h"

class CFormePolynomiale;
class CPolynomeACoefficientsNumeriques;
using PPolynomeACoefficientsNumeriques = std::shared_ptr<CPolynomeACoefficientsNumeriques>;

class CPolynomeACoefficientsNumeriques {
public:
    // The zero polynomial in the variable, which must not be nullptr.
    explicit CPolynomeACoefficientsNumeriques(CLitteralPtr variable);
    virtual ~CPolynomeACoefficientsNumeriques() = default;
    CPolynomeACoefficientsNumeriques(const CPolynomeACoefficientsNumeriques&) = delete;
    CPolynomeACoefficientsNumeriques& operator=(const CPolynomeACoefficientsNumeriques&) = delete;

    virtual int DegrePolynome() const;
    // Adds the value to the coefficient of that degree (0.0 changes nothing), growing
    // the array, or trimming it when the highest coefficient cancels.
    virtual void AjouterAuTermeDeDegre(double valeur, int degre);
    // False once a coefficient was found infinite or not a number.
    virtual bool EstValide() const;
    virtual void VerificationCoefficient(int degre);
    // Drops the reference to the variable.
    virtual void Menage();
    // "a0 + a1 x^1 + a2 x^2 ...", zero coefficients included.
    virtual std::string Texte() const;
    // The value at the variable's current value.
    virtual double ValeurNumerique() const;
    // Reads the form as a polynomial in the variable, the other literals at their
    // current values; the form is not changed.
    virtual void Initialisation(const CFormePolynomiale& forme);
    virtual PPolynomeACoefficientsNumeriques PolynomeDerivee() const;
    // Rewrites the polynomial in y = k·x: a(i) is divided by k^i.
    virtual void VariableProportionnelle(CLitteralPtr nouvelle, double k);
    virtual double ValeurPour(double x) const;
    virtual double ValeurDeriveePour(double x) const;
    virtual bool EstIdentiquementNul() const;

    std::vector<double> a;
    CLitteralPtr variable;
    bool coefficientsValides = true;
};
