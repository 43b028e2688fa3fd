// Lowest terms of exact fractions: the quotient of two polynomials with a common
// factor made on purpose comes out as the same fraction in lowest terms whichever
// way the reduction goes (coprimality proved along each shared variable, or a
// general gcd when the proof does not conclude), checked against FLINT's own gcd.
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FormesTestSupport.h"
#include "algebra/CFractionExacte.h"

using namespace formes_test;

namespace {

class CFractionExacteTest : public FormesTest {
protected:
    std::vector<CLitteralPtr> r{Lit("R1", 1), Lit("R2", 2), Lit("R3", 3), Lit("R4", 4), Lit("R5", 5)};
    CFractionExacte::PContexte contexte = std::make_shared<const CFractionExacte::Contexte>(r);
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    std::mt19937 alea{2718};

    // A random polynomial: `termes` terms, exponents up to `degre`, coefficients in
    // [-9, 9] without 0; a monomial factor R1·R2² when asked.
    void Aleatoire(fmpz_mpoly_t p, int termes, int degre) {
        fmpz_mpoly_zero(p, ctx);
        std::vector<ulong> e(r.size());
        for (int k = 0; k < termes; ++k) {
            for (auto& x : e) x = static_cast<ulong>(std::uniform_int_distribution<int>(0, degre)(alea));
            int c = 0;
            while (c == 0) c = std::uniform_int_distribution<int>(-9, 9)(alea);
            fmpz_mpoly_push_term_si_ui(p, c, e.data(), ctx);
        }
        fmpz_mpoly_sort_terms(p, ctx);
        fmpz_mpoly_combine_like_terms(p, ctx);
        if (fmpz_mpoly_is_zero(p, ctx)) fmpz_mpoly_one(p, ctx);
    }
};

} // namespace

TEST_F(CFractionExacteTest, QuotientsWithACommonFactorComeOutInLowestTerms) {
    struct Cas {
        int termesA, termesB, termesC, degre;
        bool monome;  // a monomial common factor as well
    };
    const Cas cas[] = {{4, 3, 1, 2, true}, {5, 4, 2, 2, false}, {6, 5, 3, 1, true}, {3, 6, 1, 3, false},
                       {8, 8, 2, 2, true}};
    for (const Cas& c : cas) {
        for (int essai = 0; essai < 20; ++essai) {
            fmpz_mpoly_t a, b, f, n, d, g, m;
            for (auto* p : {a, b, f, n, d, g, m}) fmpz_mpoly_init(p, ctx);
            Aleatoire(a, c.termesA, c.degre);
            Aleatoire(b, c.termesB, c.degre);
            Aleatoire(f, c.termesC, c.degre);
            if (c.monome) {
                const ulong e[] = {1, 2, 0, 0, 1};
                fmpz_mpoly_zero(m, ctx);
                fmpz_mpoly_push_term_si_ui(m, 6, e, ctx);
                fmpz_mpoly_mul(f, f, m, ctx);
            }
            fmpz_mpoly_mul(n, a, f, ctx);
            fmpz_mpoly_mul(d, b, f, ctx);
            CFractionExacte q(contexte);
            q.AffecterQuotient(n, d);
            // Equal to a/b: num·b = a·den; no common factor; den leading positive.
            fmpz_mpoly_mul(n, q.num, b, ctx);
            fmpz_mpoly_mul(d, a, q.den, ctx);
            EXPECT_TRUE(fmpz_mpoly_equal(n, d, ctx)) << "case " << essai;
            EXPECT_TRUE(q.EstIrreductible()) << "case " << essai;
            // The same fraction as the one reduced by FLINT's gcd alone.
            fmpz_mpoly_gcd(g, a, b, ctx);
            fmpz_mpoly_divexact(n, a, g, ctx);
            fmpz_mpoly_divexact(d, b, g, ctx);
            if (fmpz_sgn(fmpz_mpoly_leadcoeff(d)) < 0) {
                fmpz_mpoly_neg(n, n, ctx);
                fmpz_mpoly_neg(d, d, ctx);
            }
            EXPECT_TRUE(fmpz_mpoly_equal(n, q.num, ctx) && fmpz_mpoly_equal(d, q.den, ctx)) << "case " << essai;
            for (auto* p : {a, b, f, n, d, g, m}) fmpz_mpoly_clear(p, ctx);
        }
    }
}

TEST_F(CFractionExacteTest, SharedFactorsOfEveryKind) {
    // num, den (R1..R5 as x1..x5) -> expected num, den, written as FLINT texts.
    struct Cas {
        const char *n, *d, *n2, *d2;
    };
    const Cas cas[] = {
        {"x1^2*x2+x1*x2^2", "x1*x2*x3*(x1+x2)", "1", "x3"},            // a sum and a monomial
        {"x1*x2+x3", "x1^2*x4", "x1*x2+x3", "x1^2*x4"},                // only monomials, coprime
        {"2*x1*x3+2*x2", "4*x1", "x1*x3+x2", "2*x1"},                  // an integer content
        {"(x1+x2)^2", "x1+x2", "x1+x2", "1"},                          // a square
        {"x1-x2", "x2-x1", "-1", "1"},                                  // the sign
        {"x1^2+x2^2", "x1+x2", "x1^2+x2^2", "x1+x2"},                  // coprime, degree 2
        {"x1^2-x2^2", "x1*x3+x2*x3", "x1-x2", "x3"},                   // a factor in two variables
    };
    const char* noms[] = {"x1", "x2", "x3", "x4", "x5"};
    for (const Cas& c : cas) {
        fmpz_mpoly_t n, d, n2, d2;
        for (auto* p : {n, d, n2, d2}) fmpz_mpoly_init(p, ctx);
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(n, c.n, noms, ctx), 0);
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(d, c.d, noms, ctx), 0);
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(n2, c.n2, noms, ctx), 0);
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(d2, c.d2, noms, ctx), 0);
        CFractionExacte q(contexte);
        q.AffecterQuotient(n, d);
        EXPECT_TRUE(fmpz_mpoly_equal(q.num, n2, ctx) && fmpz_mpoly_equal(q.den, d2, ctx))
            << c.n << " / " << c.d << " gives " << fmpz_mpoly_get_str_pretty(q.num, noms, ctx) << " / "
            << fmpz_mpoly_get_str_pretty(q.den, noms, ctx);
        for (auto* p : {n, d, n2, d2}) fmpz_mpoly_clear(p, ctx);
    }
}

TEST_F(CFractionExacteTest, ManyNumeratorsOverFewDenominatorsOnTwoThreads) {
    // Quotients a·h / c·h over two denominators c·h taken in turn (as the fractions of
    // one solve share theirs), reduced on two threads at once within one context: each
    // one is the quotient reduced by FLINT's gcd alone.
    constexpr int kQuotients = 40;
    std::vector<fmpz_mpoly_struct> a(kQuotients), h(2), b(2);
    for (auto& p : a) fmpz_mpoly_init(&p, ctx), Aleatoire(&p, 6, 2);
    for (size_t j = 0; j < 2; ++j) {
        fmpz_mpoly_init(&h[j], ctx);
        fmpz_mpoly_init(&b[j], ctx);
        Aleatoire(&h[j], 3, 1);
        Aleatoire(&b[j], 5, 2);
        fmpz_mpoly_mul(&b[j], &b[j], &h[j], ctx);
    }
    auto reduire = [&](int premier, std::vector<std::string>& ecarts) {
        fmpz_mpoly_t n, g, n2, d2;
        for (auto* p : {n, g, n2, d2}) fmpz_mpoly_init(p, ctx);
        for (int k = premier; k < kQuotients; k += 2) {
            const size_t j = static_cast<size_t>(k / 4 % 2);
            fmpz_mpoly_mul(n, &a[static_cast<size_t>(k)], &h[j], ctx);
            CFractionExacte q(contexte);
            q.AffecterQuotient(n, &b[j]);
            fmpz_mpoly_gcd(g, n, &b[j], ctx);
            fmpz_mpoly_divexact(n2, n, g, ctx);
            fmpz_mpoly_divexact(d2, &b[j], g, ctx);
            if (fmpz_sgn(fmpz_mpoly_leadcoeff(d2)) < 0) {
                fmpz_mpoly_neg(n2, n2, ctx);
                fmpz_mpoly_neg(d2, d2, ctx);
            }
            if (!fmpz_mpoly_equal(n2, q.num, ctx) || !fmpz_mpoly_equal(d2, q.den, ctx) || fmpz_mpoly_is_fmpz(d2, ctx))
                ecarts.push_back("quotient " + std::to_string(k));
        }
        for (auto* p : {n, g, n2, d2}) fmpz_mpoly_clear(p, ctx);
    };
    std::vector<std::string> ecarts0, ecarts1;
    std::thread autre([&] {
        reduire(1, ecarts1);
        // The big integers' memory that the library keeps for this thread goes with it.
        flint_cleanup();
    });
    reduire(0, ecarts0);
    autre.join();
    EXPECT_TRUE(ecarts0.empty()) << ecarts0.front();
    EXPECT_TRUE(ecarts1.empty()) << ecarts1.front();
    for (auto* v : {&a, &h, &b})
        for (auto& p : *v) fmpz_mpoly_clear(&p, ctx);
}
