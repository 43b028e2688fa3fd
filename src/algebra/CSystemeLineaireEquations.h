#pragma once
// The symbolic linear equation system through which the circuit solvers obtain their
// unknowns. A solver owns one system, hands it one linear form per equation of a
// state (NouvelleEquation), asks for the resolution, reads each unknown's `formule`
// and `formuleFraction`, and empties the system (Reset) whatever the outcome.
//
// Every coefficient, right-hand side and result is exact. The matrices are indexed
// unknown first, equation second, and are sparse: m[k][i] is the coefficient of the
// unknown x(k + 1) in equation i + 1, nullptr standing for a zero coefficient (a
// coefficient that is identically zero is never stored, so a present entry is
// non-zero). Positions stored in the unknowns (`index`) and in `numeroEquation`
// count from 1.
//
// The elimination works on exact integer polynomials: each equation is multiplied
// by the lcm of its denominators; the choices of the Gauss-Jordan elimination
// (unknowns, pivots, exchanges, zero tests) are made on the entries that the
// fraction-free elimination would hold, which are minors of that cleared matrix. A
// matrix at least half full has them computed by expansion and kept, and every column
// of the inverse that a right-hand side needs comes from its cofactors. A sparser one,
// or one whose minors grow too many, of many unknowns, has those columns and its
// determinant by frontal expansion (the adjugate's columns, each minor computed once
// and multiplied only by entries of the matrix), without any choice: its unknowns and
// equations keep their order (unless it is singular, when the row operations tell
// how); a small one, or with developpementFrontal false, everything by
// fraction-free row operations (each division by the previous pivot exact). Every unknown, over the determinant, is
// reduced once, so each result fraction is in lowest terms with one fixed
// normalisation, the same whichever way. The polynomials held at once stay within a
// memory budget, past which the resolution ends with MemoireInsuffisante (a
// std::bad_alloc) before the memory is taken; a frontal expansion has its sizes told
// beforehand (the same expansion over numbers), and one whose results, with what the
// solver makes of them, cannot be held is refused before anything is formed; long
// products look at the user's stop.
// The trees of `minv` are built, and its columns for the right-hand sides that are
// zero computed, only when something reads them (CompleterMatriceInverse, which the
// listing calls). Every unknown's `formule` is the builders' sum over j of
// minv(j, i) x b(j) (the same trees, see limiteQuotientsDeveloppes); trees never
// share nodes.
//
// Failures are values: Resolution returns false with ModuleExpAlg::errExp telling
// why (110 more unknowns than equations or an unknown that no remaining equation
// holds, 111 fewer unknowns than equations or a singular system), or with the code
// unchanged when the user cancelled (platform::UserCancelled).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFormeLineaire.h"
#include "algebra/CLitteral.h"

class CFractionExacte;

class CSystemeLineaireEquations {
public:
    using Matrice = std::vector<std::vector<PExpAlg>>;

    CSystemeLineaireEquations() = default;
    virtual ~CSystemeLineaireEquations() = default;
    CSystemeLineaireEquations(const CSystemeLineaireEquations&) = delete;
    CSystemeLineaireEquations& operator=(const CSystemeLineaireEquations&) = delete;

    // Adds the form (kept, not copied) in ascending order of its number of unknowns;
    // false for a form without unknown (errExp 100 when its constant part is
    // identically zero, 101 otherwise), which is not added.
    virtual bool NouvelleEquation(const PFormeLineaire& forme);
    // Empties the system and the stored forms; the unknowns keep their formulas.
    virtual void Reset();
    // One line per equation: "<tree> =  0 ".
    virtual std::string TexteEquations() const;
    // Builds the matrices and solves: every unknown receives its formula and fraction.
    virtual bool Resolution();
    // Numbers the unknowns and fills m, b, minv (identity) and numeroEquation.
    virtual bool ConstructionMatrices();
    virtual std::string TexteMatriceM() const;
    // The expression as a linear form over this system's unknowns (after a
    // successful ConstructionMatrices); false with `forme` emptied when not linear.
    virtual bool ConstructionFormeLineaireDesInconnues(const PExpAlg& e, PFormeLineaire& forme) const;
    // One term (an operation node) of such an expression: its coefficient and the
    // number of its unknown (0 for a term without unknown).
    virtual bool CoefficientFormeLineaireDansExpression(const PExpAlg& e, PExpAlg& coefficient,
                                                        int32_t& numero) const;
    virtual std::string TexteMatriceMInverse() const;
    // Symbolic Gauss-Jordan elimination of a system of two unknowns or more.
    virtual bool Diagonalisation();
    virtual std::string TexteResultats() const;
    // The exact fraction of one unknown alone, the one fraction that Resolution gives
    // it (lowest terms are unique), by Cramer's rule over the cleared matrix C: det of
    // C with the unknown's column replaced by the cleared right-hand sides, over det C,
    // each by frontal expansion, and no other unknown. For a system that Resolution
    // would solve by frontal expansion (sparse, of at least inconnuesFrontales
    // unknowns), whose other unknowns are not wanted; nothing for another system, for
    // a singular one (Resolution tells why) or for a literal that is none of its
    // unknowns. The unknowns get no formula and the system stays unsolved, its
    // equations kept. Within the memory budget and its forecast, as Resolution;
    // looks at the user's stop as Resolution does.
    std::shared_ptr<const CFractionExacte> ResolutionInconnue(const CLitteral& inconnue);
    // Every unknown's value from its fraction; false at the first denominator of
    // value 0 (that unknown and the later ones keep their old values).
    virtual bool CalculValeursInconnues();

    int32_t nbInconnues = 0;
    std::vector<PFormeLineaire> equation;
    std::vector<CLitteralPtr> x;
    Matrice m;
    std::vector<PExpAlg> b;
    // After a resolution of two unknowns or more, filled when a listing reads it
    // (CompleterMatriceInverse).
    mutable Matrice minv;
    std::vector<int32_t> numeroEquation;
    bool estResolu = false;
    // The elimination of a matrix at least half full computes the minors of the
    // cleared matrix by expansion while they number at most this many (and the system
    // has at most 64 unknowns), and goes by fraction-free row operations otherwise;
    // both give the same results.
    int32_t limiteMineurs = kLimiteMineurs;
    static constexpr int32_t kLimiteMineurs = 4096;
    // A sparser matrix of at least `inconnuesFrontales` unknowns is solved by frontal
    // expansion (the adjugate's columns, every minor multiplied only by entries of the
    // matrix), its unknowns and equations left in their order; a smaller one, or with
    // developpementFrontal false, by the row operations alone, whose products stay
    // small there. Both give the same results (formulas and fractions), the order of
    // the unknowns and equations aside.
    bool developpementFrontal = true;
    int32_t inconnuesFrontales = kInconnuesFrontales;
    static constexpr int32_t kInconnuesFrontales = 12;
    // The entries of the inverse, and so the formulas, are the builders' canonical
    // trees of their fractions while the expansion of a quotient (the number of terms
    // of its numerator times that of its denominator) stays within this limit; a
    // larger quotient stays one product of its numerator sum and the inverse of its
    // denominator sum, since its expansion copies the whole denominator into every
    // term of the numerator.
    int64_t limiteQuotientsDeveloppes = kLimiteQuotientsDeveloppes;
    static constexpr int64_t kLimiteQuotientsDeveloppes = 4096;
    // Whether each unknown receives the forms of its fraction (formuleFraction) beside
    // its formula: a solver that reads only the exact fractions (the AC one, whose
    // readings are made from them once the impedances are replaced) goes without.
    bool formesDesInconnues = true;

    // The memory (bytes) that the polynomials of a resolution may hold at once; 0 for
    // two thirds of what the process can still take, asked once they hold 64 MiB or
    // when a frontal expansion's sizes are told.
    std::size_t budgetMemoire = 0;
    // What a switching on makes of the results once the system is solved (the unknowns'
    // fractions and forms, the readings and the user's definitions, what the open
    // instruments show; texts are written only as far as a page shows them), in bytes a
    // term of the results, the solve's own polynomials included. Every unknown's
    // fraction, and every reading made from them, has det C for its denominator, held
    // once and shared: its terms are priced once, at `denominateur` (its forms, the
    // parts of the readings' common denominator, its texts), and the numerators' terms
    // each at `numerateurs`. With `expansion`, the expansion's own polynomials (the
    // cofactors it keeps for the columns still to read) are priced beside the results
    // at that many times their bytes; without, the greater of the two is the price. A
    // frontal expansion whose results, told beforehand, would take more than the
    // process can still take (or whose own polynomials would pass the budget) is
    // refused before anything is formed.
    struct PrixEnAval {
        double denominateur = 0;
        double numerateurs = 0;
        // A numerator term when several right-hand sides are present: their columns
        // are kept for the entries of the inverse, beside the solution summed from them
        // (0: at `numerateurs`).
        double numerateursPlusieurs = 0;
        double expansion = 0;
    };
    // A DC switching on: det C's forms are made once, shared; the unknowns' and the
    // readings' forms, and the nodes' potentials, are made only when something reads
    // them. Measured from the press to the Solution shown in the window (the greater of
    // the resident and the address space taken), strips and grids read on their corners
    // or on every node, with one source or two, with definitions or none, took 0.55 to
    // 0.95 of these prices (the drawn 2 x 12 strip 7.1 GiB against 10.2; a second
    // source's columns, kept beside the solution, some 30 bytes a numerator term): the
    // prices follow the most, so that a result is refused before it is made, never
    // while it is, and little more, so that what fits is not refused.
    static constexpr PrixEnAval kPrixEnAval{400, 24, 32, 1.3};
    PrixEnAval prixEnAval = kPrixEnAval;
    // The last frontal expansion told beforehand: its results' terms (det C, and the
    // numerators of the unknowns over it), the most that its polynomials would hold at
    // once and the price of the whole switching on (bytes). Set before the forecast is
    // checked, with what it had told when it stopped past the budget (its polynomials
    // beyond it: price and numerators unknown, 0); kept through Reset; all 0 before any.
    struct Prevision {
        double determinant = 0, numerateurs = 0;
        double tenus = 0, prix = 0;
        // What a term of the system's polynomials takes (its coefficient and exponents).
        double octetsParTerme = 0;
    };
    Prevision prevision;
    // Thrown by Resolution when the exact result would hold more than that: a
    // std::bad_alloc, as when the system itself refuses memory, thrown before the
    // memory is taken.
    struct MemoireInsuffisante : std::bad_alloc {
        const char* what() const noexcept override { return "linear system beyond its memory budget"; }
    };

    // Fills the entries of `minv` that the resolution left for later; nothing when the
    // system is not solved.
    void CompleterMatriceInverse() const;

private:
    // The record of a resolution's row operations, which gives any column of the
    // inverse without eliminating again.
    struct Elimination;
    std::shared_ptr<Elimination> elimination_;
    // The solved formula's fraction stored into the unknown; false (with errExp
    // telling why) when the formula has no rational fraction.
    bool StockerFormule(CLitteral& inconnue, PExpAlg formule);
};
