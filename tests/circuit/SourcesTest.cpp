// The independent, sinusoidal and controlled sources: defaults, turning and reversal,
// the literal's replacement, list lines and edits, records, models, the control
// notation's renaming rules, the regime rules and the symbols.
#include <gtest/gtest.h>

#include <cmath>

#include "SourcesTestSupport.h"
#include "circuit/CSchemaAC.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CSourceCourant.h"
#include "circuit/CSourceCourantCommandee.h"
#include "circuit/CSourceCourantCommandeeSinus.h"
#include "circuit/CSourceCourantSinus.h"
#include "circuit/CSourceTension.h"
#include "circuit/CSourceTensionCommandee.h"
#include "circuit/CSourceTensionCommandeeSinus.h"
#include "circuit/CSourceTensionSinus.h"
#include "platform/Picture.h"
#include "platform/Texte.h"

using namespace circuit_test;
using namespace sources_test;

namespace {

// Fixture for every test here: one schema for direct-current elements and one for sinusoidal ones,
// plus an installed pilot whose recorded messages the refusal tests read. GoogleTest builds a new
// fixture object for each test, so numbering starts again and a test can count on its first
// voltage source being "E1".
class SourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Initialiser();
        schema = std::make_unique<CSchema>();
        ac = std::make_unique<CSchemaAC>();
    }
    // Places the source without inserting it. Tests that go through the schema by element ID must
    // call InsertionElement themselves first.
    std::shared_ptr<CSourceTension> Tension(int x = 10, int y = 10) {
        return Composant<CSourceTension>(*schema, "CSourceTension", x, y);
    }
    // The line with its fields replaced (field index from 0).
    static std::string Ligne(const CElementSchema& e, std::initializer_list<std::pair<size_t, std::string>> champs) {
        // The indexes are not checked, so each one must exist in the line. For a voltage source
        // the fields are 0 ID, 1 class, 2 notation, 3 value, 4 unit: {{3, "12"}} changes the value
        // and leaves the other four as they are.
        auto f = platform::Split(e.Nomenclature(), ConstantesApp::gTAB);
        for (auto& [k, v] : champs) f[k] = v;
        std::string t;
        // The tab goes before each field except the first, so no trailing tab adds an extra empty
        // field.
        for (size_t k = 0; k < f.size(); ++k) t += (k ? ConstantesApp::gTAB : "") + f[k];
        return t;
    }
    std::unique_ptr<CSchema> schema;
    std::unique_ptr<CSchemaAC> ac;
    PiloteInstalle pilote;
};

// A missing position gets a text of its own, so a comparison can expect "nil" and a failure prints
// something readable.
std::string Pos(const CPosition* p) { return p == nullptr ? "nil" : std::to_string(p->i) + "," + std::to_string(p->j); }

// Puts the whole geometry into one string so that a single comparison covers it. Terminals and
// frames are in schema coordinates, while the text and sign places are relative to the anchor: at
// (10, 10) after a quarter turn the terminals read 10,7 and 10,13 but the text reads 2,0.
std::string Geometrie(const CSource& s) {
    std::string t;
    // Terminals are numbered from 1, not 0.
    for (int n = 1; n <= s.NombreDeBornes(); ++n) t += Pos(s.GetBorne(n).get()) + " ";
    auto c = s.GetCadre(false);
    auto r = s.GetRectInterne();
    t += "cadre " + std::to_string(c->gauche()) + "," + std::to_string(c->haut()) + "," +
         std::to_string(c->largeur()) + "x" + std::to_string(c->hauteur());
    t += " interne " + std::to_string(r->gauche()) + "," + std::to_string(r->haut()) + "," +
         std::to_string(r->largeur()) + "x" + std::to_string(r->hauteur());
    t += " texte " + Pos(&s.GetPositionTexteLitteral()) + " al " + std::to_string(s.GetStyleTexte().alignement);
    // The two pole numbers are written without a separator: "12" means plus at terminal 1 and
    // minus at terminal 2, "21" the opposite.
    t += " poles " + std::to_string(s.NumeroPolePlus()) + std::to_string(s.NumeroPoleMoins());
    t += " + " + Pos(s.PositionSignePlus()) + " - " + Pos(s.PositionSigneMoins());
    return t;
}

} // namespace

TEST_F(SourcesTest, NewSourcesHaveTheirDefaultLiteralAndGeometry) {
    // Anchored at the origin, so schema coordinates and offsets from the anchor coincide in the
    // expected text.
    auto e = Tension(0, 0);
    EXPECT_EQ(e->GetLitteral()->Notation(), "E1");
    EXPECT_EQ(e->GetLitteral()->valeur, 5);
    EXPECT_EQ(e->GetLitteral()->grandeur, 5);
    EXPECT_EQ(Geometrie(*e), "-3,0 3,0 cadre -3,-3,6x4 interne -2,-3,4x4 texte 0,-2 al 0 poles 12 + -2,1 - 2,1");
    auto i = Composant<CSourceCourant>(*schema, "CSourceCourant");
    EXPECT_EQ(i->GetLitteral()->Notation(), "I1");
    EXPECT_EQ(i->GetLitteral()->valeur, 0.01);
    EXPECT_EQ(i->GetLitteral()->grandeur, 2);
    EXPECT_EQ(i->NombreEtatsPossibles(), 1);
}

TEST_F(SourcesTest, TurningFollowsTheTableAndTheSignOfTheValue) {
    auto e = Tension(10, 10);
    CAngle quart(1);
    e->Rotation(quart);
    EXPECT_EQ(Geometrie(*e), "10,7 10,13 cadre 9,7,4x6 interne 9,8,4x4 texte 2,0 al 1 poles 12 + -1,-2 - -1,2");
    // Writing the field directly bypasses SetLitteral, so the poles do not follow at once. They
    // are worked out again at the next real turn.
    e->GetLitteral()->valeur = -5;
    CAngle nul(0);
    e->Rotation(nul);   // nothing at all, not even the poles
    // The value is already negative, yet plus is still at terminal 1: a zero turn returns before
    // the poles are recomputed.
    EXPECT_EQ(e->NumeroPolePlus(), 1);
    // Two effects combine here. The half turn puts terminal 1 on the right (13,10), and the
    // negative value gives plus to terminal 2, now on the left (7,10), so the + sign is back at
    // -2,1 as for an unturned positive source.
    e->Rotation(quart);   // angle 2, negative value
    EXPECT_EQ(Geometrie(*e), "13,10 7,10 cadre 7,7,6x4 interne 8,7,4x4 texte 0,-2 al 0 poles 21 + -2,1 - 2,1");
    e->Rotation(quart);   // angle 3
    EXPECT_EQ(Geometrie(*e), "10,13 10,7 cadre 9,7,4x6 interne 9,8,4x4 texte 2,0 al 1 poles 21 + -1,-2 - -1,2");
}

TEST_F(SourcesTest, SetLitteralSwapsPolesOnlyOnAStrictChangeOfSign) {
    auto e = Tension();
    // From 5 to -3 the sign really changes: plus moves to terminal 2 and its sign from -2,1 to
    // 2,1.
    e->SetLitteral(std::make_shared<CLitteral>("E1", -3, 5, 1));
    EXPECT_EQ(e->NumeroPolePlus(), 2);
    EXPECT_EQ(Pos(e->PositionSignePlus()), "2,1");
    // Neither -3 to 0 nor 0 to -3 goes from one strict sign to the other, so the poles stay as
    // they are. A rule that swapped on just one of these two steps would end with plus at terminal
    // 1.
    e->SetLitteral(std::make_shared<CLitteral>("E1", 0, 5, 1));
    e->SetLitteral(std::make_shared<CLitteral>("E1", -3, 5, 1));
    EXPECT_EQ(e->NumeroPolePlus(), 2);
}

TEST_F(SourcesTest, ListLineAndDisplayText) {
    auto e = Tension();
    const auto f = platform::Split(e->Nomenclature(), ConstantesApp::gTAB);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], std::to_string(e->ID()));
    EXPECT_EQ(f[1], "CSourceTension");
    EXPECT_EQ(f[2], "E1");
    EXPECT_EQ(f[4], "V");
    EXPECT_EQ(e->TexteProprietes().find('\t'), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(e->TexteProprietes().rfind("E1 = ", 0), 0u);
}

TEST_F(SourcesTest, EditsOfTheValue) {
    auto e = Tension();
    ASSERT_TRUE(schema->InsertionElement(e));
    // The flags start at true so that the unchanged line must be seen to clear them, not merely
    // leave them alone.
    bool dessin = true, plusieurs = true, valeur = true;
    EXPECT_TRUE(e->ChangementProprietes(e->Nomenclature(), *schema, dessin, plusieurs, valeur));
    EXPECT_FALSE(dessin || plusieurs || valeur);
    // Zero is refused with a message, and the literal keeps its 5.
    EXPECT_FALSE(e->ChangementProprietes(Ligne(*e, {{3, "0"}}), *schema, dessin, plusieurs, valeur));
    EXPECT_EQ(pilote.pilote.messages.back(), "Too small numerical value");
    EXPECT_EQ(e->GetLitteral()->valeur, 5);
    // The message count is kept to show that the next refusal, of a line with four fields instead
    // of five, is silent.
    const size_t n = pilote.pilote.messages.size();
    auto f = platform::Split(e->Nomenclature(), ConstantesApp::gTAB);
    EXPECT_FALSE(e->ChangementProprietes(f[0] + "\t" + f[1] + "\t" + f[2] + "\t7", *schema, dessin, plusieurs, valeur));
    EXPECT_EQ(pilote.pilote.messages.size(), n);
    // From 5 to 12 the sign is the same, so only the value flag is raised and the drawing does not
    // need redoing.
    EXPECT_TRUE(e->ChangementProprietes(Ligne(*e, {{3, "12"}}), *schema, dessin, plusieurs, valeur));
    EXPECT_TRUE(valeur);
    EXPECT_FALSE(dessin);
    EXPECT_EQ(e->GetLitteral()->valeur, 12);
}

// The signs follow the value's sign whoever changes it: an edit that makes the value
// negative swaps the poles as a new literal would, marks the drawing changed, and every
// other source sharing the literal follows.
TEST_F(SourcesTest, AnEditThatChangesTheSignSwapsThePolesOfEverySourceSharingIt) {
    auto e = Tension(10, 10);
    auto autre = Tension(30, 10);
    ASSERT_TRUE(schema->InsertionElement(e));
    ASSERT_TRUE(schema->InsertionElement(autre));
    bool dessin = false, plusieurs = false, valeur = false;
    // Giving the second source the notation "E1" makes it share the first one's literal. The
    // assertion after it compares pointers, so it is the same object and not an equal copy.
    EXPECT_TRUE(autre->ChangementProprietes(Ligne(*autre, {{2, "E1"}}), *schema, dessin, plusieurs, valeur));
    ASSERT_EQ(autre->GetLitteral(), e->GetLitteral());
    CElementSchemaPtr rendu;
    bool complet = false;
    // The edit goes through the schema, not the element, because the other source that shares the
    // literal must be updated too.
    EXPECT_TRUE(schema->ChangementProprietesElement(e->ID(), Ligne(*e, {{3, "-5"}}), rendu, complet));
    EXPECT_EQ(rendu, e);
    EXPECT_TRUE(complet);
    for (auto& s : {e, autre}) {
        EXPECT_EQ(s->NumeroPolePlus(), 2);
        EXPECT_EQ(Pos(s->PositionSignePlus()), "2,1");
        // The sixth shape is the + sign, drawn at 12 units per grid step. For the source anchored
        // at (10, 10) with the sign at 2,1, x is (10 + 2) * 12 = 144 and y is (10 + 1) * 12 = 132.
        EXPECT_EQ(Formes(*s->GetRep2D())[5], "+ " + std::to_string(s->GetAncrage()->i * 12 + 24) + ",132");
    }
    // Twice reversed, it keeps poles 2 and 1 with the + sign beside terminal 2.
    e->Permutation();
    e->Permutation();
    EXPECT_EQ(e->NumeroPolePlus(), 2);
    EXPECT_EQ(Pos(e->PositionSignePlus()), "2,1");
}

TEST_F(SourcesTest, RecordsReadBackAndAnyMarkerIsAccepted) {
    auto e = Tension();
    // The value is made negative before the turn so that the turn swaps the poles. The record then
    // holds an angle, a sign and a pole order that all differ from the defaults, and a field lost
    // in reading would show.
    e->GetLitteral()->valeur = -2;
    CAngle a(3);
    e->Rotation(a);
    auto r = Relu<CSourceTension>(*e);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Geometrie(*r), Geometrie(*e));
    EXPECT_EQ(r->GetLitteral()->Notation(), "E1");
    EXPECT_EQ(r->GetLitteral()->valeur, -2);
    std::string t = Ecrire(*e);
    const std::string m = "/SourceTension/";
    // Both markers have 15 characters, so the rest of the record keeps its place and only the
    // marker's text differs.
    t.replace(t.find(m), m.size(), "/Autre-marque!/");
    CObjectStream s(t);
    EXPECT_NE(s.ReadObject("CSourceTension"), nullptr);
    EXPECT_FALSE(s.AnErrorOccurred());
}

// A damaged record puts the stream in error (the circuit's reading fails with its
// message), and the element read is never drawn.
TEST_F(SourcesTest, DamagedRecordsAreRefusedWithoutBeingDrawn) {
    struct Cas {
        std::string classe;
        std::string avant, apres;
    };
    auto e = Tension();
    // Builds the two pole numbers as they stand in the record: two four-byte integers, high byte
    // first. Only the low byte is filled, which is enough for these small values.
    auto poles = [](int a, int b) {
        std::string t(8, '\0');
        t[3] = static_cast<char>(a);
        t[7] = static_cast<char>(b);
        return t;
    };
    const std::string lu = Ecrire(*e);
    // The poles follow the literal's notation "E1" in the record.
    const size_t k = lu.find("E1") + 2;
    // Checks the offset before anything is damaged: if the record's layout changes, the test stops
    // here instead of corrupting some other field.
    ASSERT_EQ(lu.substr(k, 8), poles(1, 2));
    // The first two pairs give both poles to the same terminal, the last two name a terminal that
    // does not exist. Only 1,2 and 2,1 are valid.
    for (auto [a, b] : {std::pair{1, 1}, {2, 2}, {3, 1}, {0, 2}}) {
        std::string t = lu;
        t.replace(k, 8, poles(a, b));
        CObjectStream s(t);
        auto o = std::dynamic_pointer_cast<CSourceTension>(s.ReadObject(""));
        EXPECT_TRUE(s.AnErrorOccurred()) << a << b;
        EXPECT_EQ(o, nullptr);
    }
    // A literal of another kind (a current source's) is refused; it would be drawn.
    auto i = Composant<CSourceCourant>(*schema, "CSourceCourant");
    std::string t = Ecrire(*i);
    // The two class names have the same length, 14 letters, so the record stays well formed and
    // only the kind of literal is wrong.
    t.replace(t.find("CSourceCourant"), 14, "CSourceTension");
    CObjectStream s(t);
    EXPECT_EQ(s.ReadObject(""), nullptr);
    EXPECT_TRUE(s.AnErrorOccurred());
    // Read straight through the element's constructor: an error leaves it undrawn.
    CObjectStream s2(t.substr(t.find("CSourceTension") + 14 + 4));
    auto n = std::make_shared<CSourceTension>();
    n->Construire(&s2);
    EXPECT_TRUE(s2.AnErrorOccurred());
    ASSERT_NE(n->GetRep2D(), nullptr);
    // The drawing group exists but is empty, so a caller may use it without a null check even
    // after a failed reading.
    EXPECT_EQ(n->GetRep2D()->Count(), 0);
}

TEST_F(SourcesTest, ModelsComeFromTheMakerWithTheLiteralItselfAndTerminalsInOrder) {
    auto e = Tension();
    EXPECT_TRUE(e->Modelisation().empty());   // no maker, no model
    // The maker stays installed until this object goes out of scope, and its destructor removes
    // it. Without that, the check above for no model could fail in a later run within the same
    // process.
    FabriqueInstallee fab;
    auto modeles = e->Modelisation();
    ASSERT_EQ(modeles.size(), 1u);
    ASSERT_EQ(fab.f->appels.size(), 1u);
    EXPECT_EQ(fab.f->appels[0].methode, "SourceTension");
    // Compares pointers: the maker receives the element's own literal, not a copy.
    EXPECT_EQ(fab.f->appels[0].litteraux[0], e->GetLitteral());
    EXPECT_EQ(modeles[0]->IDcomposant, e->ID());
    std::vector<int32_t> ids, bouts;
    // Each call appends to the same two vectors, so their order is the order of the calls: one
    // model twice, by its end 1 and then its end 2.
    e->IDModeleConnecteEn(e->GetBorne(1)->IDborne, ids, bouts);
    e->IDModeleConnecteEn(e->GetBorne(2)->IDborne, ids, bouts);
    EXPECT_EQ(ids, (std::vector<int32_t>{modeles[0]->IDmodele, modeles[0]->IDmodele}));
    EXPECT_EQ(bouts, (std::vector<int32_t>{1, 2}));
    auto i = Composant<CSourceCourant>(*schema, "CSourceCourant");
    i->Modelisation();
    EXPECT_EQ(fab.f->appels.back().methode, "SourceCourant");
    EXPECT_EQ(fab.f->appels.back().litteraux[0], i->GetLitteral());
}

// ---------------------------------------------------------------- sinusoidal sources

TEST_F(SourcesTest, SinusoidalSourcesCarryAComplexLiteral) {
    auto e = Composant<CSourceTensionSinus>(*ac, "CSourceTensionSinus");
    ASSERT_NE(e, nullptr);
    auto c = std::dynamic_pointer_cast<CLitteralComplexe>(e->GetLitteral());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Notation(), "E1");
    EXPECT_EQ(c->nature, 1);
    EXPECT_EQ(c->leModule->Notation(), "E1rms");
    EXPECT_EQ(c->leModule->valeur, 5);
    EXPECT_EQ(c->leModule->grandeur, 33);
    EXPECT_EQ(c->argument->Notation(), ConstantesApp::gPhi + "E1");
    EXPECT_EQ(c->argument->grandeur, 25);
    auto i = Composant<CSourceCourantSinus>(*ac, "CSourceCourantSinus");
    EXPECT_EQ(std::dynamic_pointer_cast<CLitteralComplexe>(i->GetLitteral())->leModule->grandeur, 30);
    const auto f = platform::Split(e->Nomenclature(), ConstantesApp::gTAB);
    // Nine fields instead of five, because the line carries two literals: the modulus has its
    // notation, value and unit at 3, 4 and 5, and the argument starts at 6.
    ASSERT_EQ(f.size(), 9u);
    EXPECT_EQ(f[3], "E1rms");
    EXPECT_EQ(f[6], ConstantesApp::gPhi + "E1");
    bool dessin = false, plusieurs = false, valeur = false;
    EXPECT_TRUE(e->ChangementProprietes(e->Nomenclature(), *ac, dessin, plusieurs, valeur));
    EXPECT_FALSE(dessin || plusieurs || valeur);
    // Unlike a direct-current source, the modulus may not be negative, so "-2" is refused with its
    // own message rather than swapping the poles.
    for (auto [v, m] : {std::pair{"0", "Too small numerical value"}, {"-2", "Negative value not allowed"},
                        {"2000000", "Too large numerical value"}}) {
        EXPECT_FALSE(e->ChangementProprietes(Ligne(*e, {{4, v}}), *ac, dessin, plusieurs, valeur));
        EXPECT_EQ(pilote.pilote.messages.back(), m);
    }
    // The value stays 5 and only its unit changes, which gives 0.005. The 3 entered for the
    // argument is not taken: the line is accepted, but the argument stays at 0.
    EXPECT_TRUE(e->ChangementProprietes(Ligne(*e, {{5, "mV"}, {7, "3"}}), *ac, dessin, plusieurs, valeur));
    EXPECT_TRUE(valeur);
    EXPECT_DOUBLE_EQ(c->leModule->valeur, 0.005);
    EXPECT_EQ(c->argument->valeur, 0);
    // Cutting at the last tab leaves eight fields, and an incomplete line is refused.
    EXPECT_FALSE(e->ChangementProprietes(Ligne(*e, {}).substr(0, Ligne(*e, {}).rfind('\t')), *ac, dessin, plusieurs,
                                         valeur));
    auto r = Relu<CSourceTensionSinus>(*e);
    ASSERT_NE(r, nullptr);
    // Compared from the first tab on, which leaves out the ID, since that is not part of the
    // record.
    EXPECT_EQ(r->Nomenclature().substr(r->Nomenclature().find('\t')), e->Nomenclature().substr(e->Nomenclature().find('\t')));
}

// Classes of one regime are refused by the other's schema, never through a fatal check.
TEST_F(SourcesTest, ClassesOfTheOtherRegimeAreRefused) {
    for (const char* c : {"CSourceTensionSinus", "CSourceCourantSinus", "CSourceTensionCommandeeSinus",
                          "CSourceCourantCommandeeSinus", "CAmpliLineaire"})
        EXPECT_EQ(schema->NouvelElementSchema(c), nullptr) << c;
    for (const char* c : {"CSourceTension", "CSourceCourant", "CSourceTensionCommandee", "CSourceCourantCommandee",
                          "CAmpliOp", "CTransistor"})
        EXPECT_EQ(ac->NouvelElementSchema(c), nullptr) << c;
    EXPECT_NE(ac->NouvelElementSchema("CPotentiometre"), nullptr);
    EXPECT_NE(schema->NouvelElementSchema("CPotentiometre"), nullptr);
    // Created directly, without the schema that would refuse the class, to reach the default
    // literals with the wrong regime. The element is left with no literal.
    auto s = CElementSchema::Nouveau<CSourceTensionSinus>();
    s->InitialisationLitterauxParDefaut(*schema);
    EXPECT_EQ(s->GetLitteral(), nullptr);
    // An element of the other regime read from a record is not inserted either.
    auto e = Composant<CSourceTensionSinus>(*ac, "CSourceTensionSinus");
    EXPECT_FALSE(schema->InsertionElement(Relu<CSourceTensionSinus>(*e)));
}

// ---------------------------------------------------------------- controlled sources

TEST_F(SourcesTest, ControlledSourcesDefaultsLineAndEdits) {
    auto k = Composant<CSourceTensionCommandee>(*schema, "CSourceTensionCommandee", 0, 0);
    EXPECT_EQ(k->GetLitteral()->Notation(), "k1");
    EXPECT_EQ(k->GetLitteral()->valeur, 1);
    EXPECT_EQ(k->NotationCommande(), "?");
    // A controlled source has no polarity signs, so its sign position is null and callers must
    // allow for that.
    EXPECT_EQ(k->PositionSignePlus(), nullptr);
    auto f = platform::Split(k->Nomenclature(), ConstantesApp::gTAB);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[4], "?");
    EXPECT_EQ(k->TexteProprietes(), "k1 ?  " + k->GetLitteral()->Texte());
    bool dessin = false, plusieurs = false, valeur = false;
    // A new control notation alone changes the drawn text but not the value, so the two flags
    // differ.
    EXPECT_TRUE(k->ChangementProprietes(Ligne(*k, {{4, "U1"}}), *schema, dessin, plusieurs, valeur));
    EXPECT_TRUE(dessin);
    EXPECT_FALSE(valeur);
    EXPECT_EQ(k->NotationCommande(), "U1");
    // An edit is applied whole or not at all: the zero gain is refused, and the "I9" given in the
    // same line is dropped with it.
    EXPECT_FALSE(k->ChangementProprietes(Ligne(*k, {{3, "0"}, {4, "I9"}}), *schema, dessin, plusieurs, valeur));
    EXPECT_EQ(k->NotationCommande(), "U1");
    EXPECT_TRUE(k->ChangementProprietes(Ligne(*k, {{3, "-4"}, {4, " I2 "}}), *schema, dessin, plusieurs, valeur));
    EXPECT_TRUE(valeur && dessin);
    EXPECT_EQ(k->GetLitteral()->valeur, -4);
    // A gain of -4 leaves plus at terminal 1, whereas an independent source would swap its poles.
    EXPECT_EQ(k->NumeroPolePlus(), 1);
    auto r = Relu<CSourceTensionCommandee>(*k);
    ASSERT_NE(r, nullptr);
    // The control notation is kept exactly as typed, spaces included, through both the edit and
    // the record.
    EXPECT_EQ(r->NotationCommande(), " I2 ");
    EXPECT_EQ(r->GetLitteral()->valeur, -4);
    // Turning and reversing: text place and alignment only, poles kept.
    CAngle a(1);
    k->Rotation(a);
    EXPECT_EQ(Pos(&k->GetPositionTexteLitteral()), "2,0");
    k->Permutation();
    // Reversing adds two quarter turns to the one already made: 1 + 2 = 3.
    EXPECT_EQ(k->GetPositionAngulaire().alpha(), 3);
    EXPECT_TRUE(k->EstPermute());
    EXPECT_EQ(k->NumeroPolePlus(), 1);
}

TEST_F(SourcesTest, TheACControlledRecordIsTheDCRecord) {
    auto d = Composant<CSourceCourantCommandee>(*schema, "CSourceCourantCommandee");
    auto a = Composant<CSourceCourantCommandeeSinus>(*ac, "CSourceCourantCommandeeSinus");
    CObjectStream s1(""), s2("");
    // Same element ID is not stored; both have k1 and "?".
    d->WriteData(s1);
    a->WriteData(s2);
    s1.Close();
    s2.Close();
    EXPECT_EQ(s1.GetStreamText(), s2.GetStreamText());
    // The sinusoidal class writes the direct-current marker, so the marker cannot tell the two
    // apart.
    EXPECT_NE(s1.GetStreamText().find("/SourceCourantCommandee/"), std::string::npos);
    FabriqueInstallee fab;
    d->Modelisation();
    a->Modelisation();
    ASSERT_EQ(fab.f->appels.size(), 2u);
    for (auto& c : fab.f->appels) {
        EXPECT_EQ(c.methode, "SourceCourantCommandee");
        EXPECT_EQ(c.texte, "?");
    }
    // The calls are recorded in order, so entry 1 belongs to the sinusoidal source.
    EXPECT_EQ(fab.f->appels[1].litteraux[0], a->GetLitteral());
}

TEST_F(SourcesTest, PastingRenamesTheControlNotationOrForgetsIt) {
    auto k = Composant<CSourceTensionCommandee>(*schema, "CSourceTensionCommandee");
    auto k2 = Composant<CSourceTensionCommandee>(*schema, "CSourceTensionCommandee", 30, 10);
    platform::Dictionary<std::string> table;
    table.SetValue("k1", "k11");
    table.SetValue("E1", "E11");
    bool d = false, p = false, v = false;
    // "e1" finds the table's "E1" whatever the letter case and becomes "E11". "U3" is not in the
    // table, so the second source's control falls back to "?".
    k->ChangementProprietes(Ligne(*k, {{4, "e1"}}), *schema, d, p, v);
    k2->ChangementProprietes(Ligne(*k2, {{4, "U3"}}), *schema, d, p, v);
    k->MiseAJourNotations(table);
    k2->MiseAJourNotations(table);
    EXPECT_EQ(k->GetLitteral()->Notation(), "k11");
    EXPECT_EQ(k->NotationCommande(), "E11");
    EXPECT_EQ(k2->NotationCommande(), "?");
}

// Renaming the controlling literal carries the control notations with it (letter case
// ignored), and their lines are rebuilt; removing its element makes them "?", so the
// freed name never silently controls the source.
TEST_F(SourcesTest, ControlNotationsFollowRenamingAndRemoval) {
    auto e = Tension(10, 10);
    auto k = Composant<CSourceTensionCommandee>(*schema, "CSourceTensionCommandee", 30, 10);
    ASSERT_TRUE(schema->InsertionElement(e));
    ASSERT_TRUE(schema->InsertionElement(k));
    CElementSchemaPtr rendu;
    bool complet = false;
    ASSERT_TRUE(schema->ChangementProprietesElement(k->ID(), Ligne(*k, {{4, "e1"}}), rendu, complet));
    ASSERT_TRUE(schema->ChangementProprietesElement(e->ID(), Ligne(*e, {{2, "E7"}}), rendu, complet));
    EXPECT_TRUE(complet);
    EXPECT_EQ(k->NotationCommande(), "E7");
    // A requester that declares itself a list box, which is what the test uses to obtain the
    // schema's list of lines.
    struct Liste : IDemandeurSchema {
        bool EstUneListBoxNomenclature() const override { return true; }
    } liste;
    auto nomenclature = schema->GetNomenclature(&liste);
    // The stored line must equal one built now: a rename that changed the element but not its line
    // in the list would fail here.
    EXPECT_EQ(nomenclature->ProprietesElement(nomenclature->IndexElement(k->ID())), k->Nomenclature());
    EXPECT_NE(k->Nomenclature().find("\tE7"), std::string::npos);
    // The text sits two grid steps above the anchor: (10 - 2) * 12 = 96. The notation and the
    // control appear together in this one shape.
    EXPECT_EQ(Formes(*k->GetRep2D())[4], "T k1 E7 y=96");
    schema->SelectionElement(e->ID(), true);
    schema->SupprimerSelection();
    EXPECT_EQ(k->NotationCommande(), "?");
    // The new source takes "E1", the very name first entered as the control, and the controlled
    // source must still show "?" instead of attaching itself to it.
    auto e2 = Tension(10, 20);
    ASSERT_TRUE(schema->InsertionElement(e2));
    EXPECT_EQ(e2->GetLitteral()->Notation(), "E1");
    EXPECT_EQ(k->NotationCommande(), "?");
}
