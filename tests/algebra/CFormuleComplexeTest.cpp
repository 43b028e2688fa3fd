// Complex formulas: a form reduced in j split into its real and imaginary parts.
#include "ComplexesTestSupport.h"
#include "algebra/CFormuleComplexe.h"
#include "algebra/CFractionExacte.h"
#include <complex>
#include <random>

using namespace complexes_test;

using CFormuleComplexeTest = ComplexesTest;

TEST_F(CFormuleComplexeTest, SplitsTermsByTheirExponentOfJ) {
    struct Cas {
        const char* quoi;
        PExpAlg arbre;
        const char* a;
        const char* b;
    };
    const Cas cas[] = {
        {"3 R + j 2 L", S(P(N(3), E(R)), Jx(P(N(2), E(L)))), "x=[R] d=[1] t=[3(1)]",
         "x=[L] d=[1] t=[2(1)]"},
        {"without j", S(E(a), P(E(b), E(R))), "x=[a,b,R] d=[1,1,1] t=[1(1,0,0) 1(0,1,1)]",
         "x=[] d=[] t=[0()]"},
        {"only j", S(Jx(E(a)), Jx(P(N(-2), E(b)))), "x=[] d=[] t=[0()]",
         "x=[a,b] d=[1,1] t=[1(1,0) -2(0,1)]"},
        {"zero", N(0), "x=[] d=[] t=[0()]", "x=[] d=[] t=[0()]"},
        {"shared variables", S(S(P(E(a), E(x)), Jx(P(E(a), E(y)))), Jx(E(x))),
         "x=[a,x] d=[1,1] t=[1(1,1)]", "x=[a,x,y] d=[1,1,1] t=[1(1,0,1) 1(0,1,0)]"},
    };
    for (const auto& c : cas) {
        PFormePolynomiale f = F(c.arbre);
        const std::string avant = Decrire(*f);
        CFormuleComplexe fc(*f);
        EXPECT_EQ(Decrire(*fc.a), c.a) << c.quoi;
        EXPECT_EQ(Decrire(*fc.b), c.b) << c.quoi;
        EXPECT_EQ(fc.a->IndexDeVariable(j.get()), 0);
        EXPECT_EQ(fc.b->IndexDeVariable(j.get()), 0);
        EXPECT_EQ(Decrire(*f), avant) << c.quoi;
    }
}

TEST_F(CFormuleComplexeTest, FactoredFormIsDevelopedBeforeTheSplit) {
    // R (2 + j) written with R as a factor.
    auto f = Forme({j}, {{1, {1}}, {2, {0}}}, {{R, 1}});
    CFormuleComplexe fc(*f);
    EXPECT_EQ(Decrire(*fc.a), "x=[R] d=[1] t=[2(1)]");
    EXPECT_EQ(Decrire(*fc.b), "x=[R] d=[1] t=[1(1)]");
    EXPECT_EQ(Decrire(*f), "x=[j] d=[1] t=[1(1) 2(0)] f=[R^1]");
}

// A factor j over terms that hold j: R j (j + 2) = -R + j 2 R, so the developed term
// in j^2 is real with its sign changed (it used to land in the imaginary part, which
// gave wrong moduli and phases to AC readings whose forms had j as a common factor).
TEST_F(CFormuleComplexeTest, FactorJTimesJIsMinusOne) {
    auto f = Forme({j}, {{1, {1}}, {2, {0}}}, {{R, 1}, {j, 1}});
    CFormuleComplexe fc(*f);
    EXPECT_EQ(Decrire(*fc.a), "x=[R] d=[1] t=[-1(1)]");
    EXPECT_EQ(Decrire(*fc.b), "x=[R] d=[1] t=[2(1)]");
    // Two terms in j under the factor: R j (j + j L + 2) = -R - R L + j 2 R.
    auto g = Forme({j, L}, {{1, {1, 0}}, {1, {1, 1}}, {2, {0, 0}}}, {{R, 1}, {j, 1}});
    CFormuleComplexe gc(*g);
    EXPECT_EQ(Decrire(*gc.a), "x=[R,L] d=[1,1] t=[-1(1,1) -1(1,0)]");
    EXPECT_EQ(Decrire(*gc.b), "x=[R] d=[1] t=[2(1)]");
}

TEST_F(CFormuleComplexeTest, ZeroTextCopiesAndLiterals) {
    CFormuleComplexe zero;
    EXPECT_TRUE(zero.EstIdentiquementNulle());
    CFormuleComplexe annule(*F(S(Jx(E(a)), Opp(Jx(E(a))))));
    EXPECT_TRUE(annule.EstIdentiquementNulle());

    CFormuleComplexe fc(*F(S(E(R), Jx(E(L)))));
    EXPECT_FALSE(fc.EstIdentiquementNulle());
    EXPECT_EQ(fc.Texte(), " ( R  ) + j ( L  )");
    EXPECT_TRUE(fc.ContientLeLitteral(L.get()));
    EXPECT_TRUE(fc.ContientLeLitteral(R.get()));
    EXPECT_FALSE(fc.ContientLeLitteral(C.get()));
    EXPECT_FALSE(fc.ContientLeLitteral(j.get()));

    CFormuleComplexe copie(fc);
    copie.b->ChangerDeSigne();
    EXPECT_NE(copie.b, fc.b);
    EXPECT_EQ(Decrire(*fc.b), "x=[L] d=[1] t=[1(1)]");
}

// A form in which j stands at most to the power 1 (in its terms and its factored part)
// is its own reduction in j: the complex fractions take it as it is, without the copy
// that the reduction makes. Seeded random forms, factored or not, against the
// reduction itself; their splits agree too.
TEST_F(CFormuleComplexeTest, AFormWithJToThePowerOneAtMostIsItsOwnReduction) {
    std::mt19937 g(20261228);
    auto entier = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    const std::vector<CLitteralPtr> variables{j, a, b, R, x};
    for (int essai = 0; essai < 200; ++essai) {
        SCOPED_TRACE(essai);
        auto f = std::make_shared<CFormePolynomiale>();
        f->x = variables;
        f->DimDegre();
        for (int n = entier(1, 12); n > 0; --n) {
            TermeDef td{static_cast<double>(entier(-9, 9) | 1), {}};
            td.p.push_back(entier(0, 1));
            for (size_t v = 1; v < variables.size(); ++v) td.p.push_back(entier(0, 2));
            CTermeFP t(td.v, *f);
            t.p = td.p;
            f->AjouterTerme(std::move(t));
        }
        f->RecalculerDegres();
        if (entier(0, 2) == 0) {
            f->facteur.push_back(L);
            f->exposantFacteur.push_back(entier(1, 2));
        }
        if (entier(0, 2) == 0) {
            f->facteur.push_back(j);
            f->exposantFacteur.push_back(1);
        }
        ASSERT_TRUE(f->EstConformeEnJ());
        const PFormePolynomiale reduite = f->FormeSimplifieeEnJ();
        EXPECT_EQ(Decrire(*reduite), Decrire(*f));
        CFormuleComplexe telle(*f), depuisLaReduite(*reduite);
        EXPECT_EQ(Decrire(*telle.a), Decrire(*depuisLaReduite.a));
        EXPECT_EQ(Decrire(*telle.b), Decrire(*depuisLaReduite.b));
    }
}

// A form that nothing else holds is split by moving its terms into the parts: the same
// parts as the split of the form read in place, which leaves it as it was, on seeded
// random forms (j to the powers 0 to 3, factored parts with and without j, zero
// coefficients, repeated monomials merged); and the parts' values at random values of
// the literals are those of the terms of the form with j^2 = -1, summed in the test.
TEST_F(CFormuleComplexeTest, AFormGivenUpIsSplitAsTheFormReadInPlace) {
    std::mt19937 g(80211);
    auto entier = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    const std::vector<CLitteralPtr> tous = {j, a, b, x, R, L};
    for (int cas = 0; cas < 400; ++cas) {
        SCOPED_TRACE(cas);
        std::vector<CLitteralPtr> vars;
        for (const auto& v : tous)
            if (entier(0, 2) > 0) vars.push_back(v);
        auto f = std::make_shared<CFormePolynomiale>();
        f->x = vars;
        f->DimDegre();
        const double coefficients[] = {1, -1, 2, -3.5, 0.25, 0, 7};
        for (int n = entier(0, 14); n > 0; --n) {
            CTermeFP t(coefficients[entier(0, 6)], *f);
            for (std::size_t m = 0; m < vars.size(); ++m) t.p[m] = entier(0, vars[m] == j ? 3 : 2);
            f->AjouterTerme(std::move(t));
        }
        f->RecalculerDegres();
        if (entier(0, 2) == 0) {
            for (const auto& l : {L, R, j})
                if (entier(0, 1) == 1) {
                    f->facteur.push_back(l);
                    f->exposantFacteur.push_back(entier(1, 2));
                }
        }
        const std::string avant = Decrire(*f);
        // The values: every literal at a value of its own, j standing for i.
        for (const auto& l : tous)
            if (l != j) l->valeur = 0.5 + entier(1, 9) * 0.25;
        std::complex<double> attendu = 0;
        {
            PFormePolynomiale developpee;
            const CFormePolynomiale& w = f->FormeDeveloppee(developpee);
            for (const CTermeFP& t : w.t) {
                std::complex<double> terme = t.v;
                for (std::size_t m = 0; m < w.x.size(); ++m)
                    terme *= std::pow(w.x[m] == j ? std::complex<double>(0, 1) : std::complex<double>(w.x[m]->valeur),
                                      t.p[m]);
                attendu += terme;
            }
        }
        auto valeur = [](const CFormePolynomiale& p) {
            double s = 0;
            for (const CTermeFP& t : p.t) {
                double terme = t.v;
                for (std::size_t m = 0; m < p.x.size(); ++m) terme *= std::pow(p.x[m]->valeur, t.p[m]);
                s += terme;
            }
            return s;
        };
        const CFormuleComplexe lue(*f);
        EXPECT_EQ(Decrire(*f), avant);
        const CFormuleComplexe prise(f->Clone());
        EXPECT_EQ(Decrire(*prise.a), Decrire(*lue.a)) << avant;
        EXPECT_EQ(Decrire(*prise.b), Decrire(*lue.b)) << avant;
        EXPECT_EQ(prise.a->IndexDeVariable(j.get()), 0);
        EXPECT_EQ(prise.b->IndexDeVariable(j.get()), 0);
        EXPECT_NEAR(valeur(*prise.a), attendu.real(), 1e-9 * (1 + std::abs(attendu))) << avant;
        EXPECT_NEAR(valeur(*prise.b), attendu.imag(), 1e-9 * (1 + std::abs(attendu))) << avant;
    }
}

// The parts of an exact polynomial made each from its own terms are the parts that the
// split of the polynomial's form gives (variables, degrees, terms in order), on seeded
// random polynomials: j to the power 0 or 1 or not at all, only real or only imaginary
// terms, zero; the context with and without j; each part made alone. A power of j above
// 1 is left to the split of the form.
TEST_F(CFormuleComplexeTest, PartsOfAnExactPolynomialAreTheSplitOfItsForm) {
    std::mt19937 g(4411);
    auto entier = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    for (const bool avecJ : {true, false}) {
        std::vector<CLitteralPtr> litteraux = {a, b, x, R, L};
        if (avecJ) litteraux.insert(litteraux.begin(), j);
        const auto contexte = std::make_shared<const CFractionExacte::Contexte>(litteraux);
        const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
        const std::size_t n = litteraux.size();
        int reelles = 0, imaginaires = 0;
        for (int cas = 0; cas < 300; ++cas) {
            SCOPED_TRACE(testing::Message() << (avecJ ? "with j, " : "without j, ") << cas);
            // Real terms only, imaginary terms only, or both; now and then no term.
            const int genre = entier(0, 3);
            fmpz_mpoly_t p, un;
            fmpz_mpoly_init(p, ctx);
            fmpz_mpoly_init(un, ctx);
            fmpz_mpoly_one(un, ctx);
            std::vector<ulong> e(n);
            for (int k = entier(0, 20); k > 0; --k) {
                for (std::size_t i = 0; i < n; ++i) e[i] = static_cast<ulong>(entier(0, 2));
                if (avecJ) e[0] = genre == 0 ? 0 : genre == 1 ? 1 : static_cast<ulong>(entier(0, 1));
                int c = 0;
                while (c == 0) c = entier(-9, 9);
                fmpz_mpoly_push_term_si_ui(p, c, e.data(), ctx);
            }
            fmpz_mpoly_sort_terms(p, ctx);
            fmpz_mpoly_combine_like_terms(p, ctx);
            CFractionExacte f(contexte);
            f.AffecterQuotient(p, un);
            const CFormuleComplexe attendu(*f.FractionFP()->num);
            PFormePolynomiale reelle, imaginaire;
            ASSERT_TRUE(CFractionExacte::FormesDesParties(*contexte, f.num, reelle, imaginaire));
            ASSERT_TRUE(reelle && imaginaire);
            EXPECT_EQ(Decrire(*reelle), Decrire(*attendu.a));
            EXPECT_EQ(Decrire(*imaginaire), Decrire(*attendu.b));
            // Either part alone: the other is left as it was.
            for (const bool seuleReelle : {true, false}) {
                PFormePolynomiale r1, i1;
                ASSERT_TRUE(CFractionExacte::FormesDesParties(*contexte, f.num, r1, i1, seuleReelle, !seuleReelle));
                EXPECT_EQ(r1 == nullptr, !seuleReelle);
                EXPECT_EQ(i1 == nullptr, seuleReelle);
                EXPECT_EQ(Decrire(seuleReelle ? *r1 : *i1), Decrire(seuleReelle ? *attendu.a : *attendu.b));
            }
            reelles += reelle->NombreTermes() > 1;
            imaginaires += imaginaire->NombreTermes() > 1;
            // j squared in one term: the parts are not made.
            if (avecJ && !fmpz_mpoly_is_zero(p, ctx)) {
                std::fill(e.begin(), e.end(), 0);
                e[0] = 2;
                fmpz_mpoly_push_term_si_ui(p, 1, e.data(), ctx);
                fmpz_mpoly_sort_terms(p, ctx);
                fmpz_mpoly_combine_like_terms(p, ctx);
                PFormePolynomiale r2 = reelle, i2 = imaginaire;
                EXPECT_FALSE(CFractionExacte::FormesDesParties(*contexte, p, r2, i2));
                EXPECT_EQ(r2, reelle);
                EXPECT_EQ(i2, imaginaire);
            }
            fmpz_mpoly_clear(p, ctx);
            fmpz_mpoly_clear(un, ctx);
        }
        EXPECT_GT(reelles, 50);
        if (avecJ) {
            EXPECT_GT(imaginaires, 50);
        }
    }
}
