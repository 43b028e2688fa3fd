// The schematic editor panel: scroll ranges follow the zoom and the panel's size, the
// wheel scrolls the canvas, the Edit items follow the canvas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "circuit/CSchema.h"
#include "circuit/CircuitTestSupport.h"
#include "editor/CCanvasSchema.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "editor/CBoutonPalette.h"

namespace {

class ConteneurSchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        schema = std::make_shared<CSchema>();
        // The scale is set before the schema is opened, and the scroll ranges expected below rely
        // on it.
        schema->SetEchelleNumero(1);
        panneau = std::make_unique<ConteneurSchema>();
        panneau->show();
        panneau->Event_Open(schema);
    }
    // Sends one wheel event to the canvas. Qt counts angles in eighths of a degree, 120 for a
    // usual notch; the pixel delta is left null, so only the angle can tell how far to scroll.
    // sendEvent returns once the event is handled, so callers can read the scroll bars at once.
    void Molette(QPoint angle) {
        QPoint p(50, 50);
        QWheelEvent e(QPointF(p), QPointF(panneau->canvasSchema->mapToGlobal(p)), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(panneau->canvasSchema, &e);
    }
    std::shared_ptr<CSchema> schema;
    // Declared after the schema, so destroyed before it: the fixture still holds the schema while
    // the panel goes.
    std::unique_ptr<ConteneurSchema> panneau;
};

} // namespace

TEST_F(ConteneurSchemaTest, ScrollRangesFollowTheZoomAndThePanelSize) {
    ASSERT_EQ(panneau->canvasSchema->width(), 230);
    ASSERT_EQ(panneau->canvasSchema->height(), 348);
    // A range is the drawing's size less the visible part: at this scale 1000 - 230 = 770 across
    // and 700 - 348 = 352 down.
    EXPECT_EQ(panneau->ScrollBarHSchema->maximum(), 770);
    EXPECT_EQ(panneau->ScrollBarVSchema->maximum(), 700 - 348);
    // Palette button 5 changes the zoom: the drawing becomes 1200 wide with the canvas still at
    // 230, so the maximum goes from 770 to 970.
    QTest::mouseClick(panneau->palette->GetBouton(5), Qt::LeftButton);
    EXPECT_EQ(panneau->ScrollBarHSchema->maximum(), 1200 - 230);
    panneau->resize(410, 365);
    // The wider panel gives the canvas 330 pixels, so the range shrinks to 870 with the zoom
    // unchanged.
    EXPECT_EQ(panneau->ScrollBarHSchema->maximum(), 1200 - 330);
}

TEST_F(ConteneurSchemaTest, WheelScrollsTheCanvasByThePageStepPerNotch) {
    Molette(QPoint(0, -120));   // towards the user: down the grid
    EXPECT_EQ(panneau->ScrollBarVSchema->value(), ConteneurSchema::kPasMolette);
    EXPECT_EQ(panneau->canvasSchema->yImageCourant(), ConteneurSchema::kPasMolette);
    // Two notches in a single event count as two steps: 1 + 2 = 3, then one notch the other way
    // leaves 2.
    Molette(QPoint(0, -240));
    EXPECT_EQ(panneau->canvasSchema->yImageCourant(), 3 * ConteneurSchema::kPasMolette);
    Molette(QPoint(0, 120));
    EXPECT_EQ(panneau->canvasSchema->yImageCourant(), 2 * ConteneurSchema::kPasMolette);
    Molette(QPoint(120, 0));    // across only: nothing moves
    EXPECT_EQ(panneau->ScrollBarVSchema->value(), 2 * ConteneurSchema::kPasMolette);
    EXPECT_EQ(panneau->ScrollBarHSchema->value(), 0);
    // A node under the pointer is judged with the scroll origin.
    EXPECT_EQ(panneau->canvasSchema->PositionDansSchema(0, 0)->j, 4);
}

TEST_F(ConteneurSchemaTest, EditItemsOnlyWhileTheCanvasHasTheFocus) {
    // The panel is shown, but its canvas has not been given the focus, so no item at all is
    // offered.
    EXPECT_TRUE(panneau->Event_EnableMenuItems().empty());
    panneau->activateWindow();
    (void)QTest::qWaitForWindowActive(panneau.get());
    panneau->canvasSchema->setFocus();
    QApplication::processEvents();
    // A widget gets the focus only in an active window; the checks below mean nothing without it,
    // so the test stops here if it is missing.
    ASSERT_TRUE(panneau->canvasSchema->ALeFocus());
    // An empty schema: no Select All.
    auto items = panneau->Event_EnableMenuItems();
    EXPECT_EQ(std::count(items.begin(), items.end(), "EditSelectAll"), 0);
    // The wire goes straight into the schema, without the canvas being told; the next call must
    // find it by itself.
    schema->InsertionElement(circuit_test::Fil(5, 5, 9, 5));
    items = panneau->Event_EnableMenuItems();
    EXPECT_EQ(std::count(items.begin(), items.end(), "EditSelectAll"), 1);
    // False is the normal result here, not a failure: the next check shows that the wire was
    // selected.
    EXPECT_FALSE(panneau->EditSelectAll());
    EXPECT_EQ(schema->NombreElementsSelectionnes(), 1);
    items = panneau->Event_EnableMenuItems();
    EXPECT_EQ(std::count(items.begin(), items.end(), "EditCopy"), 1);
}
