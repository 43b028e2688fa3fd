// Notations: spelling rule, proposals, renaming with its three refusals, re-keying
// in every table of a circuit, and the table's self-check.
#include <gtest/gtest.h>

#include "LitterauxTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "core/CAssertion.h"

using LP = CLitteralPtr;

namespace {
const char* const kOrthographe =
    "incorrect notation. A notation or a name should begin with a letter, the following "
    "characters should be letters or digits";
const char* const kReservee = "reserved notation";
const char* const kEnUsage = "this notation can't be shared by several elements and it is already in use.";

LP Lit(const std::string& n, int g, double v = 0, int nature = 0) {
    return std::make_shared<CLitteral>(n, v, g, nature);
}
} // namespace

class CListeLitterauxNotations : public ::testing::Test {
protected:
    void SetUp() override { litteraux_test::InitialiserAlgebre(); }
    litteraux_test::PiloteInstalle pilote;
};

TEST_F(CListeLitterauxNotations, SpellingRule) {
    const std::string beta = ConstantesApp::gBeta, phi = ConstantesApp::gPhi, omega = ConstantesApp::gOmega;
    for (const std::string& n : {std::string("R1"), std::string("Vs2b"), std::string("x"), beta + "1",
                                 std::string("ms"), std::string("Irm"), omega + "0"})
        EXPECT_TRUE(ModuleExpAlg::gOrthographeNotationLitteralCorrecte(n)) << n;
    for (const std::string& n : {std::string(""), std::string("1R"), std::string("R_1"), std::string("R 1"),
                                 "R" + beta, std::string("Irms"), std::string("IRMS"), std::string("rms"),
                                 phi + "I1", std::string("R1\u00E9")})
        EXPECT_FALSE(ModuleExpAlg::gOrthographeNotationLitteralCorrecte(n)) << n;
}

// With the plain-word characters the phase sign is the word "Phi": a notation beginning
// with it (in any letter case) would name the argument of a complex quantity.
TEST_F(CListeLitterauxNotations, SpellingRuleRefusesThePlainWordPhaseSign) {
    ConstantesApp::InitialisationCaracteresSpeciaux(false);
    struct Cas { const char* notation; bool correcte; };
    const Cas cas[] = {{"PhiI2", false}, {"phiR1", false}, {"PHI", false}, {"Phi", false},
                       {"Ph1", true},    {"Pi2", true},    {"XPhi", true},  {"Ohm1", true}};
    for (const Cas& c : cas)
        EXPECT_EQ(ModuleExpAlg::gOrthographeNotationLitteralCorrecte(c.notation), c.correcte) << c.notation;
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    for (const Cas& c : cas)   // with the Greek sign, only its own first letter is refused
        EXPECT_TRUE(ModuleExpAlg::gOrthographeNotationLitteralCorrecte(c.notation)) << c.notation;
    EXPECT_FALSE(ModuleExpAlg::gOrthographeNotationLitteralCorrecte(ConstantesApp::gPhi + "E1"));
}

// A complex literal's partners never take the entry of another literal of the table.
TEST_F(CListeLitterauxNotations, PartnersNeverReplaceAnotherLiteral) {
    ConstantesApp::InitialisationCaracteresSpeciaux(false);
    CListeLitteraux t;
    auto utilisateur = Lit("PhiI2", 4, 1.5);
    t.AjouterOccurence(utilisateur);
    auto i2 = std::make_shared<CLitteralComplexe>("I2", 0.0, 1, 0);
    EXPECT_FALSE(t.PartenairesLibres(*i2, "I2"));
    EXPECT_TRUE(t.PartenairesLibres(*i2, "I3"));
    EXPECT_EQ(t.NouvelleNotationPourLitteral(*i2), "I1");
    t.Ajouter(i2, false);   // a caller that did not ask: the user's literal stays
    EXPECT_EQ(t.GetLitteral("PhiI2"), utilisateur);
    EXPECT_EQ(t.GetLitteral("I2rms"), i2->leModule);
    EXPECT_TRUE(t.EstUnPartenaire(i2->leModule.get()));
    EXPECT_FALSE(t.EstUnPartenaire(utilisateur.get()));
    EXPECT_FALSE(t.EstUnPartenaire(i2.get()));
    // Re-keying moves the partners to free entries only.
    auto x = Lit("PhiX", 4);
    t.Ajouter(x, false);
    auto i5 = std::make_shared<CLitteralComplexe>("I5", 0.0, 1, 0);
    t.Ajouter(i5, false);
    t.ChangementCle("I5", "X");
    EXPECT_EQ(t.GetLitteral("X"), i5);
    EXPECT_EQ(t.GetLitteral("Xrms"), i5->leModule);
    EXPECT_EQ(t.GetLitteral("PhiX"), x);
    EXPECT_FALSE(t.Contient("PhiI5"));
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
}

TEST_F(CListeLitterauxNotations, Proposals) {
    CListeLitteraux vide;
    const std::pair<int, std::string> cas[] = {
        {10, "R1"}, {6, "Vd1"}, {7, "Vt1"}, {11, ConstantesApp::gBeta + "1"}, {19, "P1"}, {17, "A"},
        {1, "I1"}, {28, "Z1"}, {20, "k1"},
    };
    for (const auto& [g, n] : cas) EXPECT_EQ(vide.NouvelleNotationLitteral(g), n) << g;

    CListeLitteraux t;
    t.Ajouter(Lit("R1", 10), false);
    t.Ajouter(Lit("R2", 10), false);
    EXPECT_EQ(t.NouvelleNotationLitteral(10), "R3");
    CListeLitteraux minuscule;
    minuscule.Ajouter(Lit("r1", 10), false);
    EXPECT_EQ(minuscule.NouvelleNotationLitteral(10), "R2");
    CListeLitteraux trou;
    trou.Ajouter(Lit("R2", 10), false);
    EXPECT_EQ(trou.NouvelleNotationLitteral(10), "R1");

    CListeLitteraux lettres;
    for (char c = 'A'; c <= 'Y'; ++c) lettres.Ajouter(Lit(std::string(1, c), 17), false);
    EXPECT_EQ(lettres.NouvelleNotationLitteral(17), "P1");
    lettres.Ajouter(Lit("P1", 19), false);
    lettres.Ajouter(Lit("P2", 19), false);
    EXPECT_EQ(lettres.NouvelleNotationLitteral(17), "P3");

    for (int g : {0, 21, 22, 23, 24, 25, 29, 34, 35, -1}) {
        try {
            vide.NouvelleNotationLitteral(g);
            ADD_FAILURE() << g;
        } catch (const AssertionEchouee& e) {
            EXPECT_EQ(e.Code(), "0510072");
        }
    }
}

TEST_F(CListeLitterauxNotations, RefusalsShowTheirMessage) {
    CListeLitteraux t(0);
    auto r1 = Lit("R1", 10, 100, 1);
    auto c1 = Lit("C1", 26, 1e-6, 1);
    auto i1 = Lit("I1", 1), i2 = Lit("I2", 1);
    auto f = Lit("f", 22, 100, 1);
    for (auto& l : {r1, c1, i1, i2}) t.AjouterOccurence(l);
    struct Cas {
        LP litteral;
        std::string nouvelle;
        const char* message;
    };
    const Cas cas[] = {
        {r1, "2R", kOrthographe},
        {r1, "f", kReservee},
        {c1, "F", kReservee},
        {r1, "Vd", kReservee},
        {i2, "I1", kEnUsage},
        {r1, "C1", kEnUsage},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nouvelle);
        LP reference = c.litteral;
        pilote.pilote.messages.clear();
        EXPECT_FALSE(t.ChangementNotationLitteral(reference, c.nouvelle, true));
        EXPECT_EQ(reference, c.litteral);
        ASSERT_EQ(pilote.pilote.messages.size(), 1u);
        EXPECT_EQ(pilote.pilote.messages[0], c.nouvelle + " : " + c.message);
        EXPECT_EQ(pilote.pilote.types[0], 2);
        EXPECT_FALSE(pilote.pilote.clignotants[0]);
    }
    EXPECT_EQ(t.NombreLitteraux(), 4);
    EXPECT_EQ(r1->Notation(), "R1");
    EXPECT_EQ(r1->nbOccurences, 1);

    // Without messages nothing is shown; a literal the table does not hold is refused silently.
    pilote.pilote.messages.clear();
    LP reference = r1;
    EXPECT_FALSE(t.ChangementNotationLitteral(reference, "2R", false));
    LP etranger = Lit("X9", 10);
    EXPECT_FALSE(t.ChangementNotationLitteral(etranger, "X8", true));
    EXPECT_TRUE(pilote.pilote.messages.empty());

    // The frequency literal held under "f" makes it a notation in use.
    t.AjouterOccurence(f);
    EXPECT_FALSE(t.ChangementNotationLitteral(reference, "f", true));
    EXPECT_EQ(pilote.pilote.messages.back(), std::string("f : ") + kEnUsage);
}

TEST_F(CListeLitterauxNotations, RenamingCases) {
    CListeLitteraux t;
    auto r1 = Lit("R1", 10, 100, 1), r2 = Lit("R2", 10, 220, 1);
    t.AjouterOccurence(r1);
    t.AjouterOccurence(r2);

    // Own notation, in any case: nothing changes.
    LP ref = r1;
    EXPECT_TRUE(t.ChangementNotationLitteral(ref, "r1", true));
    EXPECT_EQ(ref, r1);
    EXPECT_EQ(r1->Notation(), "R1");

    // Sole user: renamed in place.
    EXPECT_TRUE(t.ChangementNotationLitteral(ref, "Ra", true));
    EXPECT_EQ(ref, r1);
    EXPECT_EQ(r1->Notation(), "Ra");
    EXPECT_EQ(t.GetLitteral("Ra"), r1);
    EXPECT_FALSE(t.Contient("R1"));
    EXPECT_EQ(r1->nbOccurences, 1);

    // Joining a shareable literal of the same kind takes its value; the old one leaves.
    EXPECT_TRUE(t.ChangementNotationLitteral(ref, "R2", true));
    EXPECT_EQ(ref, r2);
    EXPECT_EQ(r2->nbOccurences, 2);
    EXPECT_FALSE(t.Contient("Ra"));

    // One of the users of a shared literal gets a new literal with the same value.
    t.AjouterOccurence(r2);
    LP ref2 = r2;
    EXPECT_TRUE(t.ChangementNotationLitteral(ref2, "R7", true));
    EXPECT_NE(ref2, r2);
    EXPECT_EQ(ref2->Notation(), "R7");
    EXPECT_EQ(ref2->valeur, 220);
    EXPECT_EQ(ref2->grandeur, 10);
    EXPECT_EQ(ref2->nature, 1);
    EXPECT_EQ(ref2->nbOccurences, 1);
    EXPECT_EQ(r2->nbOccurences, 2);
    EXPECT_EQ(r2->Notation(), "R2");
    EXPECT_EQ(t.GetLitteral("R7"), ref2);

    // A predefined notation of the literal's own kind is accepted.
    auto vd = Lit("Vd1", 6, 0.7, 1);
    t.AjouterOccurence(vd);
    LP refVd = vd;
    EXPECT_TRUE(t.ChangementNotationLitteral(refVd, "Vd", true));
    EXPECT_EQ(vd->Notation(), "Vd");
}

TEST_F(CListeLitterauxNotations, ComplexLiteralsMoveWithTheirPartners) {
    CListeLitteraux t;
    auto i1 = std::make_shared<CLitteralComplexe>("I1", 0, 1, 0);
    t.AjouterOccurence(i1);
    LP ref = i1;
    EXPECT_TRUE(t.ChangementNotationLitteral(ref, "I2", true));
    EXPECT_EQ(ref, i1);
    EXPECT_EQ(t.NombreLitteraux(), 3);
    EXPECT_EQ(t.GetLitteral("I2"), i1);
    EXPECT_EQ(t.GetLitteral("I2rms"), i1->leModule);
    EXPECT_EQ(t.GetLitteral(ConstantesApp::gPhi + "I2"), i1->argument);
    EXPECT_EQ(i1->leModule->Notation(), "I2rms");
    EXPECT_FALSE(t.Contient("I1"));
    EXPECT_FALSE(t.Contient("I1rms"));

    // A shared complex source gives its renamed user a new complex literal whose
    // partners keep the old partners' values.
    auto e1 = std::make_shared<CLitteralComplexe>("E1", 0, 5, 1);
    e1->leModule->valeur = 5;
    e1->argument->valeur = 0.5;
    t.AjouterOccurence(e1);
    t.AjouterOccurence(e1);
    LP refE = e1;
    EXPECT_TRUE(t.ChangementNotationLitteral(refE, "E2", true));
    auto e2 = std::dynamic_pointer_cast<CLitteralComplexe>(refE);
    ASSERT_TRUE(e2);
    EXPECT_NE(e2, e1);
    EXPECT_EQ(e2->leModule->valeur, 5);
    EXPECT_EQ(e2->argument->valeur, 0.5);
    EXPECT_EQ(t.GetLitteral("E2rms"), e2->leModule);
    EXPECT_EQ(t.GetLitteral("E1rms"), e1->leModule);
}

TEST_F(CListeLitterauxNotations, RenamingNeverPutsAnotherLiteralOutOfTheTable) {
    // Z1m names a plain literal; renaming the impedance Z2 to Z1 would file its modulus
    // under Z1m in its place.
    CListeLitteraux t;
    auto z1m = Lit("Z1m", 28, 50, 1);
    auto z2 = std::make_shared<CLitteralComplexe>("Z2", 0, 28, 1);
    t.AjouterOccurence(z1m);
    t.AjouterOccurence(z2);
    LP ref = z2;
    EXPECT_FALSE(t.ChangementNotationLitteral(ref, "Z1", true));
    EXPECT_EQ(ref, z2);
    EXPECT_EQ(z2->Notation(), "Z2");
    EXPECT_EQ(t.GetLitteral("Z1m"), z1m);
    EXPECT_EQ(t.GetLitteral("Z2m"), z2->leModule);
    EXPECT_EQ(t.NombreLitteraux(), 4);
    EXPECT_EQ(pilote.pilote.messages.back(), std::string("Z1 : ") + kEnUsage);
}

TEST_F(CListeLitterauxNotations, ClaimedTableCannotBeRenamed) {
    auto t = std::make_shared<CListeLitteraux>();
    auto r1 = Lit("R1", 10);
    t->AjouterOccurence(r1);
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(t, true));
    LP ref = r1;
    EXPECT_THROW(t->ChangementNotationLitteral(ref, "R5", true), AssertionEchouee);
    EXPECT_THROW(t->ChangementCle("R1", "R5"), AssertionEchouee);
    EXPECT_EQ(r1->Notation(), "R1");
}

TEST_F(CListeLitterauxNotations, CircuitTablesFollowARenaming) {
    const int32_t id = ModuleExpAlg::gNouvelIDSchema();
    auto schema = std::make_shared<CListeLitteraux>(id);
    auto solution = std::make_shared<CListeLitteraux>(id);
    auto autreCircuit = std::make_shared<CListeLitteraux>(id + 1000);
    auto i1 = std::make_shared<CLitteralComplexe>("I1", 0, 1, 0);
    auto i1copie = Lit("I1", 1);
    schema->AjouterOccurence(i1);
    solution->Ajouter(i1, false);
    autreCircuit->Ajouter(i1copie, false);

    // Same notation in other letter case: the tables take the new spelling.
    LP ref = i1;
    ASSERT_TRUE(schema->ChangementNotationLitteral(ref, "i1", true));
    CListeLitteraux::ChangementNotationDuSchema(id, "I1", "i1");
    EXPECT_EQ(i1->Notation(), "i1");
    EXPECT_EQ(schema->Key(0), "i1");
    EXPECT_EQ(solution->GetLitteral("i1rms"), i1->leModule);
    // The partners are renamed with their keys: notation and key always agree.
    EXPECT_EQ(i1->leModule->Notation(), "i1rms");
    EXPECT_EQ(i1copie->Notation(), "I1");

    CListeLitteraux::ChangementNotationDuSchema(id + 2000, "i1", "X");
    EXPECT_TRUE(schema->Contient("i1"));
    schema->ChangementCle("absent", "X");
    EXPECT_FALSE(schema->Contient("X"));
}

// The order of a table is the order in which its quantities are listed: a rename, of
// a literal alone or of a complex one with its partners, in the circuit's table and in
// every other table of the circuit, leaves every entry where it was. A literal shared
// by two elements gives the renamed one a new literal, which comes last.
TEST_F(CListeLitterauxNotations, ARenameKeepsTheOrderOfEveryTableOfTheCircuit) {
    const int32_t id = ModuleExpAlg::gNouvelIDSchema();
    auto schema = std::make_shared<CListeLitteraux>(id);
    auto mesures = std::make_shared<CListeLitteraux>(id);
    const std::string phi = ConstantesApp::gPhi;
    auto u1 = Lit("U1", 4);
    auto i1 = std::make_shared<CLitteralComplexe>("I1", 0, 1, 0);
    auto r1 = Lit("R1", 10, 100);
    auto q = Lit("Q", 21);
    for (const LP& l : {u1, LP(i1), r1, q}) schema->AjouterOccurence(l);
    schema->AjouterOccurence(r1);
    for (const LP& l : {u1, LP(i1), q}) mesures->Ajouter(l, false);
    auto ordre = [](const CListeLitteraux& t) {
        std::string s;
        for (int k = 0; k < t.Count(); ++k) s += t.Key(k) + " ";
        return s;
    };
    ASSERT_EQ(ordre(*schema), "U1 I1 I1rms " + phi + "I1 R1 Q ");
    struct Cas {
        LP litteral;
        const char* nouvelle;
        std::string schema, mesures;
    };
    const Cas cas[] = {
        {u1, "Ux", "Ux I1 I1rms " + phi + "I1 R1 Q ", "Ux I1 I1rms " + phi + "I1 Q "},
        {i1, "Ia", "Ux Ia Iarms " + phi + "Ia R1 Q ", "Ux Ia Iarms " + phi + "Ia Q "},
        {u1, "ux", "ux Ia Iarms " + phi + "Ia R1 Q ", "ux Ia Iarms " + phi + "Ia Q "},
        {r1, "R7", "ux Ia Iarms " + phi + "Ia R1 Q R7 ", "ux Ia Iarms " + phi + "Ia Q "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nouvelle);
        LP ref = c.litteral;
        const std::string ancienne = ref->Notation();
        ASSERT_TRUE(schema->ChangementNotationLitteral(ref, c.nouvelle, true));
        if (ref == c.litteral) CListeLitteraux::ChangementNotationDuSchema(id, ancienne, c.nouvelle);
        EXPECT_EQ(ordre(*schema), c.schema);
        EXPECT_EQ(ordre(*mesures), c.mesures);
        EXPECT_EQ(ref->Notation(), c.nouvelle);
        EXPECT_EQ(schema->GetLitteral(c.nouvelle), ref);
        EXPECT_EQ(ref->nbOccurences, 1);
    }
    EXPECT_EQ(r1->nbOccurences, 1);
    EXPECT_EQ(schema->GetLitteral("R7")->valeur, 100);
    EXPECT_EQ(i1->leModule->Notation(), "Iarms");
    EXPECT_EQ(i1->argument->Notation(), phi + "Ia");
    EXPECT_EQ(schema->TestConformite({u1, LP(i1), r1, schema->GetLitteral("R7"), q}), "aucune erreur");
}

TEST_F(CListeLitterauxNotations, SelfCheck) {
    CListeLitteraux t;
    EXPECT_EQ(t.TestConformite({}), "aucune erreur");
    auto r1 = Lit("R1", 10);
    t.AjouterOccurence(r1);
    t.AjouterOccurence(r1);
    EXPECT_EQ(t.TestConformite({r1}), "erreur liste litteraux 3");
    EXPECT_EQ(t.TestConformite({r1, r1}), "aucune erreur");
    EXPECT_EQ(t.TestConformite({r1, r1, r1}), "aucune erreur");
    EXPECT_EQ(t.TestConformite({r1, r1, Lit("R1", 10)}), "erreur liste litteraux 2");
    EXPECT_EQ(t.TestConformite({r1, r1, Lit("R9", 10)}), "erreur liste litteraux 1");
    auto r0 = Lit("R0", 10);
    t.Ajouter(r0, false);
    EXPECT_EQ(t.TestConformite({r1, r1}), "aucune erreur");
    EXPECT_EQ(t.TestConformite({r1, r1, r0}), "erreur liste litteraux 3");
}
