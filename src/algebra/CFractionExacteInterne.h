#pragma once
// What the files of CFractionExacte share (not part of its interface): the sizes of
// the polynomials that a context keeps, and the bounded store of kept polynomials.
#include <flint/fmpz_mpoly.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "algebra/CFractionExacte.h"
#include "algebra/ModuleMemoirePolynomes.h"

namespace fraction_exacte {

// A polynomial owned by a function, freed when it returns or unwinds (a stop on the
// way). What the library writes into it is listed in a `Sorties` guard, which gives it
// up when the library threw, so that it is never freed half-written.
struct PolynomeLocal {
    explicit PolynomeLocal(const fmpz_mpoly_ctx_struct* c) : ctx(c) { fmpz_mpoly_init(p, ctx); }
    ~PolynomeLocal() {
        ModuleMemoirePolynomes::SansException sansException;
        fmpz_mpoly_clear(p, ctx);
    }
    PolynomeLocal(const PolynomeLocal&) = delete;
    PolynomeLocal& operator=(const PolynomeLocal&) = delete;
    const fmpz_mpoly_ctx_struct* ctx;
    fmpz_mpoly_t p;
};

// An integer owned by a function, freed as PolynomeLocal frees its polynomial.
struct EntierLocal {
    EntierLocal() { fmpz_init(c); }
    ~EntierLocal() {
        ModuleMemoirePolynomes::SansException sansException;
        fmpz_clear(c);
    }
    EntierLocal(const EntierLocal&) = delete;
    EntierLocal& operator=(const EntierLocal&) = delete;
    fmpz_t c;
};

// g = gcd(a, b), as fmpz_mpoly_gcd gives it (a positive leading coefficient) and with
// its result (0 when the library gave up); a single term against any polynomial meets
// only the other's term content, without the library's general gcd.
int Pgcd(fmpz_mpoly_t g, const fmpz_mpoly_t a, const fmpz_mpoly_t b, const fmpz_mpoly_ctx_struct* ctx);

// A pair of small polynomials (at most kTermesParPaire terms in all) whose result, of
// one kind, this thread may have computed lately: Trouver writes it (r2 for a result
// of two polynomials) when it is kept, Garder keeps it for the next time. A larger
// pair is never kept. Results depend only on the polynomials, not on what their
// variables stand for: they hold across families of fractions.
class PaireGardee {
public:
    enum Genre { kPgcd, kReduction };
    static constexpr slong kTermesParPaire = 256;
    PaireGardee(Genre genre, const fmpz_mpoly_t a, const fmpz_mpoly_t b, const fmpz_mpoly_ctx_struct* ctx);
    ~PaireGardee();
    PaireGardee(const PaireGardee&) = delete;
    PaireGardee& operator=(const PaireGardee&) = delete;
    bool Trouver(fmpz_mpoly_t r1, fmpz_mpoly_t r2) const;
    void Garder(const fmpz_mpoly_t r1, const fmpz_mpoly_t r2);
    class Termes;

private:
    Genre genre_;
    const fmpz_mpoly_ctx_struct* ctx_;
    bool petite_ = false;
    uint64_t cle_ = 0;
    std::unique_ptr<Termes> a_, b_;
};

// A polynomial of at least so many terms keeps its value for a set of values
// (smaller ones are evaluated again: the keeping would cost as much).
constexpr slong kTermesValeurMemorisee = 8;
// The terms a numeric evaluation goes through between two looks at the user's stop.
constexpr size_t kTermesEntreDeuxRegards = 256;

// The polynomials that a context keeps (for their images or their values) hold at
// most so many terms in all, beyond the newest one.
constexpr slong kTermesGardes = slong{1} << 20;

// A new entry among those kept (oldest first, each with its polynomial `p`), for a
// polynomial of n terms: the oldest ones leave while there are `places` or while the
// terms would pass kTermesGardes.
template <typename Entree>
Entree* NouvelleEntree(std::vector<std::unique_ptr<Entree>>& entrees, size_t places, slong n,
                       const fmpz_mpoly_ctx_struct* ctx) {
    slong total = n;
    for (const auto& e : entrees) total += fmpz_mpoly_length(e->p, ctx);
    while (!entrees.empty() && (entrees.size() >= places || total > kTermesGardes)) {
        total -= fmpz_mpoly_length(entrees.front()->p, ctx);
        {
            // Freed whole, never half: the entry then leaves.
            ModuleMemoirePolynomes::SansException sansException;
            fmpz_mpoly_clear(entrees.front()->p, ctx);
        }
        entrees.erase(entrees.begin());
    }
    entrees.push_back(std::make_unique<Entree>());
    fmpz_mpoly_init(entrees.back()->p, ctx);
    return entrees.back().get();
}

// The exponents of the terms of a polynomial read from the library's packed words:
// in a context of lexicographic order, variable i is field nvars - 1 - i, the fields of
// `bits` bits packed from the low end of each word, FLINT_BITS / bits to a word. A
// term's non-zero exponents are visited in the variables' order, the words without
// any skipped; a polynomial of fields wider than a word is read through the library.
class LecteurExposants {
public:
    LecteurExposants(const fmpz_mpoly_struct* p, const fmpz_mpoly_ctx_struct* ctx)
        : p_(p), ctx_(ctx), nv_(fmpz_mpoly_ctx_nvars(ctx)) {
        bits_ = p->bits;
        emballe_ = bits_ <= FLINT_BITS && ctx->minfo->ord == ORD_LEX;
        if (emballe_) {
            parMot_ = FLINT_BITS / static_cast<slong>(bits_);
            mots_ = mpoly_words_per_exp_sp(bits_, ctx->minfo);
            masque_ = bits_ == FLINT_BITS ? ~ulong{0} : (ulong{1} << bits_) - 1;
            // The high bit of each field of a word, and the bits below it; the field of
            // each bit.
            for (slong c = 0; c < parMot_; ++c) {
                const auto bas = static_cast<int>(c * static_cast<slong>(bits_));
                hauts_ |= ulong{1} << (bas + static_cast<int>(bits_) - 1);
                restes_ |= (masque_ >> 1) << bas;
                for (int b = 0; b < static_cast<int>(bits_); ++b) champDuBit_[bas + b] = static_cast<uint8_t>(c);
            }
        } else {
            e_.resize(static_cast<size_t>(nv_));
        }
    }
    // f(variable, exponent) for each non-zero exponent of term k, the variables in
    // increasing order.
    template <typename F>
    void Visiter(slong k, F&& f) const {
        if (!emballe_) {
            fmpz_mpoly_get_term_exp_ui(e_.data(), p_, k, ctx_);
            for (slong i = 0; i < nv_; ++i)
                if (e_[static_cast<size_t>(i)] != 0) f(i, e_[static_cast<size_t>(i)]);
            return;
        }
        const ulong* m = p_->exps + k * mots_;
        for (slong w = mots_ - 1; w >= 0; --w) {
            const ulong u = m[w];
            if (u == 0) continue;
            // The high bit of each non-zero field: set in u, or carried there by the
            // bits below it (which never carry out of their field).
            ulong nonNuls = (((u & restes_) + restes_) | u) & hauts_;
            const slong premier = w * parMot_;
            // The word's non-zero fields from the highest (the lowest variable) down.
            while (nonNuls != 0) {
                const int haut = FLINT_BITS - 1 - __builtin_clzl(nonNuls);
                const slong c = champDuBit_[haut];
                f(nv_ - 1 - (premier + c), (u >> (c * static_cast<slong>(bits_))) & masque_);
                nonNuls &= ~(ulong{1} << haut);
            }
        }
    }
    // Every exponent of term k into e (nvars of them).
    void Lire(slong k, ulong* e) const {
        if (!emballe_) {
            fmpz_mpoly_get_term_exp_ui(e, p_, k, ctx_);
            return;
        }
        std::fill(e, e + nv_, ulong{0});
        Visiter(k, [e](slong i, ulong x) { e[i] = x; });
    }
    // The exponent of variable i in term k.
    ulong Exposant(slong k, slong i) const {
        if (!emballe_) return fmpz_mpoly_get_term_var_exp_ui(p_, k, i, ctx_);
        const slong champ = nv_ - 1 - i;
        const ulong u = p_->exps[k * mots_ + champ / parMot_];
        return (u >> ((champ % parMot_) * static_cast<slong>(bits_))) & masque_;
    }

private:
    const fmpz_mpoly_struct* p_;
    const fmpz_mpoly_ctx_struct* ctx_;
    slong nv_;
    flint_bitcnt_t bits_ = 0;
    bool emballe_ = false;
    slong parMot_ = 1, mots_ = 1;
    ulong masque_ = 0, hauts_ = 0, restes_ = 0;
    uint8_t champDuBit_[FLINT_BITS] = {};
    mutable std::vector<ulong> e_;
};

// p times j^k (k odd), j at position u of the context, every power of j in p 0 or 1:
// j·(a + j·b) = -b + j·a, and -j times it is its opposite.
void ProduitParPuissanceImpaireDeJ(fmpz_mpoly_t p, int k, slong u, const fmpz_mpoly_ctx_struct* ctx);

// Whether p = -q: the same terms, each coefficient of the opposite sign (false for two
// zeros).
bool Opposes(const fmpz_mpoly_struct* p, const fmpz_mpoly_struct* q, const fmpz_mpoly_ctx_struct* ctx);

} // namespace fraction_exacte

// A denominator whose images were made.
struct CFractionExacte::Contexte::Memoire {
    fmpz_mpoly_t p;
    std::shared_ptr<const Images> images;
};

// A denominator whose value was computed, the literals' values it was computed at,
// and the value.
struct CFractionExacte::Contexte::ValeurGardee {
    fmpz_mpoly_t p;
    std::vector<double> valeurs;
    double valeur = 0.0;
};
