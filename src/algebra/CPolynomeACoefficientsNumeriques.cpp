/*
 * Holds a polynomial as a dense array of doubles indexed by degree, and evaluates it,
 * differentiates it or rescales its variable. Initialisation fills the array from a symbolic form
 * through AjouterAuTermeDeDegre, which grows and trims it as terms arrive. A coefficient found not
 * finite lowers coefficientsValides, which EstValide reports. The array starts with one element
 * and is never trimmed below it, and the evaluation loops count on that.
 */
#include "algebra/CPolynomeACoefficientsNumeriques.h"

#include <cmath>
#include <utility>

#include "algebra/CFormePolynomiale.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

CPolynomeACoefficientsNumeriques::CPolynomeACoefficientsNumeriques(CLitteralPtr v) {
    CAssertion::CodeCorrect(v != nullptr, CodeAssertion::kPrecondition);
    variable = std::move(v);
    a.assign(1, 0.0);
    coefficientsValides = true;
}

int CPolynomeACoefficientsNumeriques::DegrePolynome() const { return static_cast<int>(a.size()) - 1; }

void CPolynomeACoefficientsNumeriques::AjouterAuTermeDeDegre(double valeur, int degre) {
    // NaN compares unequal to 0.0, so it passes this test and reaches VerificationCoefficient.
    if (valeur == 0.0) return;
    CAssertion::CodeCorrect(degre >= 0, CodeAssertion::kPrecondition);
    const int n = DegrePolynome();
    const auto k = static_cast<size_t>(degre);
    if (degre > n) {
        // The degrees skipped over get 0.0: adding 5 at degree 3 to {1} gives {1, 0, 0, 5}.
        a.resize(k + 1, 0.0);
        a[k] = valeur;
        VerificationCoefficient(degre);
        return;
    }
    a[k] = a[k] + valeur;
    VerificationCoefficient(degre);
    if (degre == n) {
        // A cancelled highest coefficient lowers the degree, past the zeros below it.
        while (a.size() > 1 && a.back() == 0.0) {
            a.pop_back();
            platform::Cede();
        }
    }
}

bool CPolynomeACoefficientsNumeriques::EstValide() const { return coefficientsValides; }

// Only ever lowers the flag: a later finite coefficient at the same degree does not raise it
// again.
void CPolynomeACoefficientsNumeriques::VerificationCoefficient(int degre) {
    // Any coefficient that is not a finite number (infinite or NaN) makes the
    // polynomial unusable for values.
    if (!std::isfinite(a[static_cast<size_t>(degre)])) coefficientsValides = false;
}

// ValeurNumerique, and Texte from degree 1 up, dereference variable and must not be called after
// this; ValeurPour and ValeurDeriveePour take x as an argument and still work.
void CPolynomeACoefficientsNumeriques::Menage() { variable.reset(); }

std::string CPolynomeACoefficientsNumeriques::Texte() const {
    std::string s = platform::TexteDouble(a[0]);
    for (size_t i = 1; i < a.size(); ++i) {
        s += " + " + platform::TexteDouble(a[i]) + " " + variable->Notation() + "^" +
             platform::TexteEntier(static_cast<long long>(i));
        platform::Cede();
    }
    return s;
}

double CPolynomeACoefficientsNumeriques::ValeurNumerique() const { return ValeurPour(variable->valeur); }

void CPolynomeACoefficientsNumeriques::Initialisation(const CFormePolynomiale& forme) {
    a.resize(1);
    PFormePolynomiale copie = forme.Clone();
    copie->Developper();
    const int k = copie->IndexDeVariable(variable.get());
    // Index 0 means that the variable does not occur in the form, which is then a constant.
    if (k == 0) {
        AjouterAuTermeDeDegre(copie->ValeurNumerique(), 0);
        VerificationCoefficient(0);
        return;
    }
    const int nv = copie->NombreVariables();
    for (const CTermeFP& terme : copie->t) {
        double produit = terme.v;
        for (int j = 1; j <= nv; ++j) {
            if (j == k) continue;
            const int32_t e = terme.P(j);
            if (e != 0) produit *= std::pow(copie->Variable(j)->valeur, static_cast<double>(e));
            platform::Cede();
        }
        // Terms with the same power of the variable add up: with y worth 3, x^2 y + 4 x^2 gives 3
        // + 4 = 7 at degree 2.
        AjouterAuTermeDeDegre(produit, terme.P(k));
        platform::Cede();
    }
    for (int i = DegrePolynome(); i >= 0 && coefficientsValides; --i) VerificationCoefficient(i);
}

PPolynomeACoefficientsNumeriques CPolynomeACoefficientsNumeriques::PolynomeDerivee() const {
    auto p = std::make_shared<CPolynomeACoefficientsNumeriques>(variable);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    const int n = DegrePolynome();
    if (n == 0) return p;
    // The coefficients are written directly, without AjouterAuTermeDeDegre, so each needs its own
    // check below; {1, 2, 3} gives {2, 6}.
    p->a.assign(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        p->a[static_cast<size_t>(i)] = (i + 1) * a[static_cast<size_t>(i + 1)];
        p->VerificationCoefficient(i);
        platform::Cede();
    }
    return p;
}

void CPolynomeACoefficientsNumeriques::VariableProportionnelle(CLitteralPtr nouvelle, double k) {
    CAssertion::CodeCorrect(nouvelle != nullptr && k != 0.0, "2203081");
    variable = std::move(nouvelle);
    // f holds 1 / k^i, by one division per step: with k = 2, {1, 4, 8} becomes {1, 2, 2}.
    double f = 1.0;
    for (size_t i = 1; i < a.size(); ++i) {
        f = f / k;
        a[i] = a[i] * f;
        platform::Cede();
    }
}

double CPolynomeACoefficientsNumeriques::ValeurPour(double x) const {
    const size_t n = a.size() - 1;
    double s = a[n];
    // Horner's scheme from the highest degree down; the test comes before the decrement so that
    // the unsigned i can reach 0 and stop. {1, 2, 3} at x = 2 goes 3, 8, 17.
    for (size_t i = n; i-- > 0;) {
        s = a[i] + x * s;
        platform::Cede();
    }
    return s;
}

double CPolynomeACoefficientsNumeriques::ValeurDeriveePour(double x) const {
    const size_t n = a.size() - 1;
    if (n == 0) return 0.0;
    double s = a[n] * static_cast<double>(n);
    // Horner's scheme on i·a[i], stopping at degree 1 since the constant has no part in the
    // derivative. {1, 2, 3} at x = 2 goes 6, 14.
    for (size_t i = n - 1; i >= 1; --i) {
        s = a[i] * static_cast<double>(i) + x * s;
        platform::Cede();
    }
    return s;
}

// Testing one coefficient is enough because AjouterAuTermeDeDegre trims a cancelled highest one.
bool CPolynomeACoefficientsNumeriques::EstIdentiquementNul() const {
    return a.size() == 1 && a[0] == 0.0;
}
