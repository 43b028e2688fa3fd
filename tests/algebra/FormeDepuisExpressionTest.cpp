// From expression trees to polynomial forms and back: the form built from a tree,
// its linear texts, its tree, and the trees that are not polynomials.
#include "FormesTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "core/CAssertion.h"

using namespace formes_test;
using ModuleExpAlg::ConstruireFormePolynomiale;

using FormeDepuisExpression = FormesTest;

TEST_F(FormeDepuisExpression, FieldsOfTheBuiltForm) {
    struct Cas {
        PExpAlg arbre;
        const char* forme;
    };
    const Cas cas[] = {
        {N(0), "x=[] d=[] t=[0()]"},
        {N(5), "x=[] d=[] t=[5()]"},
        {E(R), "x=[R] d=[1] t=[1(1)]"},
        {Opp(Pw(E(R), 3)), "x=[R] d=[3] t=[-1(3)]"},
        {Opp(P(N(2), P(E(R), E(C)))), "x=[R,C] d=[1,1] t=[-2(1,1)]"},
        {S(S(S(N(3), E(R)), Opp(E(C))), P(E(R), E(C))),
         "x=[R,C] d=[1,1] t=[1(1,1) 1(1,0) -1(0,1) 3(0,0)]"},
        {S(P(E(R), E(C)), P(E(C), Pw(E(L), 2))), "x=[R,C,L] d=[1,1,2] t=[1(1,1,0) 1(0,1,2)]"},
        // Like monomials merge; an exact cancellation leaves no term.
        {S(S(P(N(2), E(a)), E(b)), P(N(0.5), E(a))), "x=[a,b] d=[1,1] t=[2.5(1,0) 1(0,1)]"},
    };
    for (const auto& k : cas) {
        PFormePolynomiale f = ConstruireFormePolynomiale(*k.arbre);
        ASSERT_TRUE(f) << k.forme;
        EXPECT_EQ(Decrire(*f), k.forme);
        EXPECT_TRUE(f->facteur.empty());
        EXPECT_EQ(f->estFactorisee, k.arbre->EstUnNombre()) << k.forme;
    }
}

TEST_F(FormeDepuisExpression, TreeIsOnlyReadAndLiteralsAreShared) {
    PExpAlg arbre = S(P(N(2), P(E(a), E(b))), Pw(E(b), 2));
    const std::string avant = arbre->Texte(false);
    PFormePolynomiale f = ConstruireFormePolynomiale(*arbre);
    ASSERT_TRUE(f);
    EXPECT_EQ(arbre->Texte(false), avant);
    EXPECT_EQ(f->x[0], a);
    EXPECT_EQ(f->x[1], b);
}

TEST_F(FormeDepuisExpression, PowersOfJAreKeptAsPlainExponents) {
    CLitteralPtr j = ModuleExpAlg::gNombreJ();
    PExpAlg arbre = P(N(2), P(Pw(E(j), 2), E(R)));
    PFormePolynomiale f = ConstruireFormePolynomiale(*arbre);
    ASSERT_TRUE(f);
    EXPECT_EQ(Decrire(*f), "x=[j,R] d=[2,1] t=[2(2,1)]");
}

// Not polynomials: nil, no error, never the end of the program.
TEST_F(FormeDepuisExpression, TreesThatAreNotPolynomialsGiveNil) {
    using namespace ModuleExpAlg;
    auto sinus = [](const CLitteralPtr& l) { return ExpFonction(OperateurExpAlg::kSin, E(l), false); };
    const PExpAlg cas[] = {
        S(E(R), ExpInverse(E(C))),
        sinus(R),
        Opp(sinus(R)),
        ExpInverse(E(R)),
        // The opposite of a function or of an inverse among the terms of a sum.
        S(E(R), Opp(sinus(C))),
        S(P(N(2), E(R)), Opp(ExpInverse(E(C)))),
        // A product with a function is not a monomial, alone, negated or in a sum.
        P(E(R), sinus(C)),
        Opp(P(E(R), sinus(C))),
        S(E(L), P(E(R), sinus(C))),
        S(N(1), Pw(sinus(C), 2)),
    };
    for (const auto& arbre : cas) {
        PFormePolynomiale f;
        EXPECT_EQ(ErrExpApres([&] {
                      EXPECT_NO_THROW(f = ConstruireFormePolynomiale(*arbre)) << arbre->Texte(false);
                  }),
                  1);
        EXPECT_EQ(f, nullptr) << arbre->Texte(false);
    }
}

// The texts of a form built from a tree, and its tree written back. Each text is
// asked twice: printing never changes the form.
TEST_F(FormeDepuisExpression, TextsAndTreeOfTheForm) {
    auto Z = std::make_shared<CLitteralComplexe>("Z", 0.0, 28, 1);
    Z->ID = 5;
    struct Cas {
        PExpAlg arbre;
        const char* texte;
        const char* parJ;
        const char* carre;
        const char* arbreFP;
    };
    const Cas cas[] = {
        {N(3), "3", "3 j", "9", "3"},
        {N(-3), "-3", "-3 j", "9", "-3"},
        {E(a), "a ", "j a ", "a^2", "a"},
        {Pw(E(a), 3), "a^3 ", "j a^3 ", "a^6", "a^3"},
        {Opp(E(a)), "-a ", "- j a ", "a^2", "-a"},
        {P(E(a), E(b)), "a b ", "j a b ", "(a b )^2", "a*b"},
        {P(N(-2), P(Pw(E(a), 2), E(b))), "-2 a^2 b ", "-2 j a^2 b ", "(-2 a^2 b )^2", "-2*b*a^2"},
        {S(E(a), E(b)), "a + b", "j (a + b)", "(a + b)^2", "(a+b)"},
        {S(P(N(2), E(a)), N(3)), "2 a + 3", "j (2 a + 3)", "(2 a + 3)^2", "(3+2*a)"},
        {S(S(Pw(E(a), 2), P(N(-2), P(E(a), E(b)))), Pw(E(b), 2)), "a^2 - 2 a b + b^2",
         "j (a^2 - 2 a b + b^2)", "(a^2 - 2 a b + b^2)^2", "(-2*a*b+a^2+b^2)"},
        {Opp(S(E(a), E(b))), "-(a + b)", "- j (a + b)", "(-(a + b))^2", "(-a-b)"},
        {S(Opp(E(a)), E(b)), "- a + b", "j (- a + b)", "(- a + b)^2", "(b-a)"},
        {S(P(E(a), E(b)), P(E(a), E(c))), "a (b + c)", "j a (b + c)", "(a (b + c))^2", "(a*b+a*c)"},
        {Opp(S(P(E(a), E(b)), P(E(a), E(c)))), "-a (b + c)", "- j a (b + c)", "(-a (b + c))^2",
         "(-a*b-a*c)"},
        {S(P(N(2), P(Pw(E(a), 2), E(b))), P(N(4), P(E(a), Pw(E(b), 2)))), "a b (2 a + 4 b)",
         "j a b (2 a + 4 b)", "(a b (2 a + 4 b))^2", "(4*a*b^2+2*b*a^2)"},
        {S(E(Z), E(R)), "\u00A9Z + R", "j (\u00A9Z + R)", "(\u00A9Z + R)^2", "(Z+R)"},
        {E(Z), "\u00A9Z ", "j \u00A9Z ", "Z^2", "Z"},
    };
    for (const auto& k : cas) {
        PFormePolynomiale f = ConstruireFormePolynomiale(*k.arbre);
        ASSERT_TRUE(f) << k.texte;
        const std::string avant = Decrire(*f);
        for (int fois = 0; fois < 2; ++fois) {
            EXPECT_EQ(f->Texte(), k.texte);
            EXPECT_EQ(f->TexteProduitParJ(), k.parJ) << k.texte;
            EXPECT_EQ(f->TexteDuCarre(), k.carre) << k.texte;
        }
        EXPECT_EQ(Decrire(*f), avant) << k.texte;
        EXPECT_EQ(f->ExpAlgFP()->Texte(false), k.arbreFP) << k.texte;
    }
}

TEST_F(FormeDepuisExpression, TextOfAFormWithoutTerms) {
    CFormePolynomiale vide;
    EXPECT_EQ(vide.Texte(), "0");
    EXPECT_EQ(vide.TexteProduitParJ(), "0");
    EXPECT_EQ(vide.TexteDuCarre(), "0");
    auto zeros = Forme({a, b}, {{0, {1, 0}}, {0, {0, 1}}});
    EXPECT_EQ(zeros->Texte(), "0");
}

TEST_F(FormeDepuisExpression, TextEdges) {
    // Only an exact 1.0 is left out; a constant 1 in a sum is written.
    EXPECT_EQ(Forme({a}, {{0.9999999, {1}}, {1, {0}}})->Texte(), "0.9999999 a + 1");
    // A tie of signs takes no sign out.
    EXPECT_EQ(Forme({a, b}, {{-1, {1, 0}}, {-2, {0, 1}}, {3, {0, 0}}, {1, {2, 0}}})->Texte(),
              "a^2 - a - 2 b + 3");
    // Terms of coefficient 0 are skipped in a sum.
    EXPECT_EQ(Forme({a, b}, {{2, {1, 0}}, {0, {0, 1}}, {1, {0, 0}}})->Texte(), "2 a + 1");
}

TEST_F(FormeDepuisExpression, Texte1ChangesItsReceiverTexteDoesNot) {
    PFormePolynomiale f = ConstruireFormePolynomiale(*Opp(S(E(a), E(b))));
    EXPECT_EQ(f->Texte(), "-(a + b)");
    EXPECT_EQ(Decrire(*f), "x=[a,b] d=[1,1] t=[-1(1,0) -1(0,1)]");
    EXPECT_EQ(f->Texte1(), "-(a + b)");
    EXPECT_EQ(Decrire(*f), "x=[a,b] d=[1,1] t=[1(1,0) 1(0,1)]");
    EXPECT_TRUE(f->estFactorisee);
}

// A single term marked factored without its variables taken out (a constant form
// multiplied by a variable) still writes its monomial.
TEST_F(FormeDepuisExpression, SingleTermMarkedFactoredKeepsItsMonomial) {
    PFormePolynomiale f = ModuleExpAlg::FPNombre(3);
    f->MultiplierParFP(*ConstruireFormePolynomiale(*E(a)));
    ASSERT_TRUE(f->estFactorisee);
    EXPECT_EQ(f->Texte1(), "3a ");
    PFormePolynomiale g = ModuleExpAlg::FPNombre(1);
    g->MultiplierParFP(*ConstruireFormePolynomiale(*P(E(a), E(b))));
    EXPECT_EQ(g->Texte1(), "a b ");
}

// A form holding a literal that the engine's current table lacks gives no tree, with
// the literal builder's error 4, whether the literal is a variable or a factor.
TEST_F(FormeDepuisExpression, TreeOfAFormWithALiteralTheTableLacks) {
    auto table = std::make_shared<CListeLitteraux>();
    table->Ajouter(x, true);
    table->Ajouter(R, true);
    ModuleExpAlg::FinUtilisationCExpAlg();
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
    struct Cas {
        const char* nom;
        PFormePolynomiale forme;
        const char* arbre;  // nullptr: no tree
    };
    const Cas cas[] = {
        {"variable", Forme({x, y}, {{2, {1, 1}}, {1, {0, 0}}}), nullptr},
        {"variable of a later term", Forme({x, y}, {{2, {1, 0}}, {-1, {0, 3}}}), nullptr},
        {"factor", Forme({x}, {{3, {1}}}, {{R, 1}, {c, 2}}), nullptr},
        {"variable of degree 0 everywhere", Forme({x, y}, {{2, {1, 0}}}), "2*x"},
        {"factor of exponent 0", Forme({x}, {{3, {1}}}, {{c, 0}, {R, 1}}), "3*R*x"},
        {"admitted literals", Forme({x}, {{-1, {2}}, {4, {0}}}, {{R, 1}}), "(-R*x^2+4*R)"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        ModuleExpAlg::errExp = 1;
        PExpAlg arbre = k.forme->ExpAlgFP();
        if (k.arbre) {
            ASSERT_TRUE(arbre);
            EXPECT_EQ(arbre->Texte(false), k.arbre);
        } else {
            EXPECT_FALSE(arbre);
            EXPECT_EQ(ModuleExpAlg::errExp, 4);
        }
    }
    ModuleExpAlg::FinUtilisationCExpAlg();
}

// The tree of a fraction whose numerator or denominator holds such a literal is
// no tree either, with error 4, never a crash.
TEST_F(FormeDepuisExpression, TreeOfAFractionWithALiteralTheTableLacks) {
    const CFractionFP surX(*ModuleExpAlg::ExpRapport(E(R), E(x)));
    const CFractionFP xSur(*ModuleExpAlg::ExpRapport(E(x), E(R)));
    ASSERT_TRUE(surX.ExpressionAlgebrique());
    ASSERT_TRUE(xSur.ExpressionAlgebrique());
    auto table = std::make_shared<CListeLitteraux>();
    table->Ajouter(R, true);
    ModuleExpAlg::FinUtilisationCExpAlg();
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
    for (const CFractionFP* f : {&surX, &xSur}) {
        ModuleExpAlg::errExp = 1;
        EXPECT_FALSE(f->ExpressionAlgebrique());
        EXPECT_EQ(ModuleExpAlg::errExp, 4);
    }
    ModuleExpAlg::FinUtilisationCExpAlg();
}

TEST_F(FormeDepuisExpression, TreeOfAFormMultipliesItsFactorsIn) {
    EXPECT_EQ(CFormePolynomiale().ExpAlgFP()->Texte(false), "0");
    EXPECT_EQ(Forme({}, {}, {{x, 2}})->ExpAlgFP()->Texte(false), "0");
    EXPECT_EQ(ModuleExpAlg::FPNombre(0)->ExpAlgFP()->Texte(false), "0");
    EXPECT_EQ(Forme({x}, {{-2.5, {1}}})->ExpAlgFP()->Texte(false), "-2.5*x");
    // y + 1 with the factored part x^2: the expanded sum x^2 y + x^2.
    EXPECT_EQ(Forme({y}, {{1, {1}}, {1, {0}}}, {{x, 2}})->ExpAlgFP()->Texte(false), "(y*x^2+x^2)");
    // A variable of degree 0 leaves no trace.
    EXPECT_EQ(Forme({x, y}, {{2, {2, 1}}, {-1, {0, 1}}, {3, {0, 0}}})->ExpAlgFP()->Texte(false),
              "(3-y+2*y*x^2)");
}
