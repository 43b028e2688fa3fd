// Complex literals: partners and their notations, creation for a circuit, renaming,
// texts, constant tests, forgetting, and the record written and read back with its
// refusals of damaged records.
#include <gtest/gtest.h>

#include <functional>

#include "LitterauxTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "common/TestSupport.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"

namespace {

// Stand-in for the circuit, which only proposes notations through the hook.
struct SchemaFactice {
    // Circuit ID 0 keeps this table out of the register of circuit tables.
    CListeLitteraux liste{0};
};
// The result is only a disguised reference: it must go no further than code that hands it to the
// hook, which casts it back. Reading it as a real CSchema would be undefined behaviour.
const CSchema& CommeSchema(const SchemaFactice& s) { return reinterpret_cast<const CSchema&>(s); }

template <typename F>
std::string CodeEchec(F&& f) {
    try { f(); } catch (const AssertionEchouee& e) { return e.Code(); }
    return "none";
}

// A record of class "CLitteralComplexe" whose content is written by hand.
class RecordBrut : public IStreamObject {
public:
    explicit RecordBrut(std::function<void(CObjectStream&)> e) : ecrire(std::move(e)) {}
    // These records are only written. Reading goes to the real class, which is found by the class
    // ID below.
    void ReadData(CObjectStream&) override {}
    void WriteData(CObjectStream& s) const override { ecrire(s); }
    // Borrowing the ID of the class under test makes the stream hand the handwritten content to
    // that class.
    std::string GetClassID() const override { return "CLitteralComplexe"; }
    std::function<void(CObjectStream&)> ecrire;
};

// The stream is closed before its text is taken, so the result is a finished record, ready to be
// read by a new stream.
std::string Ecrire(const IStreamObject& o) {
    CObjectStream s;
    s.WriteObject(&o);
    s.Close();
    return s.GetStreamText();
}

} // namespace

class CLitteralComplexeTest : public ::testing::Test {
protected:
    void SetUp() override {
        litteraux_test::InitialiserAlgebre();
        // The constructor that takes a circuit gets its notation from this hook. The cast undoes
        // the one in CommeSchema, and the two must name the same type.
        CLitteral::notationProposeeParSchema = [](const CSchema& s, CodeGrandeur g) {
            return reinterpret_cast<const SchemaFactice&>(s).liste.NouvelleNotationLitteral(g);
        };
        // Reading an object back starts from a class name, so the classes must be registered
        // before any test calls ReadObject.
        App::createurObjet = std::make_shared<CObjectCreator>();
        ModuleExpAlg::EnregistrerClasses(*App::createurObjet);
        // Copied at this point because the phase sign depends on the character set in force.
        phi = ConstantesApp::gPhi;
    }
    // The hook and the creator are static and outlive the fixture. They are cleared so that later
    // tests do not run with them.
    void TearDown() override {
        CLitteral::notationProposeeParSchema = nullptr;
        App::createurObjet.reset();
    }
    std::string phi;
};

TEST_F(CLitteralComplexeTest, PartnersFollowTheNotationAndKind) {
    struct Cas { CodeGrandeur g; const char* module; CodeGrandeur gModule; const char* unite; };
    // For kinds 1 to 5 the modulus takes the suffix rms and the kind 28 + g, so kind 4 gives 32.
    // Kind 28 takes the suffix m and keeps its kind. Kind 0 adds nothing: the modulus has the same
    // notation as the literal itself.
    const Cas cas[] = {
        {0, "H1", 0, ""}, {1, "H1rms", 29, "A"}, {2, "H1rms", 30, "A"}, {3, "H1rms", 31, "V"},
        {4, "H1rms", 32, "V"}, {5, "H1rms", 33, "V"}, {28, "H1m", 28, ConstantesApp::gOhm.c_str()},
    };
    for (const auto& c : cas) {
        CLitteralComplexe l("H1", 0, c.g, 0);
        EXPECT_EQ(l.Notation(), "H1");
        EXPECT_EQ(l.leModule->Notation(), c.module) << c.g;
        EXPECT_EQ(l.leModule->grandeur, c.gModule) << c.g;
        EXPECT_EQ(l.leModule->unite, c.unite) << c.g;
        EXPECT_EQ(l.leModule->nature, 0);
        EXPECT_EQ(l.leModule->valeur, 0);
        EXPECT_EQ(l.argument->Notation(), phi + "H1");
        EXPECT_EQ(l.argument->grandeur, 25);
        EXPECT_EQ(l.argument->unite, "rad");
        EXPECT_EQ(l.fractionComplexe, nullptr);
    }
    // An unsupported kind gives an empty text here without failing; the failure comes when a
    // literal is built with it.
    EXPECT_EQ(CLitteralComplexe::NotationModuleCorrespondante("X", 7), "");
    // The empty notation is refused with a code of its own, different from the one for an
    // unsupported kind.
    EXPECT_EQ(CodeEchec([] { CLitteralComplexe("", 0, 4, 0); }), "1810072");
    // A kind without modulus notation cannot make its modulus literal.
    EXPECT_EQ(CodeEchec([] { CLitteralComplexe("X", 0, 7, 0); }), "0000001");

    CLitteralComplexe u("U1", 0, 4, 0);
    // Renaming the literal must rename both partners in the same call, since their notations are
    // derived from it.
    u.SetNotation("Usortie");
    EXPECT_EQ(u.Notation(), "Usortie");
    EXPECT_EQ(u.leModule->Notation(), "Usortierms");
    EXPECT_EQ(u.argument->Notation(), phi + "Usortie");
}

TEST_F(CLitteralComplexeTest, DefaultQuantitiesOfACircuit) {
    SchemaFactice schema;
    // E1 is taken beforehand, so the first case must be given E2 while the other kinds start at 1.
    schema.liste.Ajouter(std::make_shared<CLitteralComplexe>("E1", 0, 5, 1), false);
    struct Cas { CodeGrandeur g; const char* n; NatureLitteral nature; double module; };
    // The literals built in the loop are never added to the circuit's table, which is why kinds 2
    // and 1 both receive I1. Kinds 5 and 2 start with a modulus that is not zero, 5 and 0.01; the
    // others start at 0.
    const Cas cas[] = {{5, "E2", 1, 5}, {2, "I1", 1, 0.01}, {4, "U1", 0, 0}, {1, "I1", 0, 0},
                       {3, "V1", 0, 0}, {28, "Z1", 1, 0}};
    for (const auto& c : cas) {
        CLitteralComplexe l(c.g, CommeSchema(schema));
        EXPECT_EQ(l.Notation(), c.n);
        EXPECT_EQ(l.grandeur, c.g);
        EXPECT_EQ(l.nature, c.nature) << c.n;
        EXPECT_EQ(l.leModule->valeur, c.module) << c.n;
        EXPECT_EQ(l.leModule->Notation(), CLitteralComplexe::NotationModuleCorrespondante(c.n, c.g));
        EXPECT_EQ(l.argument->Notation(), phi + c.n);
        EXPECT_EQ(l.argument->valeur, 0);
    }
    // Kind 0 is accepted when a notation is given, as in the test above, but has no default
    // quantity for a circuit.
    for (CodeGrandeur g : {0, 6, 25, 29})
        EXPECT_EQ(CodeEchec([&] { CLitteralComplexe(g, CommeSchema(schema)); }), "0000001") << g;
}

TEST_F(CLitteralComplexeTest, TextsAndConstantTests) {
    CLitteralComplexe e("E1", 0, 5, 1);
    e.leModule->valeur = 5;
    e.argument->valeur = 0.5;
    EXPECT_EQ(e.Texte(), e.leModule->Texte() + "    " + e.argument->Texte());
    EXPECT_EQ(e.Texte().find("E1rms = "), 0u);
    EXPECT_EQ(e.NotationMiseEnForme(), "\xC2\xA9" "E1");
    EXPECT_EQ(e.Propriete(), "E1");
    EXPECT_EQ(e.ProprieteValeur(), "E1");
    EXPECT_EQ(e.GetClassID(), "CLitteralComplexe");
    // Even with nature 1, a complex literal is neither a zero nor a non-zero constant, whatever
    // its value and its modulus are. Code that simplifies on either answer must leave it alone.
    for (double v : {0.0, 3.0}) {
        e.valeur = v;
        e.leModule->valeur = v;
        EXPECT_FALSE(e.EstUneConstanteNulle());
        EXPECT_FALSE(e.EstUneConstanteNonNulle());
    }
    // Sign has no meaning for a complex quantity: these two tests raise an assertion and do not
    // answer false.
    EXPECT_EQ(CodeEchec([&] { e.EstUneConstantePositive(); }), "0510074");
    EXPECT_EQ(CodeEchec([&] { e.EstUneConstanteNegative(); }), "0510073");
}

TEST_F(CLitteralComplexeTest, ResetForgetsFormulasAndKeepsValues) {
    CLitteralComplexe u("U1", 2, 4, 3);
    u.formule = ModuleExpAlg::ExpNombre(1);
    u.leModule->formule = ModuleExpAlg::ExpNombre(2);
    u.argument->formule = ModuleExpAlg::ExpNombre(3);
    u.leModule->valeur = 4;
    u.argument->valeur = -1;
    u.ID = 7;
    u.index = 2;
    u.leModule->ID = 8;
    // Formulas are dropped in the literal and both partners, but the ID and index are cleared in
    // the literal alone: the modulus keeps ID 8. Values and notation stay.
    u.Reset();
    EXPECT_EQ(u.formule, nullptr);
    EXPECT_EQ(u.leModule->formule, nullptr);
    EXPECT_EQ(u.argument->formule, nullptr);
    EXPECT_EQ(u.fractionComplexe, nullptr);
    EXPECT_EQ(u.ID, 0);
    EXPECT_EQ(u.index, 0);
    EXPECT_EQ(u.leModule->ID, 8);
    EXPECT_EQ(u.leModule->valeur, 4);
    EXPECT_EQ(u.argument->valeur, -1);
    EXPECT_EQ(u.valeur, 2);
    EXPECT_EQ(u.Notation(), "U1");
}

TEST_F(CLitteralComplexeTest, RecordIsWrittenAndReadBack) {
    // The value, the modulus and the argument all differ (1.5, 50 and -0.25), so fields read back
    // in the wrong order would show.
    CLitteralComplexe z("Z1", 1.5, 28, 1);
    z.leModule->valeur = 50;
    z.leModule->nature = 1;
    z.argument->valeur = -0.25;
    // The length 0x67 is 103, that is 22 + 40 + 41. The 22 bytes are two 4-byte integers, an
    // 8-byte double, and a 4-byte length followed by the two characters of Z1. The argument's
    // record is one byte longer than the modulus's because the phase sign takes two bytes where
    // Z1m has one extra letter.
    std::string octets = Ecrire(z);
    // Class ID, length (22 bytes of fields, 40 and 41 of partner records), the base
    // literal's four fields, then the two partner records.
    EXPECT_EQ(testsupport::Hex(octets.substr(0, 53)),
              "00 00 00 11 43 4C 69 74 74 65 72 61 6C 43 6F 6D 70 6C 65 78 65 "
              "00 00 00 67 00 00 00 01 00 00 00 1C 3F F8 00 00 00 00 00 00 00 00 00 02 5A 31 "
              "00 00 00 09 43 4C");

    CObjectStream entree(octets);
    auto lu = entree.ReadObjectAs<CLitteralComplexe>("CLitteralComplexe");
    ASSERT_FALSE(entree.AnErrorOccurred());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->Notation(), "Z1");
    EXPECT_EQ(lu->grandeur, 28);
    EXPECT_EQ(lu->nature, 1);
    EXPECT_EQ(lu->valeur, 1.5);
    // The unit is not among the written fields; it is found again from the kind.
    EXPECT_EQ(lu->unite, ConstantesApp::gOhm);
    EXPECT_EQ(lu->leModule->Notation(), "Z1m");
    EXPECT_EQ(lu->leModule->grandeur, 28);
    EXPECT_EQ(lu->leModule->nature, 1);
    EXPECT_EQ(lu->leModule->valeur, 50);
    EXPECT_EQ(lu->argument->Notation(), phi + "Z1");
    EXPECT_EQ(lu->argument->grandeur, 25);
    EXPECT_EQ(lu->argument->valeur, -0.25);
    EXPECT_EQ(lu->fractionComplexe, nullptr);

    // Partner notations stored in the file are not used: they follow the literal's.
    RecordBrut edite([](CObjectStream& s) {
        // The qualified call writes the four base fields and no partner, leaving room for the two
        // altered ones below.
        CLitteralComplexe("U2", 0, 4, 0).CLitteral::WriteData(s);
        CLitteral m("autre", 3, 32, 0), a("encore", 1, 25, 0);
        s.WriteObject(&m);
        s.WriteObject(&a);
    });
    CObjectStream e2(Ecrire(edite));
    auto u2 = e2.ReadObjectAs<CLitteralComplexe>("CLitteralComplexe");
    ASSERT_NE(u2, nullptr);
    EXPECT_EQ(u2->leModule->Notation(), "U2rms");
    EXPECT_EQ(u2->argument->Notation(), phi + "U2");
    // The value comes from the stored partner even though its notation was replaced.
    EXPECT_EQ(u2->leModule->valeur, 3);

    // A null stream gives an empty literal without partners, so leModule must be tested before use
    // on such an object.
    CLitteralComplexe vide(static_cast<CObjectStream*>(nullptr));
    EXPECT_EQ(vide.Notation(), "");
    EXPECT_EQ(vide.leModule, nullptr);
}

// Records the constructors would refuse, or whose partners are missing or damaged,
// put the stream into its error state and give no literal.
TEST_F(CLitteralComplexeTest, DamagedRecordsAreRefused) {
    // Writes the fields in the order the base class reads them: nature, kind, value, notation. The
    // inner lambda copies its arguments because it runs after this call has returned.
    auto base = [](NatureLitteral nature, CodeGrandeur g, const std::string& n) {
        return [=](CObjectStream& s) {
            s.WriteLong(nature);
            s.WriteLong(g);
            s.WriteDouble(0);
            s.WriteText(n);
        };
    };
    // Both partners are well formed, so a case that uses them can only be refused for its base
    // fields.
    auto partenaires = [](CObjectStream& s) {
        CLitteral m("m", 0, 32, 0), a("a", 0, 25, 0);
        s.WriteObject(&m);
        s.WriteObject(&a);
    };
    struct Cas { const char* quoi; std::function<void(CObjectStream&)> ecrire; };
    const Cas cas[] = {
        {"kind 7", [&](CObjectStream& s) { base(0, 7, "X")(s); partenaires(s); }},
        {"kind 25", [&](CObjectStream& s) { base(0, 25, "X")(s); partenaires(s); }},
        {"kind -1", [&](CObjectStream& s) { base(0, -1, "X")(s); partenaires(s); }},
        {"kind 7 alone", [&](CObjectStream& s) { base(0, 7, "X")(s); }},
        {"empty notation", [&](CObjectStream& s) { base(0, 4, "")(s); partenaires(s); }},
        {"no partner", [&](CObjectStream& s) { base(0, 4, "U1")(s); }},
        {"one partner", [&](CObjectStream& s) {
             base(0, 4, "U1")(s);
             CLitteral m("m", 0, 32, 0);
             s.WriteObject(&m);
         }},
        {"partner of another class", [&](CObjectStream& s) {
             // CLitteralComplexe derives from CLitteral, yet it is refused as a partner: the
             // stored class must be the expected one, not merely a compatible one.
             base(0, 4, "U1")(s);
             CLitteralComplexe m("m", 0, 4, 0), a("a", 0, 4, 0);
             s.WriteObject(&m);
             s.WriteObject(&a);
         }},
    };
    for (const auto& c : cas) {
        // Both results matter: no object is returned, and the stream remembers the error for the
        // caller that reads on.
        CObjectStream entree(Ecrire(RecordBrut(c.ecrire)));
        EXPECT_EQ(entree.ReadObject("CLitteralComplexe"), nullptr) << c.quoi;
        EXPECT_TRUE(entree.AnErrorOccurred()) << c.quoi;
    }
    // Read directly, outside an object record, the refusal still reaches the stream.
    CObjectStream s;
    // Only the fields are written, with no class ID or length before them, because the constructor
    // below reads them straight from the stream.
    base(0, 9, "X")(s);
    partenaires(s);
    s.Close();
    CObjectStream entree(s.GetStreamText());
    // A constructor cannot return null, so the object exists but has no partners. The stream's
    // error state is what tells the caller not to use it.
    CLitteralComplexe lu(&entree);
    EXPECT_TRUE(entree.AnErrorOccurred());
    EXPECT_EQ(lu.leModule, nullptr);
}
