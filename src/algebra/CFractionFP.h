#pragma once
// An exact rational fraction num / den of two polynomial forms over literals: the
// form in which every solved unknown keeps its result (CLitteral::formuleFraction),
// and through which expression trees are compared, tested for zero and simplified.
//
// A fraction is built from an expression tree (sums, opposites, products and
// inverses are split into sub-fractions of their operands, combined over one
// denominator and simplified; a part of the tree without inverse becomes one form).
// A tree that cannot be read as a rational fraction (a function, a power of a part
// that holds a division, an unknown shape) leaves the fraction without numerator and
// the reason in ModuleExpAlg::errExp: the callers test `num` (the equation checker
// feeds the constructors with formulas that a student types).
//
// `den` nullptr stands for the denominator 1; after a constructor it is never a
// constant. The forms refer to the circuit's literals, so the fraction's value
// follows their current values.
//
// The forms are read-only and may be shared with other fractions: a copy of a
// fraction shares them (two handles, whatever the forms' size), and the
// fractions of one resolution share their common denominator. What changes a form
// (the operations below, or a caller through NumerateurModifiable) changes the
// fraction's own copy, made then if the form was shared; the other holders keep
// theirs. Shared forms are never written, so any thread may read them.
#include <memory>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"

class CFractionFP;
class CLitteral;
class CListeLitteraux;
using PFractionFP = std::shared_ptr<CFractionFP>;

class CFractionFP {
public:
    // An empty fraction: no numerator, no denominator.
    CFractionFP() = default;
    // The fraction equal to the tree (which is only read).
    explicit CFractionFP(const CExpAlg& arbre);
    // The same, except that a literal that carries a result fraction stands for that
    // fraction: a formula over solved unknowns becomes a fraction over the given
    // quantities. `avecFractions` must be true.
    CFractionFP(const CExpAlg& arbre, bool avecFractions);
    // A copy sharing the source's forms; a form marked factored is copied instead,
    // without the mark, as every copy of a form is.
    CFractionFP(const CFractionFP& source);
    CFractionFP& operator=(const CFractionFP&) = delete;
    virtual ~CFractionFP() = default;

    // Combine the sub-fractions of `operandeFraction` into num and den (the
    // constructors fill that list; a missing form there stands for 1).
    virtual void ProduitFractions();
    virtual void SommeFractions();
    // num / den; a denominator of value 0 is fatal error 7.
    virtual double ValeurNumeriqueValide() const;
    // "(num)/(den)", or the numerator's text alone without denominator; the signs are
    // changed on copies when most terms of the denominator are negative.
    virtual std::string Texte() const;
    // The same text appended to `s`.
    void AjouterTexte(std::string& s) const;
    // Empties both forms in place.
    virtual void Reset();
    // A copy, nullptr when this fraction has no numerator.
    virtual PFractionFP Clone() const;
    // A copy with copies of the forms, shared with nothing (never marked factored).
    PFractionFP CopieDistincte() const;
    // num / den from the literals' current values. A denominator of value 0 leaves
    // error 7 in errExp and gives the numerator's value: the caller must test errExp.
    virtual double ValeurNumerique() const;
    // A new tree equal to the fraction; nullptr without numerator.
    virtual PExpAlg ExpressionAlgebrique() const;
    // Divides num and den by the form of the factor when it divides both exactly.
    virtual void SimplificationPar(const PExpAlg& facteur);
    // Negates the numerator.
    virtual void ChangerDeSigne();
    // Rebinds the literals of both forms to the table's literals of the same notation.
    virtual void RemplacementLitteraux(const CListeLitteraux& litteraux);
    // SimplificationPar, telling whether the division was made.
    virtual bool SimplificationParFacteurEffectuee(const PExpAlg& facteur);
    // The literal is one of the numerator's factors (at any position) and the
    // denominator does not contain it.
    virtual bool EstProportionnelleA(const CLitteral* litteral) const;
    // Takes the literal once out of the numerator's factored part.
    virtual void DiviserParFacteur(const CLitteral* litteral);

    // The complexity, as CExpAlg::Complexite counts it (1 for a number, 2 for a
    // literal, 3 plus the operand count for an operation), of the canonical tree of
    // num / den (the builders' quotient of their trees), told from the forms without
    // building it; 0 without numerator.
    int32_t ComplexiteCanonique() const;

    // Whether the tree is identically zero: the numerator of its fraction has no
    // non-zero term. A tree that has no rational fraction is not known to be zero:
    // false, with the reason in errExp.
    static bool ExpressionIdentiquementNulle(const CExpAlg& arbre);
    // Whether the tree, of any shape, is certainly not identically zero: its exact
    // value modulo a large prime, every literal a fixed pseudo-random residue, is not
    // 0. False tells nothing. The tree is only read; it need not be canonical.
    static bool ExpressionCertainementNonNulle(const CExpAlg& arbre);

    // The numerator, the denominator, made this fraction's own to be changed in
    // place (copied when shared). The reference serves until the fraction is copied.
    CFormePolynomiale& NumerateurModifiable();
    CFormePolynomiale& DenominateurModifiable();

    PFormePolynomialePartagee den;
    PFormePolynomialePartagee num;
    std::vector<PFractionFP> operandeFraction;

private:
    void Construire(const CExpAlg& arbre, bool avecFractions);
    // The fraction s of the single operand of an opposite or an inverse; false (this
    // fraction failed) when the operation has not one operand or s cannot be built.
    bool ConstruireOperandeUnique(const CExpAlg& arbre, bool avecFractions, CFractionFP& s);
    void ConstruireSomme(const CExpAlg& arbre, bool avecFractions);
    void ConstruireProduit(const CExpAlg& arbre, bool avecFractions);
    void ConstruirePuissance(const CExpAlg& arbre);
    // No fraction for this tree: both forms dropped, the reason in errExp.
    void Echec(int32_t code);
    bool SimplifierPar(const PExpAlg& facteur);
    // The end of SommeFractions once `num` holds the scaled numerators over `den`: a
    // zero sum, a zero constant term of the denominator, the final simplification.
    void FinirSomme();
    // The sum over the product of all the denominators (the fallback of SommeFractions).
    void SommeParProduitDesDenominateurs();
};
