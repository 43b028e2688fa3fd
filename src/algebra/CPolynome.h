#pragma once
// A polynomial in one literal, its `variable`, whose coefficients are expression
// trees over the other literals: a multivariate polynomial form read as a
// polynomial in that literal. a[i] is the coefficient of variable^i (indexed by
// degree from 0); the degree is a.size() - 1, never below 0. A coefficient is zero
// when it is the number node 0 (a structural test).
//
// The polynomial owns its coefficient trees: what goes into a builder is a copy, and
// Coefficient hands out copies.
//
// A polynomial read from a long form keeps its nonzero coefficients in that form (held,
// not copied: nobody changes a form once it is a fraction's part) instead of as trees,
// some ten nodes a term: a[i] is then nullptr, and the tree of the coefficient is made
// when it is asked for, the very tree the reading would have kept (a copy of it, the
// sign changes applied), and let go by whoever asked.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CLitteral.h"
#include "algebra/CPolynomeACoefficientsNumeriques.h"

class CFormePolynomiale;
using PFormePolynomiale = std::shared_ptr<CFormePolynomiale>;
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
    // The same from a shared form; one of termesDifferes terms or more is held, its
    // coefficients made when asked for.
    static PPolynome NouveauPolynomePartage(CLitteralPtr variable, std::shared_ptr<const CFormePolynomiale> forme);
    // From this many terms, a form read by NouveauPolynomePartage keeps the coefficients.
    static inline int64_t termesDifferes = 256;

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
    // The coefficient of that degree as an expanded form of its own (the form of its
    // tree); nullptr outside 0 ... Degre.
    PFormePolynomiale FormeCoefficient(int degre) const;
    // Whether the coefficient of that degree is kept in the form (a[degre] nullptr).
    bool CoefficientDansLaForme(int degre) const;
    // The sign of the value of the coefficient of that degree, "+", "-" or "?", as
    // CExpAlg::SigneDeLaValeurNumerique gives it on its tree (for one kept in the form,
    // without the tree when its terms all have one sign).
    std::string SigneCoefficient(int degre) const;
    // The value of the coefficient of that degree at the literals' current values, as
    // its tree gives it (an evaluation error stays in errExp); one kept in the form is
    // valued from its terms (ValeursDansLaForme), after an error as its tree gives it.
    double ValeurCoefficient(int degre) const;
    // Both of them: the value as ValeurCoefficient gives it, its sign in `signe` as
    // SigneCoefficient does.
    double ValeurEtSigneCoefficient(int degre, std::string& signe) const;
    // The terms of the form the coefficients are kept in, 0 when none is held.
    int64_t TermesTenus() const;

    // The coefficients' trees by degree; nullptr for one kept in the form.
    std::vector<PExpAlg> a;
    CLitteralPtr variable;

private:
    bool EstNul(int degre) const;
    // Reads the form; with `tenue` (the same form, shared), keeps the nonzero
    // coefficients in it.
    void Lecture(const CFormePolynomiale& forme, std::shared_ptr<const CFormePolynomiale> tenue);
    // The tree of the coefficient of that degree as the reading makes it (before any
    // sign change).
    PExpAlg ArbreLu(int degre) const;
    // The tree of the coefficient: a[degre] itself, or a new one made from the form.
    PExpAlg Arbre(int degre) const;
    // The form the nullptr coefficients are read from (expanded), the variable's
    // position in it (0: the form holds no variable, its whole tree is a[0]), and how
    // many sign changes they have had.
    std::shared_ptr<const CFormePolynomiale> forme_;
    int indice_ = 0;
    int oppositions_ = 0;

    // The coefficients kept in the form at the literals' current values, by degree (0
    // for the others), in one pass over its terms: each term's coefficient times its
    // literals' powers, summed in the form's order (a form without the variable: its
    // value, factored part included), the signs changed as many times as the
    // polynomial's were. Their trees would give the same
    // values but for the order of the sums' roundings, at far greater cost.
    std::vector<double> ValeursDansLaForme() const;
    // The sign of a coefficient kept in the form by its terms' signs: the one they all
    // have, as its tree's sum of them tells it; '?' when they do not all have one sign.
    char SigneDesTermes(int degre) const;
    // That sign, or the tree's when the terms tell none, kept for the sign changes then
    // (it does not depend on the literals' values).
    std::string SigneDansLaForme(int degre) const;
    struct SigneLu {
        int oppositions = -1;
        std::string signe;
    };
    mutable std::mutex verrouSignes_;
    mutable std::vector<SigneLu> signes_;
};
