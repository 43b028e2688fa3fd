// Two readings of exact fractions: a fraction (n0 + n1·t) / d read as a0 + a1·t in one
// of its literals, and a fraction of the engine (forms with whatever common factor
// they were built with) brought to lowest terms. Both on seeded random polynomials,
// checked with FLINT's own products and gcd on the polynomials the test made, and on
// the edge cases: a literal outside the fraction, a denominator or a square in t, a
// fraction already in lowest terms, an integer content, fractional coefficients.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "FormesTestSupport.h"
#include "PolynomesExactsTestSupport.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"

using namespace formes_test;
using polynomes_exacts_test::Poly;

namespace {

class CFractionExacteLectures : public FormesTest {
protected:
    // R1 .. R4 and the literal t, in increasing ID.
    std::vector<CLitteralPtr> r{Lit("R1", 1), Lit("R2", 2), Lit("R3", 3), Lit("R4", 4), Lit("t", 5)};
    CFractionExacte::PContexte contexte = std::make_shared<const CFractionExacte::Contexte>(r);
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    std::mt19937 alea{31415};

    // A random polynomial of R1 .. R4 (t when `avecT`): `termes` terms, exponents up to
    // `degre`, coefficients in [-9, 9] without 0; 1 when the terms cancel.
    void Aleatoire(fmpz_mpoly_t p, int termes, int degre, bool avecT = false) {
        polynomes_exacts_test::Aleatoire(p, termes, degre, avecT ? r.size() : r.size() - 1, alea, ctx);
    }
    // Whether n1 / d1 and n2 / d2 are the same fraction (n1·d2 = n2·d1).
    bool Egales(const fmpz_mpoly_t n1, const fmpz_mpoly_t d1, const fmpz_mpoly_t n2, const fmpz_mpoly_t d2) {
        Poly a(ctx), b(ctx);
        fmpz_mpoly_mul(a, n1, d2, ctx);
        fmpz_mpoly_mul(b, n2, d1, ctx);
        return fmpz_mpoly_equal(a, b, ctx);
    }
    bool PremiersEntreEux(const fmpz_mpoly_t n, const fmpz_mpoly_t d) {
        Poly g(ctx);
        fmpz_mpoly_gcd(g, n, d, ctx);
        return fmpz_mpoly_is_one(g, ctx);
    }
    // The engine's form of a polynomial of the context, term by term, multiplied by k.
    PFormePolynomiale FormeDe(const fmpz_mpoly_t p, double k = 1.0) {
        auto f = std::make_shared<CFormePolynomiale>();
        f->x = r;
        f->DimDegre();
        std::vector<ulong> e(r.size());
        for (slong i = 0; i < fmpz_mpoly_length(p, ctx); ++i) {
            fmpz_mpoly_get_term_exp_ui(e.data(), p, i, ctx);
            CTermeFP t(k * static_cast<double>(fmpz_mpoly_get_term_coeff_si(p, i, ctx)), *f);
            for (size_t v = 0; v < e.size(); ++v) t.p[v] = static_cast<int32_t>(e[v]);
            f->AjouterTerme(std::move(t));
        }
        return f;
    }
    // The polynomials of an engine fraction read back, both multiplied by the power of
    // 2 that makes their coefficients whole (they are dyadic); its denominator 1 when it
    // has none.
    void Polynomes(const CFractionFP& f, fmpz_mpoly_t n, fmpz_mpoly_t d) {
        PFormePolynomiale copieN, copieD;
        const CFormePolynomiale& fn = f.num->FormeDeveloppee(copieN);
        const CFormePolynomiale* fd = f.den ? &f.den->FormeDeveloppee(copieD) : nullptr;
        double echelle = 1.0;
        auto entiers = [&echelle](const CFormePolynomiale& g) {
            for (const CTermeFP& t : g.t)
                if (t.v * echelle != std::round(t.v * echelle)) return false;
            return true;
        };
        while (!(entiers(fn) && (!fd || entiers(*fd))) && echelle < 1e18) echelle *= 2;
        auto lire = [this, echelle](const CFormePolynomiale& g, fmpz_mpoly_t p) {
            fmpz_mpoly_zero(p, ctx);
            std::vector<ulong> e(r.size());
            for (const CTermeFP& t : g.t) {
                std::fill(e.begin(), e.end(), 0);
                for (size_t i = 0; i < g.x.size() && i < t.p.size(); ++i)
                    for (size_t v = 0; v < r.size(); ++v)
                        if (g.x[i] == r[v]) e[v] = static_cast<ulong>(t.p[i]);
                ASSERT_EQ(t.v * echelle, std::round(t.v * echelle));
                fmpz_mpoly_push_term_si_ui(p, static_cast<slong>(t.v * echelle), e.data(), ctx);
            }
            fmpz_mpoly_sort_terms(p, ctx);
            fmpz_mpoly_combine_like_terms(p, ctx);
        };
        lire(fn, n);
        if (fd) {
            lire(*fd, d);
        } else {
            fmpz_mpoly_one(d, ctx);
            fmpz_mpoly_scalar_mul_si(d, d, static_cast<slong>(echelle), ctx);
        }
    }
};

// (n0 + n1·t) / d of random n0, n1 and d free of t, whatever common factors they have:
// a0 is n0 / d and a1 is n1 / d, each in lowest terms.
TEST_F(CFractionExacteLectures, AffinePartsOfRandomFractions) {
    for (int essai = 0; essai < 40; ++essai) {
        SCOPED_TRACE("case " + std::to_string(essai));
        Poly n0(ctx), n1(ctx), d(ctx), f(ctx), n(ctx), t(ctx);
        Aleatoire(n0, 1 + essai % 5, 2);
        Aleatoire(n1, 1 + essai % 4, 2);
        Aleatoire(d, 1 + essai % 3, 2);
        if (essai % 2 == 0) {
            // A factor common to the three.
            Aleatoire(f, 2, 1);
            fmpz_mpoly_mul(n0, n0, f, ctx);
            fmpz_mpoly_mul(n1, n1, f, ctx);
            fmpz_mpoly_mul(d, d, f, ctx);
        }
        if (essai % 7 == 3) fmpz_mpoly_zero(n0, ctx);
        const ulong et[] = {0, 0, 0, 0, 1};
        fmpz_mpoly_zero(t, ctx);
        fmpz_mpoly_push_term_ui_ui(t, 1, et, ctx);
        fmpz_mpoly_mul(n, n1, t, ctx);
        fmpz_mpoly_add(n, n, n0, ctx);
        CFractionExacte u(contexte);
        u.AffecterQuotient(n, d);
        CFractionExacte a0(contexte), a1(contexte);
        ASSERT_TRUE(u.PartiesAffines(*r[4], a0, a1));
        EXPECT_TRUE(Egales(a0.num, a0.den, n0, d));
        EXPECT_TRUE(Egales(a1.num, a1.den, n1, d));
        EXPECT_TRUE(PremiersEntreEux(a0.num, a0.den) || fmpz_mpoly_is_zero(a0.num, ctx));
        EXPECT_TRUE(PremiersEntreEux(a1.num, a1.den));
        EXPECT_EQ(a0.EstNulle(), fmpz_mpoly_is_zero(n0, ctx));
        // With their ratio: the same parts, and a0 / a1 = n0 / n1 in lowest terms, the
        // quotient of the two parts (0 with n0 = 0).
        CFractionExacte b0(contexte), b1(contexte), rapport(contexte);
        ASSERT_TRUE(u.PartiesAffines(*r[4], b0, b1, rapport));
        EXPECT_TRUE(CFractionExacte::Egales(b0, a0));
        EXPECT_TRUE(CFractionExacte::Egales(b1, a1));
        EXPECT_TRUE(Egales(rapport.num, rapport.den, n0, n1) || fmpz_mpoly_is_zero(n0, ctx));
        EXPECT_EQ(rapport.EstNulle(), fmpz_mpoly_is_zero(n0, ctx));
        if (!a0.EstNulle()) {
            EXPECT_TRUE(CFractionExacte::Egales(rapport, CFractionExacte::Quotient(a0, a1)));
        }
        EXPECT_TRUE(PremiersEntreEux(rapport.num, rapport.den) || rapport.EstNulle());
    }
}

// A literal outside the fraction's literals leaves it whole in a0; a denominator that
// holds t, or a numerator with t², is no affine function of t.
TEST_F(CFractionExacteLectures, AffinePartsEdges) {
    const char* noms[] = {"x1", "x2", "x3", "x4", "t"};
    auto fraction = [&](const char* n, const char* d) {
        Poly pn(ctx), pd(ctx);
        EXPECT_EQ(fmpz_mpoly_set_str_pretty(pn, n, noms, ctx), 0);
        EXPECT_EQ(fmpz_mpoly_set_str_pretty(pd, d, noms, ctx), 0);
        CFractionExacte f(contexte);
        f.AffecterQuotient(pn, pd);
        return f;
    };
    CFractionExacte a0(contexte), a1(contexte);
    const CFractionExacte sansT = fraction("x1+x2", "x3");
    auto autre = Lit("u", 9);
    ASSERT_TRUE(sansT.PartiesAffines(*autre, a0, a1));
    EXPECT_TRUE(fmpz_mpoly_equal(a0.num, sansT.num, ctx) && fmpz_mpoly_equal(a0.den, sansT.den, ctx));
    EXPECT_TRUE(a1.EstNulle());
    ASSERT_TRUE(sansT.PartiesAffines(*r[4], a0, a1));
    EXPECT_TRUE(Egales(a0.num, a0.den, sansT.num, sansT.den));
    EXPECT_TRUE(a1.EstNulle());
    EXPECT_FALSE(fraction("x1", "x2+t").PartiesAffines(*r[4], a0, a1));
    EXPECT_FALSE(fraction("x1*t^2+t", "x2").PartiesAffines(*r[4], a0, a1));
}

// Engine fractions a·f / (b·f) of random a, b and f: brought to a / b in lowest terms
// (the value kept, no common factor left); a / b itself, already in lowest terms,
// gives nothing (the engine's fraction stays as the builders made it).
TEST_F(CFractionExacteLectures, EngineFractionsBroughtToLowestTerms) {
    for (int essai = 0; essai < 30; ++essai) {
        SCOPED_TRACE("case " + std::to_string(essai));
        Poly a(ctx), b(ctx), f(ctx), g(ctx), n(ctx), d(ctx), rn(ctx), rd(ctx);
        Aleatoire(a, 1 + essai % 4, 2);
        Aleatoire(b, 1 + essai % 3, 2);
        fmpz_mpoly_gcd(g, a, b, ctx);
        fmpz_mpoly_divexact(a, a, g, ctx);
        fmpz_mpoly_divexact(b, b, g, ctx);
        Aleatoire(f, 1 + essai % 3, 1);
        fmpz_mpoly_mul(n, a, f, ctx);
        fmpz_mpoly_mul(d, b, f, ctx);
        CFractionFP reductible;
        reductible.num = FormeDe(n);
        reductible.den = FormeDe(d);
        auto reduite = CFractionExacte::FractionFPIrreductible(reductible);
        if (fmpz_mpoly_is_one(f, ctx) || (fmpz_mpoly_length(f, ctx) == 1 && fmpz_is_pm1(f->coeffs) &&
                                          fmpz_mpoly_total_degree_si(f, ctx) == 0)) {
            EXPECT_EQ(reduite, nullptr);
        } else {
            ASSERT_NE(reduite, nullptr);
            ASSERT_NO_FATAL_FAILURE(Polynomes(*reduite, rn, rd));
            EXPECT_TRUE(Egales(rn, rd, a, b));
            EXPECT_TRUE(PremiersEntreEux(rn, rd));
        }
        // Already in lowest terms: nothing.
        CFractionFP irreductible;
        irreductible.num = FormeDe(a);
        irreductible.den = FormeDe(b);
        EXPECT_EQ(CFractionExacte::FractionFPIrreductible(irreductible), nullptr);
    }
}

// Whole and fractional coefficients: a common integer content is a common factor
// (6·R1 / (4·R2) is 3·R1 / (2·R2)); forms of fractional coefficients are not
// reduced for their powers of 2 alone (0.5·R1 / R2 stays); a polynomial, without
// denominator, is in lowest terms.
TEST_F(CFractionExacteLectures, EngineFractionsOfWholeAndFractionalCoefficients) {
    const char* noms[] = {"x1", "x2", "x3", "x4", "t"};
    auto poly = [&](fmpz_mpoly_t p, const char* texte) { ASSERT_EQ(fmpz_mpoly_set_str_pretty(p, texte, noms, ctx), 0); };
    Poly n(ctx), d(ctx), rn(ctx), rd(ctx), an(ctx), ad(ctx);
    poly(n, "6*x1");
    poly(d, "4*x2");
    CFractionFP f;
    f.num = FormeDe(n);
    f.den = FormeDe(d);
    auto r1 = CFractionExacte::FractionFPIrreductible(f);
    ASSERT_NE(r1, nullptr);
    ASSERT_NO_FATAL_FAILURE(Polynomes(*r1, rn, rd));
    poly(an, "3*x1");
    poly(ad, "2*x2");
    EXPECT_TRUE(Egales(rn, rd, an, ad));
    EXPECT_TRUE(PremiersEntreEux(rn, rd));
    // 0.5·R1 / R2 and 0.5·R1 / (0.5·R2 + 0.25·R3): nothing to divide out but powers of 2.
    poly(n, "x1");
    poly(d, "x2");
    f.num = FormeDe(n, 0.5);
    f.den = FormeDe(d);
    EXPECT_EQ(CFractionExacte::FractionFPIrreductible(f), nullptr);
    poly(d, "2*x2+x3");
    f.den = FormeDe(d, 0.25);
    EXPECT_EQ(CFractionExacte::FractionFPIrreductible(f), nullptr);
    // 0.5·R1·(R2 + R3) / (0.25·(R2 + R3)): the common factor goes, the value stays.
    poly(n, "x1*x2+x1*x3");
    poly(d, "x2+x3");
    f.num = FormeDe(n, 0.5);
    f.den = FormeDe(d, 0.25);
    auto r2 = CFractionExacte::FractionFPIrreductible(f);
    ASSERT_NE(r2, nullptr);
    for (auto& l : r) l->valeur = 1.0 + 0.5 * static_cast<double>(l->ID);
    const double v1 = r[0]->valeur, v2 = r[1]->valeur, v3 = r[2]->valeur;
    EXPECT_NEAR(r2->ValeurNumerique(), 0.5 * v1 * (v2 + v3) / (0.25 * (v2 + v3)), 1e-12);
    ASSERT_NO_FATAL_FAILURE(Polynomes(*r2, rn, rd));
    EXPECT_EQ(fmpz_mpoly_total_degree_si(rd, ctx), 0);
    CFractionFP polynome;
    polynome.num = FormeDe(n);
    EXPECT_EQ(CFractionExacte::FractionFPIrreductible(polynome), nullptr);
}

} // namespace
