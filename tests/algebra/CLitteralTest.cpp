// Literals: creation defaults, model parameters, texts, record, constant tests;
// composed literals; the frequency/pulsation pair and the constants j and pi.
#include <algorithm>
#include <limits>
#include <gtest/gtest.h>

#include "algebra/CFractionFP.h"

#include "ErrExpTestSupport.h"
#include "LitterauxTestSupport.h"
#include "common/TestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/CNombreJ.h"
#include "algebra/CNombrePi.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"

namespace {

// Stand-ins for the circuit classes the literal only hands to its hooks.
struct SchemaFactice {
    // Drawn on by the notation hook in SetUp: names already added here push the next proposed
    // number up.
    CListeLitteraux liste{0};
};
struct ComposantFactice {
    std::vector<std::string> classes;  // its class and its ancestors
};
// The reference is only carried through the constructor to the hook, which casts it back to
// SchemaFactice. No real CSchema stands behind it, so no other access may go through it.
const CSchema& CommeSchema(const SchemaFactice& s) { return reinterpret_cast<const CSchema&>(s); }
// Same round trip as for the circuit, undone by the composantEstDeClasse hook.
const CComposant& CommeComposant(const ComposantFactice& c) {
    return reinterpret_cast<const CComposant&>(c);
}

// Runs f and turns a failed assertion into its code, so a test can tell which check stopped it.
// "none" means that f ran to its end; an exception of another type is not caught and fails the
// test.
template <typename F>
std::string CodeEchec(F&& f) {
    try { f(); } catch (const AssertionEchouee& e) { return e.Code(); }
    return "none";
}

} // namespace

// The hooks, the object creator and the preferences are static, thus shared by the whole test
// program. The fixture sets them up before each test and puts them back afterwards, so the tests
// do not depend on their order.
class CLitteralTest : public ::testing::Test {
protected:
    void SetUp() override {
        litteraux_test::InitialiserAlgebre();
        CLitteral::notationProposeeParSchema = [](const CSchema& s, CodeGrandeur g) {
            return reinterpret_cast<const SchemaFactice&>(s).liste.NouvelleNotationLitteral(g);
        };
        // Compares names exactly and knows no inheritance. A component counts as a CDiode only if
        // its own list names "CDiode".
        CLitteral::composantEstDeClasse = [](const CComposant& c, const std::string& classe) {
            const auto& classes = reinterpret_cast<const ComposantFactice&>(c).classes;
            return std::find(classes.begin(), classes.end(), classe) != classes.end();
        };
        // The creator must exist before the classes are registered, as the registration takes it
        // by reference.
        App::createurObjet = std::make_shared<CObjectCreator>();
        ModuleExpAlg::EnregistrerClasses(*App::createurObjet);
    }
    // Clearing the hooks keeps a later test from calling them by accident. The new preferences
    // object undoes a changed number of significant digits, which Texts sets to 5.
    void TearDown() override {
        CLitteral::notationProposeeParSchema = nullptr;
        CLitteral::composantEstDeClasse = nullptr;
        App::createurObjet.reset();
        App::preferences = std::make_shared<CPreferencesZandrup>();
    }
};

TEST_F(CLitteralTest, DefaultsOfTheKindForACircuit) {
    SchemaFactice schema;
    // One resistor name is taken beforehand, so kind 10 must give "R2" while the numbered
    // notations of the other kinds start at 1.
    schema.liste.AjouterOccurence(std::make_shared<CLitteral>("R1", 10));
    // A kind and the notation, unit, value and nature that the constructor must derive from it.
    struct Cas {
        int grandeur;
        std::string notation, unite;
        double valeur;
        int nature;
    };
    // A default value does not settle the nature: kind 27 starts at 1 with nature 0, whereas kind
    // 20 starts at 1 with nature 1. Kind 17 gets the bare letter "A" with no number.
    const Cas cas[] = {
        {10, "R2", ConstantesApp::gOhm, 1000, 1}, {27, "L1", "H", 1, 0},
        {2, "I1", "A", 0.01, 1},                  {13, "K1", "", 0, 0},
        {5, "E1", "V", 5, 1},                     {11, ConstantesApp::gBeta + "1", "", 100, 1},
        {12, "x1", "", 0.5, 1},                   {26, "C1", "F", 1e-6, 1},
        {17, "A", "", 0, 0},                      {20, "k1", "", 1, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.grandeur);
        // The literal is not added to the list, so each row meets the same circuit holding R1
        // alone.
        CLitteral l(c.grandeur, CommeSchema(schema));
        EXPECT_EQ(l.Notation(), c.notation);
        EXPECT_EQ(l.grandeur, c.grandeur);
        EXPECT_DOUBLE_EQ(l.valeur, c.valeur);
        EXPECT_EQ(l.nature, c.nature);
        EXPECT_EQ(l.unite, c.unite);
    }
    // Kinds that cannot be made from a circuit stop with distinct codes. Kind 6 is refused here
    // but accepted with a diode in the next test, because it belongs to a component.
    EXPECT_EQ(CodeEchec([&] { CLitteral l(28, CommeSchema(schema)); }), "2709071");
    EXPECT_EQ(CodeEchec([&] { CLitteral l(6, CommeSchema(schema)); }), "0510071");
    EXPECT_EQ(CodeEchec([&] { CLitteral l(22, CommeSchema(schema)); }), "0510072");
}

// Notation, value and unit follow from the kind together with the component's class, which the
// literal asks for through the hook.
TEST_F(CLitteralTest, ModelParametersOfComponents) {
    // Ancestors are listed by hand, so a question about either "CLED" or "CDiode" is answered yes.
    ComposantFactice led{{"CLED", "CDiode", "CComposant"}};
    ComposantFactice ampli{{"CAmpliLineaire", "CAmpliOp", "CComposant"}};
    ComposantFactice transistor{{"CTransistor", "CComposant"}};
    CLitteral vd(CommeComposant(led), 6);
    EXPECT_EQ(vd.Notation(), "Vd");
    EXPECT_DOUBLE_EQ(vd.valeur, 0.6);
    EXPECT_EQ(vd.nature, 1);
    EXPECT_EQ(vd.unite, "V");
    // The same component gives a second parameter under another kind: 18 yields Vl at 1.5 where 6
    // yields Vd at 0.6.
    CLitteral vl(CommeComposant(led), 18);
    EXPECT_EQ(vl.Notation(), "Vl");
    EXPECT_DOUBLE_EQ(vl.valeur, 1.5);
    // The lower saturation voltage is negative by default, so the sign is part of what is checked.
    CLitteral vsat(CommeComposant(ampli), 9);
    EXPECT_EQ(vsat.Notation(), "VsatL");
    EXPECT_DOUBLE_EQ(vsat.valeur, -15);
    CLitteral vt(CommeComposant(transistor), 7);
    EXPECT_EQ(vt.Notation(), "Vt");
    // A transistor has kind 7 but not kind 8: a kind that does not fit the component's class is an
    // assertion, not a default literal.
    EXPECT_EQ(CodeEchec([&] { CLitteral l(CommeComposant(transistor), 8); }), "2610051");
}

TEST_F(CLitteralTest, EmptyNotationIsRefused) {
    // Both constructors that take a notation make the same check and stop with the same code.
    EXPECT_EQ(CodeEchec([] { CLitteral l("", 1.0); }), "0000001");
    EXPECT_EQ(CodeEchec([] { CLitteral l("", 1.0, 10, 1); }), "0000001");
    // Without a kind the literal falls back to kind 0, which has no unit.
    CLitteral l("x", 2.0);
    EXPECT_EQ(l.grandeur, 0);
    EXPECT_EQ(l.unite, "");
}

TEST_F(CLitteralTest, RecordIsWrittenAndReadBack) {
    CLitteral r1("R1", 1000, 10, 1);
    CObjectStream sortie;
    sortie.WriteObject(&r1);
    ASSERT_FALSE(sortie.AnErrorOccurred());
    sortie.Close();
    // Compared byte for byte: reading back alone would not notice if writer and reader changed
    // together, and records already saved would then become unreadable.
    EXPECT_EQ(testsupport::Hex(sortie.GetStreamText()),
              "00 00 00 09 43 4C 69 74 74 65 72 61 6C 00 00 00 16 00 00 00 01 00 00 00 0A "
              "40 8F 40 00 00 00 00 00 00 00 00 02 52 31");

    ComposantFactice transistor{{"CTransistor"}};
    CLitteral vt(CommeComposant(transistor), 7);
    auto j = ModuleExpAlg::leNombreJ;
    CObjectStream s2;
    // Two objects go into one stream and must be read in the order in which they were written.
    s2.WriteObject(&vt);
    s2.WriteObject(j.get());
    s2.Close();
    CObjectStream entree(s2.GetStreamText());
    auto lu = entree.ReadObjectAs<CLitteral>("CLitteral");
    auto luJ = entree.ReadObjectAs<CLitteral>("CLitteral");
    ASSERT_FALSE(entree.AnErrorOccurred());
    ASSERT_TRUE(lu && luJ);
    EXPECT_EQ(lu->Notation(), "Vt");
    EXPECT_EQ(lu->grandeur, 7);
    EXPECT_EQ(lu->nature, 1);
    EXPECT_DOUBLE_EQ(lu->valeur, 0.6);
    EXPECT_EQ(lu->unite, "V");
    // A literal read back starts without a formula, with ID 0 and no counted occurrence.
    EXPECT_EQ(lu->formule, nullptr);
    EXPECT_EQ(lu->ID, 0);
    EXPECT_EQ(lu->nbOccurences, 0);
    // j reads back as a plain literal, not as a second j.
    EXPECT_EQ(luJ->Notation(), "j");
    EXPECT_EQ(std::dynamic_pointer_cast<CNombreJ>(luJ), nullptr);
    // Reading must not build a second CNombreJ, whose constructor would fail its assertion as
    // JAndPiAreSingle shows.
    EXPECT_EQ(CNombreJ::nbInstances, 1);
}

TEST_F(CLitteralTest, StreamConstructorWithoutStreamLeavesAnEmptyLiteral) {
    // The cast gives the null pointer its type, so that the stream constructor is the one chosen.
    CLitteral l(static_cast<CObjectStream*>(nullptr));
    EXPECT_EQ(l.Notation(), "");
    EXPECT_EQ(l.grandeur, 0);
    EXPECT_EQ(l.valeur, 0);
    EXPECT_EQ(l.unite, "");
}

TEST_F(CLitteralTest, TruncatedRecordFailsSoftly) {
    CLitteral r1("R1", 1000, 10, 1);
    CObjectStream sortie;
    sortie.WriteObject(&r1);
    sortie.Close();
    std::string texte = sortie.GetStreamText();
    // The record ends with the notation, a length of 4 bytes and the 2 letters of "R1". Dropping 3
    // bytes takes both letters and the last byte of the length.
    CObjectStream entree(texte.substr(0, texte.size() - 3));
    // A record cut short gives a null pointer and sets the stream's error flag; no exception
    // reaches the caller.
    EXPECT_EQ(entree.ReadObject("CLitteral"), nullptr);
    EXPECT_TRUE(entree.AnErrorOccurred());
}

TEST_F(CLitteralTest, Texts) {
    const std::string ohm = ConstantesApp::gOhm;
    CLitteral r("R1", 1000, 10, 1);
    // Propriete and ProprieteValeur separate their columns with tabs, while TexteValeur and Texte
    // use spaces. With three significant digits 1000 becomes "1.00" and the prefix k moves to the
    // unit.
    EXPECT_EQ(r.Propriete(), "R1\t1.00\tk" + ohm);
    EXPECT_EQ(r.ProprieteValeur(), "1.00\tk" + ohm);
    EXPECT_EQ(r.TexteValeur(), "1.00 k" + ohm);
    EXPECT_EQ(r.Texte(), "R1 = 1.00 k" + ohm);
    EXPECT_EQ(r.NotationMiseEnForme(), "R1");
    // With value 0 and nature 0 the value text is a bare "0", and Propriete drops the value
    // columns altogether.
    CLitteral d("D1", 0, 14, 0);
    EXPECT_EQ(d.ProprieteValeur(), "0");
    EXPECT_EQ(d.Propriete(), "D1");
    // Kind 11 has no unit, so nothing may follow the number, not even a separator.
    CLitteral beta("b1", 150, 11, 1);
    EXPECT_EQ(beta.Texte(), "b1 = 150");
    // The texts are built at each call: the same literal shows the new precision at once, "1.0000"
    // for five digits.
    App::preferences->SetNombreChiffresSignificatifs(5);
    EXPECT_EQ(r.ProprieteValeur(), "1.0000\tk" + ohm);
}

TEST_F(CLitteralTest, ConstantTestsAndSharing) {
    // Value 5 is positive, but nature 2 is no constant: the nature is tested as well as the sign
    // of the value.
    CLitteral lie("a", 5, 0, 2);
    EXPECT_FALSE(lie.EstUneConstantePositive());
    // Nature 1 makes it a constant, and the value 0 then decides between the null and the non-null
    // test.
    CLitteral nul("b", 0, 0, 1);
    EXPECT_TRUE(nul.EstUneConstanteNulle());
    EXPECT_FALSE(nul.EstUneConstanteNonNulle());
    CLitteral neg("c", -1, 0, 1);
    EXPECT_TRUE(neg.EstUneConstanteNegative());
    // The kind alone decides whether a literal may occur several times; value and nature are the
    // same in both loops.
    for (int g : {1, 3, 4, 12, 13, 14, 15, 16, 17, 21})
        EXPECT_FALSE(CLitteral("x", 0, g, 0).PlusieursOccurencesAutorisees()) << g;
    for (int g : {2, 5, 10, 26, 27, 28})
        EXPECT_TRUE(CLitteral("x", 0, g, 0).PlusieursOccurencesAutorisees()) << g;
    EXPECT_FALSE(CLitteral("x", 0, 15, 0).EstUnLitteralNumerique());
    EXPECT_TRUE(CLitteral("x", 0, 18, 0).EstUnLitteralNumerique());
    // Neighbouring kinds may differ in unit: 23 has "rad/s" and 24 has none.
    EXPECT_EQ(CLitteral("x", 0, 24, 0).unite, "");
    EXPECT_EQ(CLitteral("x", 0, 23, 0).unite, "rad/s");
}

TEST_F(CLitteralTest, ListingAndCopy) {
    CLitteral r("R1", 1000, 10, 1);
    // The nature picks the word: 1 "constante", 3 "inconnue", 0 "indéterminée". A nature without a
    // word, such as 7, leaves the notation alone, without the value. The uneven spaces around "="
    // belong to the expected text.
    EXPECT_EQ(r.Listing(), "R1 constante  = 1000\n");
    EXPECT_EQ(CLitteral("U1", 2.5, 4, 3).Listing(), "U1 inconnue =  2.5\n");
    EXPECT_EQ(CLitteral("U1", 0, 4, 0).Listing(), "U1 indéterminée = 0\n");
    EXPECT_EQ(CLitteral("U1", 0, 4, 7).Listing(), "U1\n");
    CLitteral source("I3", 12.5, 1, 3);
    // Set to non-zero values so that the checks below can tell a reset field from a copied one.
    source.ID = 4;
    source.nbOccurences = 2;
    // The copy keeps what identifies the literal (notation, kind, nature, unit) and starts again
    // from 0 for value, ID and occurrences.
    auto copie = source.CopieLitteralCalcule();
    EXPECT_EQ(copie->Notation(), "I3");
    EXPECT_EQ(copie->valeur, 0);
    EXPECT_EQ(copie->grandeur, 1);
    EXPECT_EQ(copie->nature, 3);
    EXPECT_EQ(copie->unite, "A");
    EXPECT_EQ(copie->ID, 0);
    EXPECT_EQ(copie->nbOccurences, 0);
}

TEST_F(CLitteralTest, ComposedLiteral) {
    CLitteralCompose p("P", "U1*I1", "W");
    EXPECT_EQ(p.grandeur, 21);
    EXPECT_EQ(p.unite, "W");
    EXPECT_EQ(p.valeur, 0);
    EXPECT_EQ(p.nature, 0);
    // The unit came from the constructor's argument, so SetUnite must leave it as it is.
    p.SetUnite();
    EXPECT_EQ(p.unite, "W");
    p.valeur = 0.5;
    // 0.5 W is shown with a prefix that brings the number to 1 or more: 500 mW.
    EXPECT_EQ(p.ProprieteValeur(), "500\tmW");
    EXPECT_EQ(p.Texte(), "P = 500 mW");
    auto copie = p.CopieLitteralCalcule();
    // The copy is a plain CLitteral, yet it keeps kind 21 and the unit W.
    EXPECT_EQ(std::dynamic_pointer_cast<CLitteralCompose>(copie), nullptr);
    EXPECT_EQ(copie->grandeur, 21);
    EXPECT_EQ(copie->unite, "W");
    EXPECT_EQ(copie->valeur, 0);
}

TEST_F(CLitteralTest, FrequencyAndPulsationStayLinked) {
    auto f = std::make_shared<CLitteralFrequence>();
    auto w = std::make_shared<CLitteralPulsation>();
    // Each side has to be given its partner, so both calls are needed before either value is set.
    // Afterwards f is 100 and the pulsation 2π × 100, about 628.3185.
    f->Initialisation(w);
    w->Initialisation(f);
    EXPECT_EQ(f->valeur(), 100);
    EXPECT_EQ(f->Notation(), "f");
    EXPECT_EQ(f->unite, "Hz");
    EXPECT_EQ(f->grandeur, 22);
    EXPECT_NEAR(w->valeur(), 628.3185, 1e-4);
    EXPECT_EQ(w->Notation(), ConstantesApp::gOmega);
    EXPECT_EQ(w->unite, "rad/s");
    EXPECT_EQ(w->nature, 1);
    // SetValeur carries the change across in both directions: 50 gives a pulsation of about
    // 314.16, and a pulsation of 1000 gives a frequency of about 159.15.
    f->SetValeur(50);
    EXPECT_DOUBLE_EQ(w->valeur(), ConstantesApp::g2Pi * 50);
    w->SetValeur(1000);
    EXPECT_DOUBLE_EQ(f->valeur(), 1000 / ConstantesApp::g2Pi);
    // Through the plain literal interface only that side changes.
    static_cast<CLitteral&>(*f).valeur = 7;
    // The pulsation stays at 1000; a linked change to 7 would have made it about 43.98.
    EXPECT_DOUBLE_EQ(w->valeur(), 1000);

    // The pair does not keep itself alive.
    std::weak_ptr<CLitteralFrequence> fFaible = f;
    std::weak_ptr<CLitteralPulsation> wFaible = w;
    // These are the last owning pointers. If the two sides owned each other, neither weak pointer
    // would expire.
    f.reset();
    w.reset();
    EXPECT_TRUE(fFaible.expired());
    EXPECT_TRUE(wFaible.expired());
}

TEST_F(CLitteralTest, JAndPiAreSingle) {
    const auto& j = ModuleExpAlg::leNombreJ;
    EXPECT_EQ(j->valeur, 0);
    EXPECT_EQ(j->nature, 0);
    EXPECT_EQ(j->unite, "");
    // The value of j is 0, but with nature 0 it answers no to every constant test, the null one
    // included; otherwise a product with j could pass for 0.
    EXPECT_FALSE(j->EstUneConstanteNulle() || j->EstUneConstanteNonNulle() ||
                 j->EstUneConstantePositive() || j->EstUneConstanteNegative());
    EXPECT_TRUE(ModuleExpAlg::leNombrePi->EstUneConstantePositive());
    // The algebra set up by the fixture already holds one of each, so building another fails its
    // assertion.
    EXPECT_EQ(CodeEchec([] { CNombreJ autre; }), "2010071");
    EXPECT_EQ(CodeEchec([] { CNombrePi autre; }), "1112071");
}

TEST_F(CLitteralTest, ResultFractionIsListedAndCopiedApart) {
    using namespace ModuleExpAlg;
    auto r = std::make_shared<CLitteral>("R1", 1000, 10, 1);
    auto i = std::make_shared<CLitteral>("I1", 0.002, 1, 3);
    auto u = std::make_shared<CLitteral>("U1", 0, 4, 3);
    u->formule = ExpProduit(ExpLitteral(r), ExpLitteral(i));
    // Built from the finished formula, hence after it is assigned.
    u->formuleFraction = std::make_shared<CFractionFP>(*u->formule);
    ASSERT_TRUE(u->formuleFraction->num);
    // errExp is global and 1 stands for no error, so a state left by earlier code is cleared
    // before evaluating: 1000 × 0.002 = 2.
    errExp = 1;
    u->ApplicationNumerique();
    EXPECT_DOUBLE_EQ(u->valeur, 2);

    EXPECT_EQ(u->Listing(), "U1 inconnue =  2\nformule " + u->formule->Texte(false) + "\nformule fraction\n" +
                                u->formuleFraction->Texte() + "\n");

    auto copie = u->CopieLitteralCalcule();
    ASSERT_NE(copie->formuleFraction, nullptr);
    // A separate object with the same text: changing or freeing the original's fraction leaves the
    // copy whole.
    EXPECT_NE(copie->formuleFraction, u->formuleFraction);
    EXPECT_EQ(copie->formuleFraction->Texte(), u->formuleFraction->Texte());
    // The copy can be evaluated by itself and finds 2 again from its own formulas.
    copie->ApplicationNumerique();
    EXPECT_DOUBLE_EQ(copie->valeur, 2);
}

TEST_F(CLitteralTest, FormulasAreEvaluatedCopiedAndListed) {
    using namespace ModuleExpAlg;
    auto r = std::make_shared<CLitteral>("R1", 1000, 10, 1);
    auto i = std::make_shared<CLitteral>("I1", 0.002, 1, 3);
    auto z = std::make_shared<CLitteral>("Z0", 0, 0, 1);
    auto u = std::make_shared<CLitteral>("U1", 0, 4, 2);
    u->formule = ExpProduit(ExpLitteral(r), ExpLitteral(i));
    // The helper returns errExp after the call; 1 means that the evaluation succeeded.
    EXPECT_EQ(testsupport::ErrExpApres([&] { u->ApplicationNumerique(); }), 1);
    EXPECT_DOUBLE_EQ(u->valeur, 2);

    u->formuleDefinition = ExpLitteral(r);
    // The definition is listed before the formula, each on its own line.
    EXPECT_EQ(u->Listing(), "U1 variable liée  = 2\nformule de definition : R1\nformule " +
                                u->formule->Texte(false) + "\n");
    auto copie = u->CopieLitteralCalcule();
    ASSERT_TRUE(copie->formule && copie->formuleDefinition);
    // The tree is cloned, but its leaves still point to the same literals: the copy's definition
    // holds r itself. A new value of R1 therefore reaches both.
    EXPECT_NE(copie->formule, u->formule);
    EXPECT_TRUE(copie->formule->EstIdentiqueA(*u->formule));
    EXPECT_EQ(copie->formuleDefinition->litteral, r);
    EXPECT_EQ(copie->valeur, 0);

    // On a plain literal Reset drops the formula and keeps the definition; the composed literal at
    // the end of this test loses its definition too.
    u->Reset();
    EXPECT_EQ(u->formule, nullptr);
    EXPECT_NE(u->formuleDefinition, nullptr);

    // Starts at 5 so that the check can see a failed evaluation, here 1000 / 0 with error 7,
    // replace the old value by 0.
    auto q = std::make_shared<CLitteral>("Q", 5, 0, 2);
    q->formule = ExpRapport(ExpLitteral(r), ExpLitteral(z));
    EXPECT_EQ(testsupport::ErrExpApres([&] { q->ApplicationNumerique(); }), 7);
    EXPECT_EQ(q->valeur, 0);
    // The error would otherwise stay set for the code that follows.
    errExp = 1;

    auto sansFormule = std::make_shared<CLitteral>("S", 3, 0, 1);
    // With no formula there is nothing to evaluate, and the value 3 is kept.
    sansFormule->ApplicationNumerique();
    EXPECT_EQ(sansFormule->valeur, 3);

    CLitteralCompose p("P", "U1*I1", "W");
    p.formuleDefinition = ExpLitteral(r);
    p.Reset();
    EXPECT_EQ(p.formuleDefinition, nullptr);
}

TEST_F(CLitteralTest, PairValueNeedsItsPartner) {
    CLitteralFrequence f;
    CLitteralPulsation w;
    // Neither side was given a partner, so SetValeur stops with an assertion, and the refused 50
    // does not remain in f.
    EXPECT_EQ(CodeEchec([&] { f.SetValeur(50); }), "0000001");
    EXPECT_EQ(CodeEchec([&] { w.SetValeur(50); }), "0000001");
    EXPECT_EQ(f.valeur(), 0);
}

// A value that is not a finite number is refused when read (only a damaged record holds
// one) and written as 0, so that a record the program writes always reads back.
TEST_F(CLitteralTest, NonFiniteValuesAreRefusedWhenReadAndWrittenAsZero) {
    const double abimees[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    CLitteral r1("R1", 1000, 10, 1);
    CObjectStream sortie;
    sortie.WriteObject(&r1);
    sortie.Close();
    const std::string sain = sortie.GetStreamText();
    // The record of r1 has 39 bytes, so p is 25.
    const size_t p = sain.size() - 6 - 8;   // the value, before the notation "R1" (a Long and 2 bytes)
    for (double v : abimees) {
        // A stream encodes the bad number, which gives the same 8-byte layout as in a record.
        CObjectStream d;
        d.WriteDouble(v);
        d.Close();
        std::string texte = sain;
        // Eight bytes replace eight, so every other field stays intact and the value alone can
        // cause the refusal.
        texte.replace(p, 8, d.GetStreamText());
        CObjectStream entree(texte);
        EXPECT_EQ(entree.ReadObject("CLitteral"), nullptr) << v;
        EXPECT_TRUE(entree.AnErrorOccurred()) << v;

        // The other direction: a computed literal that holds the bad number is written without
        // error, and its notation survives.
        CLitteral calcule("U1", v);
        CObjectStream s;
        s.WriteObject(&calcule);
        s.Close();
        ASSERT_FALSE(s.AnErrorOccurred());
        CObjectStream relu(s.GetStreamText());
        auto lu = relu.ReadObjectAs<CLitteral>("CLitteral");
        ASSERT_NE(lu, nullptr) << v;
        EXPECT_EQ(lu->valeur, 0.0);
        EXPECT_EQ(lu->Notation(), "U1");
    }
}

// A notation read from a record is one the program writes, UTF-8 text with no control
// character, never empty: any other (an empty one, a byte that starts no UTF-8 character, a cut or overlong
// sequence, a surrogate, a control character) makes the record damaged. The program's
// own notations, Greek letters and the phase sign included, read back.
TEST_F(CLitteralTest, ANotationThatIsNoUtf8TextIsADamagedRecord) {
    struct Cas {
        std::string notation;
        bool lue;
    };
    // Some strings are split because a hex escape would swallow a following hex digit. The one
    // with a zero byte is given its length, 3, as it would otherwise end at that byte.
    const Cas cas[] = {
        {"k1", true},
        {"\xCF\x89" "0", true},            // omega 0
        {"\xCE\xB2" "1", true},            // beta 1
        {"\xCF\x86" "E1", true},           // the phase sign
        {"U\xC2\xB5", true},               // a two-byte character last
        {"\xF0\x9D\x9B\x80", true},        // a four-byte character
        {"k\x80" "1", false},              // the byte
        {"k\xC3", false},                  // a sequence cut short at the end
        {"k\xC3" "1", false},              // a sequence cut short by an ASCII byte
        {"\xC0\xAF", false},               // an overlong "/"
        {"\xE0\x80\xAF", false},           // an overlong "/" of three bytes
        {"\xED\xA0\x80", false},           // a surrogate
        {"\xF4\x90\x80\x80", false},       // past U+10FFFF
        {"\xFF", false},
        {"R\r1", false},                   // a control character
        {std::string("R\0" "1", 3), false},
        {"R\x7F", false},
        {"R\xC2\x85", false},              // a C1 control
        {"", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testsupport::Hex(c.notation));
        // Created with a valid notation and renamed afterwards, because the constructor asserts on
        // an empty one.
        CLitteral l("R1", 1000, 10, 1);
        l.SetNotation(c.notation);
        CObjectStream sortie;
        sortie.WriteObject(&l);
        sortie.Close();
        // The writer accepts each of these notations; the check is made on reading.
        ASSERT_FALSE(sortie.AnErrorOccurred());
        CObjectStream entree(sortie.GetStreamText());
        auto lu = entree.ReadObjectAs<CLitteral>("CLitteral");
        EXPECT_EQ(lu != nullptr, c.lue);
        EXPECT_EQ(entree.AnErrorOccurred(), !c.lue);
        if (lu != nullptr) {
            EXPECT_EQ(lu->Notation(), c.notation);
        }
    }
}
