// Formula dimensions: the algebra of dimensions, unit texts, and the walks of trees
// in DC and AC.
#include <gtest/gtest.h>

#include "LitterauxTestSupport.h"
#include "algebra/CDimensionFormuleAC.h"
#include "algebra/CDimensionFormuleCC.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CNombreJ.h"
#include "algebra/CNombrePi.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/ModuleExpAlgConstructeurs.h"

using namespace ModuleExpAlg;

namespace {
// Keeps apart two results that are easily confused: a null dimension (the formula is not
// homogeneous) gives "nil", a dimensionless one gives an empty text.
std::string Texte(const std::shared_ptr<CDimensionFormuleCC>& d) { return d ? d->TexteUnite() : "nil"; }
} // namespace

class CDimensionFormuleTest : public ::testing::Test {
protected:
    void SetUp() override { litteraux_test::InitialiserAlgebre(); }
};

TEST_F(CDimensionFormuleTest, UnitTexts) {
    CDimensionFormuleCC dc;
    CDimensionFormuleAC ac;
    EXPECT_EQ(dc.TexteUnite(), "");
    EXPECT_TRUE(dc.EstSansDimension());
    struct Cas {
        void (CDimensionFormuleAC::*setter)();
        const char* texte;
    };
    // The texts follow from the exponents of volt, ampere and hertz: an exponent of 0 is left out
    // and an exponent of 1 is written without a caret. Frequency and angular frequency share Hz,
    // as radians carry no dimension.
    const Cas cas[] = {
        {&CDimensionFormuleAC::SetSansDimension, ""},
        {&CDimensionFormuleAC::SetTension, "V"},
        {&CDimensionFormuleAC::SetIntensite, "A"},
        {&CDimensionFormuleAC::SetResistance, "V A^-1"},
        {&CDimensionFormuleAC::SetSiemens, "V^-1 A"},
        {&CDimensionFormuleAC::SetWatt, "V A"},
        {&CDimensionFormuleAC::SetInductance, "V A^-1 Hz^-1"},
        {&CDimensionFormuleAC::SetCapacite, "V^-1 A Hz^-1"},
        {&CDimensionFormuleAC::SetFrequence, "Hz"},
        {&CDimensionFormuleAC::SetPulsation, "Hz"},
    };
    for (const auto& c : cas) {
        // Inductance leaves all three exponents different from 0, so a setter that forgets to
        // overwrite one of them shows up in the text.
        ac.SetInductance();
        (ac.*c.setter)();
        EXPECT_EQ(ac.TexteUnite(), c.texte);
    }
    dc.exposantVolt = 2;
    dc.exposantAmpere = -1;
    EXPECT_EQ(dc.TexteUnite(), "V^2 A^-1");
    dc.SetResistance();
    EXPECT_EQ(dc.TexteUnite(), "V A^-1");
}

TEST_F(CDimensionFormuleTest, AlgebraOfDimensions) {
    CDimensionFormuleCC ohm, ampere, d;
    ohm.SetResistance();
    ampere.SetIntensite();
    d.Copier(ohm);
    // The exponents add up: V A^-1 times A gives an ampere exponent of -1 + 1 = 0, and only V
    // remains.
    d.MultiplierPar(ampere);
    EXPECT_EQ(d.TexteUnite(), "V");
    d.Copier(ohm);
    d.Inverser();
    EXPECT_EQ(d.TexteUnite(), "V^-1 A");
    CDimensionFormuleCC siemens;
    siemens.SetSiemens();
    // V squared is V^2; times V^-1 A it gives V A, the dimension of the watt.
    d.SetTension();
    d.EleverALaPuissance(2);
    d.MultiplierPar(siemens);
    CDimensionFormuleCC watt;
    watt.SetWatt();
    EXPECT_TRUE(d.IdentiqueA(watt));

    CDimensionFormuleAC acOhm, henry;
    acOhm.SetResistance();
    henry.SetInductance();
    EXPECT_FALSE(acOhm.IdentiqueA(henry));
    // Through the DC type only volts and amperes are compared, so V A^-1 equals V A^-1 Hz^-1. The
    // AC comparison just above also sees the hertz and tells them apart.
    const CDimensionFormuleCC& dcOhm = acOhm;
    const CDimensionFormuleCC& dcHenry = henry;
    EXPECT_TRUE(dcOhm.IdentiqueA(dcHenry));
}

TEST_F(CDimensionFormuleTest, KnownUnits) {
    CDimensionFormuleCC dc;
    EXPECT_TRUE(dc.DimensionConnue("v"));
    EXPECT_EQ(dc.TexteUnite(), "V");
    EXPECT_TRUE(dc.DimensionConnue(""));
    EXPECT_TRUE(dc.EstSansDimension());
    // A unit that is not known returns false and must leave the dimension as it was, here V A. F
    // is refused because it needs the hertz exponent, which DC does not have.
    dc.SetWatt();
    EXPECT_FALSE(dc.DimensionConnue("kg"));
    EXPECT_FALSE(dc.DimensionConnue("F"));
    EXPECT_EQ(dc.TexteUnite(), "V A");
    // In DC the case of a unit is ignored, so "s" is read as siemens.
    EXPECT_TRUE(dc.DimensionConnue("s"));
    EXPECT_EQ(dc.TexteUnite(), "V^-1 A");
    EXPECT_TRUE(dc.DimensionConnue(ConstantesApp::gOhm));
    EXPECT_EQ(dc.TexteUnite(), "V A^-1");

    CDimensionFormuleAC ac;
    // In AC the case of this letter matters: "S" is the siemens and "s" the second, that is Hz^-1.
    // Other units still accept either case, as "HZ" shows.
    EXPECT_TRUE(ac.DimensionConnue("S"));
    EXPECT_EQ(ac.TexteUnite(), "V^-1 A");
    EXPECT_TRUE(ac.DimensionConnue("s"));
    EXPECT_EQ(ac.TexteUnite(), "Hz^-1");
    EXPECT_TRUE(ac.DimensionConnue("HZ"));
    EXPECT_EQ(ac.TexteUnite(), "Hz");
    EXPECT_TRUE(ac.DimensionConnue("rad/s"));
    EXPECT_EQ(ac.TexteUnite(), "Hz");
    EXPECT_TRUE(ac.DimensionConnue("F"));
    EXPECT_EQ(ac.TexteUnite(), "V^-1 A Hz^-1");

    // Whole texts only: no substring of a known unit text is a unit.
    const std::pair<std::string, bool> dcCas[] = {
        {"", false}, {"w", true}, {"A", true}, {ConstantesApp::gOhm, true}, {"Hz", false},
        {"AV", false}, {"VS", false}, {"SW", false}, {"W" + ConstantesApp::gOhm, false}, {"s", true},
    };
    // The empty text is where the two queries differ: UniteConnue refuses it, while
    // DimensionConnue accepts it as dimensionless.
    for (const auto& [u, connue] : dcCas) EXPECT_EQ(CDimensionFormuleCC::UniteConnue(u), connue) << u;
    const std::pair<std::string, bool> acCas[] = {
        {"", false}, {"Hz", true}, {"rad/s", true}, {"h", true}, {"F", true}, {"AV", false}, {"rad", false},
    };
    for (const auto& [u, connue] : acCas) EXPECT_EQ(CDimensionFormuleAC::UniteConnue(u), connue) << u;
}

TEST_F(CDimensionFormuleTest, DimensionsOfFormulas) {
    auto table = std::make_shared<CListeLitteraux>();
    const std::string w = ConstantesApp::gOmega;
    // The number beside each notation is its quantity code, from which a leaf takes its dimension:
    // 4 gives V, 10 gives V A^-1, 0 gives none.
    for (auto [n, g] : std::vector<std::pair<std::string, int>>{
             {"U", 4}, {"I", 1}, {"R", 10}, {"ph", 25}, {"k", 0}, {"f", 22}, {w, 23}, {"C", 26}, {"L", 27}})
        table->Ajouter(std::make_shared<CLitteral>(n, 1.0, g, 1), false);
    table->Ajouter(leNombreJ, false);
    table->Ajouter(leNombrePi, false);
    ASSERT_TRUE(DebutUtilisationCExpAlg(table, true));
    // The pi sign cannot be typed in a formula text: a plain number literal k stands
    // in for it, and pi itself is checked on its own below.
    struct Cas {
        std::string texte;
        const char* dc;
        const char* ac;
    };
    // A sum needs terms of one dimension and a sine needs a dimensionless argument, otherwise the
    // result is null. DC treats f, C, L and the angular frequency as dimensionless. In AC, f C is
    // Hz times V^-1 A Hz^-1, or V^-1 A, whose inverse is V A^-1.
    const Cas cas[] = {
        {"2", "", ""},
        {"j", "", ""},
        {"k", "", ""},
        {"ph", "", ""},
        {"U/I", "V A^-1", "V A^-1"},
        {"U^2/R", "V A", "V A"},
        {"U+R I", "V", "V"},
        {"U+R", "nil", "nil"},
        {"sin(U)", "nil", "nil"},
        {"sin(2 k)", "", ""},
        {"sqrt(R)", "nil", "nil"},
        {"-U", "V", "V"},
        {"1/(2 k f C)", "", "V A^-1"},
        {"L " + w, "", "V A^-1"},
        {"f+" + w, "", "Hz"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        PExpAlg arbre = ExpTexte(c.texte);
        ASSERT_TRUE(arbre);
        // Both walks run on the same tree, so a difference between the two columns comes from the
        // rules of DC and AC and not from the parse.
        EXPECT_EQ(Texte(CDimensionFormuleCC::DimensionDeLaFormuleCC(*arbre)), c.dc);
        EXPECT_EQ(Texte(CDimensionFormuleAC::DimensionDeLaFormuleAC(*arbre)), c.ac);
    }

    PExpAlg pi = ExpLitteral(leNombrePi);
    EXPECT_EQ(Texte(CDimensionFormuleAC::DimensionDeLaFormuleAC(*pi)), "");

    // A sum whose first term is not homogeneous has no dimension.
    PExpAlg somme = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kSomme);
    PExpAlg sinus = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kSin);
    // U is in volts, so the sine yields a null dimension. The sum must pass that null on without
    // reading through it, even though its other term, 1, is dimensionless.
    sinus->operande.push_back(ExpLitteral(table->GetLitteral("U")));
    somme->operande.push_back(sinus);
    somme->operande.push_back(ExpNombre(1));
    EXPECT_EQ(CDimensionFormuleCC::DimensionDeLaFormuleCC(*somme), nullptr);

    // The exponent of a power is taken whole, its fraction dropped.
    PExpAlg puissance = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kPuissance);
    puissance->operande.push_back(ExpLitteral(table->GetLitteral("U")));
    puissance->operande.push_back(ExpNombre(2.7));
    // 2.7 is cut to 2, where rounding would give V^3.
    EXPECT_EQ(Texte(CDimensionFormuleCC::DimensionDeLaFormuleCC(*puissance)), "V^2");
}
