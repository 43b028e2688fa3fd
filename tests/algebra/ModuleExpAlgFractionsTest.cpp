// Products, common factors, ratio simplification, common multiples, exact division
// and common divisors of polynomial forms.
#include "FormesTestSupport.h"
#include "algebra/ModuleExpAlgFractions.h"

using namespace formes_test;
using namespace ModuleExpAlg;

using FractionsFPTest = FormesTest;

TEST_F(FractionsFPTest, ProductMergesVariablesAndCancelsLikeProducts) {
    // (a + b + c)(a - b): the products ab and -ab cancel.
    auto p = Forme({a, b, c}, {{1, {1, 0, 0}}, {1, {0, 1, 0}}, {1, {0, 0, 1}}});
    auto q = Forme({a, b}, {{1, {1, 0}}, {-1, {0, 1}}});
    auto r = FPProduit(*p, *q);
    EXPECT_EQ(Decrire(*r), "x=[a,b,c] d=[2,2,1] t=[1(2,0,0) 1(1,0,1) -1(0,2,0) -1(0,1,1)]");
    EXPECT_FALSE(r->estFactorisee);
    // (x² + xy + y²)(x - y) = x³ - y³, the operands unchanged.
    auto u = Forme({x, y}, {{1, {2, 0}}, {1, {1, 1}}, {1, {0, 2}}});
    auto v = Forme({x, y}, {{1, {1, 0}}, {-1, {0, 1}}});
    EXPECT_EQ(Decrire(*FPProduit(*u, *v)), "x=[x,y] d=[3,3] t=[1(3,0) -1(0,3)]");
    EXPECT_EQ(Decrire(*u), "x=[x,y] d=[2,2] t=[1(2,0) 1(1,1) 1(0,2)]");
    // (x + 1) squared, the same form as both operands.
    auto w = Forme({x}, {{1, {1}}, {1, {0}}});
    EXPECT_EQ(Decrire(*FPProduit(*w, *w)), "x=[x] d=[2] t=[1(2) 2(1) 1(0)]");
}

TEST_F(FractionsFPTest, ProductOfSingleTermsFactorsBothOperands) {
    auto p = Forme({x, y}, {{3, {1, 1}}});
    auto q = Forme({y}, {{2, {1}}});
    auto r = FPProduit(*p, *q);
    EXPECT_EQ(Decrire(*p), "x=[] d=[] t=[3()] f=[y^1,x^1]");
    EXPECT_EQ(Decrire(*q), "x=[] d=[] t=[2()] f=[y^1]");
    EXPECT_EQ(Decrire(*r), "x=[] d=[] t=[6()] f=[y^2,x^1]");
    // Coefficients multiplying to 0 still give one term.
    auto z = FPProduit(*FPNombre(0), *Forme({x}, {{5, {1}}}));
    EXPECT_EQ(Decrire(*z), "x=[] d=[] t=[0()] f=[x^1]");
}

TEST_F(FractionsFPTest, ProductMergesFactoredPartsAndGivesZeroTermWithoutTerms) {
    auto p = Forme({x}, {{1, {1}}, {1, {0}}}, {{c, 3}, {a, 1}});
    auto q = Forme({x}, {{1, {1}}, {-1, {0}}}, {{b, 2}, {a, 4}});
    EXPECT_EQ(Decrire(*FPProduit(*p, *q)), "x=[x] d=[2] t=[1(2) -1(0)] f=[c^3,b^2,a^5]");
    auto vide = std::make_shared<CFormePolynomiale>();
    auto r = FPProduit(*vide, *Forme({x, y}, {{1, {1, 0}}, {1, {0, 1}}}));
    EXPECT_EQ(Decrire(*r), "x=[x,y] d=[0,0] t=[0(0,0)]");
}

TEST_F(FractionsFPTest, CommonFactorsCancelByTheSmallerExponent) {
    // F1 = z¹x², F2 = y³x⁵ (IDs rising x, y, z: here x, y, R).
    auto f1 = Forme({}, {{1, {}}}, {{R, 1}, {x, 2}});
    auto f2 = Forme({}, {{1, {}}}, {{y, 3}, {x, 5}});
    SimplificationFacteursCommunsFP(*f1, *f2);
    EXPECT_EQ(Decrire(*f1), "x=[] d=[] t=[1()] f=[R^1]");
    EXPECT_EQ(Decrire(*f2), "x=[] d=[] t=[1()] f=[y^3,x^3]");
    // Two literal objects of one ID are one factor.
    auto autreA = Lit("a2", a->ID);
    auto g1 = Forme({}, {{1, {}}}, {{b, 1}, {a, 2}});
    auto g2 = Forme({}, {{1, {}}}, {{autreA, 2}});
    SimplificationFacteursCommunsFP(*g1, *g2);
    EXPECT_EQ(Decrire(*g1), "x=[] d=[] t=[1()] f=[b^1]");
    EXPECT_EQ(Decrire(*g2), "x=[] d=[] t=[1()]");
}

TEST_F(FractionsFPTest, RatioSimplification) {
    // Monomials: a b / (a c) = b / c, each a factor over the constant 1.
    PFormePolynomiale n = Forme({a, b}, {{1, {1, 1}}});
    PFormePolynomiale d = Forme({a, c}, {{1, {1, 1}}});
    SimplificationRapportFP(n, d);
    EXPECT_EQ(Decrire(*n), "x=[] d=[] t=[1()] f=[b^1]");
    EXPECT_EQ(Decrire(*d), "x=[] d=[] t=[1()] f=[c^1]");
    // Factors and a division: (a²b + a²) / (abc + ab + ac + a) = a / (c + 1).
    n = Forme({a, b}, {{1, {2, 1}}, {1, {2, 0}}});
    d = Forme({a, b, c}, {{1, {1, 1, 1}}, {1, {1, 1, 0}}, {1, {1, 0, 1}}, {1, {1, 0, 0}}});
    auto objetN = n;
    SimplificationRapportFP(n, d);
    EXPECT_EQ(n, objetN);
    EXPECT_EQ(Decrire(*n), "x=[] d=[] t=[1()] f=[a^1]");
    EXPECT_EQ(Decrire(*d), "x=[c] d=[1] t=[1(1) 1(0)]");
    // A constant quotient is not normalised: (a + b) / (2a + 2b) = 1 / 2, and the
    // denominator stays the dividend when the roles are exchanged: 1 / 0.5.
    n = Forme({a, b}, {{1, {1, 0}}, {1, {0, 1}}});
    d = Forme({a, b}, {{2, {1, 0}}, {2, {0, 1}}});
    SimplificationRapportFP(n, d);
    EXPECT_EQ(Decrire(*n), "x=[] d=[] t=[1()]");
    EXPECT_EQ(Decrire(*d), "x=[] d=[] t=[2()]");
    n = Forme({a, b}, {{2, {1, 0}}, {2, {0, 1}}});
    d = Forme({a, b}, {{1, {1, 0}}, {1, {0, 1}}});
    SimplificationRapportFP(n, d);
    EXPECT_EQ(Decrire(*n), "x=[] d=[] t=[1()]");
    EXPECT_EQ(Decrire(*d), "x=[] d=[] t=[0.5()]");
    // Only one direction is tried: (a² - b²) / (a + b) stays.
    n = Forme({a, b}, {{1, {2, 0}}, {-1, {0, 2}}});
    d = Forme({a, b}, {{1, {1, 0}}, {1, {0, 1}}});
    SimplificationRapportFP(n, d);
    EXPECT_EQ(Decrire(*n), "x=[a,b] d=[2,2] t=[1(2,0) -1(0,2)]");
    EXPECT_EQ(Decrire(*d), "x=[a,b] d=[1,1] t=[1(1,0) 1(0,1)]");
}

TEST_F(FractionsFPTest, CommonMultipleReplacesTheMultipleByTheQuotient) {
    // (a + b)(c + R) expanded, and a + b: the first becomes c + R.
    PFormePolynomiale p = Forme({a, b, c, R}, {{1, {1, 0, 1, 0}}, {1, {1, 0, 0, 1}},
                                               {1, {0, 1, 1, 0}}, {1, {0, 1, 0, 1}}});
    PFormePolynomiale q = Forme({a, b}, {{1, {1, 0}}, {1, {0, 1}}});
    auto objetP = p, objetQ = q;
    MultipleCommunFPFactorisees(p, q);
    EXPECT_NE(p, objetP);
    EXPECT_EQ(q, objetQ);
    EXPECT_EQ(Decrire(*p), "x=[c,R] d=[1,1] t=[1(1,0) 1(0,1)]");
    EXPECT_EQ(Decrire(*objetP), "x=[a,b,c,R] d=[1,1,1,1] t=[1(1,0,1,0) 1(1,0,0,1) 1(0,1,1,0) 1(0,1,0,1)]");
    // Equal variable counts: only the second is tried as the multiple.
    p = Forme({a, b}, {{1, {2, 0}}, {2, {1, 1}}, {1, {0, 2}}});
    q = Forme({a, b}, {{1, {1, 0}}, {1, {0, 1}}});
    objetP = p;
    objetQ = q;
    MultipleCommunFPFactorisees(p, q);
    EXPECT_EQ(p, objetP);
    EXPECT_EQ(q, objetQ);
    // A monomial is never paired.
    p = Forme({a}, {{2, {1}}});
    q = Forme({a}, {{4, {1}}});
    objetQ = q;
    MultipleCommunFPFactorisees(p, q);
    EXPECT_EQ(q, objetQ);
}

TEST_F(FractionsFPTest, ExactDivisionOfForms) {
    struct Cas {
        PFormePolynomiale a, b;
        bool resultat;
        const char* apresA;
        const char* apresB;
    };
    const Cas cas[] = {
        // x² - 1 by x + 1
        {Forme({x}, {{1, {2}}, {-1, {0}}}), Forme({x}, {{1, {1}}, {1, {0}}}), true,
         "x=[x] d=[1] t=[1(1) -1(0)]", "x=[] d=[] t=[1()]"},
        // x + 1 by xy + y: B keeps the literal power that A lacks.
        {Forme({x}, {{1, {1}}, {1, {0}}}), Forme({x, y}, {{1, {1, 1}}, {1, {0, 1}}}), true,
         "x=[x] d=[0] t=[1(0)]", "x=[y] d=[1] t=[1(1)]"},
        // x³ + x² by 3x²: one term left after the cancellation.
        {Forme({x}, {{1, {3}}, {1, {2}}}), Forme({x}, {{3, {2}}}), false,
         "x=[x] d=[1] t=[1(1) 1(0)]", "x=[] d=[] t=[3()]"},
        // x²y + x² by x³ + x: the shared x cancelled although the division fails.
        {Forme({x, y}, {{1, {2, 1}}, {1, {2, 0}}}), Forme({x}, {{1, {3}}, {1, {1}}}), false,
         "x=[x,y] d=[1,1] t=[1(1,1) 1(1,0)]", "x=[x] d=[2] t=[1(2) 1(0)]"},
        // 5 by x + 1: fewer variables in A.
        {FPNombre(5), Forme({x}, {{1, {1}}, {1, {0}}}), false, "x=[] d=[] t=[5()]",
         "x=[x] d=[1] t=[1(1) 1(0)]"},
    };
    for (const auto& k : cas) {
        PFormePolynomiale fa = k.a, fb = k.b;
        EXPECT_EQ(DivisionFormesPolynomialesEffectuee(fa, fb), k.resultat) << k.apresA;
        EXPECT_EQ(Decrire(*fa), k.apresA);
        EXPECT_EQ(Decrire(*fb), k.apresB);
        EXPECT_FALSE(fa->estFactorisee);
        EXPECT_FALSE(fb->estFactorisee);
    }
}

TEST_F(FractionsFPTest, DeterminationOfCommonFactors) {
    auto l9 = Lit("l9", 9), l7 = Lit("l7", 7), l5 = Lit("l5", 5), l2 = Lit("l2", 2);
    auto l5b = Lit("l5b", 5);
    auto f1 = Forme({}, {{1, {}}}, {{l9, 1}, {l5, 1}, {l2, 1}});
    auto f2 = Forme({}, {{1, {}}}, {{l7, 1}, {l5b, 1}, {l2, 1}});
    auto r = DeterminationEtSimplificationFacteursCommunsFP(*f1, *f2);
    EXPECT_EQ(Decrire(*r), "x=[] d=[] t=[1()] f=[l5^1,l2^1]");
    EXPECT_EQ(r->facteur[0], l5);  // the first form's object
    EXPECT_TRUE(r->estFactorisee);
    EXPECT_EQ(Decrire(*f1), "x=[] d=[] t=[1()] f=[l9^1]");
    EXPECT_EQ(Decrire(*f2), "x=[] d=[] t=[1()] f=[l7^1]");
    auto g1 = Forme({}, {{1, {}}}, {{x, 3}});
    auto g2 = Forme({}, {{1, {}}}, {{y, 1}, {x, 2}});
    EXPECT_EQ(Decrire(*DeterminationEtSimplificationFacteursCommunsFP(*g1, *g2)),
              "x=[] d=[] t=[1()] f=[x^2]");
    EXPECT_EQ(Decrire(*g1), "x=[] d=[] t=[1()] f=[x^1]");
    EXPECT_EQ(Decrire(*g2), "x=[] d=[] t=[1()] f=[y^1]");
}

TEST_F(FractionsFPTest, CommonDivisor) {
    // x + y and x² - y²: the second is divided, the first becomes 1.
    PFormePolynomiale p = Forme({x, y}, {{1, {1, 0}}, {1, {0, 1}}});
    PFormePolynomiale q = Forme({x, y}, {{1, {2, 0}}, {-1, {0, 2}}});
    PFormePolynomiale div;
    EXPECT_TRUE(FPDiviseurCommun(p, q, div));
    EXPECT_EQ(Decrire(*p), "x=[] d=[] t=[1()]");
    EXPECT_EQ(Decrire(*q), "x=[x,y] d=[1,1] t=[1(1,0) -1(0,1)]");
    EXPECT_EQ(Decrire(*div), "x=[x,y] d=[1,1] t=[1(1,0) 1(0,1)]");
    // Exchanged: not tried, the divisor is 1.
    p = Forme({x, y}, {{1, {2, 0}}, {-1, {0, 2}}});
    q = Forme({x, y}, {{1, {1, 0}}, {1, {0, 1}}});
    EXPECT_FALSE(FPDiviseurCommun(p, q, div));
    EXPECT_EQ(Decrire(*div), "x=[] d=[] t=[1()]");
    // xy + x and xy + xR: the shared x only.
    p = Forme({x, y}, {{1, {1, 1}}, {1, {1, 0}}});
    q = Forme({x, y, R}, {{1, {1, 1, 0}}, {1, {1, 0, 1}}});
    EXPECT_TRUE(FPDiviseurCommun(p, q, div));
    EXPECT_EQ(Decrire(*div), "x=[] d=[] t=[1()] f=[x^1]");
    EXPECT_EQ(Decrire(*p), "x=[y] d=[1] t=[1(1) 1(0)]");
    EXPECT_EQ(Decrire(*q), "x=[y,R] d=[1,1] t=[1(1,0) 1(0,1)]");
    // Shared factors and a division: xy + x and x²y² - x².
    p = Forme({x, y}, {{1, {1, 1}}, {1, {1, 0}}});
    q = Forme({x, y}, {{1, {2, 2}}, {-1, {2, 0}}});
    EXPECT_TRUE(FPDiviseurCommun(p, q, div));
    EXPECT_EQ(Decrire(*p), "x=[] d=[] t=[1()]");
    EXPECT_EQ(Decrire(*q), "x=[y] d=[1] t=[1(1) -1(0)] f=[x^1]");
    EXPECT_EQ(Decrire(*div), "x=[y] d=[1] t=[1(1) 1(0)] f=[x^1]");
}

TEST_F(FractionsFPTest, LinearSumAgreesWithTheSumInPlace) {
    // x + y, R·x - y + 2 (factored R x ... expanded on a copy), and a variable that a
    // lacks; the sum in place is the reference.
    auto p = Forme({x, y}, {{1, {1, 0}}, {1, {0, 1}}});
    auto q = Forme({x, y}, {{1, {1, 0}}, {-1, {0, 1}}, {2, {0, 0}}}, {{R, 1}});
    auto r = Forme({a, y}, {{3, {1, 1}}, {-1, {0, 1}}});
    for (const auto& [f, g] : {std::pair{p, q}, std::pair{q, r}, std::pair{p, p}, std::pair{r, p}}) {
        for (bool moins : {false, true}) {
            auto attendu = f->Clone();
            auto autre = g->Clone();
            if (moins) autre->ChangerDeSigne();
            attendu->AdditionnerFP(*autre);
            auto somme = FPSomme(*f, *g, moins);
            EXPECT_EQ(Decrire(*somme), Decrire(*attendu)) << Decrire(*f) << " ; " << Decrire(*g);
        }
    }
    // x + y - (x + y) leaves no term, the variables kept with degree 0.
    EXPECT_EQ(Decrire(*FPSomme(*p, *p, true)), "x=[x,y] d=[0,0] t=[]");
}

TEST_F(FractionsFPTest, DivisionOfACommonDenominatorAgreesWithTheDivisionOfForms) {
    // The edge cases of the division of forms; the reference is that division.
    const std::vector<std::pair<PFormePolynomiale, PFormePolynomiale>> cas = {
        {Forme({x, y}, {{1, {2, 0}}, {1, {1, 1}}}), Forme({x, y}, {{1, {1, 0}}, {1, {0, 1}}})},
        {Forme({x}, {{2, {1}}, {2, {0}}}), Forme({x}, {{1, {1}}, {1, {0}}})},
        {Forme({x, y}, {{1, {1, 1}}}), Forme({x}, {{1, {1}}})},
        {Forme({x}, {{4, {1}}}), Forme({x}, {{2, {1}}})},
        {Forme({x}, {{1, {1}}, {1, {0}}}), Forme({x}, {{1, {1}}, {-1, {0}}})},
        {Forme({x}, {{1, {1}}, {1, {0}}}), Forme({y}, {{1, {1}}, {1, {0}}})},
        {Forme({x}, {{1, {1}}, {1, {0}}}), Forme({x}, {{1, {2}}, {1, {0}}})},
        {Forme({x, y}, {{1, {1, 1}}, {1, {1, 0}}, {1, {0, 1}}, {1, {0, 0}}}), Forme({x}, {{1, {1}}, {1, {0}}})},
        {Forme({x, y}, {{3, {1, 1}}, {3, {1, 0}}}, {{R, 2}}), Forme({x, y}, {{1, {1, 1}}, {1, {1, 0}}}, {{R, 1}})},
        {Forme({x, y}, {{1, {2, 0}}, {-1, {0, 2}}}), Forme({x, y}, {{1, {1, 0}}, {-1, {0, 1}}})},
    };
    for (const auto& [n, d] : cas) {
        PFormePolynomiale n1 = n->Clone(), d1 = d->Clone(), n2 = n->Clone(), d2 = d->Clone();
        DivisionFormesPolynomiales(n1, d1);
        DivisionDenominateurCommun(n2, d2);
        EXPECT_EQ(Decrire(*n2), Decrire(*n1)) << Decrire(*n) << " / " << Decrire(*d);
        EXPECT_EQ(Decrire(*d2), Decrire(*d1)) << Decrire(*n) << " / " << Decrire(*d);
    }
}

TEST_F(FractionsFPTest, ProportionalForms) {
    double c = 0;
    auto p = Forme({x, y}, {{2, {1, 0}}, {-4, {0, 1}}});
    auto q = Forme({x, y}, {{1, {1, 0}}, {-2, {0, 1}}});
    EXPECT_TRUE(FormesProportionnelles(*p, *q, c));
    EXPECT_EQ(c, 2);
    EXPECT_FALSE(FormesProportionnelles(*p, *Forme({x, y}, {{1, {1, 0}}, {-3, {0, 1}}}), c));
    EXPECT_FALSE(FormesProportionnelles(*p, *Forme({x, y}, {{1, {1, 0}}, {-2, {0, 2}}}), c));
    EXPECT_FALSE(FormesProportionnelles(*p, *Forme({x, y}, {{1, {1, 0}}}), c));
}

TEST_F(FractionsFPTest, ProductAgreesWithTheProductInPlace) {
    // Forms of several terms over overlapping variables, integer coefficients (so that
    // any order of summation gives the same sums); the product in place is the
    // reference.
    const std::vector<PFormePolynomiale> formes = {
        Forme({a, b, c}, {{1, {1, 0, 0}}, {2, {0, 1, 0}}, {-1, {0, 0, 1}}, {3, {0, 0, 0}}}),
        Forme({b, x}, {{1, {2, 0}}, {-2, {1, 1}}, {1, {0, 2}}}),
        Forme({a, c, y}, {{1, {1, 1, 0}}, {-1, {1, 0, 1}}, {1, {0, 0, 1}}, {-4, {0, 0, 0}}}),
        Forme({x}, {{5, {3}}}),
        Forme({a, b}, {{1, {1, 0}}, {-1, {0, 1}}}),
    };
    for (const auto& f : formes) {
        for (const auto& g : formes) {
            auto attendu = f->Clone();
            attendu->MultiplierParFP(*g->Clone());
            auto p = FPProduit(*f->Clone(), *g->Clone());
            p->Developper();  // single terms come out factored
            p->SuppressionVarsDegre0DansFPDeveloppee();
            attendu->SuppressionVarsDegre0DansFPDeveloppee();
            EXPECT_EQ(Decrire(*p), Decrire(*attendu)) << Decrire(*f) << " x " << Decrire(*g);
        }
    }
}
