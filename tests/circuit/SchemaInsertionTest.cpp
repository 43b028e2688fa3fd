// The schema's element insertion and removal: blocks, wires cut at terminals, straps,
// labels, the pad tool, and what the resolution driver and the modeller are told.
#include <gtest/gtest.h>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "core/CAssertion.h"

using namespace circuit_test;

namespace {

class SchemaInsertionTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }
    CSchema schema;
};

} // namespace

TEST_F(SchemaInsertionTest, SchemaIDsFollowOneCounter) {
    CSchema autre;
    EXPECT_EQ(autre.IDSchema(), schema.IDSchema() + 1);
    auto copie = schema.Copie();
    EXPECT_EQ(copie->IDSchema(), autre.IDSchema() + 1);
    const int32_t id = schema.IDSchema();
    schema.Reset();
    EXPECT_EQ(schema.IDSchema(), id);
    EXPECT_EQ(Litteraux(schema)->IDSchema, id);
}

TEST_F(SchemaInsertionTest, InsertionRefusesNothingAndTwiceAndUnknownKinds) {
    EXPECT_FALSE(schema.InsertionElement(nullptr));
    auto f = Fil(5, 5, 10, 5);
    EXPECT_TRUE(schema.InsertionElement(f));
    EXPECT_TRUE(f->insere());
    EXPECT_FALSE(schema.InsertionElement(f));
    EXPECT_FALSE(schema.InsertionElement(CElementSchema::Nouveau<CElementSchema>()));
    EXPECT_EQ(Elements(schema)->Count(), 1);
    schema.ExtractionElement(f);
    schema.ExtractionElement(f);   // not inserted: nothing
    EXPECT_FALSE(f->insere());
    EXPECT_TRUE(schema.SchemaVide());
    EXPECT_EQ(schema.GetPlatine(nullptr)->Count(), 0);
}

TEST_F(SchemaInsertionTest, BlockEntersEveryPartOfTheSchema) {
    auto b = BlocTest(schema, 20, 20);
    EXPECT_EQ(b->GetRep2D()->Count(), 5);   // drawn by its literals
    b->SetEchelle(16);
    ASSERT_TRUE(schema.InsertionElement(b));
    EXPECT_TRUE(b->insere());
    EXPECT_EQ(b->echelle(), 12);
    EXPECT_TRUE(Litteraux(schema)->Contient(std::string("R1")));
    EXPECT_EQ(Litteraux(schema)->GetLitteral("R1"), b->GetLitteral());
    EXPECT_EQ(b->GetLitteral()->nbOccurences, 1);
    EXPECT_TRUE(Litteraux(schema)->Contient(b->GetNom()));
    auto dessin = schema.GetSchema2D();
    EXPECT_EQ(dessin->Item(dessin->Count() - 1), b->GetRep2D());
    EXPECT_EQ(schema.ElementUniqueALaPosition(CPosition(20, 20)), b);
    EXPECT_EQ(schema.ElementUniqueALaPosition(CPosition(17, 20)), b);
    EXPECT_EQ(schema.ElementUniqueALaPosition(CPosition(40, 40)), nullptr);
    schema.ExtractionElement(b);
    EXPECT_FALSE(Litteraux(schema)->Contient(std::string("R1")));
    EXPECT_EQ(Litteraux(schema)->Count(), 0);
    EXPECT_EQ(dessin->Item(dessin->Count() - 1), dessin->Item(1));   // only the fixed layers left
}

TEST_F(SchemaInsertionTest, EveryChangeIsToldToTheDriverAndTheModeller) {
    SimulateurEspion simulateur;
    ModeliseurEspion modeliseur;
    schema.SetSimulateur(&simulateur);
    schema.SetModeliseur(&modeliseur);
    auto f = Fil(5, 5, 10, 5);
    schema.InsertionElement(f);
    schema.ExtractionElement(f);
    EXPECT_EQ(simulateur.structures, (std::vector<bool>{true, true}));
    EXPECT_EQ(modeliseur.structures, (std::vector<bool>{false, false}));
    // A point label whose anchor node is on the board changes the poles.
    ASSERT_TRUE(schema.InsertionElement(Fil(30, 30, 30, 35)));
    auto e = Etiquette(schema, 30, 30);
    ASSERT_TRUE(schema.InsertionElement(e));
    EXPECT_TRUE(modeliseur.structures.back());
    auto libre = Etiquette(schema, 50, 50);
    ASSERT_TRUE(schema.InsertionElement(libre));
    EXPECT_FALSE(modeliseur.structures.back());
    schema.SetSimulateur(nullptr);
    schema.SetModeliseur(nullptr);
    schema.ExtractionElement(e);
    EXPECT_EQ(simulateur.structures.size(), 5u);
}

TEST_F(SchemaInsertionTest, WireWithoutTerminalOnItsPathIsInsertedAsGiven) {
    ASSERT_TRUE(schema.InsertionElement(Fil(10, 2, 10, 20)));   // crossed, not cut
    auto f = Fil(5, 10, 15, 10);
    ASSERT_TRUE(schema.InsertionElement(f));
    EXPECT_TRUE(f->insere());
    EXPECT_EQ(Elements(schema)->Count(), 2);
    EXPECT_TRUE(schema.GetPlatine(nullptr)->SegmentsCroisesALaPosition(CPosition(10, 10)));
}

TEST_F(SchemaInsertionTest, NewWireIsCutAtEveryTerminalOnItsPath) {
    auto b = BlocTest(schema, 10, 10);                      // terminal 2 at (13, 10)
    ASSERT_TRUE(schema.InsertionElement(b));
    ASSERT_TRUE(schema.InsertionElement(Fil(20, 5, 20, 10)));   // an end at (20, 10)
    ASSERT_TRUE(schema.InsertionElement(Fil(25, 10, 25, 15)));
    ASSERT_TRUE(schema.InsertionElement(Fil(30, 10, 30, 3)));
    auto f = Fil(13, 10, 40, 10);
    ASSERT_TRUE(schema.InsertionElement(f));
    EXPECT_FALSE(f->insere());
    EXPECT_EQ(CompterFils(schema, 13, 10, 20, 10), 1);
    EXPECT_EQ(CompterFils(schema, 20, 10, 25, 10), 1);
    EXPECT_EQ(CompterFils(schema, 25, 10, 30, 10), 1);
    EXPECT_EQ(CompterFils(schema, 30, 10, 40, 10), 1);
    EXPECT_EQ(CompterFils(schema, 20, 5, 20, 10), 1);         // the other wires unchanged
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaInsertionTest, RefusedPieceTakesBackTheOnesBeforeIt) {
    ASSERT_TRUE(schema.InsertionElement(Fil(10, 5, 10, 10)));
    ASSERT_TRUE(schema.InsertionElement(Fil(20, 5, 20, 10)));
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 27, 11)));   // its body covers row 10 from 25 to 29
    ASSERT_TRUE(schema.InsertionElement(Fil(40, 5, 40, 10)));
    const std::string avant = EtatPlatine(schema);
    SimulateurEspion simulateur;
    schema.SetSimulateur(&simulateur);
    EXPECT_FALSE(schema.InsertionElement(Fil(5, 10, 45, 10)));
    EXPECT_EQ(EtatPlatine(schema), avant);
    EXPECT_EQ(simulateur.structures.size(), 4u);   // pieces 1 and 2 in, then out again
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaInsertionTest, EndLandingInsideAWireCutsIt) {
    ASSERT_TRUE(schema.InsertionElement(Fil(5, 10, 15, 10)));
    ASSERT_TRUE(schema.InsertionElement(Fil(10, 10, 10, 20)));
    EXPECT_EQ(CompterFils(schema, 5, 10, 15, 10), 0);
    EXPECT_EQ(CompterFils(schema, 5, 10, 10, 10), 1);
    EXPECT_EQ(CompterFils(schema, 10, 10, 15, 10), 1);
    EXPECT_EQ(schema.GetPlatine(nullptr)->Plot(10, 10)->NombreDeBornesDeSegment(), 3);
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaInsertionTest, WiresAreNeverMerged) {
    ASSERT_TRUE(schema.InsertionElement(Fil(5, 10, 10, 10)));
    ASSERT_TRUE(schema.InsertionElement(Fil(10, 10, 15, 10)));   // continues the first one
    EXPECT_EQ(CompterFils(schema, 5, 10, 15, 10), 0);
    EXPECT_EQ(Elements(schema)->Count(), 2);
    // A wire drawn over a one-step wire on its line would be cut at both its ends, and
    // its middle piece would lie over the short wire: refused whole, nothing changed.
    ASSERT_TRUE(schema.InsertionElement(Fil(30, 10, 31, 10)));
    const std::string avant = EtatPlatine(schema);
    EXPECT_FALSE(schema.InsertionElement(Fil(25, 10, 35, 10)));
    EXPECT_EQ(EtatPlatine(schema), avant);
    EXPECT_EQ(CompterFils(schema, 30, 10, 31, 10), 1);
    EXPECT_EQ(CompterFils(schema, 25, 10, 30, 10), 0);
    EXPECT_EQ(Elements(schema)->Count(), 3);
    // Drawn up to the short wire and on from it, the line is made of three wires.
    ASSERT_TRUE(schema.InsertionElement(Fil(25, 10, 30, 10)));
    ASSERT_TRUE(schema.InsertionElement(Fil(31, 10, 35, 10)));
    EXPECT_EQ(CompterFils(schema, 30, 10, 31, 10), 1);
    EXPECT_EQ(Elements(schema)->Count(), 5);
}

TEST_F(SchemaInsertionTest, CutWireLeavesTheSelection) {
    auto f = Fil(5, 10, 15, 10);
    ASSERT_TRUE(schema.InsertionElement(f));
    schema.SelectionElement(f->ID(), true);
    ASSERT_TRUE(schema.InsertionElement(Fil(10, 10, 10, 20)));
    EXPECT_FALSE(f->selectionne());
    EXPECT_FALSE(f->insere());
    EXPECT_EQ(schema.NombreElementsSelectionnes(), 0);
}

TEST_F(SchemaInsertionTest, BlockTerminalCutsTheWireItLandsIn) {
    ASSERT_TRUE(schema.InsertionElement(Fil(5, 10, 5, 20)));
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 8, 15)));   // terminal 1 at (5, 15)
    EXPECT_EQ(CompterFils(schema, 5, 10, 5, 15), 1);
    EXPECT_EQ(CompterFils(schema, 5, 15, 5, 20), 1);
    ASSERT_TRUE(schema.InsertionElement(Fil(30, 10, 40, 10)));
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 43, 10)));  // terminal 1 on the wire's end
    EXPECT_EQ(CompterFils(schema, 30, 10, 40, 10), 1);
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaInsertionTest, StrapCutsTheWireItsEndLandsIn) {
    ASSERT_TRUE(schema.InsertionElement(Fil(5, 10, 15, 10)));
    ASSERT_TRUE(schema.InsertionElement(Fil(20, 5, 20, 15)));
    auto s = Strap(10, 10, 14, 20);
    ASSERT_TRUE(schema.InsertionElement(s));
    EXPECT_EQ(CompterFils(schema, 5, 10, 10, 10), 1);
    EXPECT_EQ(schema.GetPlatine(nullptr)->Plot(10, 10)->NombreDeBornesDeSegment(), 3);
    auto au_dessus = Strap(18, 12, 22, 8);   // passes over the vertical wire: nothing cut
    ASSERT_TRUE(schema.InsertionElement(au_dessus));
    EXPECT_EQ(CompterFils(schema, 20, 5, 20, 15), 1);
    EXPECT_FALSE(schema.InsertionElement(Strap(0, 3, 5, 5)));
    schema.ExtractionElement(s);
    EXPECT_FALSE(s->insere());
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaInsertionTest, LabelsStandOnlyWhereTheirRulesAllow) {
    auto a = Etiquette(schema, 10, 10);
    ASSERT_TRUE(schema.InsertionElement(a));
    EXPECT_FALSE(schema.InsertionElement(Etiquette(schema, 10, 10)));
    EXPECT_FALSE(schema.InsertionElement(Etiquette(schema, 10, 10, "CEtiquettePotentiel")));
    auto v = Etiquette(schema, 30, 10, "CEtiquettePotentiel");
    ASSERT_TRUE(schema.InsertionElement(v));
    EXPECT_FALSE(schema.InsertionElement(Etiquette(schema, 30, 10)));
    // Inside a body, or on a crossing of two wires, a label is refused.
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 50, 50)));
    EXPECT_FALSE(schema.InsertionElement(Etiquette(schema, 50, 49)));
    ASSERT_TRUE(schema.InsertionElement(Fil(60, 20, 60, 30)));
    ASSERT_TRUE(schema.InsertionElement(Fil(55, 25, 65, 25)));
    EXPECT_FALSE(schema.InsertionElement(Etiquette(schema, 60, 25)));
    // Joined by the pad tool, the crossing is four wire ends, where a label may stand.
    ASSERT_TRUE(schema.MiseAJourPastille(CPosition(60, 25)));
    EXPECT_TRUE(schema.InsertionElement(Etiquette(schema, 60, 25)));
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaInsertionTest, PadToolJoinsAndParts) {
    SimulateurEspion simulateur;
    auto h = Fil(5, 10, 15, 10);
    auto v = Fil(10, 5, 10, 15);
    ASSERT_TRUE(schema.InsertionElement(h));
    ASSERT_TRUE(schema.InsertionElement(v));
    schema.SetSimulateur(&simulateur);
    ASSERT_TRUE(schema.MiseAJourPastille(CPosition(10, 10)));
    EXPECT_FALSE(h->insere());
    EXPECT_EQ(schema.GetPlatine(nullptr)->pastilles2D->Count(), 1);
    // The four new wires run from the node to the far ends in mark order.
    auto elements = Elements(schema);
    ASSERT_EQ(elements->Count(), 4);
    const std::pair<int, int> bouts[] = {{5, 10}, {15, 10}, {10, 5}, {10, 15}};
    for (int k = 0; k < 4; ++k) {
        auto f = std::dynamic_pointer_cast<CSegment>(elements->ElementNumero(k + 1));
        EXPECT_TRUE(f->GetBorne(1)->ConfondueAvec(CPosition(10, 10)));
        EXPECT_TRUE(f->GetBorne(2)->ConfondueAvec(CPosition(bouts[k].first, bouts[k].second)));
    }
    EXPECT_EQ(simulateur.structures.size(), 6u);
    ASSERT_TRUE(schema.MiseAJourPastille(CPosition(10, 10)));
    EXPECT_EQ(Elements(schema)->Count(), 2);
    EXPECT_EQ(CompterFils(schema, 5, 10, 15, 10), 1);
    EXPECT_EQ(CompterFils(schema, 10, 5, 10, 15), 1);
    EXPECT_TRUE(schema.GetPlatine(nullptr)->SegmentsCroisesALaPosition(CPosition(10, 10)));
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

// A node that is neither a pad of four wire ends, one on each side, nor a crossing is
// left as it is, and the tool answers False.
TEST_F(SchemaInsertionTest, PadToolRefusesAnyOtherNodeAndChangesNothing) {
    ASSERT_TRUE(schema.InsertionElement(Fil(5, 10, 15, 10)));
    EXPECT_FALSE(schema.MiseAJourPastille(CPosition(8, 10)));       // one wire passing
    EXPECT_FALSE(schema.MiseAJourPastille(CPosition(40, 40)));      // empty node
    for (auto f : {Fil(30, 30, 25, 30), Fil(30, 30, 35, 30), Fil(30, 30, 30, 25)}) ASSERT_TRUE(schema.InsertionElement(f));
    std::string avant = EtatPlatine(schema);
    EXPECT_FALSE(schema.MiseAJourPastille(CPosition(30, 30)));      // three ends
    EXPECT_EQ(EtatPlatine(schema), avant);
    // Five ends: the pad of the fourth stays, the tool refuses.
    ASSERT_TRUE(schema.InsertionElement(Fil(30, 30, 30, 35)));
    ASSERT_TRUE(schema.InsertionElement(Strap(30, 30, 40, 40)));
    avant = EtatPlatine(schema);
    EXPECT_FALSE(schema.MiseAJourPastille(CPosition(30, 30)));
    EXPECT_EQ(EtatPlatine(schema), avant);
    // Two ends on one side (a strap over a one-step wire, from the node beyond it).
    ASSERT_TRUE(schema.InsertionElement(Fil(60, 30, 61, 30)));
    ASSERT_TRUE(schema.InsertionElement(Strap(59, 30, 61, 30)));
    ASSERT_TRUE(schema.InsertionElement(Fil(61, 30, 61, 35)));
    ASSERT_TRUE(schema.InsertionElement(Fil(61, 30, 66, 30)));
    ASSERT_TRUE(schema.GetPlatine(nullptr)->Plot(61, 30)->pastille2D != nullptr);
    avant = EtatPlatine(schema);
    EXPECT_FALSE(schema.MiseAJourPastille(CPosition(61, 30)));
    EXPECT_EQ(EtatPlatine(schema), avant);
    for (auto f : {Fil(80, 30, 75, 30), Fil(80, 30, 85, 30), Fil(80, 30, 80, 25)}) ASSERT_TRUE(schema.InsertionElement(f));
    ASSERT_TRUE(schema.InsertionElement(Strap(80, 30, 84, 34)));
    avant = EtatPlatine(schema);
    EXPECT_FALSE(schema.MiseAJourPastille(CPosition(80, 30)));
    EXPECT_EQ(EtatPlatine(schema), avant);
    // The board takes a fifth wire end, which its consistency test reports.
    EXPECT_EQ(schema.TestConformite(), "erreur plot  8");
}

TEST_F(SchemaInsertionTest, NewElementsByClassID) {
    auto b = schema.NouvelElementSchema("CBlocTest");
    ASSERT_NE(std::dynamic_pointer_cast<CBlocTest>(b), nullptr);
    EXPECT_FALSE(b->insere());
    EXPECT_EQ(std::dynamic_pointer_cast<CBloc>(b)->GetLitteral()->Notation(), "R1");
    EXPECT_NE(std::dynamic_pointer_cast<CSegment>(schema.NouvelElementSchema("CSegment")), nullptr);
    EXPECT_THROW(schema.NouvelElementSchema("CPosition"), AssertionEchouee);
    EXPECT_THROW(schema.NouvelElementSchema("CInconnue"), AssertionEchouee);
}
