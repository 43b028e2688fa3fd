// Selection, rubber band, deletion, and the turning and swapping of blocks with their
// undoing when the board refuses.
#include <gtest/gtest.h>

#include "CircuitTestSupport.h"
#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/OvalShape.h"

using namespace circuit_test;

namespace {

// Drives selection, deletion, turning and swapping on a schema holding a few wires, test blocks
// and labels placed at chosen grid points. Each test inserts its elements first, since the
// operations work on what the board holds, then checks the returned boolean together with the
// positions, angles or selection count left behind. Refusals are provoked by laying another
// element where the turned body would go. Several tests end on TestConformite, so an operation
// must also leave the schema consistent.
class SchemaSelectionTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, and the schema member is already constructed
    // when this runs.
    void SetUp() override { Initialiser(); }
    CSchema schema;
};

} // namespace

TEST_F(SchemaSelectionTest, SelectingByIDAllAndNone) {
    auto a = Fil(5, 5, 10, 5);
    auto b = Fil(5, 8, 10, 8);
    auto c = BlocTest(schema, 30, 30);
    for (CElementSchemaPtr e : {CElementSchemaPtr(a), CElementSchemaPtr(b), CElementSchemaPtr(c)})
        ASSERT_TRUE(schema.InsertionElement(e));
    // With nothing selected the frame is a null pointer, not an empty rectangle, so callers must
    // test it.
    EXPECT_EQ(schema.CadreSelection(), nullptr);
    EXPECT_FALSE(schema.SelectionNonVide());
    schema.SelectionElement(a->ID(), true);
    // Selecting twice counts once, deselecting an unselected element changes nothing and an
    // unknown ID is ignored, hence the count of 1 below.
    schema.SelectionElement(a->ID(), true);
    schema.SelectionElement(b->ID(), false);
    schema.SelectionElement(99999, true);
    EXPECT_EQ(schema.NombreElementsSelectionnes(), 1);
    EXPECT_TRUE(a->selectionne());
    EXPECT_EQ(a->couleur, CElementSchema::kBleu);
    schema.ToutSelectionner();
    EXPECT_EQ(schema.NombreElementsSelectionnes(), 3);
    auto copie = schema.CopieSelection();
    EXPECT_EQ(copie->Count(), 3);
    // The copy is a new group over the same elements: it gives back the very pointer that was
    // inserted.
    EXPECT_EQ(copie->Element(c->ID()), c);
    auto cadre = schema.CadreSelection();
    EXPECT_EQ(cadre->gauche(), 5);
    // The left edge, 5, comes from the wires; the right one, 33, from the block's terminal 2 at 30
    // + 3.
    EXPECT_EQ(cadre->droit(), 33);
    schema.ViderSelection();
    EXPECT_EQ(schema.NombreElementsSelectionnes(), 0);
    for (CElementSchemaPtr e : {CElementSchemaPtr(a), CElementSchemaPtr(b), CElementSchemaPtr(c)}) {
        EXPECT_FALSE(e->selectionne());
        EXPECT_EQ(e->couleur, CElementSchema::kNoir);
    }
    schema.ViderSelection();
    EXPECT_EQ(schema.NombreElementsSelectionnes(), 0);
}

TEST_F(SchemaSelectionTest, RubberBandTakesWholeFramesOnly) {
    auto b = BlocTest(schema, 30, 30);   // frame from (27, 28) to (33, 31)
    auto f = Fil(5, 5, 10, 5);
    ASSERT_TRUE(schema.InsertionElement(b));
    ASSERT_TRUE(schema.InsertionElement(f));
    schema.SelectionElement(f->ID(), true);
    // This spans x from 28 to 34, so the frame's left edge at 27 stays outside. The wire selected
    // beforehand is dropped too: the band replaces the selection, even when it catches nothing.
    schema.SelectionnerElementsDansRectangle(CRectangle(28, 28, 6, 3));   // cuts through the frame
    EXPECT_EQ(schema.NombreElementsSelectionnes(), 0);
    EXPECT_FALSE(f->selectionne());
    schema.SelectionnerElementsDansRectangle(CRectangle(27, 28, 6, 3));   // edges on edges
    EXPECT_EQ(schema.NombreElementsSelectionnes(), 1);
    EXPECT_TRUE(b->selectionne());
    EXPECT_EQ(schema.ElementsInterieursAuRectangle(CRectangle(1, 1, 98, 68))->Count(), 2);
}

TEST_F(SchemaSelectionTest, DeletingTheSelectionLeavesCutWiresCut) {
    ASSERT_TRUE(schema.InsertionElement(Fil(5, 10, 5, 20)));
    auto b = BlocTest(schema, 8, 15);   // its terminal 1 cuts the wire at (5, 15)
    ASSERT_TRUE(schema.InsertionElement(b));
    schema.SelectionElement(b->ID(), true);
    schema.SupprimerSelection();
    EXPECT_FALSE(b->insere());
    EXPECT_FALSE(b->selectionne());
    EXPECT_EQ(schema.NombreElementsSelectionnes(), 0);
    // Deletion does not undo insertion: the wire from (5, 10) to (5, 20) stays as two pieces
    // meeting at (5, 15).
    EXPECT_EQ(CompterFils(schema, 5, 10, 5, 15), 1);
    EXPECT_EQ(CompterFils(schema, 5, 15, 5, 20), 1);
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaSelectionTest, TurningABlock) {
    auto b = BlocTest(schema, 20, 20);
    ASSERT_TRUE(schema.InsertionElement(b));
    CAngle zero(0);
    // A zero turn and a null block both return false.
    EXPECT_FALSE(schema.RotationBloc(b, zero));
    EXPECT_FALSE(schema.RotationBloc(nullptr, zero));
    schema.SelectionElement(b->ID(), true);
    CAngle quart(1);
    ASSERT_TRUE(schema.RotationBloc(b, quart));
    EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(20, 17)));
    EXPECT_TRUE(b->GetBorne(2)->ConfondueAvec(CPosition(20, 23)));
    EXPECT_EQ(b->GetPositionTexteLitteral().i, 1);
    EXPECT_EQ(b->GetStyleTexte().alignement, 1);
    // A successful turn also takes the block out of the selection.
    EXPECT_FALSE(b->selectionne());
    EXPECT_EQ(schema.NombreElementsSelectionnes(), 0);
    // A standing test block lies down again, whatever turn is asked, and says so.
    CAngle demi(2);
    ASSERT_TRUE(schema.RotationBloc(b, demi));
    // The angle is passed by reference and rewritten with the turn really made: 2 was asked, but
    // from angle 1 it takes 3 quarters to reach 4, that is 0.
    EXPECT_EQ(demi.alpha(), 3);
    EXPECT_EQ(b->GetPositionAngulaire().alpha(), 0);
    EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(17, 20)));
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaSelectionTest, RefusedTurnPutsTheBlockBackAsItWas) {
    auto b = BlocTest(schema, 20, 20);
    ASSERT_TRUE(schema.InsertionElement(b));
    // This block's frame runs from (18, 22) to (24, 25) and so covers (20, 23), where the turned
    // terminal 2 would fall.
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 21, 24)));   // where the turned body would go
    schema.SelectionElement(b->ID(), true);
    const std::string avant = EtatPlatine(schema);
    CAngle quart(1);
    EXPECT_FALSE(schema.RotationBloc(b, quart));
    EXPECT_TRUE(b->insere());
    EXPECT_EQ(b->GetPositionAngulaire().alpha(), 0);
    EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(17, 20)));
    // The selection is lost even though the turn was refused; only the board's state is restored.
    EXPECT_FALSE(b->selectionne());
    EXPECT_EQ(EtatPlatine(schema), avant);
    // A standing block whose lying place is taken: the rewritten angle brings it back standing.
    auto debout = BlocTest(schema, 50, 20);
    CAngle q(1);
    debout->Rotation(q);
    ASSERT_TRUE(schema.InsertionElement(debout));
    ASSERT_TRUE(schema.InsertionElement(Fil(48, 15, 48, 25)));          // through where it would lie
    const std::string avant2 = EtatPlatine(schema);
    // The 1 asked becomes 3, taking the block from 1 to 0. Undoing 3 quarters from 0 gives 1
    // again, whereas undoing the 1 asked would leave it at 3.
    CAngle encore(1);
    EXPECT_FALSE(schema.RotationBloc(debout, encore));
    EXPECT_EQ(debout->GetPositionAngulaire().alpha(), 1);
    EXPECT_TRUE(debout->GetBorne(1)->ConfondueAvec(CPosition(50, 17)));
    EXPECT_EQ(EtatPlatine(schema), avant2);
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaSelectionTest, SwappingABlockMovesItsDot) {
    auto b = BlocTest(schema, 10, 10);
    ASSERT_TRUE(schema.InsertionElement(b));
    // The dot is the drawing's last item, fetched again on each call so that a drawing rebuilt by
    // the swap is read, not the old one.
    auto point = [&] { return b->GetRep2D()->Item(b->GetRep2D()->Count() - 1); };
    EXPECT_DOUBLE_EQ(point()->X(), 102);
    ASSERT_TRUE(schema.PermutationBloc(b));
    EXPECT_TRUE(b->EstPermute());
    // The dot passes from 18 left of 120 to 18 right of it, while terminal 1 keeps its place.
    EXPECT_DOUBLE_EQ(point()->X(), 138);
    EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(7, 10)));
    EXPECT_TRUE(b->insere());
    EXPECT_FALSE(schema.PermutationBloc(nullptr));
}

// The label turns once more while the board refuses, four tries at most.
TEST_F(SchemaSelectionTest, TurningALabelTriesTheOtherOrientations) {
    auto e = Etiquette(schema, 20, 20);                 // body up and to the right
    ASSERT_TRUE(schema.InsertionElement(e));
    ASSERT_TRUE(schema.InsertionElement(Fil(21, 21, 21, 25)));   // takes the lower right quarter
    CAngle quart(1);
    ASSERT_TRUE(schema.RotationBloc(e, quart));
    EXPECT_EQ(e->GetPositionAngulaire().alpha(), 2);                            // lower left
    EXPECT_TRUE(e->insere());
    // Every other quarter taken: back where it was, and False.
    ASSERT_TRUE(schema.InsertionElement(Fil(19, 19, 19, 15)));
    // From angle 2 the tries meet a wire at 3 (upper left), 0 (upper right) and 1 (lower right,
    // still held by the first wire), which leaves only 2, the starting angle.
    ASSERT_TRUE(schema.InsertionElement(Fil(22, 19, 22, 15)));
    CAngle q(1);
    EXPECT_FALSE(schema.RotationBloc(e, q));
    EXPECT_EQ(e->GetPositionAngulaire().alpha(), 2);
    EXPECT_TRUE(e->insere());
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}
