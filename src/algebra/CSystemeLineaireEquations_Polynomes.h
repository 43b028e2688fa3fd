#pragma once
// What the elimination of CSystemeLineaireEquations and its parts share (not part of
// its interface): the polynomials of the cleared system, the minors computed by
// expansion, and what the unknowns' formulas are built from.
#include <flint/fmpz_mpoly.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "platform/Tas.h"

namespace systeme_lineaire {

using Exacte = CFractionExacte;
using LigneExacte = std::vector<std::optional<Exacte>>;

// A polynomial of a context, owned.
class Polynome {
public:
    explicit Polynome(const fmpz_mpoly_ctx_struct* ctx) : ctx_(ctx) { fmpz_mpoly_init(p, ctx_); }
    Polynome(const Polynome& o) : ctx_(o.ctx_) {
        fmpz_mpoly_init(p, ctx_);
        // Refused, no object is left to free what the copy took: the guard lists it.
        ModuleMemoirePolynomes::Sorties sortie{p};
        fmpz_mpoly_set(p, o.p, ctx_);
    }
    Polynome(Polynome&& o) noexcept : ctx_(o.ctx_) {
        fmpz_mpoly_init(p, ctx_);
        ModuleMemoirePolynomes::gEchanger(p, o.p, ctx_);
    }
    Polynome& operator=(const Polynome& o) {
        if (this != &o) {
            ModuleMemoirePolynomes::Sorties sortie{p};
            fmpz_mpoly_set(p, o.p, ctx_);
        }
        return *this;
    }
    Polynome& operator=(Polynome&& o) noexcept {
        ModuleMemoirePolynomes::gEchanger(p, o.p, ctx_);
        return *this;
    }
    ~Polynome() {
        ModuleMemoirePolynomes::SansException sansException;
        fmpz_mpoly_clear(p, ctx_);
    }
    bool EstNul() const { return fmpz_mpoly_is_zero(p, ctx_); }
    bool EstUn() const { return fmpz_mpoly_is_one(p, ctx_); }
    fmpz_mpoly_t p;

private:
    const fmpz_mpoly_ctx_struct* ctx_;
};

using PolynomeOpt = std::optional<Polynome>;

using MatricePolynomes = std::vector<std::vector<PolynomeOpt>>;

// The minors of the cleared matrix, computed on demand by expansion along a row and
// kept. Mineur(L, K) is the determinant of the rows L (equations) and the columns K
// (unknowns), bit sets in the first order of both, taken in increasing order. The
// expansion goes along the row of L that was chosen last as a pivot (rows not yet
// chosen come after every chosen one), so that the minors of the pivot rows found
// so far are shared by every later minor. An expansion multiplies entries of the
// matrix (small polynomials) by smaller minors: no product of two large polynomials
// and no division is formed. Past `limite` minors the computation stops (Deborde),
// the elimination then going the way of the recorded row operations.
class Mineurs {
public:
    using Masque = uint64_t;
    static constexpr size_t kLignesMax = 64;

    Mineurs(const MatricePolynomes& a, const fmpz_mpoly_ctx_struct* ctx, size_t limite)
        : a_(a), ctx_(ctx), limite_(limite), rang_(a.size(), kNonChoisie), un_(Polynome(ctx)) {
        ModuleMemoirePolynomes::Sorties sortie{un_->p};
        fmpz_mpoly_one(un_->p, ctx);
    }

    // The row chosen as the pivot of step `rang` (from 0).
    void Choisir(size_t ligne, int rang) { rang_[ligne] = rang; }
    bool Deborde() const { return deborde_; }
    // No limit any more (for the columns of the inverse computed on demand).
    void SansLimite() { limite_ = std::numeric_limits<size_t>::max(); }

    // The minor, absent when zero (or when the limit is passed).
    const PolynomeOpt& Mineur(Masque L, Masque K);

private:
    static constexpr int kNonChoisie = std::numeric_limits<int>::max();
    struct Cle {
        Masque lignes, colonnes;
        bool operator==(const Cle&) const = default;
    };
    struct HachageCle {
        size_t operator()(const Cle& c) const {
            return std::hash<Masque>()(c.lignes * 0x9E3779B97F4A7C15ull ^ c.colonnes);
        }
    };
    const MatricePolynomes& a_;
    const fmpz_mpoly_ctx_struct* ctx_;
    size_t limite_;
    std::vector<int> rang_;
    PolynomeOpt un_, zero_;
    bool deborde_ = false;
    std::unordered_map<Cle, PolynomeOpt, HachageCle> memo_;
};

// The sign of the permutation that sorts a list of distinct positions.
int SigneTri(const std::vector<size_t>& l);

// The memory that the polynomials of one resolution may hold at once, in bytes: past
// it the resolution ends with CSystemeLineaireEquations::MemoireInsuffisante, before
// the system's memory is taken.
class BudgetMemoire {
public:
    // 0: two thirds of what the process can still take (platform::MemoireDisponible),
    // asked only once the polynomials held pass kSansDemande or a forecast is told; the
    // last third is left to what the counts do not see (the heaps' own, what else the
    // program holds meanwhile). The counts hold the arrays' room to grow (their
    // allocated length; a forecast prices each term twice over for it), and what is
    // made of the results is priced on its own (VerifierPrevision).
    explicit BudgetMemoire(size_t limite) : limite_(limite), connue_(limite != 0), limiteDonnee_(limite != 0) {}
    static constexpr size_t kSansDemande = static_cast<size_t>(platform::kPrixSansDemande);
    // The bytes that a polynomial's arrays hold.
    static size_t Octets(const fmpz_mpoly_struct* p, const fmpz_mpoly_ctx_struct* ctx);
    // Throws when `octets` more than what is counted would pass the limit.
    void Verifier(size_t octets) const;
    // Throws, before anything is formed, when a resolution told beforehand to hold
    // `tenus` bytes at once would pass the limit, or when the whole switching on, told
    // to take `prix` bytes, would pass what the process can still take (with a limit
    // given, only the limit is looked at).
    void VerifierPrevision(double tenus, double prix) const;
    // What is counted grows or shrinks (a growth checked first).
    void Ajuster(size_t avant, size_t apres);
    size_t Tenu() const { return tenu_; }
    // The limit, in bytes (asked of the system the first time when not given).
    size_t Limite() const;

private:
    mutable size_t limite_;
    mutable bool connue_;
    bool limiteDonnee_;
    size_t tenu_ = 0;
};

// r = a·b (r distinct from a and b). A long product is formed by blocks of one
// operand, with a look at the user's stop between blocks (platform::CederOuArreter)
// and, with a budget, the partial product checked against it.
void ProduitParBlocs(fmpz_mpoly_t r, const fmpz_mpoly_t a, const fmpz_mpoly_t b, const fmpz_mpoly_ctx_struct* ctx,
                     const BudgetMemoire* budget);

// The adjugate of the cleared matrix C by frontal expansion, for its columns that the
// right-hand sides need.
//
// First the unknowns that one equation alone determines are peeled off, one after
// the other: a column with a single entry a, in row r, makes det C = ±a·det C' (C'
// without row r and that column), and the unknown follows from row r once the others
// are known; a row with a single entry (and no right-hand side) gives the same
// determinant and that unknown 0. What is left, the core, is expanded along its rows
// taken in a frontal order: each row taken next is the one that leaves open the
// fewest columns (met both by a row taken and by a row still to take). A minor of the
// rows taken so far and of a set of columns is the sum, over the entries of the last
// row taken, of the entry times a minor of the level below: every minor is computed
// once and multiplied only by entries of the matrix, no division is made, and only
// two levels are held at once. A minor that lacks a column that no later row meets
// can never be completed and is not formed, so the minors of a level are few where
// the columns open at once are few. Minors are over rows and columns in increasing
// order. The cofactors of a core row come from one expansion without it, the minors
// lacking one column at most. Everything held is counted in the budget.
class DeveloppementFrontal {
public:
    // a[u][i]: the cleared matrix (unknown first), kept by reference; secondMembre[i]:
    // whether equation i has a right-hand side. With `eplucher` false, nothing is
    // peeled off.
    DeveloppementFrontal(const MatricePolynomes& a, const std::vector<bool>& secondMembre,
                         const fmpz_mpoly_ctx_struct* ctx, BudgetMemoire& budget, bool eplucher = true);
    ~DeveloppementFrontal();

    // What the expansion for the columns of the rows `lignes` would hold, in terms,
    // told beforehand by the same expansion over numbers (each entry, and so each
    // minor, taken at every literal 1, whose magnitude is the term count of a minor
    // whose terms all have coefficients of one sign, as a passive network's have):
    // the most held at once (the minors of two levels and the results made so far)
    // and the results (det C and those columns). A few megabytes of numbers; looks
    // at the user's stop. Past `plafond` terms held it stops at once, on
    // MemoireInsuffisante.
    struct Prevision {
        double tenusMax = 0;
        double determinant = 0;  // det C
        double numerateurs = 0;  // the columns' entries, over every unknown
        double Resultats() const { return determinant + numerateurs; }
    };
    Prevision Prevoir(const std::vector<size_t>& lignes,
                      double plafond = std::numeric_limits<double>::infinity()) const;
    // The forecast for the columns of the rows `lignes`, told in `sortie` (the system's
    // `prevision`): the bytes that the expansion's polynomials would hold at once, and
    // the price of the whole switching on, the larger of that and what the solver makes
    // of the results, det C priced once (the denominator that every unknown shares)
    // and the numerators each at their own price. Throws MemoireInsuffisante, before
    // anything is formed, when the expansion would pass the budget, or when the
    // switching on would take more than the process can still take.
    void VerifierPrevision(const std::vector<size_t>& lignes, const CSystemeLineaireEquations::PrixEnAval& aval,
                           CSystemeLineaireEquations::Prevision& sortie) const;
    // det C, absent when zero.
    const PolynomeOpt& Determinant();
    // Column j of adj(C) = det C·C⁻¹, by unknown (first order), absent where zero.
    std::vector<PolynomeOpt> ColonneAdjointe(size_t j);

    // The largest matrix taken.
    static constexpr size_t kInconnuesMax = 256;

private:
    // A set of columns, in place (no block of its own).
    using Cle = std::array<uint64_t, kInconnuesMax / 64>;
    struct Passe;
    // A peeled unknown: its column, the row of its single entry (or the row that is
    // that single entry), the sign of that entry's cofactor, the entry.
    struct Epluchage {
        size_t ligne, colonne;
        bool colonneSeule;
        bool negatif;
    };
    Passe Preparer(size_t sans) const;
    // A term's coefficient and exponents at the library's narrowest packing, twice over
    // for the arrays' room to grow (bytes).
    double OctetsParTerme() const;
    template <class Valeur, class Contribuer, class Liberer>
    void Parcourir(const Passe& passe, Valeur un, Contribuer contribuer, Liberer liberer,
                   std::vector<std::pair<Cle, Valeur>>& fin) const;
    // The minors of the last level of the core's expansion without row `sans` (n:
    // with every row).
    std::vector<std::pair<Cle, PolynomeOpt>> Passer(size_t sans);
    // M'(j, u) for the core's columns u (first order), j a core row; det C' from them.
    const std::vector<PolynomeOpt>& CofacteursNoyau(size_t j);
    const PolynomeOpt& DeterminantNoyau();
    // p times every entry peeled, each with its cofactor's sign, in the order peeled
    // (det C' into det C).
    void MultiplierParEpluchees(Polynome& p);

    const MatricePolynomes& a_;
    const std::vector<bool>& secondMembre_;
    const fmpz_mpoly_ctx_struct* ctx_;
    BudgetMemoire& budget_;
    size_t n_;
    std::vector<Epluchage> epluchages_;  // in the order peeled
    std::vector<char> ligneNoyau_, colonneNoyau_;
    std::vector<std::vector<size_t>> colonnesDeLigne_;  // the core's columns of each core row
    std::vector<size_t> ordre_;  // the core's rows in the frontal order
    std::vector<std::vector<PolynomeOpt>> cofacteursNoyau_;
    std::optional<PolynomeOpt> determinantNoyau_, determinant_;
    // Without peeling, for a column that the peeling leaves out (a row peeled as a single entry).
    std::unique_ptr<DeveloppementFrontal> entier_;
};

// The system under elimination: a[j][i] the polynomial coefficient of unknown j in
// equation i once the equation is multiplied by echelles[i], the lcm of its
// denominators; the rows, and their echelles, follow the exchanges.
struct SystemeNettoye {
    Exacte::PContexte contexte;
    MatricePolynomes a;
    std::vector<Polynome> echelles;
    std::vector<Polynome> echellesInitiales;  // in the equations' first order
    std::vector<std::optional<Exacte>> secondMembre;  // in the equations' first order
    // Per row, the step t (from 0, -1 before the first) whose value the row holds: a
    // row that a step leaves alone is only rescaled by p_k / p_(k-1), so the rescalings
    // are not done; its true value after step k is the row held times p_k / p_t.
    std::vector<long> derniere;
    // The first index of the unknown at each position (the columns follow the
    // unknowns' exchanges).
    std::vector<size_t> inconnue;

    const fmpz_mpoly_ctx_struct* Ctx() const { return contexte->ctx; }
};

// Phase 1 of the elimination: the fractions of the coefficients (fm[j][i], unknown
// first) and of the right-hand sides, and the context of the literals that they hold;
// false when one has no fraction.
bool FractionsDesEntrees(const CSystemeLineaireEquations& s, std::vector<std::vector<PFractionFP>>& fm,
                         std::vector<PFractionFP>& fb, Exacte::PContexte& contexte);
// Phase 2: each equation multiplied by the lcm of its denominators (t's context
// given); false (errExp 7) when an entry does not convert.
bool Nettoyer(const std::vector<std::vector<PFractionFP>>& fm, const std::vector<PFractionFP>& fb,
              SystemeNettoye& t);
// The lcm of the denominators of the fractions.
Polynome PpcmDesDenominateurs(const std::vector<const Exacte*>& fractions, const fmpz_mpoly_ctx_struct* ctx);
// e × echelle, a polynomial since echelle is a multiple of e's denominator.
Polynome Nettoyee(const Exacte& e, const Polynome& echelle, const fmpz_mpoly_ctx_struct* ctx);

// What the formulas of the unknowns of one resolution are built from: the columns
// of the inverse for the right-hand sides that are present (an empty line for the
// others), the right-hand sides' trees (only read), and the forms of the
// denominators converted so far. A column is held as its fractions, or as their
// numerators y (by unknown position) over the determinant, put in lowest terms when
// the column is first read; the column of a single right-hand side b of a system
// without denominators, as the solution's fractions over b, made when first read (its
// line of numerators is then present and empty).
struct DonneesFormules {
    static constexpr size_t kAucune = static_cast<size_t>(-1);
    Exacte::PContexte contexte;
    std::shared_ptr<Exacte::Formes> formes;
    std::vector<LigneExacte> colonnes;
    mutable std::vector<std::vector<PolynomeOpt>> numerateurs;
    size_t colonneDeLaSolution = kAucune;
    std::optional<Exacte> secondMembreDeLaColonne;
    // The unknowns' fractions by position (shared with their formulas), written before
    // any formula can read a column.
    std::vector<std::shared_ptr<const Exacte>> solution;
    std::shared_ptr<const Exacte::DenominateurCommun> determinant;
    std::vector<PExpAlg> b;
    int64_t limite = 0;

    bool Presente(size_t j) const {
        return (j < colonnes.size() && !colonnes[j].empty()) || (j < numerateurs.size() && !numerateurs[j].empty());
    }
    // Column j's fractions (j present); any thread may ask.
    const LigneExacte& Colonne(size_t j) const;

private:
    mutable std::mutex verrou_;
    mutable std::vector<std::unique_ptr<LigneExacte>> faites_;
};

// The solution x = Σ b(j)·y(j) / D of right-hand sides b(j) without denominators, by
// unknown position, each fraction put in lowest terms once, over D taken with a
// positive leading coefficient: `commun` is made of it, `oppose` tells whether it is
// -D, and the y(j) are then negated with it.
void SolutionSansDenominateurs(const Exacte::PContexte& contexte, std::vector<std::vector<PolynomeOpt>>& y,
                               const std::vector<std::optional<Exacte>>& secondMembre, const Polynome& d,
                               std::shared_ptr<const Exacte::DenominateurCommun>& commun, bool& oppose,
                               LigneExacte& solution);

// Phase 5 of the elimination: the formula of each unknown, deferred (its tree is built
// when read), with its exact fraction, and the engine's fraction when the system gives
// the unknowns their forms (formesDesInconnues); false when the user cancels (polled
// after each unknown).
bool EcrireFormules(CSystemeLineaireEquations& s, LigneExacte& solution, const std::shared_ptr<DonneesFormules>& d);

} // namespace systeme_lineaire
