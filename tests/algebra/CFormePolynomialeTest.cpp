// Polynomial forms: term order and insertion, variables, copies, factoring, product,
// sum and the listing text.
#include <algorithm>
#include <numeric>

#include "FormesTestSupport.h"
#include "core/CAssertion.h"

using namespace formes_test;
using ModuleExpAlg::FPNombre;

using CFormePolynomialeTest = FormesTest;

TEST_F(CFormePolynomialeTest, TermsStandInOrderWhateverTheOrderOfInsertion) {
    std::vector<std::vector<int32_t>> monomes = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}};
    std::sort(monomes.begin(), monomes.end());
    do {
        auto f = Forme({a, b}, {});
        double v = 1;
        for (const auto& p : monomes) {
            CTermeFP t(v++, *f);
            t.p = p;
            f->AjouterTerme(std::move(t));
        }
        std::string ordre;
        for (const auto& t : f->t) ordre += std::to_string(t.p[0]) + std::to_string(t.p[1]) + " ";
        ASSERT_EQ(ordre, "20 11 10 02 01 00 ");
        ASSERT_EQ(f->d, (std::vector<int32_t>{2, 2}));
    } while (std::next_permutation(monomes.begin(), monomes.end()));
}

TEST_F(CFormePolynomialeTest, InsertionMergesLikeTermsAndExactZeroRemoves) {
    auto f = Forme({a, b}, {{1, {2, 0}}, {3, {0, 2}}, {1, {0, 0}}});
    CTermeFP t(2.0, *f);
    t.p = {2, 0};
    f->AjouterTerme(std::move(t));
    EXPECT_EQ(Decrire(*f), "x=[a,b] d=[2,2] t=[3(2,0) 3(0,2) 1(0,0)]");
    // The cancelled term took the degree of b with it.
    CTermeFP u(-3.0, *f);
    u.p = {0, 2};
    EXPECT_EQ(f->AjouterTermeApres(std::move(u), 0), 1);
    EXPECT_EQ(Decrire(*f), "x=[a,b] d=[2,0] t=[3(2,0) 1(0,0)]");
    // A residue of 0.1 + 0.2 - 0.3 is not zero.
    auto g = Forme({a}, {{0.1 + 0.2, {1}}});
    CTermeFP w(-0.3, *g);
    w.p = {1};
    g->AjouterTerme(std::move(w));
    ASSERT_EQ(g->NombreTermes(), 1);
    EXPECT_NE(g->t[0].v, 0.0);
}

TEST_F(CFormePolynomialeTest, ChainedInsertionFromAStartPosition) {
    auto f = Forme({a}, {});
    CTermeFP t1(1.0, *f);
    t1.p = {3};
    EXPECT_EQ(f->AjouterTermeApres(std::move(t1), 0), 1);
    CTermeFP t2(1.0, *f);
    t2.p = {1};
    // A start at (or beyond) the last term appends without comparing.
    EXPECT_EQ(f->AjouterTermeApres(std::move(t2), 5), 2);
    CTermeFP t3(1.0, *f);
    t3.p = {2};
    EXPECT_EQ(f->AjouterTermeApres(std::move(t3), 1), 2);
    EXPECT_EQ(Decrire(*f), "x=[a] d=[3] t=[1(3) 1(2) 1(1)]");
    // Without variables every term merges into the first.
    auto g = Forme({}, {});
    EXPECT_EQ(g->AjouterTermeApres(CTermeFP(2.0, *g), 0), 1);
    EXPECT_EQ(g->AjouterTermeApres(CTermeFP(3.0, *g), 0), 0);
    EXPECT_EQ(Decrire(*g), "x=[] d=[] t=[5()]");
    EXPECT_EQ(g->AjouterTermeApres(CTermeFP(-5.0, *g), 0), 0);
    EXPECT_TRUE(g->t.empty());
}

TEST_F(CFormePolynomialeTest, VariablesByIdAndByIdentity) {
    CFormePolynomiale f;
    int pos = 0;
    EXPECT_TRUE(f.AjouterVariable(c, pos));
    EXPECT_EQ(pos, 1);
    EXPECT_TRUE(f.AjouterVariable(a, pos));
    EXPECT_EQ(pos, 1);
    EXPECT_FALSE(f.AjouterVariable(c, pos));
    EXPECT_EQ(pos, 2);
    // Another object with the ID of a goes after a.
    auto a2 = Lit("a", 1);
    EXPECT_TRUE(f.AjouterVariable(a2, pos));
    EXPECT_EQ(pos, 2);
    f.AjouterVariable(b);
    EXPECT_EQ(f.IndexDeVariable(a.get()), 1);
    EXPECT_EQ(f.IndexDeVariable(a2.get()), 2);
    EXPECT_EQ(f.IndexDeVariable(b.get()), 3);
    EXPECT_EQ(f.IndexDeVariable(L.get()), 0);
    EXPECT_TRUE(f.t.empty());
    EXPECT_TRUE(f.d.empty());
    auto g = Forme({a, b, c}, {{1, {2, 1, 0}}});
    g->x.push_back(x);
    g->x.push_back(y);
    g->DimDegre();
    EXPECT_EQ(g->d, (std::vector<int32_t>{2, 1, 0, 0, 0}));
}

TEST_F(CFormePolynomialeTest, RemovalOfTermsAndVariables) {
    auto f = Forme({a}, {{2, {3}}});
    f->EnleverTerme(1);
    EXPECT_EQ(Decrire(*f), "x=[a] d=[0] t=[]");
    auto g = Forme({a, b, c}, {{1, {2, 0, 1}}, {4, {1, 0, 0}}});
    g->EnleverVariable(2);
    EXPECT_EQ(Decrire(*g), "x=[a,c] d=[2,1] t=[1(2,1) 4(1,0)]");
}

TEST_F(CFormePolynomialeTest, CloneResetSignsAndNumbers) {
    auto f = Forme({a, b}, {{2, {1, 0}}, {-3, {0, 0}}}, {{R, 2}});
    f->estFactorisee = true;
    PFormePolynomiale k = f->Clone();
    EXPECT_EQ(Decrire(*k), Decrire(*f));
    EXPECT_FALSE(k->estFactorisee);
    EXPECT_EQ(k->x[0], a);
    k->t[0].v = 9;
    k->t[0].p[0] = 7;
    EXPECT_EQ(Decrire(*f), "x=[a,b] d=[1,0] t=[2(1,0) -3(0,0)] f=[R^2]");

    auto s = f->Clone();
    s->ChangerDeSigne();
    auto m = f->Clone();
    m->MultiplierParNombreNonNul(-1);
    EXPECT_EQ(Decrire(*s), Decrire(*m));
    EXPECT_EQ(Decrire(*s), "x=[a,b] d=[1,0] t=[-2(1,0) 3(0,0)] f=[R^2]");

    f->Reset();
    EXPECT_EQ(Decrire(*f), "x=[] d=[] t=[]");
    EXPECT_TRUE(f->estFactorisee);

    double v = -1;
    EXPECT_TRUE(FPNombre(3.5)->EstUneFPNombre(v));
    EXPECT_EQ(v, 3.5);
    EXPECT_TRUE(FPNombre(0)->EstUneFPNombre(v));
    EXPECT_EQ(v, 0);
    v = 42;
    EXPECT_FALSE(CFormePolynomiale().EstUneFPNombre(v));
    EXPECT_FALSE(Forme({a}, {{3, {0}}})->EstUneFPNombre(v));
    EXPECT_FALSE(Forme({}, {{3, {}}}, {{R, 1}})->EstUneFPNombre(v));
    EXPECT_EQ(v, 42);
}

// ---------------------------------------------------------------- factoring

TEST_F(CFormePolynomialeTest, FactoringTakesOutTheCommonVariables) {
    struct Cas {
        PFormePolynomiale forme;
        const char* factorisee;
    };
    const Cas cas[] = {
        // x^3 + x^2 y: x^2 (x + y), x stays a variable.
        {Forme({x, y}, {{1, {3, 0}}, {1, {2, 1}}}), "x=[x,y] d=[1,1] t=[1(1,0) 1(0,1)] f=[x^2]"},
        // 3 a^2 b: factors in decreasing ID, both variables gone.
        {Forme({a, b}, {{3, {2, 1}}}), "x=[] d=[] t=[3()] f=[b^1,a^2]"},
        // A constant term: no factor.
        {Forme({a}, {{1, {1}}, {2, {0}}}), "x=[a] d=[1] t=[1(1) 2(0)]"},
        {Forme({a}, {}), "x=[a] d=[0] t=[]"},
        // a^2 b c + a b^3 c^2: a b c (a + b^2 c).
        {Forme({a, b, c}, {{1, {2, 1, 1}}, {-2, {1, 3, 2}}}),
         "x=[a,b,c] d=[1,2,1] t=[1(1,0,0) -2(0,2,1)] f=[c^1,b^1,a^1]"},
    };
    for (const auto& k : cas) {
        const std::string avant = Decrire(*k.forme);
        k.forme->FactoriserVariables();
        EXPECT_EQ(Decrire(*k.forme), k.factorisee) << avant;
        EXPECT_TRUE(k.forme->estFactorisee);
        // A second factoring changes nothing; the expansion gives the form back.
        k.forme->FactoriserVariables();
        EXPECT_EQ(Decrire(*k.forme), k.factorisee);
        k.forme->Developper();
        EXPECT_FALSE(k.forme->estFactorisee);
        EXPECT_EQ(Decrire(*k.forme), avant);
    }
}

// A form that a product left with a factored part, not marked factored: the
// variables taken out join that part in decreasing ID, and its text lists the
// factors by increasing ID.
TEST_F(CFormePolynomialeTest, FactoringMergesIntoTheFactoredPartAlreadyThere) {
    struct Cas {
        PFormePolynomiale forme;
        const char* texte;
        const char* factorisee;
    };
    const Cas cas[] = {
        // a^2 x (b c^2 + b c): a^2 b c x (c + 1), b and c between x and a.
        {Forme({b, c}, {{1, {1, 2}}, {1, {1, 1}}}, {{x, 1}, {a, 2}}), "a^2 b c x (c + 1)",
         "x=[c] d=[1] t=[1(1) 1(0)] f=[x^1,c^1,b^1,a^2]"},
        // a (a^2 c + a): a variable already a factor adds its exponent.
        {Forme({a, c}, {{1, {2, 1}}, {1, {1, 0}}}, {{a, 1}}), "a^2 (a c + 1)",
         "x=[a,c] d=[1,1] t=[1(1,1) 1(0,0)] f=[a^2]"},
    };
    for (const auto& k : cas) {
        EXPECT_EQ(k.forme->Texte(), k.texte);
        auto developpee = k.forme->Clone();
        developpee->Developper();
        k.forme->FactoriserVariables();
        EXPECT_EQ(Decrire(*k.forme), k.factorisee);
        k.forme->Developper();
        EXPECT_EQ(Decrire(*k.forme), Decrire(*developpee));
    }
}

TEST_F(CFormePolynomialeTest, FactorabilityOfOneVariable) {
    auto f = Forme({a, b}, {{1, {3, 2}}, {1, {1, 4}}});
    int32_t e = -1;
    EXPECT_TRUE(f->VariableFactorisable(1, e));
    EXPECT_EQ(e, 1);
    EXPECT_TRUE(f->VariableFactorisable(2, e));
    EXPECT_EQ(e, 2);
    auto vide = Forme({a}, {});
    EXPECT_FALSE(vide->VariableFactorisable(1, e));
    EXPECT_EQ(e, 0);
    EXPECT_THROW(f->FactorisationVariable(2, 3), AssertionEchouee);
    EXPECT_EQ(ModuleExpAlg::errExp, 25);
}

TEST_F(CFormePolynomialeTest, ExpansionInsertsAFactorThatIsNoVariable) {
    auto f = Forme({a, x}, {{2, {1, 1}}, {1, {0, 0}}}, {{c, 3}});
    f->Developper();
    EXPECT_EQ(Decrire(*f), "x=[a,c,x] d=[1,3,1] t=[2(1,3,1) 1(0,3,0)]");
    // Without terms no degree rises.
    auto g = Forme({a}, {}, {{a, 2}, {b, 1}});
    g->Developper();
    EXPECT_EQ(Decrire(*g), "x=[a,b] d=[0,0] t=[]");
}

TEST_F(CFormePolynomialeTest, ProductOfFactorLists) {
    auto f = Forme({}, {{1, {}}}, {{c, 3}, {a, 1}});
    f->MultiplierParFacteursDe(*Forme({}, {}, {{c, 1}, {b, 2}}));
    EXPECT_EQ(Decrire(*f), "x=[] d=[] t=[1()] f=[c^4,b^2,a^1]");
    auto g = Forme({}, {});
    g->MultiplierParFacteursDe(*f);
    EXPECT_EQ(Decrire(*g), "x=[] d=[] t=[] f=[c^4,b^2,a^1]");
    f->MultiplierParFacteursDe(CFormePolynomiale());
    EXPECT_EQ(Decrire(*f), "x=[] d=[] t=[1()] f=[c^4,b^2,a^1]");
}

// ------------------------------------------------------------------ product

TEST_F(CFormePolynomialeTest, ProductOfForms) {
    struct Cas {
        PFormePolynomiale recepteur, operande;
        const char* produit;
    };
    const Cas cas[] = {
        // (a + b)(a - b) = a^2 - b^2.
        {Forme({a, b}, {{1, {1, 0}}, {1, {0, 1}}}), Forme({a, b}, {{1, {1, 0}}, {-1, {0, 1}}}),
         "x=[a,b] d=[2,2] t=[1(2,0) -1(0,2)]"},
        // 2x * 3y with y before x.
        {Forme({y}, {{2, {1}}}), Forme({b}, {{3, {1}}}), "x=[b,y] d=[1,1] t=[6(1,1)]"},
        {Forme({y}, {{1, {3}}}), Forme({b}, {{1, {1}}}), "x=[b,y] d=[1,3] t=[1(1,3)]"},
        // Factor lists merge, terms multiply: b (a + 1) * 2 b^2.
        {Forme({a}, {{1, {1}}, {1, {0}}}, {{b, 1}}), Forme({}, {{2, {}}}, {{b, 2}}),
         "x=[a] d=[1] t=[2(1) 2(0)] f=[b^3]"},
        {Forme({a, b}, {{1, {1, 0}}, {-2, {0, 1}}}), Forme({}, {{-0.5, {}}}),
         "x=[a,b] d=[1,1] t=[-0.5(1,0) 1(0,1)]"},
        // Products 0: the zero form over the union of the variables.
        {Forme({a}, {{1, {1}}}), Forme({}, {{0, {}}}), "x=[a] d=[0] t=[0(0)]"},
        {Forme({a}, {}, {{c, 1}}), Forme({b}, {{1, {1}}}, {{c, 2}}), "x=[a,b] d=[0,0] t=[0(0,0)] f=[c^3]"},
        // An operand whose variables are out of ID order (as a modulus form may be).
        {Forme({a, c}, {{1, {1, 0}}, {1, {0, 1}}}), Forme({R, b}, {{1, {1, 0}}, {1, {0, 1}}}),
         "x=[a,b,c,R] d=[1,1,1,1] t=[1(1,1,0,0) 1(1,0,0,1) 1(0,1,1,0) 1(0,0,1,1)]"},
        // (a + 1)^2 by itself.
        {Forme({a}, {{1, {1}}, {1, {0}}}), nullptr, "x=[a] d=[2] t=[1(2) 2(1) 1(0)]"},
    };
    for (const auto& k : cas) {
        if (!k.operande) {
            k.recepteur->MultiplierParFP(*k.recepteur);
            EXPECT_EQ(Decrire(*k.recepteur), k.produit);
            continue;
        }
        const std::string operande = Decrire(*k.operande);
        k.recepteur->MultiplierParFP(*k.operande);
        EXPECT_EQ(Decrire(*k.recepteur), k.produit);
        EXPECT_EQ(Decrire(*k.operande), operande);
    }
}

// -------------------------------------------------------------------- sum

TEST_F(CFormePolynomialeTest, SumOfForms) {
    // (x + y) + (-y): x, y kept with degree 0.
    auto f = Forme({x, y}, {{1, {1, 0}}, {1, {0, 1}}});
    f->AdditionnerFP(*Forme({y}, {{-1, {1}}}));
    EXPECT_EQ(Decrire(*f), "x=[x,y] d=[1,0] t=[1(1,0)]");
    // New variables are inserted by ID and padded with 0.
    auto g = Forme({b}, {{1, {2}}, {3, {0}}});
    g->AdditionnerFP(*Forme({a, c}, {{2, {1, 1}}, {-3, {0, 0}}}));
    EXPECT_EQ(Decrire(*g), "x=[a,b,c] d=[1,2,1] t=[2(1,0,1) 1(0,2,0)]");
    // A factored argument is expanded first, in place.
    auto h = Forme({a}, {{1, {1}}});
    auto facto = Forme({b, c}, {{1, {1, 0}}, {1, {0, 1}}}, {{a, 1}});
    h->estFactorisee = true;
    h->AdditionnerFP(*facto);
    EXPECT_EQ(Decrire(*h), "x=[a,b,c] d=[1,1,1] t=[1(1,1,0) 1(1,0,1) 1(1,0,0)]");
    EXPECT_EQ(Decrire(*facto), "x=[a,b,c] d=[1,1,1] t=[1(1,1,0) 1(1,0,1)]");
    EXPECT_FALSE(h->estFactorisee);
    // A form added to itself doubles.
    h->AdditionnerFP(*h);
    EXPECT_EQ(Decrire(*h), "x=[a,b,c] d=[1,1,1] t=[2(1,1,0) 2(1,0,1) 2(1,0,0)]");
    // Another object with the same ID is a second variable.
    auto a2 = Lit("a", 1);
    auto k = Forme({a}, {{1, {1}}});
    k->AdditionnerFP(*Forme({a2}, {{1, {1}}}));
    EXPECT_EQ(Decrire(*k), "x=[a,a] d=[1,1] t=[1(1,0) 1(0,1)]");
    // Variables of the other form out of ID order still give ordered terms.
    auto desordre = Forme({a, c}, {{1, {1, 0}}, {1, {0, 1}}});
    desordre->AdditionnerFP(*Forme({R, b}, {{2, {1, 0}}, {3, {0, 1}}}));
    EXPECT_EQ(Decrire(*desordre), "x=[a,b,c,R] d=[1,1,1,1] t=[1(1,0,0,0) 3(0,1,0,0) 1(0,0,1,0) 2(0,0,0,1)]");
    // A form without terms still brings its variables.
    auto m = Forme({a}, {{1, {1}}});
    m->AdditionnerFP(*Forme({c}, {}));
    EXPECT_EQ(Decrire(*m), "x=[a,c] d=[1,0] t=[1(1,0)]");
}

// ---------------------------------------------------------- listing text

TEST_F(CFormePolynomialeTest, ListingText) {
    EXPECT_EQ(Forme({a, b}, {{2, {2, 1}}, {-1, {1, 0}}, {-3, {0, 0}}}, {{R, 2}})->TexteOld(),
              "R^2 (+ 2 a^2 b - a - 3 )");
    EXPECT_EQ(Forme({x}, {{1, {2}}, {1, {0}}})->TexteOld(), "(x^2 + 1 )");
    EXPECT_EQ(FPNombre(1)->TexteOld(), "(+ 1 )");
    EXPECT_EQ(CFormePolynomiale().TexteOld(), "()");
    EXPECT_EQ(Forme({x}, {{-1, {1}}, {-1, {0}}}, {{R, 1}})->TexteOld(), "R (- x - 1 )");
    EXPECT_EQ(Forme({x}, {{0, {1}}})->TexteOld(), "(+ 0 x )");
}

// The one-pass merge of products gives exactly what adding the products one by one
// gives: the same terms, in the same order, with coefficients summed in the same
// order (bit for bit), cancellations included.
TEST_F(CFormePolynomialeTest, MergedProductsEqualOneByOneInsertion) {
    uint32_t graine = 12345;
    auto hasard = [&graine](uint32_t n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 16) % n;
    };
    const double coefficients[] = {0.1, -0.1, 0.2, -0.3, 1.0 / 3, -1.0 / 3, 0.7, 1, -1, 2.5};
    // Small exponents, and exponents around 255 and beyond.
    const int32_t exposants[2][3] = {{0, 1, 2}, {0, 255, 300}};
    const std::vector<CLitteralPtr> vars = {a, b, c};
    int jeu = 0;
    auto aleatoire = [&](int nombre) {
        auto f = Forme(vars, {});
        for (int k = 0; k < nombre; ++k) {
            CTermeFP t(coefficients[hasard(10)], *f);
            for (auto& e : t.p) e = exposants[jeu][hasard(3)];
            f->AjouterTerme(std::move(t));
        }
        return f;
    };
    for (int essai = 0; essai < 400; ++essai) {
        jeu = essai % 2;
        auto tenus = aleatoire(static_cast<int>(hasard(8)));
        auto lignes = aleatoire(1 + static_cast<int>(hasard(6)));
        auto colonnes = aleatoire(1 + static_cast<int>(hasard(6)));
        const size_t debut = hasard(2);
        const double signe = hasard(2) ? 1.0 : -1.0;
        const bool sansNuls = hasard(2) == 1;

        auto reference = tenus->Clone();
        for (size_t j = debut; j < lignes->t.size(); ++j) {
            int apres = 0;
            for (const CTermeFP& col : colonnes->t) {
                CTermeFP produit = col.Clone();
                produit.v = (signe * lignes->t[j].v) * col.v;
                if (sansNuls && produit.v == 0.0) continue;
                for (size_t k = 0; k < produit.p.size(); ++k) produit.p[k] += lignes->t[j].p[k];
                apres = reference->AjouterTermeApres(std::move(produit), apres);
            }
        }
        tenus->AjouterProduitsDeTermes(lignes->t, debut, {}, colonnes->t, signe, sansNuls);
        ASSERT_EQ(Decrire(*tenus), Decrire(*reference)) << essai;
    }
}

// Re-ordering terms gives what inserting them one by one in their present order gives.
TEST_F(CFormePolynomialeTest, ReorderingEqualsOneByOneInsertion) {
    uint32_t graine = 777;
    auto hasard = [&graine](uint32_t n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 16) % n;
    };
    const double coefficients[] = {0.1, -0.1, 0.2, -0.3, 1.0 / 3, -1.0 / 3, 0.7, 0, -1, 2.5};
    for (int essai = 0; essai < 200; ++essai) {
        auto reference = Forme({a, b}, {});
        auto f = Forme({a, b}, {});
        const int nombre = static_cast<int>(hasard(12));
        for (int k = 0; k < nombre; ++k) {
            CTermeFP t(coefficients[hasard(10)], *f);
            for (auto& e : t.p) e = static_cast<int32_t>(hasard(3));
            f->t.push_back(t.Clone());
            reference->AjouterTerme(std::move(t));
        }
        f->ReordonnerTermes();
        ASSERT_EQ(Decrire(*f), Decrire(*reference)) << essai;
    }
}

// Factoring every common variable at once gives what taking them out one at a time
// gives (from the last variable to the first, each term divided, a variable of degree 0
// dropped, a term left constant moved last, then the factors merged into the factored
// part): on seeded random forms with common variables to several powers, a factored
// part already there, a term that becomes constant, and variables that leave.
TEST_F(CFormePolynomialeTest, FactoringAllAtOnceEqualsOneVariableAtATime) {
    uint32_t graine = 4242;
    auto hasard = [&graine](uint32_t n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 16) % n;
    };
    const std::vector<CLitteralPtr> tous = {a, b, c, x, y};
    int sortis = 0, constants = 0, enleves = 0;
    for (int essai = 0; essai < 600; ++essai) {
        SCOPED_TRACE(essai);
        std::vector<CLitteralPtr> vars;
        for (const auto& v : tous)
            if (hasard(3) > 0) vars.push_back(v);
        auto f = Forme(vars, {});
        // A common monomial, times random terms (one of them, now and then, 1).
        std::vector<int32_t> commun(vars.size());
        for (auto& e : commun) e = hasard(2) ? static_cast<int32_t>(hasard(3)) : 0;
        const int nombre = static_cast<int>(hasard(9));
        for (int k = 0; k < nombre; ++k) {
            CTermeFP t(static_cast<double>(1 + hasard(5)) * (hasard(2) ? 1 : -1), *f);
            const bool un = k == 0 && hasard(3) == 0;
            for (size_t i = 0; i < t.p.size(); ++i) t.p[i] = commun[i] + (un ? 0 : static_cast<int32_t>(hasard(3)));
            f->AjouterTerme(std::move(t));
        }
        f->RecalculerDegres();
        if (hasard(3) == 0) {
            f->facteur.push_back(hasard(2) ? a : y);
            f->exposantFacteur.push_back(1 + static_cast<int32_t>(hasard(2)));
        }
        const std::string avant = Decrire(*f);
        // The oracle: one variable at a time.
        auto attendu = f->Copie();
        {
            CFormePolynomiale pris;
            for (int i = attendu->NombreVariables(); i >= 1; --i) {
                int32_t e = 0;
                if (attendu->VariableFactorisable(i, e)) {
                    pris.facteur.push_back(attendu->x[static_cast<size_t>(i - 1)]);
                    pris.exposantFacteur.push_back(e);
                    const int variables = attendu->NombreVariables();
                    attendu->FactorisationVariable(i, e);
                    enleves += attendu->NombreVariables() < variables;
                    ++sortis;
                }
            }
            attendu->MultiplierParFacteursDe(pris);
            attendu->estFactorisee = true;
        }
        constants += !attendu->t.empty() && attendu->t.back().EstUnTermeConstant() && attendu->NombreTermes() > 1;
        f->FactoriserVariables();
        EXPECT_EQ(Decrire(*f), Decrire(*attendu)) << avant;
        EXPECT_TRUE(f->estFactorisee);
        // Expanded again, the form is the one it was (its factored part merged in).
        f->Developper();
        attendu->Developper();
        EXPECT_EQ(Decrire(*f), Decrire(*attendu)) << avant;
    }
    EXPECT_GT(sortis, 100);
    EXPECT_GT(constants, 10);
    EXPECT_GT(enleves, 20);
}
