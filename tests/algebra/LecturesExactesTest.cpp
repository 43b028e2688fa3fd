// The exact readings of a typed text's pieces: numbers read as the decimals they were
// typed as, complex rationals, whole exponents, j^2 = -1; each checked on cases whose
// exact answer the test knows, and under refusals of the library's memory at every
// depth, which must end in a std::bad_alloc and leave every object usable.
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "FormesTestSupport.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CRationnelComplexe.h"

using namespace formes_test;

namespace {

class LecturesExactes : public FormesTest {
protected:
    CLitteralPtr j = Lit("j", 9);
    CFractionExacte::PContexte contexte = std::make_shared<const CFractionExacte::Contexte>(
        std::vector<CLitteralPtr>{a, b, j});

    CFractionExacte Decimal(double x) {
        CFractionExacte f(contexte);
        EXPECT_TRUE(f.AffecterDecimal(x)) << x;
        return f;
    }
    CFractionExacte Entier(long n) {
        CFractionExacte f(contexte);
        f.AffecterEntier(n);
        return f;
    }
};

TEST_F(LecturesExactes, DecimalsReadAsTyped) {
    // n / d as the shortest decimal spelling of x reads it: x·d - n = 0 exactly.
    struct Cas {
        double x;
        long n, d;
    };
    for (const Cas& c : std::vector<Cas>{{0.1, 1, 10}, {0.3, 3, 10}, {-2.5, -5, 2}, {1e3, 1000, 1},
                                        {4.7, 47, 10}, {0.0, 0, 1}, {1.25e-2, 1, 80}}) {
        const CFractionExacte f = Decimal(c.x);
        const CFractionExacte r = CFractionExacte::Difference(CFractionExacte::Produit(f, Entier(c.d)), Entier(c.n));
        EXPECT_TRUE(r.EstNulle()) << c.x;
    }
    // 0.1 + 0.2 - 0.3 is exactly 0 here, where doubles leave a rounding.
    EXPECT_TRUE(CFractionExacte::Difference(CFractionExacte::Somme(Decimal(0.1), Decimal(0.2)), Decimal(0.3)).EstNulle());
    for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")}) {
        CFractionExacte f = Entier(7);
        EXPECT_FALSE(f.AffecterDecimal(x)) << x;
        EXPECT_TRUE(CFractionExacte::Difference(f, Entier(7)).EstNulle()) << "left unchanged";
    }
}

TEST_F(LecturesExactes, WholeExponentsAndConstants) {
    struct Cas {
        CFractionExacte f;
        bool entier;
        long valeur;
    };
    CFractionExacte va(contexte);
    ASSERT_TRUE(va.AffecterVariable(a.get()));
    std::vector<Cas> cas;
    cas.push_back({Entier(0), true, 0});
    cas.push_back({Entier(1000), true, 1000});
    cas.push_back({Entier(1001), false, 0});
    cas.push_back({Entier(-1), false, 0});
    cas.push_back({Decimal(2.5), false, 0});
    cas.push_back({va, false, 0});
    for (const Cas& c : cas) {
        long v = -7;
        EXPECT_EQ(c.f.EntierNaturel(1000, v), c.entier);
        if (c.entier) {
            EXPECT_EQ(v, c.valeur);
        }
    }
    EXPECT_FALSE(va.NumerateurConstant());
    EXPECT_TRUE(Decimal(0.5).NumerateurConstant());
    CFractionExacte absent(contexte);
    EXPECT_FALSE(absent.AffecterVariable(x.get()));
}

TEST_F(LecturesExactes, ImaginaryUnitSquaredIsMinusOne) {
    CFractionExacte vj(contexte), va(contexte);
    ASSERT_TRUE(vj.AffecterVariable(j.get()));
    ASSERT_TRUE(va.AffecterVariable(a.get()));
    // j^2 + 1, a·j^4 - a, j^3 + j are 0 with j^2 = -1; j^2 - 1 and a·j are not.
    const CFractionExacte j2 = CFractionExacte::Produit(vj, vj);
    const CFractionExacte j4 = CFractionExacte::Produit(j2, j2);
    struct Cas {
        CFractionExacte f;
        bool nul;
    };
    std::vector<Cas> cas;
    cas.push_back({CFractionExacte::Somme(j2, Entier(1)), true});
    cas.push_back({CFractionExacte::Difference(CFractionExacte::Produit(va, j4), va), true});
    cas.push_back({CFractionExacte::Somme(CFractionExacte::Produit(j2, vj), vj), true});
    cas.push_back({CFractionExacte::Difference(j2, Entier(1)), false});
    cas.push_back({CFractionExacte::Produit(va, vj), false});
    for (const Cas& c : cas) {
        EXPECT_EQ(c.f.NumerateurNulEnJ(j.get()), c.nul);
        // Without j as the imaginary unit, only the zero polynomial is 0.
        EXPECT_FALSE(c.f.NumerateurNulEnJ(nullptr));
    }
}

TEST(RationnelComplexe, ArithmeticMatchesComplexNumbers) {
    // (0.1 + 0.2 j)·(3 - j) = 0.5 + 0.5 j, its inverse 1 - j; 0 has none.
    CRationnelComplexe z, w, t, un;
    ASSERT_TRUE(z.AffecterDecimal(0.1));
    t.J();
    CRationnelComplexe d;
    ASSERT_TRUE(d.AffecterDecimal(0.2));
    t.Multiplier(d);
    z.Ajouter(t);  // 0.1 + 0.2 j
    ASSERT_TRUE(w.AffecterDecimal(3));
    t.J();
    t.Opposer();
    w.Ajouter(t);  // 3 - j
    z.Multiplier(w);
    CRationnelComplexe attendu, im;
    ASSERT_TRUE(attendu.AffecterDecimal(0.5));
    im.J();
    im.Multiplier(attendu);
    attendu.Ajouter(im);
    attendu.Opposer();
    attendu.Ajouter(z);
    EXPECT_TRUE(attendu.EstNul());
    ASSERT_TRUE(z.Inverser());  // 1 / (0.5 + 0.5 j) = 1 - j
    un.Un();
    un.Opposer();
    z.Ajouter(un);
    im.J();
    z.Ajouter(im);
    EXPECT_TRUE(z.EstNul());
    CRationnelComplexe zero;
    EXPECT_FALSE(zero.Inverser());
    EXPECT_FALSE(zero.AffecterDecimal(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(zero.EstNul());
}

TEST_F(LecturesExactes, RefusalsAtEveryDepthThrowAndLeaveUsableObjects) {
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    const std::size_t enUsage = ModuleMemoirePolynomes::gEntiersEnUsage();
    bool fini = false;
    for (long avant = 0; !fini && avant < 400; ++avant) {
        SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
        {
            CFractionExacte vj(contexte), f(contexte);
            ASSERT_TRUE(vj.AffecterVariable(j.get()));
            fournisseur.Armer(avant);
            try {
                ASSERT_TRUE(f.AffecterDecimal(123456789.123456789e-200));
                CRationnelComplexe z;
                ASSERT_TRUE(z.AffecterDecimal(1.0e-120));
                z.Multiplier(z);
                (void)z.Inverser();
                const CFractionExacte s = CFractionExacte::Somme(CFractionExacte::Produit(vj, vj), f);
                (void)s.NumerateurNulEnJ(j.get());
                fini = !fournisseur.Refuse();
            } catch (const std::bad_alloc&) {
                EXPECT_TRUE(fournisseur.Refuse());
            }
            fournisseur.Desarmer();
            // Whatever was refused, the objects that lived through it still compute.
            EXPECT_TRUE(f.AffecterDecimal(0.25));
            EXPECT_TRUE(CFractionExacte::Difference(CFractionExacte::Produit(f, Entier(4)), Entier(1)).EstNulle());
        }
        // Once they are gone, the run has left nothing: no block it was given is held
        // but by the library's own lists, and every integer it took is back.
        EXPECT_EQ(fournisseur.OctetsPerdusDepuisArmement(), 0u);
        EXPECT_EQ(ModuleMemoirePolynomes::gEntiersEnUsage(), enUsage);
    }
    EXPECT_TRUE(fini) << "the sequence ends once no allocation is refused";
}

} // namespace
