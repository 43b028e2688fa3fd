#pragma once
// What one check of an equation reads of the running circuit, read once for every
// equation the check tries (the typed one, then each candidate of the sign search),
// and given back when the check ends:
//  - the value of each quantity at one point taken at random modulo a large prime p
//    (each given quantity a random residue, in AC j the imaginary unit of the residues,
//    i^2 = -1, and each solved quantity its result fraction there): a difference whose
//    value at the point is not 0 is certainly not 0 as a rational fraction, which rules
//    an equation out without its exact fraction;
//  - the exact fractions of the solved quantities, converted once into the polynomials
//    of one context, for the equations that the point does not rule out.
// The readings of the typed texts themselves are ModuleEquationExacte's.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "algebra/CFractionExacte.h"
#include "algebra/ModuleResidusModP.h"
#include "platform/Tas.h"

class CExpAlg;
class CLitteral;
class CFormePolynomiale;
class CFractionFP;

class CEquationLectures {
public:
    // A residue a + b·i modulo p; b stays 0 in DC. p = 3 modulo 4, so that i^2 = -1
    // makes these residues a field: every one but 0 has an inverse.
    struct Residu {
        uint64_t a = 0;
        uint64_t b = 0;
        bool EstNul() const { return a == 0 && b == 0; }
        static Residu Reel(uint64_t x) { return {x, 0}; }
        static Residu Somme(const Residu& x, const Residu& y);
        static Residu Difference(const Residu& x, const Residu& y);
        static Residu Produit(const Residu& x, const Residu& y);
        static Residu Oppose(const Residu& x);
        // x not 0.
        static Residu Inverse(const Residu& x);
        static Residu Puissance(Residu x, uint64_t e);
    };

    // `ac`: j is the imaginary unit; `graine` draws the point.
    CEquationLectures(bool ac, uint64_t graine);
    ~CEquationLectures();
    CEquationLectures(const CEquationLectures&) = delete;
    CEquationLectures& operator=(const CEquationLectures&) = delete;

    // A seed of its own for each check.
    static uint64_t NouvelleGraine();

    bool RegimeAC() const { return ac_; }

    // ---- at the point
    // The value of a literal as a variable: j the imaginary unit in AC, any other
    // literal its random residue.
    Residu ValeurVariable(const CLitteral* l) const;
    // The value of a literal of a typed text: its result fraction's when it carries
    // one, else its value as a variable. None when the fraction has no value there (no
    // numerator, a coefficient that is not finite, a denominator of value 0 at the
    // point): nothing can be told from the point then.
    std::optional<Residu> ValeurLitteral(const CLitteral& l);

    // ---- exact
    // The context of the exact readings of texts that name the given literals: the
    // literals and those of their result fractions. Made at the first call and kept
    // while later calls name no other literal; false when a literal's fraction has no
    // numerator (the texts cannot be read exactly).
    bool Contexte(const std::vector<std::shared_ptr<CLitteral>>& litteraux, CFractionExacte::PContexte& contexte);
    // The exact result fraction of a literal in the last context made: nullptr with
    // `lue` true when the literal has none, nullptr with `lue` false when its fraction
    // cannot be read in the context. Converted once per context: the engine's fraction
    // in lowest terms, its denominator's form converted once for all the fractions
    // that share it.
    //
    // With `telleQuelle`, an AC reading kept exact (CFractionComplexeExacte) whose
    // coefficients are doubles exactly gives its exact fraction itself, without the
    // power of j that the engine's fraction puts on its num and den: a fraction of the
    // same value wherever j is the imaginary unit, not the same fraction of a free j.
    // The two lead to the same verdict when the text has been read at the point with a
    // value for every piece and every divisor not 0 there: every fraction of the
    // reading then has a denominator not divisible by j^2 + 1, and the verdict (a
    // numerator divisible by j^2 + 1) is that the value is 0 once j is the imaginary
    // unit, the same for both.
    //
    // In DC, a reading whose forms are still to be made and whose exact fraction has
    // coefficients that doubles hold is read from that exact fraction, which is the
    // engine's fraction itself: the check makes none of its forms (at the point either).
    const CFractionExacte* FractionExacte(const CLitteral& l, bool telleQuelle, bool& lue);

    // ---- the memory of the forms a check still makes
    // A check makes the forms of a result fraction only where its exact fraction cannot
    // stand for them (in DC, one whose coefficients doubles do not hold; a text that the
    // exact readings do not read). Before they are made, their memory is told from the
    // fraction's recipe, without them: its terms, each a term of a form over the
    // variables of its exact fraction. A price of kPrixSansDemande or more is held
    // against what the process can still take (platform::MemoireDisponible), and one
    // that cannot be held ends the check with std::bad_alloc, the checker's memory
    // verdict, before anything is made; a smaller one does not ask the system. Forms
    // made already cost nothing.
    static constexpr double kPrixSansDemande = platform::kPrixSansDemande;
    // The memory that making the forms of l's result fraction would take, in bytes.
    static double PrixDesFormes(const CLitteral& l);
    // The forms of l's fraction, or of those of every literal of the tree, priced.
    static void PlacePourLesFormes(const CLitteral& l);
    static void PlacePourLesFormes(const CExpAlg& arbre);
    // The memory of one term of a form, beside its exponents beyond those it holds in
    // place; tests may raise it.
    static double octetsParTerme;
    // How many times the pricing asked the system, for tests.
    static std::atomic<long> demandesDeMemoire;

    // The literals of a form (its variables and its factors), added to l.
    static void AjouterLitteraux(const CFormePolynomiale* f, std::vector<std::shared_ptr<CLitteral>>& l);
    // The literals of l, each once, in the order of their first place.
    static std::vector<std::shared_ptr<CLitteral>> Uniques(const std::vector<std::shared_ptr<CLitteral>>& l);

private:
    struct Entree;
    struct Denominateur;
    Entree& EntreeDe(const CLitteral& l);
    std::shared_ptr<CFractionFP> FractionDe(const CLitteral& l, Entree& e);
    // The reading's fraction from the engine's forms, or from its exact fraction.
    bool ConvertirFormes(const CLitteral& l, Entree& e, CFractionExacte& r);
    bool ConvertirExacte(const Entree& e, CFractionExacte& r);
    std::optional<Residu> ValeurForme(const std::shared_ptr<const CFormePolynomiale>& f);
    std::optional<Residu> ValeurPolynome(const CFractionExacte& f, const fmpz_mpoly_struct* p);
    std::optional<Residu> ValeurExacte(const std::shared_ptr<const CFractionExacte>& f);

    bool ac_;
    uint64_t graine_;
    // The values at the point: of the literals, of the forms and of the polynomials
    // (fractions share their denominator), each with what keeps it alive.
    std::unordered_map<const CLitteral*, std::optional<Residu>> valeursLitteraux_;
    struct ValeurGardee {
        std::shared_ptr<const void> garde;
        std::optional<Residu> valeur;
    };
    std::unordered_map<const void*, ValeurGardee> valeursPolynomes_;
    // The exact readings: the context, the literals it covers, each literal's reading
    // and the shared denominators converted (known by their form or their terms' array).
    CFractionExacte::PContexte contexte_;
    std::unordered_set<const CLitteral*> couverts_;
    std::unordered_map<const CLitteral*, std::unique_ptr<Entree>> fractions_;
    std::unordered_map<const void*, std::unique_ptr<Denominateur>> denominateurs_;
};
