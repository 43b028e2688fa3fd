// The engine state: error messages, the fatal path, the engine-use test and the
// engine-use bracket.
#include <gtest/gtest.h>

#include "LitterauxTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CNombreJ.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

// Exercises the algebra engine's global state: the error code and its two positions, the claimed
// literal table and the complex-mode flag. The tests write those globals directly before a call,
// then read them back, so leftover values show what a call resets and what it leaves alone. A
// claim has to be ended before another can succeed.
class ModuleExpAlgEtat : public ::testing::Test {
protected:
    void SetUp() override { litteraux_test::InitialiserAlgebre(); }
};

TEST_F(ModuleExpAlgEtat, MessagesOfTheErrorCodes) {
    struct Cas {
        int code;
        const char* message;
    };
    const Cas cas[] = {
        {1, "Correct expression"},
        {2, ""},
        {7, "Division by 0"},
        {8, ""},
        {11, "Square root of a negative number"},
        {12, "Logarithm of a negative or null number"},
        {13, ""},
        {17, "Too large number"},
        {18, "Incorrect number"},
        {21, "Empty parentheses"},
        {22, ""},
        {110, ""},
    };
    // The code reaches the diagnostic through errExp, not as an argument. The same text serves for
    // every row because these messages do not quote it.
    for (const auto& c : cas) {
        errExp = c.code;
        EXPECT_EQ(DiagnosticErreurExpressionAlgebrique("R1+Rx"), c.message) << c.code;
    }
    // Code 4 quotes the faulty part of the text. Both positions count from 1 and are inclusive: 4
    // to 5 in "R1+Rx" gives "Rx".
    errExp = 4;
    indexErreur1 = 4;
    indexErreur2 = 5;
    EXPECT_EQ(DiagnosticErreurExpressionAlgebrique("R1+Rx"), "Rx Notation non defined in the circuit");
    indexErreur1 = 1;
    indexErreur2 = 1;
    EXPECT_EQ(DiagnosticErreurExpressionAlgebrique(ConstantesApp::gOmega + "+1"),
              ConstantesApp::gOmega + " Notation non defined in the circuit");
}

TEST_F(ModuleExpAlgEtat, FatalFaultEndsWithTheEngineText) {
    try {
        ExpAlgErreurFatale(25);
        FAIL() << "no fatal error";
    } catch (const AssertionEchouee& e) {
        EXPECT_EQ(e.Code(), "Error in algebraic expression computation");
    }
    // The code must survive the throw, since the exception text is general and does not tell which
    // fault occurred.
    EXPECT_EQ(errExp, 25);
}

TEST_F(ModuleExpAlgEtat, BracketClaimsOneTableAtATime) {
    auto t = std::make_shared<CListeLitteraux>();
    auto r2 = std::make_shared<CLitteral>("R2", 1.0, 10, 1);
    auto i1 = std::make_shared<CLitteral>("I1", 1.0, 1, 0);
    t->Ajouter(r2, false);
    t->Ajouter(i1, false);
    auto autre = std::make_shared<CListeLitteraux>();
    autre->Ajouter(r2, false);
    autre->Ajouter(i1, false);

    EXPECT_FALSE(gEstLaListeUtiliseeParCalculFormel(t.get()));
    EXPECT_FALSE(DebutUtilisationCExpAlg(nullptr, true));
    EXPECT_FALSE(utilisationCExpAlgEnCours);

    // A stale code, so that the 1 read after the claim proves that a successful start resets it.
    errExp = 9;
    ASSERT_TRUE(DebutUtilisationCExpAlg(t, true));
    EXPECT_EQ(errExp, 1);
    EXPECT_EQ(gLitteraux, t);
    EXPECT_TRUE(litterauxPredefinis);
    EXPECT_FALSE(modeComplexe);
    // R2 was added first yet gets ID 1, so the claim's numbering does not follow insertion order.
    EXPECT_EQ(i1->ID, 0);
    EXPECT_EQ(r2->ID, 1);
    EXPECT_TRUE(gEstLaListeUtiliseeParCalculFormel(t.get()));
    // The second table holds the same two literal objects, so the test must compare tables and not
    // their contents.
    EXPECT_FALSE(gEstLaListeUtiliseeParCalculFormel(autre.get()));

    // A refused claim must leave the table, the predefined flag (still true although false was
    // passed) and the error code as they were.
    errExp = 7;
    EXPECT_FALSE(DebutUtilisationCExpAlg(autre, false));
    EXPECT_EQ(gLitteraux, t);
    EXPECT_TRUE(litterauxPredefinis);
    EXPECT_EQ(errExp, 7);

    FinUtilisationCExpAlg();
    EXPECT_EQ(gLitteraux, nullptr);
    EXPECT_FALSE(utilisationCExpAlgEnCours);
    EXPECT_EQ(errExp, 7);
    EXPECT_FALSE(gEstLaListeUtiliseeParCalculFormel(t.get()));
    FinUtilisationCExpAlg();
    EXPECT_FALSE(utilisationCExpAlgEnCours);
}

TEST_F(ModuleExpAlgEtat, TableHoldingJSetsComplexMode) {
    auto t = std::make_shared<CListeLitteraux>();
    t->Ajouter(leNombreJ, false);
    {
        UtilisationCExpAlg utilisation(t);
        ASSERT_TRUE(utilisation.Acquise());
        EXPECT_TRUE(modeComplexe);
        // Even the table already in use is refused: claims do not nest.
        UtilisationCExpAlg refusee(t);
        EXPECT_FALSE(refusee.Acquise());
    }
    EXPECT_FALSE(utilisationCExpAlgEnCours);
    EXPECT_FALSE(modeComplexe);
}

TEST_F(ModuleExpAlgEtat, CircuitIdsCountUpFromOne) {
    int32_t a = gNouvelIDSchema();
    int32_t b = gNouvelIDSchema();
    // Only a lower bound, as the counter may have advanced before this test; the step of 1 is
    // exact.
    EXPECT_GE(a, 1);
    EXPECT_EQ(b, a + 1);
}
