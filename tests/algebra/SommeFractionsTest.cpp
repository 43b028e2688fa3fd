// The sum of fractions over one common denominator: cofactors that are constants,
// typed formulas of several ratios, and a seeded differential test of fractions of
// random trees (and of their sums and products) against the value of the tree.
#include <cmath>
#include <random>

#include "ExpAlgTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"

using namespace expalg_test;
using namespace ModuleExpAlg;

namespace {

class SommeFractionsTest : public ExpAlgTest {
protected:
    void Valeurs(double a, double b, double U, double R, double R1) {
        Lit("a")->valeur = a;
        Lit("b")->valeur = b;
        Lit("U")->valeur = U;
        Lit("R")->valeur = R;
        Lit("R1")->valeur = R1;
    }
    // The fraction's value next to the tree's, both from the literals' values.
    void Comparer(const CExpAlg& arbre, const std::string& quoi) {
        errExp = 1;
        const double attendu = arbre.ValeurNumerique();
        if (errExp != 1 || !std::isfinite(attendu)) return;  // a division by 0 in the tree
        CFractionFP f(arbre);
        ASSERT_TRUE(f.num) << quoi;
        errExp = 1;
        const double v = f.ValeurNumerique();
        if (errExp != 1) return;  // the common denominator vanishes at these values
        EXPECT_NEAR(v, attendu, 1e-9 * (1.0 + std::fabs(attendu))) << quoi << " : " << T(PExpAlg(arbre.Clone()));
    }
};

// A sub-fraction of two forms, as the constructors hand them to the sum.
PFractionFP Sous(const PExpAlg& n, const PExpAlg& d) {
    auto s = std::make_shared<CFractionFP>();
    if (n) s->num = ConstruireFormePolynomiale(*n);
    if (d) s->den = ConstruireFormePolynomiale(*d);
    return s;
}

} // namespace

TEST_F(SommeFractionsTest, ConstantLeftInTheCofactorDividesTheNumerator) {
    // a/(-R) + b/R = (b - a)/R, and a/(2R) + b/R = (a + 2b)/(2R): the constant that
    // the division of the common denominator leaves in the cofactor divides too.
    Valeurs(2, -1.5, -1.3, 1.5, 2.2);
    struct Cas {
        PExpAlg n1, d1;
        double attendu;
    };
    const Cas cas[] = {
        {V("a"), ExpOpposee(V("R")), (-1.5 - 2) / 1.5},
        {V("a"), ExpProduit(N(2), V("R")), (2 + 2 * -1.5) / 3.0},
        {V("a"), ExpProduit(N(-3), V("R")), -2.0 / 4.5 - 1.5 / 1.5},
    };
    for (const auto& c : cas) {
        CFractionFP f;
        f.operandeFraction = {Sous(c.n1, c.d1), Sous(V("b"), V("R"))};
        f.SommeFractions();
        ASSERT_TRUE(f.num);
        EXPECT_NEAR(f.ValeurNumerique(), c.attendu, 1e-12) << T(c.d1);
        // The same through the constructor of a typed sum.
        CFractionFP g(*ExpSomme(ExpRapport(c.n1->Clone(), c.d1->Clone()), ExpRapport(V("b"), V("R"))));
        ASSERT_TRUE(g.num);
        EXPECT_NEAR(g.ValeurNumerique(), c.attendu, 1e-12) << T(c.d1);
    }
}

TEST_F(SommeFractionsTest, TypedSumsOfSeveralRatios) {
    Valeurs(2, -1.5, -1.3, 1.5, 2.2);
    struct Cas {
        const char* texte;
        double attendu;
    };
    const Cas cas[] = {
        {"(U+b)/(2*R1*R) + (0.5/b)/(2*(R1*b+R1)) + 7/a", 3.2272727272727275},
        {"1/(R+4.1)^3 + 0.5/(U+2.5) + 2/(-b)", 1.0 / std::pow(5.6, 3) + 0.5 / 1.2 + 2 / 1.5},
        {"a/(-R) + b/R", (-1.5 - 2) / 1.5},
        {"a/(2*R) + b/R", (2 + 2 * -1.5) / 3.0},
    };
    for (const auto& c : cas) {
        errExp = 1;
        PExpAlg e = ExpTexte(c.texte);
        ASSERT_TRUE(e) << c.texte;
        EXPECT_NEAR(e->ValeurNumerique(), c.attendu, 1e-9) << c.texte;
        CFractionFP f(*e);
        ASSERT_TRUE(f.num) << c.texte;
        EXPECT_NEAR(f.ValeurNumerique(), c.attendu, 1e-9) << c.texte << " -> " << f.Texte();
    }
}

TEST_F(SommeFractionsTest, SubFractionWithoutDenominatorOnlyLast) {
    CFractionFP f;
    f.operandeFraction = {Sous(V("a"), nullptr), Sous(V("b"), V("R")), Sous(V("U"), V("R1"))};
    EXPECT_NE(CodeEchec([&] { f.SommeFractions(); }), "none");
    // Last, it is the polynomial part of the sum: a/R + b/R1 + U.
    Valeurs(2, -1.5, -1.3, 1.5, 2.2);
    CFractionFP g;
    g.operandeFraction = {Sous(V("a"), V("R")), Sous(V("b"), V("R1")), Sous(V("U"), nullptr)};
    g.SommeFractions();
    ASSERT_TRUE(g.num);
    EXPECT_NEAR(g.ValeurNumerique(), 2 / 1.5 - 1.5 / 2.2 - 1.3, 1e-12);
}

TEST_F(SommeFractionsTest, RandomTreesAgreeWithTheirFractions) {
    std::mt19937 alea(20240612);
    const char* noms[] = {"a", "b", "U", "R", "R1"};
    auto entier = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(alea); };
    // A random tree of depth at most `p`: numbers, literals, sums, products,
    // opposites, quotients and small whole powers.
    std::function<PExpAlg(int)> arbre = [&](int p) -> PExpAlg {
        const int k = p <= 0 ? entier(0, 1) : entier(0, 7);
        switch (k) {
        case 0: {
            static const double nombres[] = {1, 2, -1, 0.5, 3, -2.5, 4.1, 7};
            return N(nombres[entier(0, 7)]);
        }
        case 1: return V(noms[entier(0, 4)]);
        case 2: return ExpSomme(arbre(p - 1), arbre(p - 1));
        case 3: return ExpDifference(arbre(p - 1), arbre(p - 1));
        case 4: return ExpProduit(arbre(p - 1), arbre(p - 1));
        case 5: return ExpOpposee(arbre(p - 1));
        case 6: return ExpRapport(arbre(p - 1), arbre(p - 1));
        default: return ExpPuissance(ExpSomme(V(noms[entier(0, 4)]), arbre(0)), N(entier(2, 3)));
        }
    };
    for (int cas = 0; cas < 400; ++cas) {
        for (const char* n : noms) Lit(n)->valeur = std::uniform_real_distribution<double>(-3, 3)(alea);
        PExpAlg a, b, somme, produit, trois;
        // A tree that the builders refuse (a power of a zero base, an inverse of 0)
        // is drawn again.
        if (CodeFatal([&] {
                a = arbre(3);
                b = arbre(3);
                somme = ExpSomme(a->Clone(), b->Clone());
                produit = ExpProduit(a->Clone(), b->Clone());
                trois = ExpSommeN({arbre(2), arbre(2), arbre(2)});
            }) != 0)
            continue;
        for (const auto& [e, quoi] : {std::pair{a, "a"}, std::pair{somme, "somme"},
                                      std::pair{produit, "produit"}, std::pair{trois, "trois termes"}}) {
            const int code = CodeFatal([&] { Comparer(*e, quoi); });
            EXPECT_EQ(code, 0) << quoi << " : " << T(e);
        }
    }
}
