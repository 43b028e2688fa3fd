#pragma once
// A polynomial of several literals read as a polynomial in one of them, t, the others
// held at the values they had when it was read: what the points of a sweep of t
// evaluate instead of every term of the polynomial.
//
// Its coefficients in t are sums of the terms' products (each product rounded once per
// factor, as the term by term evaluation rounds it) whose additions lose nothing: each
// rounding error is carried in a second double beside the sum, so that a coefficient
// is within about (m + 1) units in the last place of the sum of its terms' magnitudes
// of its exact value, m the literals of a term, whatever the number of terms. Its value
// and its derivative in t come from Horner's rule on those pairs, in twice the
// precision of a double, rounded once. Where the terms do not cancel (a denominator of
// positive values) the value is thus within a few units in its last place of the exact
// value of the polynomial at those values (about 2e-16 relative, measured on forms of a
// hundred thousand terms), where the term by term sum of n terms may be off by up to n
// such units (3e-12 relative, measured on the same forms).
//
// Made for one sweep, on the thread that runs it; it keeps the literals' objects
// (not their ownership) and reads t's value at each evaluation. Its reading yields
// every few hundred terms (platform::CederOuArreter).
#include <flint/fmpz_mpoly.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CExpAlg;
class CFormePolynomiale;
class CLitteral;

class CFormeEnUneVariable {
public:
    // The form read in t: a literal the form does not hold gives a constant. nullptr
    // when a coefficient in t is not finite.
    static std::unique_ptr<CFormeEnUneVariable> De(const CFormePolynomiale& forme, const CLitteral* t);
    // The polynomial p over the literals `litteraux` (the variables of its context, in
    // their order) read in t; nullptr likewise.
    static std::unique_ptr<CFormeEnUneVariable> De(const std::vector<std::shared_ptr<CLitteral>>& litteraux,
                                                   const fmpz_mpoly_struct* p, const fmpz_mpoly_ctx_struct* ctx,
                                                   const CLitteral* t);

    // A tree's sum of monomials (each a number, a literal, a whole power of a literal,
    // their product or its opposite) read in the one of the swept literals that it
    // holds (the first when it holds none); nullptr when an operand is no monomial, it
    // holds two of them, or a coefficient in t is not finite. Its terms' products are
    // rounded as the tree's evaluation rounds them, factor by factor in the operands'
    // order.
    static std::unique_ptr<CFormeEnUneVariable> DeSomme(const CExpAlg& somme,
                                                        const std::vector<const CLitteral*>& balayees);

    // Of the swept literals, the one in which to read the form: the one it holds, the
    // first when it holds none; nullptr when it holds several (no polynomial in one
    // variable gives its values then) or there is none.
    static const CLitteral* VariableDeBalayage(const CFormePolynomiale& forme,
                                               const std::vector<const CLitteral*>& balayees);
    static const CLitteral* VariableDeBalayage(const std::vector<std::shared_ptr<CLitteral>>& litteraux,
                                               const fmpz_mpoly_struct* p, const fmpz_mpoly_ctx_struct* ctx,
                                               const std::vector<const CLitteral*>& balayees);

    // Whether every literal but t still holds the value it was read at (bit for bit).
    bool Valide() const;
    // The value at t's current value.
    double Valeur() const;
    // The derivative with respect to t at t's current value.
    double Derivee() const;
    const CLitteral* Variable() const { return t_; }
    // The degree in t (of the sum of the terms; the factored part's power of t apart).
    int Degre() const { return static_cast<int>(coefficients_.size()) - 1; }

    // Sweeps evaluate their polynomials this way (false: term by term, as every other
    // evaluation does).
    static inline bool enService = true;
    // A sweep reads a polynomial in one variable at most this many times: past them
    // (its other literals keep changing), it evaluates it term by term.
    static constexpr int kLecturesParBalayage = 3;

    // A pair hi + lo, |lo| at most half a unit in the last place of hi.
    struct Double2 {
        double h = 0.0;
        double l = 0.0;
    };

private:
    CFormeEnUneVariable() = default;
    // Adds a term p + e (its product and what its rounding lost) to the coefficient of
    // that degree.
    void AjouterTerme(double p, double e, int32_t degre);
    // The coefficients brought to pairs; false when one of them, or the factored part,
    // is not finite (the polynomial is then evaluated term by term).
    bool Fini();
    // value · t^exposantT_ · facteur_, and its derivative in t, from the sum's value s
    // and derivative ds at t = x.
    std::pair<Double2, Double2> AvecFacteurs(Double2 s, Double2 ds, double x) const;

    const CLitteral* t_ = nullptr;
    std::vector<Double2> coefficients_;  // of t^0, t^1, ...
    int32_t exposantT_ = 0;              // t's exponent in the factored part
    Double2 facteur_{1.0, 0.0};          // the other factors' product
    std::vector<std::pair<const CLitteral*, double>> autres_;
};
