// The operational amplifier, the transistor and the potentiometer: edit rules, models
// and terminal mapping, records and their validation.
#include <gtest/gtest.h>

#include "SourcesTestSupport.h"
#include "circuit/CAmpliOp.h"
#include "circuit/CPotentiometre.h"
#include "circuit/CTransistor.h"
#include "platform/Texte.h"

using namespace circuit_test;
using namespace sources_test;

namespace {

// Fixture for the three components with three terminals. Edits go through the tab-separated list
// line, as Ligne builds it, and refusals are read from the messages kept by the installed
// controller.
class ActifsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Initialiser();
        // The schema is created here and not as a plain member, so that it comes after
        // Initialiser.
        schema = std::make_unique<CSchema>();
    }
    // Gives the element's current line with some fields replaced, numbered from 0. Fields not
    // named keep their current text, so the component sees only the intended changes. Each index
    // must be below the number of fields, as it is not checked.
    static std::string Ligne(const CElementSchema& e, std::initializer_list<std::pair<size_t, std::string>> champs) {
        auto f = platform::Split(e.Nomenclature(), ConstantesApp::gTAB);
        for (auto& [k, v] : champs) f[k] = v;
        std::string t;
        for (size_t k = 0; k < f.size(); ++k) t += (k ? ConstantesApp::gTAB : "") + f[k];
        return t;
    }
    std::unique_ptr<CSchema> schema;
    PiloteInstalle pilote;
    // Filled in by ChangementProprietes. The tests do not reset them between calls; they see v
    // true after a change of saturation voltages and d true after a change of transistor type.
    bool d = false, p = false, v = false;
};

} // namespace

TEST_F(ActifsTest, AmplifierEditsNotationFirstAndValidatesBothValues) {
    auto a = Composant<CAmpliOp>(*schema, "CAmpliOp");
    ASSERT_TRUE(schema->InsertionElement(a));
    EXPECT_EQ(platform::Split(a->Nomenclature(), ConstantesApp::gTAB).size(), 9u);
    EXPECT_EQ(a->NotationsUtilisees(), (std::vector<std::string>{"A1", "VsatL", "VsatH"}));
    // A notation change is the whole edit.
    EXPECT_TRUE(a->ChangementProprietes(Ligne(*a, {{3, "Vh"}, {4, "20"}}), *schema, d, p, v));
    // The notation is taken and the 20 sent with it is dropped: the high voltage is still 15.
    EXPECT_EQ(a->TensionSaturationHaute()->Notation(), "Vh");
    EXPECT_EQ(a->TensionSaturationHaute()->valeur, 15);
    // Equal values are refused and nothing is stored.
    EXPECT_FALSE(a->ChangementProprietes(Ligne(*a, {{4, "5"}, {7, "5"}}), *schema, d, p, v));
    // rfind with position 0 tests only the start of the message, so the text that follows is left
    // free.
    EXPECT_EQ(pilote.pilote.messages.back().rfind("Incompatible saturation voltages values.", 0), 0u);
    EXPECT_EQ(a->TensionSaturationHaute()->valeur, 15);
    EXPECT_EQ(a->TensionSaturationBasse()->valeur, -15);
    // A refused low value leaves the new high value unstored.
    EXPECT_FALSE(a->ChangementProprietes(Ligne(*a, {{4, "12"}, {7, "-5000000"}}), *schema, d, p, v));
    // The new high value 12 would be valid on its own. It is stored only once the low one is
    // accepted too, so a refused edit never leaves half a change.
    EXPECT_EQ(a->TensionSaturationHaute()->valeur, 15);
    EXPECT_TRUE(a->ChangementProprietes(Ligne(*a, {{4, "12"}, {7, "-12"}}), *schema, d, p, v));
    EXPECT_EQ(a->TensionSaturationHaute()->valeur, 12);
    EXPECT_EQ(a->TensionSaturationBasse()->valeur, -12);
    EXPECT_TRUE(v);
}

// The anchor is at the origin, so terminal and sign positions read directly as offsets.
TEST_F(ActifsTest, AmplifierTurnsByHalfTurnsAndMapsItsTerminals) {
    auto a = Composant<CAmpliOp>(*schema, "CAmpliOp", 0, 0);
    CAngle quart(1);
    a->Rotation(quart);
    // A quarter turn is widened to a half turn and the angle passed in is changed to say so;
    // terminal 3 ends up at -3.
    EXPECT_EQ(quart.alpha(), 2);
    EXPECT_EQ(a->GetBorne(3)->i, -3);
    EXPECT_EQ(a->PositionSignePlus().i, 1);
    EXPECT_EQ(a->PositionSignePlus().j, -1);
    // Must be in place before Modelisation, since it records the calls that create the models.
    FabriqueInstallee fab;
    auto m = a->Modelisation();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(fab.f->appels[0].litteraux[0], a->TensionSaturationHaute());
    EXPECT_EQ(fab.f->appels[0].entier, 0);
    std::vector<int32_t> ids, bouts;
    // Each call appends to both lists, so entries follow the order 3, 1, 2. Terminal 3 is end 1 of
    // the second model; terminals 1 and 2 are ends 2 and 1 of the first.
    for (int n : {3, 1, 2}) a->IDModeleConnecteEn(a->GetBorne(n)->IDborne, ids, bouts);
    EXPECT_EQ(ids, (std::vector<int32_t>{m[1]->IDmodele, m[0]->IDmodele, m[0]->IDmodele}));
    EXPECT_EQ(bouts, (std::vector<int32_t>{1, 2, 1}));
    // Swapping exchanges the two inputs: terminal 1 now leads to end 1 instead of end 2. The lists
    // are cleared first because the calls only add to them.
    a->Permutation();
    ids.clear();
    bouts.clear();
    a->IDModeleConnecteEn(a->GetBorne(1)->IDborne, ids, bouts);
    EXPECT_EQ(bouts, (std::vector<int32_t>{1}));
    EXPECT_EQ(a->TexteEtat(3), "linear mode");
    EXPECT_EQ(a->TexteEtat(4), "");
}

TEST_F(ActifsTest, TransistorEditsOneChangeAtATime) {
    auto t = Composant<CTransistor>(*schema, "CTransistor");
    ASSERT_TRUE(schema->InsertionElement(t));
    const auto f = platform::Split(t->Nomenclature(), ConstantesApp::gTAB);
    ASSERT_EQ(f.size(), 9u);
    EXPECT_EQ(f[3], "NPN");
    EXPECT_EQ(f[6], "Vt");
    // The change of type is the whole edit: the 50 in field 5 is ignored and beta stays at 100.
    EXPECT_TRUE(t->ChangementProprietes(Ligne(*t, {{3, "PNP"}, {5, "50"}}), *schema, d, p, v));
    EXPECT_EQ(t->Type(), 1);
    EXPECT_TRUE(d);
    EXPECT_EQ(t->Beta()->valeur, 100);
    EXPECT_TRUE(t->ChangementProprietes(Ligne(*t, {{7, "0.7"}, {8, "V"}}), *schema, d, p, v));
    EXPECT_DOUBLE_EQ(t->TensionSeuil()->valeur, 0.7);
    // A gain of 0 is refused and the former value kept.
    EXPECT_FALSE(t->ChangementProprietes(Ligne(*t, {{5, "0"}}), *schema, d, p, v));
    EXPECT_EQ(t->Beta()->valeur, 100);
    FabriqueInstallee fab;
    auto m = t->Modelisation();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(fab.f->appels[0].litteraux, (std::vector<CLitteralPtr>{t->TensionSeuil(), t->Beta()}));
    EXPECT_EQ(fab.f->appels[0].entier, 1);
    t->Permutation();   // emitter on terminal 2
    std::vector<int32_t> ids, bouts;
    t->IDModeleConnecteEn(t->GetBorne(2)->IDborne, ids, bouts);
    // The emitter belongs to both models, so one terminal gives two entries, each at end 2.
    EXPECT_EQ(ids, (std::vector<int32_t>{m[0]->IDmodele, m[1]->IDmodele}));
    EXPECT_EQ(bouts, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(t->PositionFlecheEmetteur().j, -1);
}

// A record's type must be 0 or 1 and its collector and emitter terminals 2 and 3.
TEST_F(ActifsTest, TransistorRecordsAreValidated) {
    auto t = Composant<CTransistor>(*schema, "CTransistor");
    const std::string lu = Ecrire(*t);
    // The type, collector and emitter Longs come right after the notation Vt. The check on the
    // unchanged record below confirms that the offset is right.
    const size_t k = lu.find("Vt") + 2;
    // Writes three small numbers as big-endian Longs by setting their last bytes: (0, 2, 3) gives
    // 00 00 00 00, 00 00 00 02, 00 00 00 03.
    auto longs = [](int a, int b, int c) {
        std::string s(12, '\0');
        s[3] = static_cast<char>(a);
        s[7] = static_cast<char>(b);
        s[11] = static_cast<char>(c);
        return s;
    };
    ASSERT_EQ(lu.substr(k, 12), longs(0, 2, 3));
    // In turn: a swapped PNP, which is valid; an unknown type 2; both roles on terminal 2; the
    // collector on terminal 1. Each replacement is 12 bytes for 12, so the lengths written in the
    // record stay true.
    for (auto [type, c, e, bon] : {std::tuple{1, 3, 2, true}, {2, 2, 3, false}, {0, 2, 2, false}, {0, 1, 3, false}}) {
        std::string s = lu;
        s.replace(k, 12, longs(type, c, e));
        CObjectStream flux(s);
        auto o = flux.ReadObject("");
        EXPECT_EQ(o != nullptr, bon) << type << c << e;
        EXPECT_EQ(flux.AnErrorOccurred(), !bon);
    }
}

TEST_F(ActifsTest, PotentiometerEditsModelsAndRecords) {
    auto pot = Composant<CPotentiometre>(*schema, "CPotentiometre");
    ASSERT_TRUE(schema->InsertionElement(pot));
    EXPECT_EQ(platform::Split(pot->Nomenclature(), ConstantesApp::gTAB).size(), 7u);
    // Size is checked before sign: -2 is reported as too large, and only -0.5, within 1 in size,
    // as negative.
    for (auto [x, m] : {std::pair{"1.2", "Too large numerical value"}, {"-0.5", "Negative value not allowed"},
                        {"-2", "Too large numerical value"}}) {
        EXPECT_FALSE(pot->ChangementProprietes(Ligne(*pot, {{6, x}}), *schema, d, p, v));
        EXPECT_EQ(pilote.pilote.messages.back(), m);
    }
    // The upper bound itself is accepted.
    EXPECT_TRUE(pot->ChangementProprietes(Ligne(*pot, {{6, "1"}}), *schema, d, p, v));
    // R's value changed: x's changes in the same text are not looked at.
    EXPECT_TRUE(pot->ChangementProprietes(Ligne(*pot, {{3, "2"}, {6, "0"}}), *schema, d, p, v));
    EXPECT_EQ(pot->PositionCurseur()->valeur, 1);
    EXPECT_TRUE(pot->ChangementProprietes(Ligne(*pot, {{5, "xa"}}), *schema, d, p, v));
    EXPECT_FALSE(d);
    EXPECT_EQ(pot->PositionCurseur()->Notation(), "xa");
    FabriqueInstallee fab;
    auto m = pot->Modelisation();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(fab.f->appels[1].entier, 2);
    EXPECT_EQ(fab.f->appels[1].litteraux, (std::vector<CLitteralPtr>{pot->GetLitteral(), pot->PositionCurseur()}));
    std::vector<int32_t> ids, bouts;
    // The cursor, terminal 2, joins both models at their end 2, so three terminals give four
    // entries; terminals 1 and 3 are end 1 of one model each.
    for (int n : {1, 3, 2}) pot->IDModeleConnecteEn(pot->GetBorne(n)->IDborne, ids, bouts);
    EXPECT_EQ(ids, (std::vector<int32_t>{m[0]->IDmodele, m[1]->IDmodele, m[0]->IDmodele, m[1]->IDmodele}));
    EXPECT_EQ(bouts, (std::vector<int32_t>{1, 1, 2, 2}));
    auto r = Relu<CPotentiometre>(*pot);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->PositionCurseur()->Notation(), "xa");
    EXPECT_EQ(r->GetLitteral()->valeur, pot->GetLitteral()->valeur);
}
