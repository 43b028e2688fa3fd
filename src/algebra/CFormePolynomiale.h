#pragma once
// A multivariate polynomial over literals with double coefficients: the algebra
// engine's form of the numerators and denominators of rational fractions.
//
// The form's value is the product of its factored part (each literal of `facteur`
// to its exponent) times the sum of its terms. Invariants kept by every operation:
//   - `x` in increasing literal ID, each literal object once;
//   - every term has one exponent per variable, none negative;
//   - `t` in strictly decreasing lexicographic order of the exponent vectors, the
//     first variable deciding first (so the constant term is last), no like terms;
//     a merge whose coefficient sum is exactly 0.0 removes its term;
//   - `d[i]` is the highest exponent of x[i] over the terms (0 without terms);
//   - `facteur` in decreasing literal ID, each exponent at least 1.
// Coefficients are compared exactly on purpose: no tolerance anywhere.
//
// The arrays are 0-based here; every position passed to or returned by an operation
// counts from 1, as the helpers Variable(i), Terme(k), Degre(i) do. Literal objects
// are shared with literal tables, trees and other forms; terms are owned.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CTermeFP.h"

class CLitteral;
class CListeLitteraux;
class CFormePolynomiale;

using PFormePolynomiale = std::shared_ptr<CFormePolynomiale>;
// A form shared read-only by several holders (the fractions of a resolution share
// their denominator): nobody changes it in place; a holder that must change it takes
// FormeModifiable first.
using PFormePolynomialePartagee = std::shared_ptr<const CFormePolynomiale>;

// A form the caller may change in place: `forme` itself when the caller's handle is
// its only one, an exact copy (factored state included) otherwise. nullptr stays.
PFormePolynomiale FormeModifiable(PFormePolynomialePartagee forme);

class CFormePolynomiale : public std::enable_shared_from_this<CFormePolynomiale> {
public:
    // The empty form: no variable, no term, no factor, not factored.
    CFormePolynomiale() = default;
    CFormePolynomiale& operator=(const CFormePolynomiale&) = delete;

    // ------------------------------------------------------------------ fields
    std::vector<std::shared_ptr<CLitteral>> x;
    std::vector<CTermeFP> t;
    std::vector<int32_t> d;
    std::vector<std::shared_ptr<CLitteral>> facteur;
    std::vector<int32_t> exposantFacteur;
    bool estFactorisee = false;

    // ----------------------------------------------------------------- helpers
    int NombreVariables() const { return static_cast<int>(x.size()); }
    int NombreTermes() const { return static_cast<int>(t.size()); }
    int NombreFacteurs() const { return static_cast<int>(facteur.size()); }
    const std::shared_ptr<CLitteral>& Variable(int i) const { return x[static_cast<size_t>(i - 1)]; }
    const CTermeFP& Terme(int k) const { return t[static_cast<size_t>(k - 1)]; }
    CTermeFP& Terme(int k) { return t[static_cast<size_t>(k - 1)]; }
    int32_t Degre(int i) const { return d[static_cast<size_t>(i - 1)]; }

    // ------------------------------------------------------ variables and terms
    // Position (from 1) of that literal object among the variables, 0 when absent.
    int IndexDeVariable(const CLitteral* litteral) const;
    // Merges the literals of a canonical product node (its literal factors and the
    // bases of its powers) into `x`, unless a literal of the same ID is there.
    // Only for a form without terms: `d` is sized afterwards with DimDegre.
    void AjouterVariablesDuProduit(const CExpAlg& produit);
    // Inserts the literal at its place in ID order (after equal IDs); nothing when the
    // same object is there. Changes neither `t` nor `d`.
    void AjouterVariable(const std::shared_ptr<CLitteral>& litteral);
    // The same; `position` receives the literal's position; true when inserted. The
    // caller inserts the matching exponent 0 into every term and degree 0 into `d`.
    bool AjouterVariable(const std::shared_ptr<CLitteral>& litteral, int& position);
    // Places the term at its place in the term order (binary search over the whole
    // list), merging it into a like term. Its `p` has one exponent per variable.
    void AjouterTerme(CTermeFP terme);
    // The same, searching only after position `apres`; every term at positions 1 to
    // `apres` must come before the new one. Returns the position to give the next,
    // smaller term: the new position after an insertion, the like term's position - 1
    // after a merge.
    int AjouterTermeApres(CTermeFP terme, int apres);
    // Restores the term order and merges like terms after the exponents were changed,
    // as adding the terms one by one in their present order would, and recomputes `d`.
    void ReordonnerTermes();
    // Sets every degree to the highest exponent over the terms.
    void RecalculerDegres();
    // Sizes `d` to the variable count, new entries 0.
    void DimDegre();
    // Removes the term at `position` and recomputes the degrees it reached.
    void EnleverTerme(int position);
    // Removes the variable at `position` (of degree 0) from `x`, `d` and every term.
    void EnleverVariable(int position);
    // An equal form with its own terms and arrays, the same literal objects; never
    // marked factored.
    PFormePolynomiale Clone() const;
    // The same, marked factored when this form is.
    PFormePolynomiale Copie() const;
    // Empties every array; `estFactorisee` keeps its value.
    void Reset();
    void ChangerDeSigne();
    // Multiplies every coefficient by k (not 0).
    void MultiplierParNombreNonNul(double k);
    // True for a plain number (no variable, one term, no factor), given in `valeur`.
    bool EstUneFPNombre(double& valeur) const;

    // ------------------------------------------------------------------ factoring
    // True when every term has variable i to a positive power; `exposant` receives
    // the smallest such power (0 when false).
    bool VariableFactorisable(int i, int32_t& exposant) const;
    // Divides every term by variable i to the power e; the variable leaves the form
    // when its degree falls to 0. An exponent falling below 0 is fatal error 25.
    void FactorisationVariable(int i, int32_t e);
    // Moves every variable that divides all the terms into the factored part (from
    // the last variable to the first); nothing when already factored.
    void FactoriserVariables();
    // Multiplies the factored part back into the terms and empties it.
    void Developper();
    // The form with no factored part: itself when it has none, else an expanded copy,
    // kept in `copie` (which must outlive the answer).
    const CFormePolynomiale& FormeDeveloppee(PFormePolynomiale& copie) const;
    // Multiplies this form's factored part by the other's (matched by literal ID).
    void MultiplierParFacteursDe(const CFormePolynomiale& autre);

    // ------------------------------------------------------------------ arithmetic
    // This form becomes its product with the operand; the operand is unchanged.
    void MultiplierParFP(const CFormePolynomiale& operande);
    // Adds the other form into this one; both are expanded first when factored.
    void AdditionnerFP(CFormePolynomiale& autre);
    // Adds to this form every product (signe x ligne.v) x colonne.v of a row term
    // (lignes from index `debut`) by a column term, with the exponents of both added
    // (exponent k of a row term goes to position `position[k]` of this form, 0-based;
    // an empty `position` is the identity). The columns are over this form's
    // variables and in its term order. The result is exactly that of adding the products one by
    // one with AjouterTermeApres, row by row and in each row column by column, after
    // the terms already held: the same terms in the same order, like terms summed in
    // that order, a sum of exactly 0.0 removed. `sansNuls` drops products of
    // coefficient 0.0 before they are made. The degrees are recomputed.
    // The products are merged in one pass (each row is already in term order), so
    // the cost grows with the number of products times the logarithm of the number of
    // rows, not with the number of products times the length of the term list.
    void AjouterProduitsDeTermes(const std::vector<CTermeFP>& lignes, size_t debut,
                                 const std::vector<size_t>& position,
                                 const std::vector<CTermeFP>& colonnes, double signe, bool sansNuls);

    // --------------------------------------------------------------------- queries
    int IndexDeFacteur(const CLitteral* litteral) const;
    bool ContientLeLitteral(const CLitteral* litteral) const;
    // Factor exponent plus the highest exponent over the terms.
    int32_t DegreDeLaVariable(const CLitteral* litteral) const;
    bool EstUneFPIdentiquementNulle() const;
    // Value from the literals' current values.
    double ValeurNumerique() const;
    // The partial derivative with respect to the literal object given, from the
    // literals' current values, every other literal held (0 when the form does not
    // hold it). Only the terms that hold the literal cost more than a look.
    double DeriveePartielle(const CLitteral* litteral) const;
    // From now on the form keeps its value for the values of its literals that it was
    // last evaluated at, and gives it again while every one of them holds the same
    // value (compared bit for bit), so that a large form shared by many fractions (the
    // denominator of a resolution) is evaluated once per set of values. Only for a form
    // that nobody changes any more: FormeModifiable forgets the value, and a copy does
    // not keep it.
    void MemoriserValeur() const;
    bool ValeurMemorisee() const { return static_cast<bool>(memoire_.p); }
    // A form read once for values at many values of its literals (a sweep): each term's
    // coefficient and the variables it holds. Its value and its partial derivatives
    // are ValeurNumerique's and DeriveePartielle's, to the last bit (the same powers,
    // products and sums in the same order); a form that keeps its value (MemoriserValeur)
    // gives it and keeps it as ValeurNumerique does. It holds the form, never changed.
    class FormeNumerique {
    public:
        explicit FormeNumerique(std::shared_ptr<const CFormePolynomiale> forme);
        double Valeur() const;
        double DeriveePartielle(const CLitteral* litteral) const;
        // Whether the value is certainly not 0 from a look at the signs alone: every
        // coefficient of one sign, every literal's value above 0 (so no term is of the
        // other sign) and the first term's value and the factored part not 0 (so the
        // sum is not either). False tells nothing.
        bool NonNulleParLesSignes() const;
        int NombreTermes() const { return static_cast<int>(coefficients_.size()); }

    private:
        double Calculer(const double* valeurs, const double* valeursFacteurs) const;
        std::shared_ptr<const CFormePolynomiale> forme_;
        std::vector<double> coefficients_;
        std::vector<uint32_t> fin_;  // the end of term k's variables in variables_
        std::vector<std::pair<uint32_t, int32_t>> variables_;  // (variable, exponent), exponents not 0
        bool unSeulSigne_ = false;
        // The terms that hold a variable (DeriveePartielle), for the last one asked.
        mutable const CLitteral* litteralDerive_ = nullptr;
        mutable std::vector<uint32_t> termesDerives_;
    };
    // Strictly more negative coefficients than others.
    bool TermesNegatifsMajoritaires() const;
    int NombreDeFacteursPossibles() const;
    bool EstPlusCompliqueeQue(const CFormePolynomiale& autre) const;
    // Removes the variables of degree 0 (for expanded forms).
    void SuppressionVarsDegre0DansFPDeveloppee();

    // ------------------------------------------------------- signs and literals
    // "+" (never negative), "-" (never positive) or "?", from the quantity kinds.
    std::string SigneDesValeursNumeriques() const;
    // Rebinds every literal to the table's literal of the same notation (kept when the
    // table has none), then restores the orders: variables by ID with duplicates
    // merged, terms re-sorted with like terms merged, factors by decreasing ID.
    void RemplacementLitteraux(const CListeLitteraux& litteraux);
    // A factor or a variable of positive degree with that notation (case ignored).
    bool ContientLeLitteralDeNotation(const std::string& notation) const;

    // ---------------------------------------------------------------- powers of j
    // Reduces the powers of j by j^2 = -1, in place, term by term, without merging.
    void SimplificationPuissancesDeJ();
    // j stands at most to the power 1, in the factored part and in every term.
    bool EstConformeEnJ() const;
    // A new form with the powers of j reduced and like terms merged.
    PFormePolynomiale FormeSimplifieeEnJ() const;

    // -------------------------------------------------------------- modulus forms
    // A new form with every complex literal replaced by its modulus literal.
    PFormePolynomiale FormeEnModule() const;
    void RemplacerLitterauxComplexesParModule();

    // ---------------------------------------------------------------------- trees
    // The expanded canonical tree of the form; nullptr with errExp 4 when the current
    // literal table refuses one of its literals.
    PExpAlg ExpAlgFP() const;
    // (sum of the terms) x (product of the factors), the top product made directly.
    PExpAlg ExpAlgNonReduiteFPFactorisee() const;

    // ---------------------------------------------------------------------- texts
    // Linear formula text of the form: the text that its factored copy writes (the
    // copy factored as FactoriserVariables does, its coefficients negated when most are
    // negative), read from the form itself without copying it. A form that keeps its
    // value (MemoriserValeur, a denominator that many fractions share) keeps its text
    // too, given again while its literals keep their notations.
    std::string Texte() const;
    // The same text appended to `s`; with `oppose`, the text of the opposite form (every
    // coefficient negated), the form not changed.
    void AjouterTexte(std::string& s, bool oppose = false) const;
    // The worker of the texts of the past: factors this form in place and may negate
    // its coefficients; gives the text that Texte gives for this form.
    std::string Texte1();
    // Linear formula text of j times the form (the form is not changed).
    std::string TexteProduitParJ() const;
    // Linear formula text of the square of the form (the form is not changed).
    std::string TexteDuCarre() const;
    // One-line listing: the factored part, then the terms in parentheses.
    std::string TexteOld() const;
    // Under a bound of the texts' sums (ModuleTextesBornes), gives the text up when the
    // form has more nonzero terms than the bound; nothing otherwise.
    void VerifierSommeBornee() const;

    // Forgets the kept value and keeps no more (FormeModifiable, before a change).
    void OublierValeur();

private:
    CFormePolynomiale(const CFormePolynomiale&) = default;
    // The value and the values it was computed at; a copy of the form starts without.
    struct MemoireValeur;
    struct Memoire {
        Memoire();
        Memoire(const Memoire&);
        Memoire& operator=(const Memoire&) = delete;
        ~Memoire();
        std::unique_ptr<MemoireValeur> p;
    };
    mutable Memoire memoire_;
    // The value for the values of `x` and `facteur` given (read once by the caller).
    double Valeur(const double* valeurs, const double* valeursFacteurs) const;
    // calcul's value at the literals' values (the variables', then the factors'), read
    // once; the kept value when the form keeps one for them (MemoriserValeur).
    double ValeurAuxValeursDesLitteraux(
        const std::function<double(const double* valeurs, const double* valeursFacteurs)>& calcul) const;
    // The pieces of Texte1: sign, coefficient, factors and sum.
    struct Pieces {
        std::string signe, coefficient, facteurs, somme;
        bool nombre = false;   // a plain number, written in `coefficient`
        bool nul = false;      // identically zero
    };
    Pieces PiecesTexte(bool parenthesesToujours);
    // The same pieces for a factored copy of this form (of its opposite when `oppose`),
    // read from this form without copying its terms: the sum is not written in them but
    // by EcrireSomme, so that it goes once, straight into the text.
    struct Lecture;
    Lecture Lire(bool parenthesesToujours, bool oppose) const;
    void EcrireSomme(const Lecture& lecture, std::string& s) const;

    // Texte's text, written into `s` (the kept one for a form that keeps it).
    void EcrireTexte(std::string& s, bool oppose) const;
    // Inserts an exponent 0 at variable position q (from 1) into every term and `d`.
    void InsererExposantNul(int q);
};
