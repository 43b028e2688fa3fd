// What a tree tells of itself: the literals it holds, its measures, its dimension,
// the sign of its value, and the first literal that meets a condition.
#include "ExpAlgTestSupport.h"
#include "algebra/CDimensionFormuleCC.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"

using namespace expalg_test;
using namespace OperateurExpAlg;

// Checks the questions that can be put to an expression tree: which literals it holds, how long
// and complex it is, its dimension, and the sign of its value. SetUp adds literals of special
// kinds to the table and reopens the algebra on it, so the tests build trees over the enlarged
// table. Trees come from the Exp builders, which may reorder operands, or from Brut, which keeps
// the node as given. The dimension and sign tests run tables of cases, where SCOPED_TRACE names
// the row that fails.
class CExpAlgRequetes : public ExpAlgTest {
protected:
    void SetUp() override {
        ExpAlgTest::SetUp();
        // The use is ended before the table is touched and begun again at the end, so
        // DebutUtilisationCExpAlg receives table_ with all seven additions already in it.
        FinUtilisationCExpAlg();
        hertz_ = std::make_shared<CLitteralCompose>("Pf", "f", "Hz");
        volts_ = std::make_shared<CLitteralCompose>("Pv", "U", "V");
        watts_ = std::make_shared<CLitteralCompose>("Pw", "U*I", "W");
        inconnue_ = std::make_shared<CLitteralCompose>("Px", "a", "xyz");
        complexe_ = std::make_shared<CLitteralComplexe>("I1", 0, 1, 3);
        for (const auto& l : std::vector<std::shared_ptr<CLitteral>>{hertz_, volts_, watts_, inconnue_})
            table_->Ajouter(l, true);
        table_->Ajouter(complexe_, true);
        Ajouter("f", 22, 50);
        Ajouter("w", 23, 314);
        // A fatal failure in SetUp makes googletest skip the test body, so no tree is built when
        // the algebra could not be started.
        ASSERT_TRUE(DebutUtilisationCExpAlg(table_, true));
    }
    std::shared_ptr<CLitteral> hertz_, volts_, watts_, inconnue_, complexe_;
};

TEST_F(CExpAlgRequetes, LiteralsHeldByATree) {
    PExpAlg arbre = ExpSomme(V("a"), ExpProduit(V("a"), V("b")));
    // Occurrences are counted, not distinct literals: a, a and b give 3, while the dictionary
    // below holds one entry per literal and counts 2.
    EXPECT_EQ(arbre->NombreLitteraux(), 3);
    auto d = arbre->LitterauxContenusDansExpression();
    EXPECT_EQ(d->Count(), 2);
    // The entry of the literal a is reached with the key "A", so a lookup need not follow the case
    // of the literal's own name.
    EXPECT_EQ(d->Value("A"), Lit("a"));

    // A second object with the same name separates two kinds of match. ContientLeLitteral refuses
    // it, so the name alone is not enough there, while ContientUnLitteralDeLaListe accepts a list
    // that holds only this namesake.
    auto homonyme = std::make_shared<CLitteral>("a", 0, 0, 1);
    EXPECT_TRUE(arbre->ContientLeLitteral(Lit("a")));
    EXPECT_FALSE(arbre->ContientLeLitteral(homonyme));
    CListeLitteraux liste;
    liste.Ajouter(homonyme, true);
    EXPECT_TRUE(arbre->ContientUnLitteralDeLaListe(liste));
    CListeLitteraux autre;
    autre.Ajouter(Lit("x"), true);
    EXPECT_FALSE(arbre->ContientUnLitteralDeLaListe(autre));

    // Without literals the count is 0 and the dictionary is still a usable object, merely empty.
    PExpAlg nombres = ExpSomme(ExpNombre(2), Brut(kSin, {ExpNombre(1)}));
    EXPECT_EQ(nombres->NombreLitteraux(), 0);
    EXPECT_EQ(nombres->LitterauxContenusDansExpression()->Count(), 0);

    // The search must go below the root: the inverse is the operand of a cosine here, and the base
    // of a power in the last of these checks.
    PExpAlg cosInverse = Brut(kCos, {ExpInverse(V("x"))});
    EXPECT_TRUE(cosInverse->ContientUnInverse());
    EXPECT_FALSE(arbre->ContientUnInverse());
    EXPECT_TRUE(ExpProduit(V("x"), Brut(kLn, {V("y")}))->ContientUneFonctionMath());
    EXPECT_FALSE(arbre->ContientUneFonctionMath());
    EXPECT_TRUE(Brut(kPuissance, {ExpInverse(V("x")), ExpNombre(2)})->ContientUnInverse());

    EXPECT_EQ(ExpNombre(3)->Longueur(), 1);
    EXPECT_EQ(V("x")->Complexite(), 2);
    EXPECT_EQ(ExpNombre(3)->Complexite(), 1);
    // The sum node counts along with its operands: 1 + 3 literals = 4.
    EXPECT_EQ(ExpSigma({V("a"), V("b"), V("x")})->Longueur(), 4);
    // Only the order is fixed here: a product must weigh more than one of its factors, whatever
    // the exact figure.
    EXPECT_LT(V("x")->Complexite(), ExpProduit(V("x"), V("y"))->Complexite());
    EXPECT_FALSE(arbre->ContientUnLitteralAvecFraction());
}

TEST_F(CExpAlgRequetes, UnknownsAndComposedLiterals) {
    Lit("I")->nature = 3;
    Lit("x")->nature = 3;
    PExpAlg arbre = ExpSigma({ExpProduit(V("R"), V("I")), Brut(kSin, {V("x")}), V("b"), ExpLitteral(hertz_)});
    EXPECT_TRUE(arbre->ContientUnLitteralDeNatureVarInconnue());
    EXPECT_FALSE(ExpProduit(V("R"), V("b"))->ContientUnLitteralDeNatureVarInconnue());
    CListeLitteraux inconnues;
    arbre->LitterauxDeNatureVarInconnueDansExpression(inconnues);
    EXPECT_EQ(inconnues.NombreLitteraux(), 2);
    EXPECT_TRUE(inconnues.Contient("I"));
    EXPECT_TRUE(inconnues.Contient("x"));

    platform::Dictionary<std::string> references;
    // R is an ordinary literal and is not reported, so Pv and Pf alone make the count of 2.
    ExpSomme(ExpLitteral(volts_), ExpProduit(V("R"), ExpLitteral(hertz_)))->ReferencesLitterauxComposes(&references);
    EXPECT_EQ(references.Count(), 2);
    EXPECT_EQ(references.Value("Pf"), "Pf");
    // A null dictionary must be tolerated; the line has no expectation and passes by returning
    // normally.
    arbre->ReferencesLitterauxComposes(nullptr);

    // A composed literal of unit Hz is unknown in DC and known in AC.
    EXPECT_TRUE(arbre->ContientUnLitteralComposeAvecUniteInconnue(false));
    EXPECT_FALSE(arbre->ContientUnLitteralComposeAvecUniteInconnue(true));
    PExpAlg enVolts = ExpProduit(V("a"), ExpLitteral(volts_));
    EXPECT_FALSE(enVolts->ContientUnLitteralComposeAvecUniteInconnue(false));
    EXPECT_FALSE(enVolts->ContientUnLitteralComposeAvecUniteInconnue(true));
    // The rule concerns composed literals, and f was registered as an ordinary one, so it does not
    // count even in DC.
    EXPECT_FALSE(V("f")->ContientUnLitteralComposeAvecUniteInconnue(false));
}

TEST_F(CExpAlgRequetes, DimensionsOfTrees) {
    struct Cas {
        const char* nom;
        PExpAlg arbre;
        bool homogene;
        // Exponents expected in d, compared only when homogene is true.
        int volt, ampere;
    };
    const Cas cas[] = {
        {"number", ExpNombre(2), true, 0, 0},
        {"R I", ExpProduit(V("R"), V("I")), true, 1, 0},
        {"U/R", ExpRapport(V("U"), V("R")), true, 0, 1},
        {"U I", ExpProduit(V("U"), V("I")), true, 1, 1},
        {"watts", ExpLitteral(watts_), true, 1, 1},
        {"U + R I", ExpSomme(V("U"), ExpProduit(V("R"), V("I"))), true, 1, 0},
        {"U + I", ExpSomme(V("U"), V("I")), false, 0, 0},
        {"U + 2", ExpSomme(V("U"), ExpNombre(2)), false, 0, 0},
        {"cos U", Brut(kCos, {V("U")}), false, 0, 0},
        {"cos w f", Brut(kCos, {ExpProduit(V("w"), V("f"))}), true, 0, 0},
        {"U^2", ExpPuissance(V("U"), ExpNombre(2)), true, 2, 0},
        {"-U I", ExpOpposee(ExpProduit(V("U"), V("I"))), true, 1, 1},
        {"unknown unit plus a number", ExpSomme(ExpLitteral(inconnue_), ExpNombre(1)), true, 0, 0},
        {"farads", V("C"), true, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        CDimensionFormuleCC d;
        // Starting from watts makes a result that was not written visible: a number must bring
        // both exponents back to 0.
        d.SetWatt();
        EXPECT_EQ(c.arbre->EstHomogeneA(d), c.homogene);
        if (c.homogene) {
            EXPECT_EQ(d.exposantVolt, c.volt);
            EXPECT_EQ(d.exposantAmpere, c.ampere);
        }
    }
    CDimensionFormuleCC w;
    // Both dimensions must be obtained before they are compared, hence the fatal assertions: a
    // refused tree would leave nothing meaningful to compare.
    ASSERT_TRUE(ExpLitteral(watts_)->EstHomogeneA(w));
    CDimensionFormuleCC ui;
    ASSERT_TRUE(ExpProduit(V("U"), V("I"))->EstHomogeneA(ui));
    EXPECT_TRUE(ui.IdentiqueA(w));
}

TEST_F(CExpAlgRequetes, SignOfTheValue) {
    struct Cas {
        const char* nom;
        PExpAlg arbre;
        const char* signe;
    };
    // "?" means that the sign is not settled by the form of the tree. Zero counts as "+". Two
    // opposites cancel in (-R)(-C), and an even power gives "+" even for U, whose own sign is "?",
    // while U^3 stays "?". A sum needs terms of one sign, so 2 - R is "?".
    const Cas cas[] = {
        {"-3", ExpNombre(-3), "-"},
        {"0", ExpNombre(0), "+"},
        {"2.5", ExpNombre(2.5), "+"},
        {"resistance", V("R"), "+"},
        {"voltage of positive value", V("U"), "?"},
        {"complex", ExpLitteral(complexe_), "?"},
        {"R + L C", ExpSomme(V("R"), ExpProduit(V("L"), V("C"))), "+"},
        {"R + U", ExpSomme(V("R"), V("U")), "?"},
        {"-R - L", ExpDifference(ExpOpposee(V("R")), V("L")), "-"},
        {"R (-C)", ExpProduit(V("R"), ExpOpposee(V("C"))), "-"},
        {"(-R)(-C)", Brut(kProduit, {ExpOpposee(V("R")), ExpOpposee(V("C"))}), "+"},
        {"R U", ExpProduit(V("R"), V("U")), "?"},
        {"1/R", ExpInverse(V("R")), "+"},
        {"-(1/R)", ExpOpposee(ExpInverse(V("R"))), "-"},
        {"U^2", ExpPuissance(V("U"), ExpNombre(2)), "+"},
        {"U^3", ExpPuissance(V("U"), ExpNombre(3)), "?"},
        {"(-R)^3", ExpPuissance(ExpOpposee(V("R")), ExpNombre(3)), "-"},
        {"sqrt U", Brut(kRacine, {V("U")}), "+"},
        {"abs U", Brut(kAbs, {V("U")}), "+"},
        {"exp U", Brut(kExp, {V("U")}), "+"},
        {"ln R", Brut(kLn, {V("R")}), "?"},
        {"sin R", Brut(kSin, {V("R")}), "?"},
        {"unknown first term", Brut(kSomme, {V("U"), ExpNombre(1)}), "?"},
        {"2 - R", Brut(kSomme, {ExpNombre(2), ExpOpposee(V("R"))}), "?"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.arbre->SigneDeLaValeurNumerique(), c.signe);
        // Brut does not go through the simplifying builders, so each tree is also confirmed to be
        // well formed.
        EXPECT_TRUE(c.arbre->EstCorrecte());
    }
}

TEST_F(CExpAlgRequetes, FirstLiteralMeetingACondition) {
    CListeLitteraux liste;
    for (const char* n : {"R", "a"}) liste.Ajouter(Lit(n), true);
    liste.Ajouter(std::make_shared<CLitteral>("X", 0, 0, 1), true);
    // A tree without literals yields a null pointer from both searches.
    EXPECT_EQ(ExpNombre(2)->ContientUnLitteralAbsentDeLaListe(liste), nullptr);
    EXPECT_EQ(ExpNombre(2)->LitteralDeGrandeurDonneeDansExpression(10), nullptr);
    // x is held by case: "X" is in the list.
    EXPECT_EQ(ExpSigma({V("R"), V("a"), V("x")})->ContientUnLitteralAbsentDeLaListe(liste), nullptr);
    PExpAlg arbre = ExpSigma({ExpProduit(V("R"), V("I")), V("y"), ExpProduit(V("R2"), V("U"))});
    // Operand order: y, I R, R2 U; the first literal outside the list is y.
    EXPECT_EQ(T(arbre), "(y+I*R+R2*U)");
    EXPECT_EQ(arbre->ContientUnLitteralAbsentDeLaListe(liste), Lit("y"));
    // The search returns a literal whose quantity code equals the argument: 10 gives R, 4 gives U,
    // and 27, carried by no literal of the tree, gives null.
    EXPECT_EQ(arbre->LitteralDeGrandeurDonneeDansExpression(10), Lit("R"));
    EXPECT_EQ(arbre->LitteralDeGrandeurDonneeDansExpression(4), Lit("U"));
    EXPECT_EQ(arbre->LitteralDeGrandeurDonneeDansExpression(27), nullptr);
}
