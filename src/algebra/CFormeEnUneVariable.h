#pragma once
// A polynomial of several literals read as a polynomial in one of them, t, the others
// held at the values they had when it was read: what the points of a sweep of t
// evaluate instead of every term of the polynomial.
//
// Its coefficients in t are summed in twice the precision of a double (each term's
// product and each partial sum carried as an unevaluated pair hi + lo, so that they
// lose nothing beyond about 2^-104 of their size), and its value and its derivative in
// t come from Horner's rule in the same precision, rounded to a double once. The value
// is therefore within about a unit in the last place of the exact value of the
// polynomial at those values, unless the polynomial cancels itself (its value below
// about 1e-16 of the size of its terms): more accurate than the term by term sum of
// doubles, whose rounding grows with the number of terms.
//
// Made for one sweep, on the thread that runs it; it keeps the literals' objects
// (not their ownership) and reads t's value at each evaluation. Its reading yields
// every few hundred terms (platform::CederOuArreter).
#include <flint/fmpz_mpoly.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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
