// A label may not stand on a crossing of two wires: the schema refuses the wire that
// would make one on a label's anchor, and the pad tool will not make one there. An
// arrangement of an older build (a label on a crossing, laid by SchemaAncien) is never
// taken out without a way back: turning or reversing it is refused with nothing changed,
// and the wires that cross on its anchor come back whole from every edit taken back.
#include <gtest/gtest.h>

#include "CircuitTestSupport.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"

using namespace circuit_test;

namespace {

struct CasEtiquette {
    bool ac;
    const char* classe;
};
const CasEtiquette kCas[] = {{false, "CEtiquettePoint"},
                             {false, "CEtiquettePotentiel"},
                             {true, "CEtiquettePoint"},
                             {true, "CEtiquettePotentielSinus"}};

std::string Cas(const CasEtiquette& c) { return std::string(c.ac ? "AC " : "DC ") + c.classe; }

std::unique_ptr<CSchema> NouveauSchema(bool ac) {
    if (ac) return std::make_unique<CSchemaAC>();
    return std::make_unique<CSchema>();
}

std::unique_ptr<SchemaAncien<CSchema>> SchemaAncienDC() { return std::make_unique<SchemaAncien<CSchema>>(); }

// The IDs of the schema's elements in their order, with each one's selected flag.
std::string Ordre(CSchema& schema) {
    auto g = Elements(schema);
    std::string t;
    for (int k = 1; k <= g->Count(); ++k)
        t += std::to_string(g->ElementNumero(k)->ID()) + (g->ElementNumero(k)->selectionne() ? "s " : " ");
    return t;
}

// Whether some label of the schema has its anchor on a crossing of two wires.
bool EtiquetteSurUnCroisement(CSchema& schema) {
    auto g = Elements(schema);
    for (int k = 1; k <= g->Count(); ++k) {
        auto e = g->ElementNumero(k);
        if (!ModuleCircuit::EstUneEtiquette(e.get())) continue;
        auto b = std::dynamic_pointer_cast<CBloc>(e);
        if (schema.GetPlatine(nullptr)->SegmentsCroisesALaPosition(*b->GetAncrage())) return true;
    }
    return false;
}

class SchemaEtiquettesCroisementsTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }
};

} // namespace

TEST_F(SchemaEtiquettesCroisementsTest, WireThatWouldCrossAnotherOnALabelsAnchorIsRefused) {
    for (const auto& c : kCas) {
        SCOPED_TRACE(Cas(c));
        auto schema = NouveauSchema(c.ac);
        // Label first, then a wire over its anchor, then one across: the second is refused.
        ASSERT_TRUE(schema->InsertionElement(Etiquette(*schema, 30, 20, c.classe)));
        ASSERT_TRUE(schema->InsertionElement(Fil(25, 20, 35, 20)));
        std::string avant = EtatPlatine(*schema);
        EXPECT_TRUE(schema->CroisementSurUneEtiquette(*Fil(30, 15, 30, 25)));
        EXPECT_FALSE(schema->InsertionElement(Fil(30, 15, 30, 25)));
        EXPECT_FALSE(schema->InsertionElement(Fil(30, 25, 30, 12)));
        EXPECT_EQ(EtatPlatine(*schema), avant);
        // Wire first, the label on its inside, then the wire across; vertical first too.
        ASSERT_TRUE(schema->InsertionElement(Fil(60, 15, 60, 25)));
        ASSERT_TRUE(schema->InsertionElement(Etiquette(*schema, 60, 20, c.classe)));
        avant = EtatPlatine(*schema);
        EXPECT_FALSE(schema->InsertionElement(Fil(52, 20, 68, 20)));
        EXPECT_EQ(EtatPlatine(*schema), avant);
        // Crossing elsewhere, or ending on the anchor (a junction), is no crossing there.
        EXPECT_FALSE(schema->CroisementSurUneEtiquette(*Fil(29, 15, 29, 25)));
        EXPECT_TRUE(schema->InsertionElement(Fil(29, 15, 29, 25)));
        EXPECT_TRUE(schema->InsertionElement(Fil(30, 20, 30, 26)));
        EXPECT_TRUE(schema->InsertionElement(Fil(60, 20, 66, 20)));
        EXPECT_FALSE(EtiquetteSurUnCroisement(*schema));
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    }
}

TEST_F(SchemaEtiquettesCroisementsTest, PadToolMakesNoCrossingOnALabelsAnchor) {
    for (const auto& c : kCas) {
        SCOPED_TRACE(Cas(c));
        auto schema = NouveauSchema(c.ac);
        for (auto f : {Fil(10, 10, 5, 10), Fil(10, 10, 15, 10), Fil(10, 10, 10, 5), Fil(10, 10, 10, 15)})
            ASSERT_TRUE(schema->InsertionElement(f));
        ASSERT_TRUE(schema->InsertionElement(Etiquette(*schema, 10, 10, c.classe)));
        const std::string avant = EtatPlatine(*schema);
        EXPECT_FALSE(schema->MiseAJourPastille(CPosition(10, 10)));
        EXPECT_EQ(EtatPlatine(*schema), avant);
        // The same pad with the label elsewhere is parted.
        for (auto f : {Fil(40, 10, 35, 10), Fil(40, 10, 45, 10), Fil(40, 10, 40, 5), Fil(40, 10, 40, 15)})
            ASSERT_TRUE(schema->InsertionElement(f));
        ASSERT_TRUE(schema->InsertionElement(Etiquette(*schema, 40, 16, c.classe)));
        EXPECT_TRUE(schema->MiseAJourPastille(CPosition(40, 10)));
        EXPECT_FALSE(EtiquetteSurUnCroisement(*schema));
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    }
}

// An older build's label on a crossing: the turn and the swap leave everything as it was.
TEST_F(SchemaEtiquettesCroisementsTest, LabelOnACrossingOfAnOlderBuildIsNeitherTurnedNorReversed) {
    for (const auto& c : kCas) {
        SCOPED_TRACE(Cas(c));
        std::unique_ptr<CSchema> porteur;
        CBlocPtr e;
        if (c.ac) {
            auto s = std::make_unique<SchemaAncien<CSchemaAC>>();
            e = EtiquetteSurCroisement(*s, c.classe, 30, 20);
            porteur = std::move(s);
        } else {
            auto s = SchemaAncienDC();
            e = EtiquetteSurCroisement(*s, c.classe, 30, 20);
            porteur = std::move(s);
        }
        CSchema& schema = *porteur;
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(schema.ElementConformeEnPlace(*e));
        schema.SelectionElement(e->ID(), true);
        const std::string avant = EtatPlatine(schema) + Ordre(schema);
        const auto cadre = e->GetCadre(false);
        try {
            CAngle quart(1);
            EXPECT_FALSE(schema.RotationBloc(e, quart));
            CAngle trois(3);
            EXPECT_FALSE(schema.RotationBloc(e, trois));
            EXPECT_FALSE(schema.PermutationBloc(e));
        } catch (const AssertionEchouee& a) {
            FAIL() << "internal check " << a.Code();
        }
        EXPECT_EQ(EtatPlatine(schema) + Ordre(schema), avant);
        EXPECT_TRUE(e->insere());
        EXPECT_TRUE(e->GetCadre(false)->ContientLeRectangle(*cadre) && cadre->ContientLeRectangle(*e->GetCadre(false)));
        // Each of the two wires is as much out of place as the label.
        auto g = Elements(schema);
        ASSERT_EQ(g->Count(), 3);
        for (int k = 1; k <= g->Count(); ++k) EXPECT_FALSE(schema.ElementConformeEnPlace(*g->ElementNumero(k)));
    }
}

// Where an older build's label stands on a crossing, every edit that cuts one of its
// wires, or that is taken back, leaves those wires whole and crossing there.
TEST_F(SchemaEtiquettesCroisementsTest, WiresCrossingOnALabelOfAnOlderBuildComeBackFromEveryEdit) {
    SchemaAncien<CSchema> schema;
    auto e = EtiquetteSurCroisement(schema, "CEtiquettePoint", 30, 20);
    ASSERT_NE(e, nullptr);
    schema.ancien = true;
    ASSERT_TRUE(schema.InsertionElement(Fil(26, 15, 26, 25)));   // a plain crossing at (26, 20)
    schema.ancien = false;
    try {
        // The pad tool parts and joins the plain crossing on the same wire.
        ASSERT_TRUE(schema.MiseAJourPastille(CPosition(26, 20)));
        EXPECT_EQ(CompterFils(schema, 26, 20, 35, 20), 1);
        ASSERT_TRUE(schema.MiseAJourPastille(CPosition(26, 20)));
        EXPECT_EQ(CompterFils(schema, 25, 20, 35, 20), 1);
        // A group whose wire would cut the horizontal wire, refused by its second member
        // (a label on the first one's anchor): the schema is back as it was.
        const std::string avant = EtatPlatineSansOrdre(schema);
        CGroupe groupe;
        groupe.Ajouter(Fil(28, 20, 28, 10));
        groupe.Ajouter(Etiquette(schema, 30, 20));
        EXPECT_FALSE(schema.InsertionGroupe(&groupe));
        EXPECT_EQ(EtatPlatineSansOrdre(schema), avant);
        EXPECT_EQ(CompterFils(schema, 25, 20, 35, 20), 1);
        // A wire ending on the horizontal wire cuts it; both pieces stay.
        ASSERT_TRUE(schema.InsertionElement(Fil(28, 20, 28, 10)));
        EXPECT_EQ(CompterFils(schema, 25, 20, 28, 20), 1);
        EXPECT_EQ(CompterFils(schema, 28, 20, 35, 20), 1);
        // The label goes back where it stood, as a refused move takes it back.
        CGroupe seule;
        seule.Ajouter(e);
        schema.ExtractionGroupe(&seule);
        EXPECT_FALSE(schema.InsertionGroupe(&seule));
        EXPECT_TRUE(schema.RemiseEnPlaceGroupe(&seule));
    } catch (const AssertionEchouee& a) {
        FAIL() << "internal check " << a.Code();
    }
    EXPECT_TRUE(e->insere());
    EXPECT_TRUE(schema.GetPlatine(nullptr)->SegmentsCroisesALaPosition(CPosition(30, 20)));
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}
