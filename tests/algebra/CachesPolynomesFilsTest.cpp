// The polynomial library's caches of a thread (its tables of primes, the list of the
// integers it keeps for reuse and the pages they live in) given back when a thread
// other than the main one ends, as each switching on's thread does: what the library
// holds, counted by a provider of its memory, does not grow with the threads; and the
// integers that a thread made and that outlive it stay right and are freed whole from
// the main thread.
#include <gtest/gtest.h>

#include <flint/fmpz_mpoly.h>

#include <cstddef>
#include <thread>
#include <vector>

#include "algebra/ModuleMemoirePolynomes.h"
#include "common/MemoirePolynomesTestSupport.h"

namespace {

// Three variables; the polynomials' coefficients beyond a machine word, so that the
// library makes its own integers for them.
class Contexte {
public:
    Contexte() { fmpz_mpoly_ctx_init(ctx, 3, ORD_LEX); }
    ~Contexte() { fmpz_mpoly_ctx_clear(ctx); }
    Contexte(const Contexte&) = delete;
    Contexte& operator=(const Contexte&) = delete;
    fmpz_mpoly_ctx_t ctx;
};

const char* kVariables[] = {"x", "y", "z"};
const char* const kA = "123456789012345678901234567890*x^3*y + 98765432109876543210987*y*z^2 + 5*x + 7";
const char* const kB = "314159265358979323846264338327*x*y^2 + 271828182845904523536028747*z + 11";

// a·b and a·(b + 1): their gcd is a, which the library finds through its primes.
void Calculer(fmpz_mpoly_t produit, const fmpz_mpoly_ctx_t ctx) {
    fmpz_mpoly_t a, b, c, g;
    for (auto* p : {a, b, c, g}) fmpz_mpoly_init(p, ctx);
    fmpz_mpoly_set_str_pretty(a, kA, kVariables, ctx);
    fmpz_mpoly_set_str_pretty(b, kB, kVariables, ctx);
    fmpz_mpoly_add_ui(c, b, 1, ctx);
    fmpz_mpoly_mul(produit, a, b, ctx);
    fmpz_mpoly_mul(c, a, c, ctx);
    fmpz_mpoly_gcd(g, produit, c, ctx);
    EXPECT_TRUE(fmpz_mpoly_equal(g, a, ctx));
    for (auto* p : {a, b, c, g}) fmpz_mpoly_clear(p, ctx);
}

} // namespace

// Six threads one after the other, each installing the library, computing and freeing
// all it made: after each, what the library holds of what it was given since the first
// started is what it held after the first, nothing of the threads' caches.
TEST(CachesPolynomesFils, AThreadGivesBackTheLibrarysCachesWhenItEnds) {
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    Contexte c;
    fournisseur.Armer(-1);
    std::vector<std::size_t> tenus;
    for (int k = 0; k < 6; ++k) {
        std::thread fil([&c] {
            ModuleMemoirePolynomes::gInstallation();
            fmpz_mpoly_t p;
            fmpz_mpoly_init(p, c.ctx);
            Calculer(p, c.ctx);
            fmpz_mpoly_clear(p, c.ctx);
        });
        fil.join();
        tenus.push_back(fournisseur.OctetsDepuisArmement());
    }
    fournisseur.Desarmer();
    for (std::size_t k = 0; k < tenus.size(); ++k) EXPECT_EQ(tenus[k], tenus.front()) << "after thread " << k + 1;
    EXPECT_LT(tenus.front(), std::size_t{4096});
}

// The product a·b made on a thread that has ended: read right on the main thread, and
// freed there, with the pages of the thread's integers.
TEST(CachesPolynomesFils, IntegersMadeOnAThreadOutliveIt) {
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    Contexte c;
    fmpz_mpoly_t attendu, a, b;
    for (auto* p : {attendu, a, b}) fmpz_mpoly_init(p, c.ctx);
    fmpz_mpoly_set_str_pretty(a, kA, kVariables, c.ctx);
    fmpz_mpoly_set_str_pretty(b, kB, kVariables, c.ctx);
    fmpz_mpoly_mul(attendu, a, b, c.ctx);
    fournisseur.Armer(-1);
    std::vector<fmpz_mpoly_struct> faits(4);
    for (auto& f : faits) {
        std::thread fil([&c, &f] {
            ModuleMemoirePolynomes::gInstallation();
            fmpz_mpoly_init(&f, c.ctx);
            Calculer(&f, c.ctx);
        });
        fil.join();
    }
    EXPECT_GT(fournisseur.OctetsDepuisArmement(), 0u);
    for (auto& f : faits) {
        EXPECT_TRUE(fmpz_mpoly_equal(&f, attendu, c.ctx));
        fmpz_mpoly_clear(&f, c.ctx);
    }
    EXPECT_EQ(fournisseur.OctetsDepuisArmement(), 0u);
    fournisseur.Desarmer();
    for (auto* p : {attendu, a, b}) fmpz_mpoly_clear(p, c.ctx);
}
