// Complex literals in a circuit: whichever way a complex literal gets its notation
// (a fresh one on insertion, a renaming on import, an edited notation, a re-keying of
// the circuit's tables), its modulus and argument are named after it and filed under
// those names; and no partner ever takes the entry of another literal.
#include <gtest/gtest.h>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CGroupe.h"
#include "core/CAssertion.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

class SchemaLitterauxComplexesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Initialiser();
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
    }
    void TearDown() override { ConstantesApp::InitialisationCaracteresSpeciaux(true); }

    // A test block at (x, y) whose value literal is the given one.
    std::shared_ptr<CBlocTest> Bloc(int x, int y, const CLitteralPtr& l) {
        auto b = BlocTest(schema, x, y);
        b->SetLitteral(l);
        return b;
    }

    CSchema schema;
};

std::shared_ptr<CLitteralComplexe> Complexe(const CBloc& b) {
    return std::dynamic_pointer_cast<CLitteralComplexe>(b.GetLitteral());
}

// Every key of the table names its literal, and every complex literal of the table has
// its two partners filed under the partners' own notations.
std::string Incoherence(const CListeLitteraux& t) {
    for (int k = 0; k < t.Count(); ++k) {
        const auto& l = t.ValueAt(k);
        if (!platform::TexteEgal(t.Key(k), l->Notation())) return t.Key(k) + " holds " + l->Notation();
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) {
            for (const auto& p : {c->leModule, c->argument})
                if (t.GetLitteral(p->Notation()) != p) return p->Notation() + " not filed";
        }
    }
    return "";
}

// The partners of a complex literal named n (kind 1 to 5): n + "rms" and the phase sign + n.
void ExpectPartenaires(const CLitteralComplexe& c, const std::string& n, const CListeLitteraux& t) {
    EXPECT_EQ(c.Notation(), n);
    EXPECT_EQ(c.leModule->Notation(), n + "rms");
    EXPECT_EQ(c.argument->Notation(), "\xCE\xB8" + n);   // theta
    EXPECT_EQ(t.GetLitteral(n).get(), &c);
    EXPECT_EQ(t.GetLitteral(n + "rms"), c.leModule);
    EXPECT_EQ(t.GetLitteral("\xCE\xB8" + n), c.argument);
}

} // namespace

// A complex E1 entering a circuit whose E1 is a plain EMF takes the notation E2, and its
// modulus and argument are E2rms and θE2, filed so: nothing named after E1 is left.
TEST_F(SchemaLitterauxComplexesTest, ComplexLiteralRenamedOnInsertionRenamesItsPartners) {
    auto a = Bloc(20, 20, std::make_shared<CLitteral>("E1", 5.0, 5, 1));
    ASSERT_TRUE(schema.InsertionElement(a));
    auto b = Bloc(40, 20, std::make_shared<CLitteralComplexe>("E1", 0.0, 5, 1));
    ASSERT_TRUE(schema.InsertionElement(b));
    auto c = Complexe(*b);
    ASSERT_NE(c, nullptr);
    auto t = Litteraux(schema);
    ExpectPartenaires(*c, "E2", *t);
    EXPECT_FALSE(t->Contient("E1rms"));
    EXPECT_FALSE(t->Contient("\xCE\xB8" "E1"));
    EXPECT_EQ(Incoherence(*t), "");
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
    schema.ExtractionElement(b);
    EXPECT_FALSE(t->Contient("E2rms"));
    EXPECT_FALSE(t->Contient("\xCE\xB8" "E2"));
    EXPECT_EQ(Incoherence(*t), "");
}

// A block imported beside a circuit that already uses its notation is renamed before it
// enters: the complex literal's partners follow the renaming.
TEST_F(SchemaLitterauxComplexesTest, ImportedComplexLiteralKeepsItsPartnersInStep) {
    auto a = Bloc(20, 20, std::make_shared<CLitteralComplexe>("E1", 0.0, 5, 1));
    ASSERT_TRUE(schema.InsertionElement(a));
    CGroupe groupe;
    auto b = Bloc(20, 20, std::make_shared<CLitteralComplexe>("E1", 0.0, 5, 1));
    b->GetNom()->SetNotation("A7");
    groupe.Ajouter(b);
    ASSERT_TRUE(schema.ImportationGroupe(&groupe, nullptr));
    auto c = Complexe(*b);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, Complexe(*a));
    auto t = Litteraux(schema);
    ExpectPartenaires(*c, "E11", *t);
    ExpectPartenaires(*Complexe(*a), "E1", *t);
    EXPECT_EQ(Incoherence(*t), "");
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

// An edited notation renames in place; a change of letter case alone re-keys every
// table of the circuit. Either way the partners' notations and entries follow, in the
// circuit's table and in another table of the same circuit.
TEST_F(SchemaLitterauxComplexesTest, EditedNotationAndReKeyingKeepPartnersInStep) {
    auto a = Bloc(20, 20, std::make_shared<CLitteralComplexe>("E1", 0.0, 5, 1));
    ASSERT_TRUE(schema.InsertionElement(a));
    auto c = Complexe(*a);
    auto t = Litteraux(schema);
    CListeLitteraux analyse(schema.IDSchema());
    analyse.CopieListe(*t);

    CLitteralPtr l = c;
    ASSERT_TRUE(schema.ChangementNotationLitteral(l, "E7"));
    EXPECT_EQ(l, c);
    ExpectPartenaires(*c, "E7", *t);
    ExpectPartenaires(*c, "E7", analyse);
    EXPECT_FALSE(t->Contient("E1rms"));
    EXPECT_FALSE(analyse.Contient("\xCE\xB8" "E1"));

    ASSERT_TRUE(schema.ChangementNotationLitteral(l, "e7"));
    ExpectPartenaires(*c, "e7", *t);
    ExpectPartenaires(*c, "e7", analyse);
    int exactes = 0;   // the keys take the new spelling
    for (const auto& cle : t->Keys()) exactes += (cle == "e7" || cle == "e7rms" || cle == "\xCE\xB8" "e7");
    EXPECT_EQ(exactes, 3);
    EXPECT_EQ(Incoherence(*t), "");
    EXPECT_EQ(Incoherence(analyse), "");
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");

    // The circuit's re-keying alone (as after a renamed definition) moves the partners too.
    CListeLitteraux::ChangementNotationDuSchema(schema.IDSchema(), "e7", "E9");
    ExpectPartenaires(*c, "E9", *t);
    ExpectPartenaires(*c, "E9", analyse);
    EXPECT_EQ(Incoherence(*t), "");
}

// An impedance's modulus is Z1 + "m": a plain impedance literal named Z1m is never
// shared with it, and a complex Z1 never takes the entry of a literal named Z1m.
TEST_F(SchemaLitterauxComplexesTest, PartnerEntriesAreNeverSharedNorTaken) {
    auto z = Bloc(20, 20, std::make_shared<CLitteralComplexe>("Z1", 0.0, 28, 1));
    ASSERT_TRUE(schema.InsertionElement(z));
    auto t = Litteraux(schema);
    auto module = Complexe(*z)->leModule;
    ASSERT_EQ(t->GetLitteral("Z1m"), module);
    auto p = Bloc(40, 20, std::make_shared<CLitteral>("Z1m", 3.0, 28, 1));
    ASSERT_TRUE(schema.InsertionElement(p));
    EXPECT_NE(p->GetLitteral(), module);
    EXPECT_EQ(p->GetLitteral()->Notation(), "Z2");
    EXPECT_EQ(module->nbOccurences, 0);
    schema.ExtractionElement(p);
    EXPECT_EQ(t->GetLitteral("Z1m"), module);
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");

    // A renaming onto a partner's notation is refused, even for a shareable kind.
    auto r = Bloc(60, 20, std::make_shared<CLitteral>("Z5", 3.0, 28, 1));
    ASSERT_TRUE(schema.InsertionElement(r));
    PiloteInstalle pilote;
    CLitteralPtr l = r->GetLitteral();
    EXPECT_FALSE(schema.ChangementNotationLitteral(l, "Z1m"));
    EXPECT_EQ(l, r->GetLitteral());
    EXPECT_EQ(module->nbOccurences, 0);
    ASSERT_FALSE(pilote.pilote.messages.empty());
    EXPECT_EQ(pilote.pilote.messages.back(),
              "Z1m : this notation can't be shared by several elements and it is already in use.");

    // The other way round: Z3m is taken, so a complex Z3 comes in under the first
    // notation whose modulus is free too (Z2, given up by the block removed above).
    auto q = Bloc(20, 40, std::make_shared<CLitteral>("Z3m", 2.0, 28, 1));
    ASSERT_TRUE(schema.InsertionElement(q));
    auto y = Bloc(40, 40, std::make_shared<CLitteralComplexe>("Z3", 0.0, 28, 1));
    ASSERT_TRUE(schema.InsertionElement(y));
    EXPECT_EQ(t->GetLitteral("Z3m"), q->GetLitteral());
    EXPECT_EQ(Complexe(*y)->Notation(), "Z2");
    EXPECT_EQ(t->GetLitteral("Z2m"), Complexe(*y)->leModule);
    EXPECT_EQ(Incoherence(*t), "");
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

// With the plain-word characters the phase sign is "Phi": a user notation beginning with
// it is refused, and a complex I2 never takes the entry of a literal named PhiI2.
TEST_F(SchemaLitterauxComplexesTest, PlainWordPhaseSignCannotBeginAUserNotation) {
    ConstantesApp::InitialisationCaracteresSpeciaux(false);
    PiloteInstalle pilote;
    auto a = Bloc(20, 20, std::make_shared<CLitteral>("R1", 3.0, 10, 1));
    ASSERT_TRUE(schema.InsertionElement(a));
    CLitteralPtr l = a->GetLitteral();
    for (const char* n : {"PhiI2", "phiR", "PHI"}) {
        EXPECT_FALSE(schema.ChangementNotationLitteral(l, n)) << n;
        EXPECT_EQ(l->Notation(), "R1");
    }
    EXPECT_EQ(pilote.pilote.messages.back(),
              "PHI : incorrect notation. A notation or a name should begin with a letter, the following characters "
              "should be letters or digits");
    ASSERT_TRUE(schema.ChangementNotationLitteral(l, "Ph1"));

    // A literal named PhiI2 that came from elsewhere (an older file) keeps its entry.
    auto u = Bloc(40, 20, std::make_shared<CLitteral>("PhiI2", 1.0, 4, 0));
    ASSERT_TRUE(schema.InsertionElement(u));
    auto i = Bloc(60, 20, std::make_shared<CLitteralComplexe>("I2", 0.0, 1, 0));
    ASSERT_TRUE(schema.InsertionElement(i));
    auto t = Litteraux(schema);
    EXPECT_EQ(t->GetLitteral("PhiI2"), u->GetLitteral());
    auto c = Complexe(*i);
    EXPECT_EQ(c->Notation(), "I1");
    EXPECT_EQ(c->argument->Notation(), "PhiI1");
    EXPECT_EQ(t->GetLitteral("PhiI1"), c->argument);
    EXPECT_EQ(Incoherence(*t), "");
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}
