// The quantity-kind table and the other start-up tables of the algebra module.
#include <gtest/gtest.h>

#include "LitterauxTestSupport.h"
#include "algebra/CNombreJ.h"
#include "algebra/CNombrePi.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

// Checks the tables that the algebra module fills at start-up: the parallel columns describing
// each quantity kind, the operator texts, the reserved notations and the constants j and pi. A
// quantity code is the index into every column, so the columns must keep equal lengths and the
// same row order. Initialisation runs before each test and therefore has to be repeatable.
class ModuleExpAlgGrandeurs : public ::testing::Test {
protected:
    void SetUp() override { litteraux_test::InitialiserAlgebre(); }
};

TEST_F(ModuleExpAlgGrandeurs, EveryColumnHasThirtyFiveRows) {
    EXPECT_EQ(gUnite.size(), 35u);
    EXPECT_EQ(gExposantPrefixeUniteMin.size(), 35u);
    EXPECT_EQ(gExposantPrefixeUniteMax.size(), 35u);
    EXPECT_EQ(gValeurMinGrandeur.size(), 35u);
    EXPECT_EQ(gValeurMaxGrandeur.size(), 35u);
    EXPECT_EQ(gGrandeurSaisieAValeursPositivesSeulement.size(), 35u);
    EXPECT_EQ(gGrandeurSaisieAValeurNullePossible.size(), 35u);
    EXPECT_EQ(gGrandeurNumerique.size(), 35u);
    // The size is asserted, not just expected, because the lines below index up to 13 and must not
    // run on a shorter table.
    ASSERT_EQ(texteOperateur.size(), 14u);
    EXPECT_EQ(texteOperateur[0], "");
    EXPECT_EQ(texteOperateur[4], "inv");
    EXPECT_EQ(texteOperateur[13], "abs");
}

TEST_F(ModuleExpAlgGrandeurs, RowsMatchTheTable) {
    struct Ligne {
        int code;
        const char* unite;  // nullptr: the ohm sign
        int minExp, maxExp;
        double min, max;
        bool positif, zero, numerique;
    };
    // A sample of the 35 codes. A positive minimum does not mean that zero is refused: code 24
    // starts at 1e-9 and still accepts zero, so the flags have to be read on their own.
    const Ligne lignes[] = {
        {0, "", -12, 12, 2.226e-308, 1.797e308, false, true, true},
        {2, "A", -6, 3, 1e-6, 9.999999e5, false, false, true},
        {6, "V", -3, 0, 0, 10, true, true, true},
        {8, "V", -3, 0, -20, 20, false, true, true},
        {10, nullptr, -3, 6, 0.001, 9.999999e8, true, false, true},
        {12, "", 0, 0, 0, 1, true, true, true},
        {13, "", 0, 0, 1, 999.9999, false, true, false},
        {21, "", -12, 12, 2.226e-308, 1.797e308, false, true, true},
        {22, "Hz", -3, 6, 0.001, 9.999999e8, true, false, true},
        {24, "s", -9, 0, 1e-9, 999.9999, false, true, true},
        {26, "F", -12, 0, 1e-12, 999.9999, true, false, true},
        {28, nullptr, -3, 6, 0.001, 9.999999e8, true, false, true},
        {29, "A", -12, 12, 1e-12, 9.999999e14, true, true, true},
        {33, "V", -6, 3, 1e-6, 9.999999e5, true, false, true},
        {34, "dB", 0, 0, 1, 999.9999, false, true, true},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.code);
        size_t k = static_cast<size_t>(l.code);
        EXPECT_EQ(gUnite[k], l.unite ? l.unite : ConstantesApp::gOhm);
        EXPECT_EQ(gExposantPrefixeUniteMin[k], l.minExp);
        EXPECT_EQ(gExposantPrefixeUniteMax[k], l.maxExp);
        EXPECT_DOUBLE_EQ(gValeurMinGrandeur[k], l.min);
        EXPECT_DOUBLE_EQ(gValeurMaxGrandeur[k], l.max);
        EXPECT_EQ(gGrandeurSaisieAValeursPositivesSeulement[k], l.positif);
        EXPECT_EQ(gGrandeurSaisieAValeurNullePossible[k], l.zero);
        EXPECT_EQ(gGrandeurNumerique[k], l.numerique);
    }
}

TEST_F(ModuleExpAlgGrandeurs, AngularFrequencyLimitsAreTwoPiTimesFrequencyLimits) {
    EXPECT_EQ(gUnite[23], "rad/s");
    // Row 23 depends on row 22, so a change to the frequency limits must carry over to the angular
    // ones.
    EXPECT_DOUBLE_EQ(gValeurMinGrandeur[23], ConstantesApp::g2Pi * gValeurMinGrandeur[22]);
    EXPECT_DOUBLE_EQ(gValeurMaxGrandeur[23], ConstantesApp::g2Pi * gValeurMaxGrandeur[22]);
    // A check against a plain number, 2 pi times 0.001, which would also catch both rows being
    // wrong together.
    EXPECT_NEAR(gValeurMinGrandeur[23], 0.006283, 1e-6);
    EXPECT_DOUBLE_EQ(gValeurMaxGrandeur[25], ConstantesApp::g2Pi);
}

TEST_F(ModuleExpAlgGrandeurs, ReservedNotationsIgnoreCase) {
    ASSERT_TRUE(gNotationsPredefinies);
    EXPECT_EQ(gNotationsPredefinies->Count(), 7);
    // The keys are found in any letter case, and the values are quantity codes: "F" gives 22, the
    // row in Hz, and omega gives 23, the row in rad/s.
    EXPECT_EQ(gNotationsPredefinies->Value("vd"), 6);
    EXPECT_EQ(gNotationsPredefinies->Value("F"), 22);
    EXPECT_EQ(gNotationsPredefinies->Value("VSATL"), 9);
    EXPECT_EQ(gNotationsPredefinies->Value(ConstantesApp::gOmega), 23);
    EXPECT_FALSE(gNotationsPredefinies->HasKey("R1"));
}

TEST_F(ModuleExpAlgGrandeurs, ConstantsJAndPiAreMadeOnceAndNotTwice) {
    // Both constants are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(leNombreJ);
    ASSERT_TRUE(leNombrePi);
    EXPECT_EQ(leNombreJ->Notation(), "j");
    EXPECT_EQ(leNombrePi->Notation(), ConstantesApp::gCaracterePi);
    EXPECT_DOUBLE_EQ(leNombrePi->valeur, ConstantesApp::gPi);
    // A second initialisation keeps the same objects.
    auto j = leNombreJ;
    InitialisationModuleExpAlg();
    // This compares identity, not value: tables and expressions may already hold the first object,
    // and a replacement would no longer be the same literal.
    EXPECT_EQ(leNombreJ, j);
}
