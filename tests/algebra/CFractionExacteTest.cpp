// Lowest terms of exact fractions: the quotient of two polynomials with a common
// factor made on purpose comes out as the same fraction in lowest terms whichever
// way the reduction goes (coprimality proved along each shared variable, or a
// general gcd when the proof does not conclude), checked against FLINT's own gcd.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FormesTestSupport.h"
#include "PolynomesExactsTestSupport.h"
#include "algebra/CFractionExacte.h"

using namespace formes_test;

namespace {

class CFractionExacteTest : public FormesTest {
protected:
    std::vector<CLitteralPtr> r{Lit("R1", 1), Lit("R2", 2), Lit("R3", 3), Lit("R4", 4), Lit("R5", 5)};
    CFractionExacte::PContexte contexte = std::make_shared<const CFractionExacte::Contexte>(r);
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    std::mt19937 alea{2718};

    // A random polynomial of R1 .. R5: `termes` terms, exponents up to `degre`,
    // coefficients in [-9, 9] without 0; 1 when the terms cancel.
    void Aleatoire(fmpz_mpoly_t p, int termes, int degre) {
        polynomes_exacts_test::Aleatoire(p, termes, degre, r.size(), alea, ctx);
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
            fmpz_mpoly_t a, b, f, n, d, m;
            for (auto* p : {a, b, f, n, d, m}) fmpz_mpoly_init(p, ctx);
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
            polynomes_exacts_test::EnPlusBasTermes(n, d, a, b, ctx);
            EXPECT_TRUE(fmpz_mpoly_equal(n, q.num, ctx) && fmpz_mpoly_equal(d, q.den, ctx)) << "case " << essai;
            for (auto* p : {a, b, f, n, d, m}) fmpz_mpoly_clear(p, ctx);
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
        fmpz_mpoly_t n, n2, d2;
        for (auto* p : {n, n2, d2}) fmpz_mpoly_init(p, ctx);
        for (int k = premier; k < kQuotients; k += 2) {
            const size_t j = static_cast<size_t>(k / 4 % 2);
            fmpz_mpoly_mul(n, &a[static_cast<size_t>(k)], &h[j], ctx);
            CFractionExacte q(contexte);
            q.AffecterQuotient(n, &b[j]);
            polynomes_exacts_test::EnPlusBasTermes(n2, d2, n, &b[j], ctx);
            if (!fmpz_mpoly_equal(n2, q.num, ctx) || !fmpz_mpoly_equal(d2, q.den, ctx) || fmpz_mpoly_is_fmpz(d2, ctx))
                ecarts.push_back("quotient " + std::to_string(k));
        }
        for (auto* p : {n, n2, d2}) fmpz_mpoly_clear(p, ctx);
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

namespace {

// The exact value of a polynomial of the context at the literals' values (which the
// tests keep dyadic, so that every value and product is exact in long double for the
// small degrees used), the test's own evaluation.
long double ValeurDirecte(const fmpz_mpoly_t p, const std::vector<CLitteralPtr>& r, const fmpz_mpoly_ctx_struct* ctx) {
    std::vector<ulong> e(r.size());
    long double s = 0;
    for (slong k = 0; k < fmpz_mpoly_length(p, ctx); ++k) {
        fmpz_mpoly_get_term_exp_ui(e.data(), p, k, ctx);
        long double t = static_cast<long double>(fmpz_get_si(p->coeffs + k));
        for (size_t i = 0; i < r.size(); ++i)
            for (ulong j = 0; j < e[i]; ++j) t *= r[i]->valeur;
        s += t;
    }
    return s;
}

} // namespace

// Fractions put over one common denominator (as the entries of a resolution's inverse
// are over its determinant) come out as the same fractions as when each one is reduced
// on its own: common factors of positive degree, a monomial and an integer content in
// the denominator, a constant denominator.
TEST_F(CFractionExacteTest, ACommonDenominatorGivesTheFractionsEachOneGivesAlone) {
    const char* noms[] = {"x1", "x2", "x3", "x4", "x5"};
    struct Cas {
        const char* denominateur;
        int termesFacteur;  // a random factor of the numerators shared with it, 0 for none
    };
    const Cas cas[] = {{"6*x1*x2^2*(x1*x3+x2+2*x4)*(x2-x5)", 0}, {"(x1+x2)*(x3+x4+x5)", 2},
                       {"4*x1^2*(x1*x2+x3*x4+x5)", 1}, {"12", 0}, {"x1*x2*x3", 1}};
    for (const Cas& c : cas) {
        fmpz_mpoly_t d, a, f, n, n2, d2;
        for (auto* p : {d, a, f, n, n2, d2}) fmpz_mpoly_init(p, ctx);
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(d, c.denominateur, noms, ctx), 0);
        CFractionExacte::DenominateurCommun commun(contexte, d);
        // The copy is the common denominator's own: the caller's may change.
        fmpz_mpoly_t garde;
        fmpz_mpoly_init(garde, ctx);
        fmpz_mpoly_set(garde, d, ctx);
        for (int essai = 0; essai < 12; ++essai) {
            Aleatoire(a, 1 + essai % 6, 2);
            if (essai % 3 == 0) {
                // A numerator with a factor of the denominator: x2 - x5, or the monomial.
                const char* facteur = essai % 2 == 0 ? "x2-x5" : "3*x1*x2";
                ASSERT_EQ(fmpz_mpoly_set_str_pretty(f, facteur, noms, ctx), 0);
                fmpz_mpoly_mul(a, a, f, ctx);
            }
            if (c.termesFacteur > 0 && essai % 2 == 1) {
                Aleatoire(f, c.termesFacteur, 1);
                fmpz_mpoly_mul(a, a, f, ctx);
            }
            fmpz_mpoly_set(n, a, ctx);
            CFractionExacte seule(contexte), surCommun(contexte);
            seule.AffecterQuotient(n, garde);
            fmpz_mpoly_one(d, ctx);  // the caller's polynomial changed: the common one is not
            surCommun.AffecterQuotient(n, commun);
            EXPECT_TRUE(fmpz_mpoly_equal(seule.num, surCommun.num, ctx) &&
                        fmpz_mpoly_equal(seule.den, surCommun.den, ctx))
                << c.denominateur << " case " << essai << ": " << fmpz_mpoly_get_str_pretty(surCommun.num, noms, ctx)
                << " / " << fmpz_mpoly_get_str_pretty(surCommun.den, noms, ctx);
            EXPECT_TRUE(surCommun.EstIrreductible()) << c.denominateur << " case " << essai;
            // And the fraction is n / d: num·d = n·den.
            fmpz_mpoly_mul(n2, surCommun.num, garde, ctx);
            fmpz_mpoly_mul(d2, n, surCommun.den, ctx);
            EXPECT_TRUE(fmpz_mpoly_equal(n2, d2, ctx)) << c.denominateur << " case " << essai;
            fmpz_mpoly_set(d, garde, ctx);
        }
        fmpz_mpoly_clear(garde, ctx);
        for (auto* p : {d, a, f, n, n2, d2}) fmpz_mpoly_clear(p, ctx);
    }
}

// Long denominators of degree 1 in a variable, irreducible (R1·A + B, A and B
// random in the other variables) or not (whose two coefficients in R1 share a factor,
// or which a monomial divides), over numerators that are multiples of them, share a
// factor with them, or are of lower degree in some variable: over the common
// denominator and alone, each fraction is the one that FLINT's gcd gives.
TEST_F(CFractionExacteTest, LongDenominatorsOfDegreeOneInAVariable) {
    // A random polynomial of at least `termes` terms in R2..R5 only (exponents up to 3).
    auto sansR1 = [this](fmpz_mpoly_t p, int termes) {
        fmpz_mpoly_zero(p, ctx);
        std::vector<ulong> e(r.size(), 0);
        while (fmpz_mpoly_length(p, ctx) < termes) {
            for (size_t v = 1; v < e.size(); ++v)
                e[v] = static_cast<ulong>(std::uniform_int_distribution<int>(0, 3)(alea));
            int c = 0;
            while (c == 0) c = std::uniform_int_distribution<int>(-9, 9)(alea);
            fmpz_mpoly_push_term_si_ui(p, c, e.data(), ctx);
            fmpz_mpoly_sort_terms(p, ctx);
            fmpz_mpoly_combine_like_terms(p, ctx);
        }
    };
    // The kinds of denominator: R1·a + b; times a factor f in both a and b; times a
    // monomial without R1; times a monomial with R1 (its least exponent then 1); R1
    // times a constant plus b.
    for (int essai = 0; essai < 15; ++essai) {
        const int sorte = essai % 5;
        fmpz_mpoly_t a, b, f, d, x, n, num, dd;
        for (auto* p : {a, b, f, d, x, n, num, dd}) fmpz_mpoly_init(p, ctx);
        if (sorte == 4) fmpz_mpoly_set_si(a, -3, ctx);
        else sansR1(a, 40);
        sansR1(b, sorte == 4 ? 70 : 40);
        sansR1(f, 4);
        fmpz_mpoly_gen(x, 0, ctx);
        fmpz_mpoly_mul(d, x, a, ctx);
        fmpz_mpoly_add(d, d, b, ctx);
        if (sorte == 1) fmpz_mpoly_mul(d, d, f, ctx);
        if (sorte == 2 || sorte == 3) {
            const ulong sansX[] = {0, 1, 0, 2, 0};
            const ulong avecX[] = {1, 0, 1, 0, 0};
            fmpz_mpoly_t m;
            fmpz_mpoly_init(m, ctx);
            fmpz_mpoly_push_term_si_ui(m, -6, sorte == 2 ? sansX : avecX, ctx);
            fmpz_mpoly_mul(d, d, m, ctx);
            fmpz_mpoly_clear(m, ctx);
        }
        ASSERT_GE(fmpz_mpoly_length(d, ctx), 64);
        CFractionExacte::DenominateurCommun commun(contexte, d);
        // a and b are coprime but for f: d divided by its term content is irreducible
        // but with f, and proved so.
        EXPECT_EQ(commun.ProuveIrreductible(), sorte != 1) << "case " << essai;
        for (int k = 0; k < 5; ++k) {
            // A multiple of d, a multiple of the factor f, a multiple of a, a random
            // numerator, one without R1.
            Aleatoire(n, 3 + k, 2);
            if (k == 0) fmpz_mpoly_mul(n, n, d, ctx);
            if (k == 1) fmpz_mpoly_mul(n, n, f, ctx);
            if (k == 2) fmpz_mpoly_mul(n, n, a, ctx);
            if (k == 4) sansR1(n, 6);
            polynomes_exacts_test::EnPlusBasTermes(num, dd, n, d, ctx);
            for (const bool surCommun : {true, false}) {
                CFractionExacte q(contexte);
                if (surCommun) q.AffecterQuotient(n, commun);
                else q.AffecterQuotient(n, d);
                EXPECT_TRUE(fmpz_mpoly_equal(q.num, num, ctx) && fmpz_mpoly_equal(q.den, dd, ctx))
                    << "case " << essai << " numerator " << k << (surCommun ? " over the common one" : "");
            }
        }
        for (auto* p : {a, b, f, d, x, n, num, dd}) fmpz_mpoly_clear(p, ctx);
    }
}

// Many numerators over one common denominator made of a few factors (a state's
// determinant): each numerator takes a random selection of the factors, some beyond
// their multiplicity in the denominator, a monomial or an integer that the
// denominator shares, and extra factors of its own; a gcd found for one numerator
// serves the next ones it fits, and every fraction comes out as the independent
// reduction gives it, whichever gcds came before.
TEST_F(CFractionExacteTest, FractionsOverADenominatorOfFewFactorsComeOutInLowestTermsInAnyOrder) {
    const char* noms[] = {"x1", "x2", "x3", "x4", "x5"};
    for (int essai = 0; essai < 6; ++essai) {
        SCOPED_TRACE("denominator " + std::to_string(essai));
        std::vector<fmpz_mpoly_struct> facteurs(3);
        fmpz_mpoly_t d, m, n, x, num, dd;
        for (auto* p : {d, m, n, x, num, dd}) fmpz_mpoly_init(p, ctx);
        for (auto& f : facteurs) {
            fmpz_mpoly_init(&f, ctx);
            do Aleatoire(&f, 2 + essai % 3, 1);
            while (fmpz_mpoly_length(&f, ctx) < 2);
        }
        // d = 6·x2·f0·f1²·f2
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(m, "6*x2", noms, ctx), 0);
        fmpz_mpoly_set(d, m, ctx);
        for (int k : {0, 1, 1, 2}) fmpz_mpoly_mul(d, d, &facteurs[static_cast<size_t>(k)], ctx);
        CFractionExacte::DenominateurCommun commun(contexte, d);
        for (int k = 0; k < 40; ++k) {
            SCOPED_TRACE("numerator " + std::to_string(k));
            Aleatoire(n, 1 + k % 4, 2);
            for (size_t f = 0; f < facteurs.size(); ++f) {
                const int fois = std::uniform_int_distribution<int>(0, 3)(alea);
                for (int i = 0; i < fois; ++i) fmpz_mpoly_mul(n, n, &facteurs[f], ctx);
            }
            if (k % 3 == 0) fmpz_mpoly_mul(n, n, m, ctx);
            if (k % 5 == 1) fmpz_mpoly_scalar_mul_si(n, n, 4, ctx);
            if (fmpz_mpoly_is_zero(n, ctx)) continue;
            polynomes_exacts_test::EnPlusBasTermes(num, dd, n, d, ctx);
            CFractionExacte q(contexte);
            q.AffecterQuotient(n, commun);
            EXPECT_TRUE(fmpz_mpoly_equal(q.num, num, ctx) && fmpz_mpoly_equal(q.den, dd, ctx))
                << fmpz_mpoly_get_str_pretty(q.num, noms, ctx) << " / " << fmpz_mpoly_get_str_pretty(q.den, noms, ctx)
                << " for " << fmpz_mpoly_get_str_pretty(num, noms, ctx) << " / "
                << fmpz_mpoly_get_str_pretty(dd, noms, ctx);
        }
        for (auto& f : facteurs) fmpz_mpoly_clear(&f, ctx);
        for (auto* p : {d, m, n, x, num, dd}) fmpz_mpoly_clear(p, ctx);
    }
}

// A single term times a fraction (a resistor times a current): the cross gcds of a
// term and a long polynomial take the integer content and the variables they share,
// the product is in lowest terms and equal to the quotient reduced by FLINT's gcd.
TEST_F(CFractionExacteTest, ATermTimesAFractionComesOutInLowestTerms) {
    const char* noms[] = {"x1", "x2", "x3", "x4", "x5"};
    struct Cas {
        const char *terme, *num, *den;
    };
    const Cas cas[] = {
        {"x1", "x2+x3", "x1*x2+x1*x3*x4"},                  // x1 cancels
        {"6*x1^2*x2", "x3+x4", "4*x1^3*x2+8*x1*x2^2*x5"},   // 2·x1·x2 cancels
        {"3", "x1+x2", "6*x3+9*x4"},                        // an integer only
        {"x5", "x1+x2", "x1*x3+x2*x4"},                     // nothing in common
        {"-2*x3^2", "x1+x2^2", "x3^3*x1+x3^2*x2+x3*x4"},    // a power and the sign
        {"5*x2", "1", "x1+x2"},                             // over a sum without the term
    };
    for (const Cas& c : cas) {
        fmpz_mpoly_t t, n, d, pn, pd;
        for (auto* p : {t, n, d, pn, pd}) fmpz_mpoly_init(p, ctx);
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(t, c.terme, noms, ctx), 0);
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(n, c.num, noms, ctx), 0);
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(d, c.den, noms, ctx), 0);
        CFractionExacte ft(contexte), fx(contexte), un(contexte);
        un.AffecterEntier(1);
        ft.AffecterQuotient(t, un.den);
        fx.AffecterQuotient(n, d);
        // Expected: t·n / d divided by its gcd, the denominator leading positive.
        fmpz_mpoly_mul(pn, t, n, ctx);
        fmpz_mpoly_set(pd, d, ctx);
        polynomes_exacts_test::EnPlusBasTermes(pn, pd, pn, pd, ctx);
        for (const auto& q : {CFractionExacte::Produit(ft, fx), CFractionExacte::Produit(fx, ft),
                              CFractionExacte::Quotient(fx, CFractionExacte::Quotient(un, ft))}) {
            EXPECT_TRUE(fmpz_mpoly_equal(q.num, pn, ctx) && fmpz_mpoly_equal(q.den, pd, ctx))
                << c.terme << " times (" << c.num << ")/(" << c.den << ") gives "
                << fmpz_mpoly_get_str_pretty(q.num, noms, ctx) << " / " << fmpz_mpoly_get_str_pretty(q.den, noms, ctx);
            EXPECT_TRUE(q.EstIrreductible()) << c.terme;
        }
        for (auto* p : {t, n, d, pn, pd}) fmpz_mpoly_clear(p, ctx);
    }
}

// The values of fractions over long denominators, shared or not, more of them than
// the context keeps, follow every change of a literal's value: each reading equals
// the test's own evaluation at the values of the moment.
TEST_F(CFractionExacteTest, ValuesOverLongDenominatorsFollowTheLiterals) {
    // Six denominators of 20 to 40 terms (more than the 4 kept), two numerators over each.
    constexpr int kDenominateurs = 6;
    std::vector<fmpz_mpoly_struct> dens(kDenominateurs);
    std::vector<CFractionExacte> fractions;
    for (int j = 0; j < kDenominateurs; ++j) {
        fmpz_mpoly_init(&dens[static_cast<size_t>(j)], ctx);
        // Positive coefficients and values: no denominator of value 0.
        do {
            Aleatoire(&dens[static_cast<size_t>(j)], 20 + 4 * j, 2);
            for (slong k = 0; k < fmpz_mpoly_length(&dens[static_cast<size_t>(j)], ctx); ++k)
                fmpz_abs(dens[static_cast<size_t>(j)].coeffs + k, dens[static_cast<size_t>(j)].coeffs + k);
        } while (fmpz_mpoly_length(&dens[static_cast<size_t>(j)], ctx) < 16);
        for (int k = 0; k < 2; ++k) {
            fmpz_mpoly_t n;
            fmpz_mpoly_init(n, ctx);
            Aleatoire(n, 3 + k, 2);
            fractions.emplace_back(contexte);
            fractions.back().AffecterQuotient(n, &dens[static_cast<size_t>(j)]);
            fmpz_mpoly_clear(n, ctx);
        }
    }
    // Two of them share their denominator as it is (no common factor to take out).
    ASSERT_TRUE(fmpz_mpoly_equal(fractions[0].den, fractions[1].den, ctx));
    auto verifier = [&](const std::string& quand) {
        for (size_t k = 0; k < fractions.size(); ++k) {
            const CFractionExacte& f = fractions[k];
            const long double attendu = ValeurDirecte(f.num, r, ctx) / ValeurDirecte(f.den, r, ctx);
            ModuleExpAlg::errExp = 1;
            const double v = f.ValeurNumerique();
            EXPECT_EQ(ModuleExpAlg::errExp, 1);
            EXPECT_NEAR(v, static_cast<double>(attendu), 1e-12 * std::fabs(static_cast<double>(attendu)))
                << quand << ", fraction " << k;
        }
    };
    std::uniform_int_distribution<int> quarts(1, 40);
    for (auto& l : r) l->valeur = quarts(alea) / 4.0;
    verifier("first values");
    verifier("same values again");
    for (int pas = 0; pas < 12; ++pas) {
        // One literal changes between two readings; now and then the order of reading
        // is reversed, and a value is put back to one it had.
        CLitteralPtr& l = r[static_cast<size_t>(pas) % r.size()];
        const double avant = l->valeur;
        while (l->valeur == avant) l->valeur = quarts(alea) / 4.0;
        if (pas % 3 == 2) std::reverse(fractions.begin(), fractions.end());
        verifier("step " + std::to_string(pas));
        if (pas % 4 == 3) {
            l->valeur = avant;
            verifier("step " + std::to_string(pas) + ", value put back");
        }
    }
    // A long denominator (x1 - x2)·S whose value falls to 0 when x1 comes to x2's
    // value: error 7 then, not the value kept from before.
    fmpz_mpoly_t n, d, facteur;
    for (auto* p : {n, d, facteur}) fmpz_mpoly_init(p, ctx);
    const char* noms[] = {"x1", "x2", "x3", "x4", "x5"};
    ASSERT_EQ(fmpz_mpoly_set_str_pretty(facteur, "x1-x2", noms, ctx), 0);
    fmpz_mpoly_mul(d, &dens[0], facteur, ctx);
    ASSERT_GE(fmpz_mpoly_length(d, ctx), 16);
    fmpz_mpoly_one(n, ctx);
    CFractionExacte f(contexte);
    f.AffecterQuotient(n, d);
    r[0]->valeur = 2.0;
    r[1]->valeur = 1.0;
    ModuleExpAlg::errExp = 1;
    EXPECT_NE(f.ValeurNumerique(), 0.0);
    EXPECT_EQ(ModuleExpAlg::errExp, 1);
    r[0]->valeur = 1.0;
    f.ValeurNumerique();
    EXPECT_EQ(ModuleExpAlg::errExp, 7);
    ModuleExpAlg::errExp = 1;
    for (auto* p : {n, d, facteur}) fmpz_mpoly_clear(p, ctx);
    for (auto& p : dens) fmpz_mpoly_clear(&p, ctx);
}
