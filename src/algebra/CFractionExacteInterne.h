#pragma once
// What the files of CFractionExacte share (not part of its interface): the sizes of
// the polynomials that a context keeps, and the bounded store of kept polynomials.
#include <flint/fmpz_mpoly.h>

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

// The terms of r (pushed unsorted) put in the context's order, when they come in runs
// each in that order: suite[k] is term k's run, from 0 to suites - 1. Like terms end
// side by side, as fmpz_mpoly_sort_terms leaves them; nothing is allocated in r.
void FusionnerSuites(fmpz_mpoly_t r, const std::vector<uint32_t>& suite, uint32_t suites,
                     const fmpz_mpoly_ctx_struct* ctx);

// p times j^k (k odd), j at position u of the context, every power of j in p 0 or 1:
// j·(a + j·b) = -b + j·a, and -j times it is its opposite.
void ProduitParPuissanceImpaireDeJ(fmpz_mpoly_t p, int k, slong u, const fmpz_mpoly_ctx_struct* ctx);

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
