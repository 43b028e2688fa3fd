// Divisions of polynomial forms: the Euclidean division of aligned forms and the
// simplification of a ratio of forms.
#include "FormesTestSupport.h"

using namespace formes_test;
using ModuleExpAlg::DivisionEuclidienneFP;
using ModuleExpAlg::DivisionFormesPolynomiales;

using DivisionFormes = FormesTest;

TEST_F(DivisionFormes, ExactEuclideanDivisions) {
    struct Cas {
        PFormePolynomiale dividende, diviseur;
        const char* quotient;
    };
    const Cas cas[] = {
        {Forme({}, {{6, {}}}), Forme({}, {{4, {}}}), "x=[] d=[] t=[1.5()]"},
        // x^2 - y^2 = (x - y)(x + y).
        {Forme({x, y}, {{1, {2, 0}}, {-1, {0, 2}}}), Forme({x, y}, {{1, {1, 0}}, {-1, {0, 1}}}),
         "x=[x,y] d=[1,1] t=[1(1,0) 1(0,1)]"},
        // x^2 y + x y^2 by x y.
        {Forme({x, y}, {{1, {2, 1}}, {1, {1, 2}}}), Forme({x, y}, {{1, {1, 1}}}),
         "x=[x,y] d=[1,1] t=[1(1,0) 1(0,1)]"},
        // A form by itself: 1 over the whole variable list.
        {Forme({x, y}, {{3, {2, 1}}, {-1, {0, 1}}, {2, {0, 0}}}),
         Forme({x, y}, {{3, {2, 1}}, {-1, {0, 1}}, {2, {0, 0}}}), "x=[x,y] d=[0,0] t=[1(0,0)]"},
        // 2x + 2 by the constant 4 over (x).
        {Forme({x}, {{2, {1}}, {2, {0}}}), Forme({x}, {{4, {0}}}), "x=[x] d=[1] t=[0.5(1) 0.5(0)]"},
        // A variable in neither form stays with degree 0.
        {Forme({a, x}, {{1, {0, 2}}, {-1, {0, 0}}}), Forme({a, x}, {{1, {0, 1}}, {1, {0, 0}}}),
         "x=[a,x] d=[0,1] t=[1(0,1) -1(0,0)]"},
        // (a + b + c)(a - b + 2c) by (a - b + 2c).
        {Forme({a, b, c}, {{1, {2, 0, 0}}, {3, {1, 0, 1}}, {-1, {0, 2, 0}}, {1, {0, 1, 1}}, {2, {0, 0, 2}}}),
         Forme({a, b, c}, {{1, {1, 0, 0}}, {-1, {0, 1, 0}}, {2, {0, 0, 1}}}),
         "x=[a,b,c] d=[1,1,1] t=[1(1,0,0) 1(0,1,0) 1(0,0,1)]"},
    };
    for (const auto& k : cas) {
        const std::string diviseur = Decrire(*k.diviseur);
        const std::string dividende = Decrire(*k.dividende);
        PFormePolynomiale q;
        ASSERT_TRUE(DivisionEuclidienneFP(*k.dividende, *k.diviseur, q)) << dividende;
        ASSERT_TRUE(q);
        EXPECT_EQ(Decrire(*q), k.quotient) << dividende;
        EXPECT_TRUE(q->facteur.empty());
        EXPECT_FALSE(q->estFactorisee);
        EXPECT_EQ(Decrire(*k.diviseur), diviseur);
        // The dividend is consumed, but for a form without variables.
        if (k.dividende->x.empty()) EXPECT_EQ(Decrire(*k.dividende), dividende);
        else EXPECT_TRUE(k.dividende->t.empty()) << dividende;
    }
}

TEST_F(DivisionFormes, DivisionsThatAreNotExact) {
    struct Cas {
        PFormePolynomiale dividende, diviseur;
        const char* reste;   // the dividend afterwards
    };
    const Cas cas[] = {
        // A divisor of higher degree: refused at once.
        {Forme({x, y}, {{1, {1, 1}}, {1, {0, 0}}}), Forme({x, y}, {{1, {2, 0}}, {1, {0, 0}}}),
         "x=[x,y] d=[1,1] t=[1(1,1) 1(0,0)]"},
        // x y + 1 by x y + x: no multiple of it has a constant term.
        {Forme({x, y}, {{1, {1, 1}}, {1, {0, 0}}}), Forme({x, y}, {{1, {1, 1}}, {1, {1, 0}}}),
         "x=[x,y] d=[1,1] t=[1(1,1) 1(0,0)]"},
        // x + 1 by x - 1: one step, the remainder 2 is left.
        {Forme({x}, {{1, {1}}, {1, {0}}}), Forme({x}, {{1, {1}}, {-1, {0}}}), "x=[x] d=[0] t=[2(0)]"},
        // A remainder that cancels only to a floating-point residue is not zero.
        {Forme({x}, {{0.1 + 0.2, {1}}, {0.3, {0}}}), Forme({x}, {{1, {1}}, {1, {0}}}),
         "x=[x] d=[0] t=[-5.551115123125783e-17(0)]"},
        // Outside the contract: different variable lists, no term, a zero coefficient.
        {Forme({x}, {{1, {1}}}), Forme({y}, {{1, {1}}}), "x=[x] d=[1] t=[1(1)]"},
        {Forme({x}, {}), Forme({x}, {{1, {1}}}), "x=[x] d=[0] t=[]"},
        {Forme({x}, {{1, {1}}}), Forme({x}, {}), "x=[x] d=[1] t=[1(1)]"},
        {Forme({x}, {{1, {1}}}), Forme({x}, {{1, {1}}, {0, {0}}}), "x=[x] d=[1] t=[1(1)]"},
    };
    for (const auto& k : cas) {
        PFormePolynomiale q = ModuleExpAlg::FPNombre(7);
        const PFormePolynomiale avant = q;
        EXPECT_FALSE(DivisionEuclidienneFP(*k.dividende, *k.diviseur, q)) << k.reste;
        EXPECT_EQ(q, avant);
        EXPECT_EQ(Decrire(*k.dividende), k.reste);
    }
}

// Products made by the form's own product divide back exactly.
TEST_F(DivisionFormes, ProductsDivideBackIntoTheirFactors) {
    const PFormePolynomiale facteurs[] = {
        Forme({a, b, c}, {{2, {1, 1, 0}}, {-3, {0, 0, 2}}, {1, {0, 0, 0}}}),
        Forme({a, c, R}, {{1, {2, 0, 1}}, {5, {0, 1, 1}}, {-4, {0, 0, 0}}}),
        Forme({b, x, C}, {{1, {1, 2, 1}}, {1, {0, 0, 1}}}),
        Forme({a, b}, {{1, {3, 0}}, {-1, {0, 3}}}),
    };
    for (const auto& A : facteurs) {
        for (const auto& B : facteurs) {
            PFormePolynomiale produit = A->Clone();
            produit->MultiplierParFP(*B);
            // Aligned divisor: B over the product's variables.
            PFormePolynomiale diviseur = produit->Clone();
            diviseur->t.clear();
            std::fill(diviseur->d.begin(), diviseur->d.end(), 0);
            diviseur->AdditionnerFP(*B->Clone());
            ASSERT_EQ(diviseur->x, produit->x);
            PFormePolynomiale q;
            ASSERT_TRUE(DivisionEuclidienneFP(*produit->Clone(), *diviseur, q))
                << Decrire(*A) << " x " << Decrire(*B);
            q->SuppressionVarsDegre0DansFPDeveloppee();
            PFormePolynomiale attendu = A->Clone();
            attendu->SuppressionVarsDegre0DansFPDeveloppee();
            EXPECT_EQ(Decrire(*q), Decrire(*attendu)) << Decrire(*A) << " x " << Decrire(*B);
        }
    }
}

TEST_F(DivisionFormes, RatioOfForms) {
    struct Cas {
        PFormePolynomiale n, d;
        const char* nApres;
        const char* dApres;
        bool divise;   // n rebound to a new form
    };
    const Cas cas[] = {
        // x^2 + x y over x + y: x over 1, y kept with degree 0.
        {Forme({x, y}, {{1, {2, 0}}, {1, {1, 1}}}), Forme({x, y}, {{1, {1, 0}}, {1, {0, 1}}}),
         "x=[x,y] d=[1,0] t=[1(1,0)]", "x=[] d=[] t=[1()]", true},
        {Forme({x}, {{2, {1}}, {2, {0}}}), Forme({x}, {{1, {1}}, {1, {0}}}), "x=[x] d=[0] t=[2(0)]",
         "x=[] d=[] t=[1()]", true},
        // x y over x: x cancels, no division tried.
        {Forme({x, y}, {{1, {1, 1}}}), Forme({x}, {{1, {1}}}), "x=[y] d=[1] t=[1(1)]", "x=[] d=[] t=[1()]",
         false},
        // 4x over 2x: numbers are not divided out.
        {Forme({x}, {{4, {1}}}), Forme({x}, {{2, {1}}}), "x=[] d=[] t=[4()]", "x=[] d=[] t=[2()]", false},
        // Tried and failed; variables the other lacks; a higher degree: unchanged.
        {Forme({x}, {{1, {1}}, {1, {0}}}), Forme({x}, {{1, {1}}, {-1, {0}}}), "x=[x] d=[1] t=[1(1) 1(0)]",
         "x=[x] d=[1] t=[1(1) -1(0)]", false},
        {Forme({x}, {{1, {1}}, {1, {0}}}), Forme({y}, {{1, {1}}, {1, {0}}}), "x=[x] d=[1] t=[1(1) 1(0)]",
         "x=[y] d=[1] t=[1(1) 1(0)]", false},
        {Forme({x}, {{1, {1}}, {1, {0}}}), Forme({x, y}, {{1, {1, 0}}, {1, {0, 1}}}),
         "x=[x] d=[1] t=[1(1) 1(0)]", "x=[x,y] d=[1,1] t=[1(1,0) 1(0,1)]", false},
        {Forme({x}, {{1, {1}}, {1, {0}}}), Forme({x}, {{1, {2}}, {1, {0}}}), "x=[x] d=[1] t=[1(1) 1(0)]",
         "x=[x] d=[2] t=[1(2) 1(0)]", false},
        // x y + x + y + 1 over x + 1: y is put into the divisor's copy at its place.
        {Forme({x, y}, {{1, {1, 1}}, {1, {1, 0}}, {1, {0, 1}}, {1, {0, 0}}}),
         Forme({x}, {{1, {1}}, {1, {0}}}), "x=[x,y] d=[0,1] t=[1(0,1) 1(0,0)]", "x=[] d=[] t=[1()]", true},
        // The zero form over a divisor of two terms.
        {Forme({}, {}), Forme({x}, {{1, {1}}, {1, {0}}}), "x=[] d=[] t=[]", "x=[x] d=[1] t=[1(1) 1(0)]", false},
        // A factor of the divisor left after cancellation: the divisor becomes it.
        {Forme({x, y}, {{1, {1, 1}}, {1, {0, 1}}}), Forme({a, x}, {{1, {1, 1}}, {1, {1, 0}}}),
         "x=[x,y] d=[0,1] t=[1(0,1)]", "x=[a] d=[1] t=[1(1)]", true},
        // (x + 1) R^2 C over (x + 1) R: the common R cancels first.
        {Forme({x, R, C}, {{1, {1, 2, 1}}, {1, {0, 2, 1}}}), Forme({x, R}, {{1, {1, 1}}, {1, {0, 1}}}),
         "x=[x,R,C] d=[0,1,1] t=[1(0,1,1)]", "x=[] d=[] t=[1()]", true},
    };
    for (const auto& k : cas) {
        PFormePolynomiale n = k.n, d = k.d;
        const std::string titre = Decrire(*n) + " / " + Decrire(*d);
        DivisionFormesPolynomiales(n, d);
        EXPECT_EQ(Decrire(*n), k.nApres) << titre;
        EXPECT_EQ(Decrire(*d), k.dApres) << titre;
        EXPECT_EQ(n != k.n, k.divise) << titre;
        EXPECT_EQ(d, k.d);
        EXPECT_FALSE(n->estFactorisee);
        EXPECT_FALSE(d->estFactorisee);
        EXPECT_TRUE(n->facteur.empty());
        EXPECT_TRUE(d->facteur.empty());
    }
}

TEST_F(DivisionFormes, FactoredFormsAreNotFactoredAgain) {
    // Marked factored with x still in every term: x is not taken out, so the
    // divisor's x + x^2 is divided as it stands.
    PFormePolynomiale n = Forme({x}, {{1, {3}}, {1, {2}}});
    PFormePolynomiale d = Forme({x}, {{1, {2}}, {1, {1}}});
    n->estFactorisee = true;
    d->estFactorisee = true;
    DivisionFormesPolynomiales(n, d);
    EXPECT_EQ(Decrire(*n), "x=[x] d=[1] t=[1(1)]");
    EXPECT_EQ(Decrire(*d), "x=[] d=[] t=[1()]");
    EXPECT_FALSE(n->estFactorisee);
    EXPECT_FALSE(d->estFactorisee);
}

TEST_F(DivisionFormes, CommonFactorsCancel) {
    // [c^3, b, a^2] and [c, a^5]: c^2 and a^3 are left on either side; b stays.
    auto p = Forme({}, {{1, {}}}, {{c, 3}, {b, 1}, {a, 2}});
    auto q = Forme({}, {{1, {}}}, {{c, 1}, {a, 5}});
    ModuleExpAlg::SimplificationFacteursCommunsFP(*p, *q);
    EXPECT_EQ(Decrire(*p), "x=[] d=[] t=[1()] f=[c^2,b^1]");
    EXPECT_EQ(Decrire(*q), "x=[] d=[] t=[1()] f=[a^3]");
    auto r = Forme({}, {{1, {}}}, {{R, 2}});
    auto s = Forme({}, {{1, {}}}, {{R, 2}, {a, 1}});
    ModuleExpAlg::SimplificationFacteursCommunsFP(*r, *s);
    EXPECT_TRUE(r->facteur.empty());
    EXPECT_EQ(Decrire(*s), "x=[] d=[] t=[1()] f=[a^1]");
}
