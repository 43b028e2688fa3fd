// The gcd of two polynomials of a family: a single term against any polynomial without
// the library's general gcd, and the general gcds of small polynomials kept, per
// thread, for the next time they are asked (the states of a circuit solve systems that
// share most of their pieces, and meet the same pairs again and again).
#include <flint/fmpz_mpoly.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "algebra/CFractionExacteInterne.h"

namespace {

// g = gcd(m, p), m a single term: the gcd of m and p's term content, m's coefficient
// and variables against each term of p until it is 1.
void PgcdMonome(fmpz_mpoly_t g, const fmpz_mpoly_t m, const fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx) {
    const auto nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    std::vector<ulong> e(nv);
    fmpz_mpoly_get_term_exp_ui(e.data(), m, 0, ctx);
    fmpz_t c;
    fmpz_init(c);
    fmpz_abs(c, m->coeffs);
    const slong n = fmpz_mpoly_length(p, ctx);
    for (slong k = 0; k < n && !fmpz_is_one(c); ++k) fmpz_gcd(c, c, p->coeffs + k);
    bool variables = false;
    for (size_t v = 0; v < nv; ++v) variables = variables || e[v] != 0;
    for (slong k = 0; k < n && variables; ++k) {
        variables = false;
        for (size_t v = 0; v < nv; ++v) {
            if (e[v] == 0) continue;
            e[v] = std::min<ulong>(e[v], fmpz_mpoly_get_term_var_exp_ui(p, k, static_cast<slong>(v), ctx));
            variables = variables || e[v] != 0;
        }
    }
    fmpz_mpoly_zero(g, ctx);
    fmpz_mpoly_push_term_fmpz_ui(g, c, e.data(), ctx);
    fmpz_clear(c);
}

} // namespace

// A polynomial's terms out of any context: the number of variables, the exponents
// (that many per term, in the polynomial's order) and the coefficients, each within a
// word (a larger one leaves the terms empty and not `Entiers`). Plain memory, never
// the library's: keeping and freeing them asks the library for nothing.
class fraction_exacte::PaireGardee::Termes {
public:
    Termes() = default;
    Termes(const fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx)
        : nv_(static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx))) {
        const auto n = static_cast<size_t>(fmpz_mpoly_length(p, ctx));
        for (size_t k = 0; k < n; ++k)
            if (COEFF_IS_MPZ(p->coeffs[k])) return;
        exposants_.resize(n * nv_);
        coefficients_.resize(n);
        for (size_t k = 0; k < n; ++k) {
            fmpz_mpoly_get_term_exp_ui(exposants_.data() + k * nv_, p, static_cast<slong>(k), ctx);
            coefficients_[k] = p->coeffs[k];
        }
        entiers_ = true;
    }
    bool Entiers() const { return entiers_; }
    size_t Longueur() const { return coefficients_.size(); }
    // The words held, about.
    size_t Mots() const { return exposants_.size() + coefficients_.size(); }
    uint64_t Empreinte() const {
        uint64_t h = 0xcbf29ce484222325ull ^ nv_;
        auto melanger = [&h](uint64_t x) { h = (h ^ x) * 0x100000001b3ull; };
        for (ulong e : exposants_) melanger(e);
        for (slong c : coefficients_) melanger(static_cast<uint64_t>(c));
        return h;
    }
    bool operator==(const Termes& t) const {
        return nv_ == t.nv_ && coefficients_ == t.coefficients_ && exposants_ == t.exposants_;
    }
    // p = these terms, in a context of as many variables.
    // Made apart at its own size, then given to p: p keeps no room of its own past it.
    void Ecrire(fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx) const {
        fmpz_mpoly_t q;
        fmpz_mpoly_init3(q, static_cast<slong>(Longueur()), MPOLY_MIN_BITS, ctx);
        for (size_t k = 0; k < Longueur(); ++k)
            fmpz_mpoly_push_term_si_ui(q, coefficients_[k], exposants_.data() + k * nv_, ctx);
        ModuleMemoirePolynomes::gEchanger(p, q, ctx);
        fmpz_mpoly_clear(q, ctx);
    }

private:
    size_t nv_ = 0;
    bool entiers_ = false;
    std::vector<ulong> exposants_;
    std::vector<slong> coefficients_;
};

namespace {

using Termes = fraction_exacte::PaireGardee::Termes;

// A pair and its results (one or two polynomials).
struct Entree {
    Termes a, b, r1, r2;
    uint64_t cle = 0;
    size_t Mots() const { return a.Mots() + b.Mots() + r1.Mots() + r2.Mots(); }
};

// The results over pairs of small polynomials met on this thread, of one kind (gcds or
// reductions), the oldest leaving first past a bound on the words kept.
class PairesGardees {
public:
    static constexpr size_t kMotsGardes = size_t{1} << 17;

    const Entree* Trouver(const Termes& a, const Termes& b, uint64_t cle) const {
        auto [debut, fin] = index_.equal_range(cle);
        for (auto it = debut; it != fin; ++it) {
            const Entree& e = entrees_[it->second - premier_];
            if (e.a == a && e.b == b) return &e;
        }
        return nullptr;
    }
    void Garder(Entree e) {
        const size_t taille = e.Mots();
        if (taille > kMotsGardes / 4) return;
        while (!entrees_.empty() && mots_ + taille > kMotsGardes) Retirer();
        index_.emplace(e.cle, premier_ + entrees_.size());
        entrees_.push_back(std::move(e));
        mots_ += taille;
    }

private:
    void Retirer() {
        const Entree& e = entrees_.front();
        auto [debut, fin] = index_.equal_range(e.cle);
        for (auto it = debut; it != fin; ++it)
            if (it->second == premier_) {
                index_.erase(it);
                break;
            }
        mots_ -= e.Mots();
        entrees_.pop_front();
        ++premier_;
    }
    std::deque<Entree> entrees_;
    std::unordered_multimap<uint64_t, size_t> index_;  // key -> number of the entry
    size_t premier_ = 0;                               // the number of entrees_.front()
    size_t mots_ = 0;
};

PairesGardees& Gardees(fraction_exacte::PaireGardee::Genre genre) {
    thread_local PairesGardees pgcds, reductions;
    return genre == fraction_exacte::PaireGardee::kPgcd ? pgcds : reductions;
}

} // namespace

int fraction_exacte::Pgcd(fmpz_mpoly_t g, const fmpz_mpoly_t a, const fmpz_mpoly_t b,
                          const fmpz_mpoly_ctx_struct* ctx) {
    const slong la = fmpz_mpoly_length(a, ctx), lb = fmpz_mpoly_length(b, ctx);
    if (la == 1 && lb >= 1) {
        PgcdMonome(g, a, b, ctx);
        return 1;
    }
    if (lb == 1 && la >= 1) {
        PgcdMonome(g, b, a, ctx);
        return 1;
    }
    fraction_exacte::PaireGardee paire(fraction_exacte::PaireGardee::kPgcd, a, b, ctx);
    if (paire.Trouver(g, nullptr)) return 1;
    if (!fmpz_mpoly_gcd(g, a, b, ctx)) return 0;
    paire.Garder(g, nullptr);
    return 1;
}

fraction_exacte::PaireGardee::PaireGardee(Genre genre, const fmpz_mpoly_t a, const fmpz_mpoly_t b,
                                          const fmpz_mpoly_ctx_struct* ctx)
    : genre_(genre), ctx_(ctx) {
    const slong la = fmpz_mpoly_length(a, ctx), lb = fmpz_mpoly_length(b, ctx);
    petite_ = la > 0 && lb > 0 && la + lb <= kTermesParPaire && a->bits <= FLINT_BITS && b->bits <= FLINT_BITS;
    if (!petite_) return;
    auto ta = std::make_unique<Termes>(a, ctx);
    auto tb = std::make_unique<Termes>(b, ctx);
    petite_ = ta->Entiers() && tb->Entiers();
    if (!petite_) return;
    cle_ = ta->Empreinte() * 31 + tb->Empreinte();
    a_ = std::move(ta);
    b_ = std::move(tb);
}

fraction_exacte::PaireGardee::~PaireGardee() = default;

bool fraction_exacte::PaireGardee::Trouver(fmpz_mpoly_t r1, fmpz_mpoly_t r2) const {
    if (!petite_) return false;
    const Entree* e = Gardees(genre_).Trouver(*a_, *b_, cle_);
    if (!e) return false;
    e->r1.Ecrire(r1, ctx_);
    if (r2) e->r2.Ecrire(r2, ctx_);
    return true;
}

void fraction_exacte::PaireGardee::Garder(const fmpz_mpoly_t r1, const fmpz_mpoly_t r2) {
    if (!petite_ || r1->bits > FLINT_BITS || (r2 && r2->bits > FLINT_BITS)) return;
    Entree e{std::move(*a_), std::move(*b_), Termes(r1, ctx_), r2 ? Termes(r2, ctx_) : Termes(), cle_};
    petite_ = false;
    if (!e.r1.Entiers() || (r2 && !e.r2.Entiers())) return;
    Gardees(genre_).Garder(std::move(e));
}
