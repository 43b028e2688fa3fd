#pragma once
// What the elimination of CSystemeLineaireEquations and its parts share (not part of
// its interface): the polynomials of the cleared system, the minors computed by
// expansion, and what the unknowns' formulas are built from.
#include <flint/fmpz_mpoly.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFractionExacte.h"
#include "algebra/ModuleMemoirePolynomes.h"

class CSystemeLineaireEquations;

namespace systeme_lineaire {

using Exacte = CFractionExacte;
using LigneExacte = std::vector<std::optional<Exacte>>;

// A polynomial of a context, owned.
class Polynome {
public:
    explicit Polynome(const fmpz_mpoly_ctx_struct* ctx) : ctx_(ctx) { fmpz_mpoly_init(p, ctx_); }
    Polynome(const Polynome& o) : ctx_(o.ctx_) {
        fmpz_mpoly_init(p, ctx_);
        fmpz_mpoly_set(p, o.p, ctx_);
    }
    Polynome(Polynome&& o) noexcept : ctx_(o.ctx_) {
        fmpz_mpoly_init(p, ctx_);
        fmpz_mpoly_swap(p, o.p, ctx_);
    }
    Polynome& operator=(const Polynome& o) {
        if (this != &o) {
            ModuleMemoirePolynomes::Sorties sortie{p};
            fmpz_mpoly_set(p, o.p, ctx_);
        }
        return *this;
    }
    Polynome& operator=(Polynome&& o) noexcept {
        fmpz_mpoly_swap(p, o.p, ctx_);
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

// What the formulas of the unknowns of one resolution are built from: the columns
// of the inverse for the right-hand sides that are present (colonnes[j], empty for
// the others), the right-hand sides' trees (only read), and the forms of the
// denominators converted so far.
struct DonneesFormules {
    Exacte::PContexte contexte;
    std::shared_ptr<Exacte::Formes> formes;
    std::vector<LigneExacte> colonnes;
    std::vector<PExpAlg> b;
    int64_t limite = 0;
};

// Phase 5 of the elimination: the formula of each unknown, deferred (its tree is built
// when read), with its exact fraction, and the engine's fraction; false when the user
// cancels (polled after each unknown).
bool EcrireFormules(CSystemeLineaireEquations& s, LigneExacte& solution,
                    const std::shared_ptr<const DonneesFormules>& d);

} // namespace systeme_lineaire
