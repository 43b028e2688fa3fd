#pragma once
// The derivative of a plotted quantity with respect to the swept parameter, for the
// formulas that the quantity holds in one circuit state, evaluated at the current
// operating point: what the curve calculator's step control reads at every point.
//
// A small formula is derived symbolically, and its derivative tree evaluated, as the
// step control always did, as long as that tree stays small too. A larger one is
// never derived as a tree (the product rule copies every other factor, so the tree of
// the derivative grows much faster than the formula, 1,642 nodes giving 22.9 million):
// the derivative of its rational fraction comes from the quotient rule,
// (N' D - N D') / D^2, with N, D and their partial derivatives evaluated numerically
// from the forms; a formula without fraction is walked once per point, each node
// giving its value and its derivative together. Every way differentiates with
// respect to the parameter's literal object alone, the other literals held.
// Given the sweep's readings of its polynomials in the literals it changes
// (CFormesDeBalayage), the numerator and the denominator of a large fraction, and the
// long sums of monomials of a walked formula, take their values and derivatives from
// the readings, not from every term. A walked formula written over other quantities of
// the circuit (a user's definition over readings) takes, at each of them, that
// quantity's own derivative: the chain rule through it, where holding it would give the
// slope 0.
#include <cstdint>
#include <memory>
#include <vector>

#include "algebra/CFormeEnUneVariable.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFormesDeBalayage.h"

class CExpAlg;
class CFractionFP;
class CLitteral;

class CDeriveeParametre {
public:
    enum class Methode { Constante, Arbre, Fraction, Parcours };

    // The derivative of the quantity `l` with respect to the parameter `p`: 1 for the
    // parameter itself, 0 for a quantity without formula.
    // `formes`: the sweep's readings of its polynomials in its swept literals
    // (nullptr: every form evaluated term by term).
    static std::shared_ptr<const CDeriveeParametre> De(const CLitteral& l, const std::shared_ptr<CLitteral>& p,
                                                       std::shared_ptr<CFormesDeBalayage> formes = nullptr);
    // The same, derived as a tree whatever its size: the derivative of the formula, or
    // of the fraction's tree when the quantity has no formula; walked when it holds a
    // power that the builders cannot derive (an exponent that is not a whole number of
    // 1 or more).
    static std::shared_ptr<const CDeriveeParametre> Symbolique(const CLitteral& l, const std::shared_ptr<CLitteral>& p);

    // The value at the literals' current values; an evaluation error (a divisor of
    // value 0, a function outside its domain) leaves its code in errExp, as the
    // evaluation of a tree does.
    double ValeurNumerique() const;
    Methode GetMethode() const { return methode_; }
    // The derivative's tree (Methode::Arbre only, nullptr otherwise).
    const std::shared_ptr<CExpAlg>& Arbre() const { return arbre_; }

    // A formula is derived as a tree when its fraction has at most this many terms
    // (numerator and denominator together), its tree at most this many nodes, and the
    // derivative's tree at most that many.
    static inline int32_t termesDeriveeSymbolique = 32;
    static inline int32_t noeudsDeriveeSymbolique = 320;
    static inline int32_t noeudsArbreDerivee = 20000;
    // A quantity whose formula is not built yet and whose tree certainly holds a sum
    // longer than this (a user's definition over the readings of a mesh) is not
    // derived: its tree would be the readings' fractions built out again, gigabytes on
    // a grid, and walked at every point. Its slope is left unknown (0): the step
    // control follows the other axis, or takes the default step.
    static inline int64_t sommeArbreNonConstruit = 20000;

private:
    CDeriveeParametre() = default;
    // A slope of l against p, of nothing yet (1 when l is p itself).
    static std::shared_ptr<CDeriveeParametre> Nouvelle(const CLitteral& l, const std::shared_ptr<CLitteral>& p);
    static std::shared_ptr<CDeriveeParametre> Deriver(const CLitteral& l, const std::shared_ptr<CLitteral>& p);
    // The derivative of a quantity that the walked formula is written over.
    double DeriveeDe(const CLitteral& l) const;
    void Fraction(std::shared_ptr<const CFractionFP> fraction);
    // A side of the fraction: read by the sweep in one swept literal, else read term
    // by term when first needed.
    struct Partie {
        std::shared_ptr<const CFormePolynomiale> forme;
        std::unique_ptr<const CFormePolynomiale::FormeNumerique> numerique;
    };
    // The side's derivative with respect to the parameter, and its value when asked.
    void ValeurEtDerivee(Partie& partie, double* valeur, double& derivee) const;
    Methode methode_ = Methode::Constante;
    double constante_ = 0.0;
    std::shared_ptr<CExpAlg> arbre_;              // Arbre: the derivative; Parcours: the formula
    std::shared_ptr<const CFractionFP> fraction_; // Fraction
    // Fraction: its numerator and its denominator (no form for 1).
    mutable Partie numerateur_, denominateur_;
    std::shared_ptr<const CLitteral> parametre_;
    std::shared_ptr<CFormesDeBalayage> formes_;
    // Parcours: the derivatives of the quantities that the formula is written over.
    mutable std::vector<std::pair<const CLitteral*, std::shared_ptr<const CDeriveeParametre>>> derivees_;
};
