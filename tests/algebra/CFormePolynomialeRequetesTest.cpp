// Polynomial forms: queries, numeric value, signs, rebinding of literals, powers of
// j, modulus forms and the tree of a factored form.
#include <cmath>
#include <random>

#include "FormesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "platform/Thread.h"

using namespace formes_test;

using CFormePolynomialeRequetes = FormesTest;

TEST_F(CFormePolynomialeRequetes, LiteralsFactorsAndDegrees) {
    // a^2 (a^3 b + b), c kept with degree 0.
    auto f = Forme({a, b, c}, {{1, {3, 1, 0}}, {1, {0, 1, 0}}}, {{a, 2}});
    EXPECT_EQ(f->IndexDeFacteur(a.get()), 1);
    EXPECT_EQ(f->IndexDeFacteur(b.get()), 0);
    EXPECT_TRUE(f->ContientLeLitteral(a.get()));
    EXPECT_TRUE(f->ContientLeLitteral(b.get()));
    EXPECT_FALSE(f->ContientLeLitteral(c.get()));
    EXPECT_FALSE(f->ContientLeLitteral(x.get()));
    EXPECT_EQ(f->DegreDeLaVariable(a.get()), 5);
    EXPECT_EQ(f->DegreDeLaVariable(b.get()), 1);
    EXPECT_EQ(f->DegreDeLaVariable(x.get()), 0);
    auto g = Forme({a}, {{1, {1}}}, {{R, 3}});
    EXPECT_TRUE(g->ContientLeLitteral(R.get()));
    EXPECT_EQ(g->DegreDeLaVariable(R.get()), 3);
    f->SuppressionVarsDegre0DansFPDeveloppee();
    EXPECT_EQ(Decrire(*f), "x=[a,b] d=[3,1] t=[1(3,1) 1(0,1)] f=[a^2]");
    auto vide = Forme({a, b}, {});
    vide->SuppressionVarsDegre0DansFPDeveloppee();
    EXPECT_TRUE(vide->x.empty());
}

TEST_F(CFormePolynomialeRequetes, ZeroValueAndMajorityOfSigns) {
    EXPECT_TRUE(CFormePolynomiale().EstUneFPIdentiquementNulle());
    EXPECT_TRUE(ModuleExpAlg::FPNombre(0)->EstUneFPIdentiquementNulle());
    EXPECT_FALSE(Forme({a}, {{0, {1}}, {1e-300, {0}}})->EstUneFPIdentiquementNulle());

    a->valeur = -2;
    b->valeur = 3;
    R->valeur = 0.5;
    // R^2 (2 a^3 b - b + 1) = 0.25 * (-48 - 3 + 1).
    auto f = Forme({a, b}, {{2, {3, 1}}, {-1, {0, 1}}, {1, {0, 0}}}, {{R, 2}});
    EXPECT_EQ(f->ValeurNumerique(), 0.25 * (-48.0 - 3.0 + 1.0));
    EXPECT_EQ(Forme({}, {}, {{R, 2}})->ValeurNumerique(), 0.0);
    // An exponent 0 never reads the literal: 0^0 is not computed.
    a->valeur = 0;
    EXPECT_EQ(Forme({a, b}, {{1, {0, 1}}})->ValeurNumerique(), 3.0);

    EXPECT_FALSE(Forme({a}, {{-1, {3}}, {-1, {2}}, {1, {1}}, {1, {0}}})->TermesNegatifsMajoritaires());
    EXPECT_TRUE(Forme({a}, {{-1, {2}}, {-1, {1}}, {0, {0}}})->TermesNegatifsMajoritaires());
    EXPECT_FALSE(CFormePolynomiale().TermesNegatifsMajoritaires());
}

// A form that keeps its value (a denominator shared by a resolution's fractions)
// gives, after any change of a variable's or a factor's value, the value that the
// test computes itself at the values of the moment; a copy does not keep it, and a
// form taken back to be changed forgets it.
TEST_F(CFormePolynomialeRequetes, AKeptValueFollowsEveryLiteral) {
    // R^2 (2 a^3 b - b c + 3 a + 1): its value by hand.
    auto calcul = [&] {
        const double va = a->valeur, vb = b->valeur, vc = c->valeur, vr = R->valeur;
        return vr * vr * (2 * va * va * va * vb - vb * vc + 3 * va + 1);
    };
    PFormePolynomiale modifiable = Forme({a, b, c}, {{2, {3, 1, 0}}, {-1, {0, 1, 1}}, {3, {1, 0, 0}}, {1, {0, 0, 0}}},
                                         {{R, 2}});
    modifiable->MemoriserValeur();
    PFormePolynomialePartagee f = modifiable;
    modifiable.reset();
    ASSERT_TRUE(f->ValeurMemorisee());
    const std::vector<std::pair<CLitteralPtr, double>> pas = {
        {a, 2},  {b, 3}, {c, -1}, {R, 0.5}, {a, 2},   {c, 4}, {R, -0.5}, {b, -0.0},
        {b, 0.0}, {a, 1.5}, {R, 0.5}, {a, 2}, {c, -1}, {b, 3}};
    for (size_t k = 0; k < pas.size(); ++k) {
        pas[k].first->valeur = pas[k].second;
        // Read twice: the second reading is the kept value.
        EXPECT_EQ(f->ValeurNumerique(), calcul()) << "step " << k;
        EXPECT_EQ(f->ValeurNumerique(), calcul()) << "step " << k << ", again";
    }
    // A copy starts without it; the form shared twice is copied when taken back.
    EXPECT_FALSE(f->Clone()->ValeurMemorisee());
    EXPECT_FALSE(f->Copie()->ValeurMemorisee());
    PFormePolynomialePartagee autre = f;
    PFormePolynomiale copie = FormeModifiable(autre);
    EXPECT_NE(copie.get(), f.get());
    EXPECT_FALSE(copie->ValeurMemorisee());
    EXPECT_TRUE(f->ValeurMemorisee());
    // Its last handle taken back: the same form, changed, reads its new value.
    autre.reset();
    const CFormePolynomiale* avant = f.get();
    PFormePolynomiale seule = FormeModifiable(std::move(f));
    ASSERT_EQ(seule.get(), avant);
    EXPECT_FALSE(seule->ValeurMemorisee());
    seule->MultiplierParNombreNonNul(2);
    EXPECT_EQ(seule->ValeurNumerique(), 2 * calcul());
}

// Forms drawn at random, exponents up to 9 (the powers of a variable each computed once
// for the whole sum): the value is, to the last bit, that of the terms computed one by
// one with pow in the variables' order; the partial derivative with respect to each
// variable and factor equals the central difference of the value.
TEST_F(CFormePolynomialeRequetes, ValueAndPartialDerivativeOfRandomForms) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> valeurs(0.5, 1.5), coefficients(-3, 3);
    const std::vector<CLitteralPtr> vars = {a, b, c, x, y};
    for (int essai = 0; essai < 20; ++essai) {
        SCOPED_TRACE("form " + std::to_string(essai));
        auto f = std::make_shared<CFormePolynomiale>();
        f->x = vars;
        f->DimDegre();
        const int termes = 1 + static_cast<int>(rng() % 300);
        for (int k = 0; k < termes; ++k) {
            CTermeFP t(coefficients(rng), *f);
            for (auto& e : t.p) e = static_cast<int32_t>(rng() % 10);
            f->AjouterTerme(std::move(t));
        }
        if (essai % 2) {
            f->facteur = {R, C};
            f->exposantFacteur = {1 + static_cast<int32_t>(rng() % 3), 1 + static_cast<int32_t>(rng() % 3)};
        }
        for (const auto& l : {a, b, c, x, y, R, C}) l->valeur = valeurs(rng);
        auto terme = [&](const CTermeFP& t) {
            double v = t.v;
            for (size_t i = 0; i < vars.size(); ++i) {
                if (t.p[i] == 1) v = v * vars[i]->valeur;
                else if (t.p[i] != 0) v = v * std::pow(vars[i]->valeur, static_cast<double>(t.p[i]));
            }
            return v;
        };
        double somme = 0, produit = 1;
        for (const auto& t : f->t) somme = somme + terme(t);
        for (size_t i = 0; i < f->facteur.size(); ++i)
            produit = produit * std::pow(f->facteur[i]->valeur, static_cast<double>(f->exposantFacteur[i]));
        EXPECT_EQ(f->ValeurNumerique(), produit * somme);
        for (const auto& l : {a, b, c, x, y, R, C, L}) {
            const double v0 = l->valeur, h = 1e-6;
            l->valeur = v0 + h;
            const double plus = f->ValeurNumerique();
            l->valeur = v0 - h;
            const double moins = f->ValeurNumerique();
            l->valeur = v0;
            const double attendue = (plus - moins) / (2 * h);
            EXPECT_NEAR(f->DeriveePartielle(l.get()), attendue, 1e-6 * std::fabs(attendue) + 1e-6) << l->Notation();
        }
        EXPECT_EQ(f->DeriveePartielle(L.get()), 0.0);
    }
}

// The value of a form of 68,921 terms looks at the user's stop every few hundred terms
// (the stop's hook answers once every 64 looks), not at each term, and a stop asked
// meanwhile ends the evaluation.
TEST_F(CFormePolynomialeRequetes, ALongValueLooksAtTheStop) {
    auto f = std::make_shared<CFormePolynomiale>();
    f->x = {a, b, c};
    f->DimDegre();
    // Every exponent vector up to 40, in the form's decreasing order, pushed as they come.
    for (int32_t i = 40; i >= 0; --i)
        for (int32_t j = 40; j >= 0; --j)
            for (int32_t k = 40; k >= 0; --k) {
                CTermeFP t(1.0, *f);
                t.p = {i, j, k};
                f->t.push_back(std::move(t));
            }
    f->RecalculerDegres();
    a->valeur = b->valeur = c->valeur = 0.5;
    int regards = 0;
    bool arreter = false;
    platform::SetUserCancelledHook([&] {
        ++regards;
        return arreter;
    });
    {
        platform::ZoneArretable zone;
        const double v = f->ValeurNumerique();
        EXPECT_NEAR(v, std::pow((1 - std::pow(0.5, 41)) / 0.5, 3), 1e-9);
        // 68,921 terms: 269 looks every 256 terms, the hook asked at every 64th.
        EXPECT_GE(regards, 3);
        EXPECT_LE(regards, 5);
        arreter = true;
        EXPECT_THROW(f->DeriveePartielle(a.get()), platform::ArretDemande);
        b->valeur = 0.25;  // a new value: no value kept to give back
        EXPECT_THROW(f->ValeurNumerique(), platform::ArretDemande);
    }
    platform::SetUserCancelledHook(nullptr);
}

TEST_F(CFormePolynomialeRequetes, PossibleFactorsAndComplexity) {
    auto ab = Forme({a, b}, {{1, {2, 1}}, {1, {1, 1}}});   // a and b both divide
    auto a1 = Forme({a, b}, {{1, {2, 1}}, {1, {1, 0}}});   // only a divides
    auto rien = Forme({a, b}, {{1, {1, 0}}, {1, {0, 1}}}); // none
    EXPECT_EQ(ab->NombreDeFacteursPossibles(), 2);
    EXPECT_EQ(a1->NombreDeFacteursPossibles(), 1);
    EXPECT_EQ(Forme({a}, {})->NombreDeFacteursPossibles(), 0);
    auto facto = Forme({a}, {{1, {1}}}, {{b, 1}});
    facto->estFactorisee = true;
    EXPECT_EQ(facto->NombreDeFacteursPossibles(), 1);

    EXPECT_TRUE(ab->EstPlusCompliqueeQue(*a1));
    EXPECT_FALSE(a1->EstPlusCompliqueeQue(*ab));
    EXPECT_FALSE(rien->EstPlusCompliqueeQue(*ab));
    EXPECT_FALSE(ab->EstPlusCompliqueeQue(*ab));
    EXPECT_TRUE(Forme({a}, {{1, {1}}, {1, {0}}})->EstPlusCompliqueeQue(*Forme({a}, {{1, {1}}})));
    EXPECT_FALSE(Forme({a}, {{1, {1}}})->EstPlusCompliqueeQue(*Forme({a}, {{1, {1}}, {1, {0}}})));
}

TEST_F(CFormePolynomialeRequetes, SignFromTheQuantityKinds) {
    // R, C, L: resistance, capacitance, inductance, positive only; u, v may be negative.
    auto u = Lit("u", 10, 4), v = Lit("v", 11, 1);
    struct Cas {
        PFormePolynomiale forme;
        const char* signe;
    };
    const Cas cas[] = {
        {Forme({}, {}), "+"},
        {Forme({R, C}, {{-2, {1, 1}}}), "-"},
        {Forme({R, C}, {{2, {1, 0}}, {-1, {0, 1}}}), "?"},
        {Forme({R, u}, {{1, {1, 1}}}), "?"},
        {Forme({R, u}, {{1, {1, 2}}, {3, {0, 2}}}), "+"},
        {Forme({R, u}, {{-1, {1, 2}}, {-3, {0, 0}}}), "-"},
        {Forme({R}, {{1, {1}}}, {{u, 1}}), "?"},
        {Forme({R}, {{1, {1}}}, {{u, 2}}), "+"},
        {Forme({R}, {{-1, {1}}}, {{L, 3}, {v, 4}}), "-"},
    };
    for (const auto& k : cas) EXPECT_EQ(k.forme->SigneDesValeursNumeriques(), k.signe) << Decrire(*k.forme);
}

TEST_F(CFormePolynomialeRequetes, LiteralByNotation) {
    auto r1 = Lit("R1", 9);
    auto f = Forme({a, r1}, {{1, {1, 0}}});
    EXPECT_FALSE(f->ContientLeLitteralDeNotation("r1"));
    EXPECT_TRUE(f->ContientLeLitteralDeNotation("A"));
    f->facteur = {r1};
    f->exposantFacteur = {1};
    EXPECT_TRUE(f->ContientLeLitteralDeNotation("r1"));
    EXPECT_FALSE(f->ContientLeLitteralDeNotation("R"));
}

// Rebinding to another table's literals restores every order the merge walks rely
// on: variables by ID with duplicates merged, terms re-ordered with like terms
// merged, factors by decreasing ID.
TEST_F(CFormePolynomialeRequetes, RebindingRestoresTheOrders) {
    CListeLitteraux table;
    // The new table numbers its literals the other way round, and names a and b
    // with one literal P (as an equivalent circuit might).
    auto nb = Lit("b", 20), na = Lit("a", 21), nR = Lit("R", 30), nC = Lit("C", 31);
    table.Ajouter(nb, true);
    table.Ajouter(na, true);
    table.Ajouter(nR, true);
    table.Ajouter(nC, true);
    // x is not in the table and keeps its literal (ID 4).
    // C R (2 a^2 + a b + x)
    auto f = Forme({a, b, x}, {{2, {2, 0, 0}}, {1, {1, 1, 0}}, {1, {0, 0, 1}}}, {{C, 1}, {R, 1}});
    f->RemplacementLitteraux(table);
    EXPECT_EQ(Decrire(*f), "x=[x,b,a] d=[1,1,2] t=[1(1,0,0) 1(0,1,1) 2(0,0,2)] f=[C^1,R^1]");
    EXPECT_EQ(f->x[1], nb);
    EXPECT_EQ(f->facteur[0], nC);

    // Two notations bound to one literal object: the variables merge, their exponents
    // add, and like terms merge (a^2 - a b becomes P^2 - P^2 = 0).
    CListeLitteraux une;
    auto p = Lit("P", 40);
    une.SetValue("a", p);
    une.SetValue("b", p);
    auto g = Forme({a, b}, {{1, {2, 0}}, {-1, {1, 1}}, {3, {0, 2}}});
    ASSERT_EQ(une.GetLitteral("a"), p);
    ASSERT_EQ(une.GetLitteral("b"), p);
    g->RemplacementLitteraux(une);
    EXPECT_EQ(Decrire(*g), "x=[P] d=[2] t=[3(2)]");

    // A table that knows none of the notations changes nothing.
    CListeLitteraux vide;
    auto h = Forme({a, b}, {{1, {1, 0}}, {1, {0, 1}}});
    h->RemplacementLitteraux(vide);
    EXPECT_EQ(Decrire(*h), "x=[a,b] d=[1,1] t=[1(1,0) 1(0,1)]");
    EXPECT_EQ(h->x[0], a);
}

// ---------------------------------------------------------------- powers of j

TEST_F(CFormePolynomialeRequetes, PowersOfJInTerms) {
    CLitteralPtr j = ModuleExpAlg::gNombreJ();
    ASSERT_LT(j->ID, a->ID);
    // a j^e for e = 2 .. 6, one form each.
    const char* attendus[] = {"x=[a] d=[1] t=[-1(1)]", "x=[j,a] d=[1,1] t=[-1(1,1)]",
                              "x=[a] d=[1] t=[1(1)]", "x=[j,a] d=[1,1] t=[1(1,1)]",
                              "x=[a] d=[1] t=[-1(1)]"};
    for (int e = 2; e <= 6; ++e) {
        auto f = Forme({j, a}, {{1, {e, 1}}});
        EXPECT_FALSE(f->EstConformeEnJ());
        f->SimplificationPuissancesDeJ();
        EXPECT_EQ(Decrire(*f), attendus[e - 2]) << e;
        EXPECT_TRUE(f->EstConformeEnJ());
    }
    // a j^2 + b: in place j leaves; the new form keeps it with degree 0.
    auto f = Forme({j, a, b}, {{1, {2, 1, 0}}, {1, {0, 0, 1}}});
    auto g = f->FormeSimplifieeEnJ();
    EXPECT_EQ(Decrire(*g), "x=[j,a,b] d=[0,1,1] t=[-1(0,1,0) 1(0,0,1)]");
    EXPECT_FALSE(g->estFactorisee);
    f->SimplificationPuissancesDeJ();
    EXPECT_EQ(Decrire(*f), "x=[a,b] d=[1,1] t=[-1(1,0) 1(0,1)]");
    // a j^2 + a: two terms in place, none (zero) in the new form.
    auto h = Forme({j, a}, {{1, {2, 1}}, {1, {0, 1}}});
    auto z = h->FormeSimplifieeEnJ();
    EXPECT_TRUE(z->t.empty());
    EXPECT_TRUE(z->EstUneFPIdentiquementNulle());
    h->SimplificationPuissancesDeJ();
    EXPECT_EQ(Decrire(*h), "x=[a] d=[1] t=[-1(1) 1(1)]");
    // The new form is independent of its source.
    auto s = Forme({j, a}, {{2, {3, 1}}});
    auto n = s->FormeSimplifieeEnJ();
    n->t[0].v = 5;
    EXPECT_EQ(Decrire(*s), "x=[j,a] d=[3,1] t=[2(3,1)]");
    EXPECT_EQ(n->x[1], a);
}

TEST_F(CFormePolynomialeRequetes, PowersOfJInTheFactoredPart) {
    CLitteralPtr j = ModuleExpAlg::gNombreJ();
    auto f = Forme({a}, {{2, {1}}, {1, {0}}}, {{a, 1}, {j, 2}});
    f->estFactorisee = true;
    EXPECT_FALSE(f->EstConformeEnJ());
    auto g = f->FormeSimplifieeEnJ();
    EXPECT_EQ(Decrire(*g), "x=[a] d=[1] t=[-2(1) -1(0)] f=[a^1]");
    EXPECT_TRUE(g->estFactorisee);
    f->SimplificationPuissancesDeJ();
    EXPECT_EQ(Decrire(*f), "x=[a] d=[1] t=[-2(1) -1(0)] f=[a^1]");
    EXPECT_TRUE(f->estFactorisee);
    // Only j^2 as factor: the new form has no factor and is not marked factored.
    auto k = Forme({a}, {{1, {1}}}, {{j, 2}})->FormeSimplifieeEnJ();
    EXPECT_EQ(Decrire(*k), "x=[a] d=[1] t=[-1(1)]");
    EXPECT_FALSE(k->estFactorisee);
    // j^3 becomes j at its place, the signs change.
    auto m = Forme({a}, {{1, {1}}}, {{b, 1}, {j, 3}});
    m->SimplificationPuissancesDeJ();
    EXPECT_EQ(Decrire(*m), "x=[a] d=[1] t=[-1(1)] f=[b^1,j^1]");
    // j in a term and j as a factor, each to the power 1: conforming.
    EXPECT_TRUE(Forme({j, a}, {{1, {1, 1}}}, {{j, 1}})->EstConformeEnJ());
    // j as a variable of degree 0.
    auto d0 = Forme({j, a}, {{1, {0, 1}}});
    EXPECT_EQ(Decrire(*d0->FormeSimplifieeEnJ()), "x=[j,a] d=[0,1] t=[1(0,1)]");
    d0->SimplificationPuissancesDeJ();
    EXPECT_EQ(Decrire(*d0), "x=[a] d=[1] t=[1(1)]");
}

// ---------------------------------------------------------------- modulus

TEST_F(CFormePolynomialeRequetes, ModulusForms) {
    CLitteralPtr j = ModuleExpAlg::gNombreJ();
    auto Z = std::make_shared<CLitteralComplexe>("Z", 0.0, 28, 1);
    Z->ID = 3;
    CLitteralPtr Zm = Z->leModule;
    auto f = Forme({j, Z, R}, {{2, {1, 2, 0}}, {-1, {0, 0, 1}}}, {{Z, 1}});
    f->estFactorisee = true;
    auto m = f->FormeEnModule();
    EXPECT_EQ(Decrire(*m), "x=[j,Zm,R] d=[1,2,1] t=[2(1,2,0) -1(0,0,1)] f=[Zm^1]");
    EXPECT_EQ(m->x[1], Zm);
    EXPECT_EQ(m->x[0], j);
    EXPECT_FALSE(m->estFactorisee);
    m->t[0].v = 7;
    m->t[0].p[1] = 9;
    EXPECT_EQ(Decrire(*f), "x=[j,Z,R] d=[1,2,1] t=[2(1,2,0) -1(0,0,1)] f=[Z^1]");
    f->RemplacerLitterauxComplexesParModule();
    EXPECT_EQ(Decrire(*f), "x=[j,Zm,R] d=[1,2,1] t=[2(1,2,0) -1(0,0,1)] f=[Zm^1]");
    EXPECT_EQ(Decrire(*CFormePolynomiale().FormeEnModule()), "x=[] d=[] t=[]");
}

// ------------------------------------------------------- tree of a factored form

TEST_F(CFormePolynomialeRequetes, TreeOfAFactoredForm) {
    EXPECT_EQ(Forme({}, {}, {{a, 2}})->ExpAlgNonReduiteFPFactorisee()->Texte(false), "0");
    EXPECT_EQ(Forme({x, y, c}, {{3, {1, 2, 0}}, {-1, {0, 0, 1}}})->ExpAlgNonReduiteFPFactorisee()->Texte(false),
              "(-c+3*x*y^2)");
    // One constant term: the builder's product.
    PExpAlg k = Forme({}, {{-2, {}}}, {{b, 1}, {a, 2}})->ExpAlgNonReduiteFPFactorisee();
    EXPECT_EQ(k->Texte(false), "-2*b*a^2");
    // Otherwise a product node made directly: (sum) x (product of the factors).
    PExpAlg t = Forme({x}, {{3, {1}}}, {{y, 1}})->ExpAlgNonReduiteFPFactorisee();
    ASSERT_TRUE(t->EstOperation(OperateurExpAlg::kProduit));
    ASSERT_EQ(t->NombreOperandes(), 2);
    EXPECT_EQ(t->Operande(1)->Texte(false), "3*x");
    EXPECT_EQ(t->Operande(2)->Texte(false), "y");
    EXPECT_FALSE(t->estOrdonnee);
    PExpAlg u = Forme({x}, {{1, {1}}, {1, {0}}}, {{b, 1}, {a, 2}})->ExpAlgNonReduiteFPFactorisee();
    ASSERT_TRUE(u->EstOperation(OperateurExpAlg::kProduit));
    EXPECT_EQ(u->Operande(1)->Texte(false), "(1+x)");
    EXPECT_EQ(u->Operande(2)->Texte(false), "b*a^2");
    // Factor exponents all 0: the product of the factors is the number 1.
    PExpAlg w = Forme({x}, {{1, {1}}, {1, {0}}}, {{b, 0}})->ExpAlgNonReduiteFPFactorisee();
    ASSERT_EQ(w->NombreOperandes(), 2);
    EXPECT_EQ(w->Operande(2)->Texte(false), "1");
}
