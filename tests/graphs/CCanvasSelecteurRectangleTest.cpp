// The hot-rectangle canvas: clipping and overlap of the hot rectangles, the drag
// thresholds and the Shift hold, the press with Alt, the inactive pass-through; and
// where the graph dialogs open (always wholly on the anchor's screen).
#include <QApplication>
#include <QTest>

#include <random>

#include "GraphesTestSupport.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/ModuleDialoguesGraphe.h"

namespace {

// Drives the canvas by calling its Event_ methods directly, with no Qt mouse event sent, and
// observes it through its callbacks. The fixture's callbacks append one text per report to a
// shared journal, so a test checks which reports came, with what values and in what order, in a
// single comparison. Tests that run several cases clear the journal before each, and swap a
// callback where they need sums or a flag instead. The placement test stands apart from the
// fixture: it draws random screens, dialog sizes and anchors and checks the computed position
// alone.
class Canvas : public graphes_test::GraphesTest {
protected:
    void SetUp() override {
        GraphesTest::SetUp();
        canvas.resize(200, 100);
        canvas.RectangleClique = [this](int32_t r) { journal.push_back("clic " + std::to_string(r)); };
        canvas.DragSouris = [this](int32_t dx, int32_t dy) {
            journal.push_back("drag " + std::to_string(dx) + " " + std::to_string(dy));
        };
        canvas.FinDragSouris = [this](int32_t dx, int32_t dy) {
            journal.push_back("fin " + std::to_string(dx) + " " + std::to_string(dy));
        };
        canvas.MouseUp = [this](int32_t x, int32_t y) {
            journal.push_back("up " + std::to_string(x) + " " + std::to_string(y));
        };
        canvas.MouseDownOptionKey = [this](int32_t, int32_t) { journal.push_back("option"); };
    }
    static std::shared_ptr<CRectangle> R(int x, int y, int w, int h, int ref) {
        auto r = std::make_shared<CRectangle>(x, y, w, h);
        r->reference = ref;
        return r;
    }
    CCanvasSelecteurRectangle canvas;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(Canvas, RectanglesAreClippedAndTheLastOneWinsInAnOverlap) {
    // The null entry is skipped too, so five entries leave three, in list order: references 5, 1
    // and 0.
    canvas.Initialisation({R(190, 90, 30, 30, 5), R(200, 0, 10, 10, 6), nullptr, R(0, 0, 50, 50, 1), R(40, 40, 20, 20, 0)},
                          nullptr, true);
    // The first is clipped to 10 × 10, the second only touches the edge and is dropped.
    ASSERT_EQ(canvas.Rectangles().size(), 3u);
    EXPECT_EQ(canvas.Rectangles()[0]->largeur(), 10);
    EXPECT_EQ(canvas.Rectangles()[0]->reference, 5);
    canvas.Event_MouseMove(45, 45);
    ASSERT_NE(canvas.RectangleSurvole(), nullptr);
    EXPECT_EQ(canvas.RectangleSurvole()->reference, 0);
    // The right edge is inside.
    canvas.Event_MouseMove(50, 10);
    // At y = 10 the point is clear of the square starting at (40, 40), so only the 50-wide
    // rectangle can answer for x = 50.
    EXPECT_EQ(canvas.RectangleSurvole()->reference, 1);
    EXPECT_FALSE(canvas.Event_MouseDown(50, 10, Qt::NoModifier));
    canvas.Event_MouseMove(45, 45);
    EXPECT_FALSE(canvas.Event_MouseDown(45, 45, Qt::NoModifier));
    EXPECT_EQ(journal, (std::vector<std::string>{"clic 1", "clic 0"}));
    // Switching the canvas off drops the highlight.
    canvas.setActif(false);
    EXPECT_EQ(canvas.RectangleSurvole(), nullptr);
}

TEST_F(Canvas, DragIsReportedPastItsThresholdsAndHeldWithShift) {
    struct Cas {
        Qt::KeyboardModifiers m;
        // Successive mouse positions, not steps; the press is at (0, 0), so the first one is also
        // the first move.
        std::vector<std::pair<int, int>> pas;
        std::vector<std::string> attendu;
    };
    // The first report needs a longer move than the next ones: (6, 3) is held back and (6, 4)
    // reported, yet after (10, 0) the step of 4, 2 to (14, 2) is enough. Shift keeps one axis for
    // the whole drag: (5, 5) settles on the horizontal, so going on to (5, 12) reports 0 0, and
    // the dropped part does not come back at the end. A press that never became a drag ends in
    // "up".
    const Cas cas[] = {
        {Qt::NoModifier, {{6, 3}, {6, 4}}, {"drag 6 4", "fin 0 0"}},
        {Qt::ShiftModifier, {{6, 3}, {6, 4}}, {"drag 6 0", "fin 0 0"}},
        {Qt::ShiftModifier, {{5, 5}, {5, 12}}, {"drag 5 0", "drag 0 0", "fin 0 0"}},
        {Qt::NoModifier, {{10, 0}, {12, 1}, {14, 2}, {15, 2}}, {"drag 10 0", "drag 4 2", "fin 1 0"}},
        {Qt::NoModifier, {{4, 4}}, {"up 4 4"}},
    };
    canvas.Initialisation({}, nullptr, true);
    for (const Cas& c : cas) {
        journal.clear();
        ASSERT_TRUE(canvas.Event_MouseDown(0, 0, Qt::NoModifier));
        for (auto [x, y] : c.pas) canvas.Event_MouseDrag(x, y, c.m);
        canvas.Event_MouseUp(c.pas.back().first, c.pas.back().second);
        EXPECT_EQ(journal, c.attendu);
    }
    // Over a drag the reports add up to the whole move.
    std::mt19937 alea(33);
    for (int essai = 0; essai < 50; ++essai) {
        journal.clear();
        int sx = 0, sy = 0, x = 0, y = 0;
        // Assigned anew in each trial, since the callback holds references to that trial's own
        // sums.
        canvas.DragSouris = [&](int32_t dx, int32_t dy) { sx += dx, sy += dy; };
        canvas.FinDragSouris = canvas.DragSouris;
        ASSERT_TRUE(canvas.Event_MouseDown(0, 0, Qt::NoModifier));
        for (int k = 0; k < 20; ++k) {
            // The cast comes before the subtraction because the generator's values are unsigned.
            // Steps run from -2 to 4 here, so x drifts to the right and the walk tends to leave
            // the threshold behind.
            x += static_cast<int>(alea() % 7) - 2;
            y += static_cast<int>(alea() % 7) - 3;
            canvas.Event_MouseDrag(x, y, Qt::NoModifier);
        }
        canvas.Event_MouseUp(x, y);
        // A walk that never became a drag leaves both sums at 0 wherever it ended, so there is
        // nothing to compare.
        if (std::abs(sx) + std::abs(sy) > 0) {
            EXPECT_EQ(sx, x);
            EXPECT_EQ(sy, y);
        }
    }
}

TEST_F(Canvas, AltPressIsAlwaysReportedOnItsOwn) {
    bool bas = false;
    canvas.MouseDown = [&bas](int32_t, int32_t) { return bas = true; };
    // The inactive state comes last, so the canvas is still inactive for the plain press after the
    // loop.
    for (bool actif : {true, false}) {
        canvas.Initialisation({R(0, 0, 50, 50, 1)}, nullptr, actif);
        canvas.Event_MouseMove(10, 10);
        // The first two are wrapped so that all three elements have the same type, which the
        // deduced list requires.
        for (auto m : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
                       Qt::ControlModifier | Qt::AltModifier}) {
            journal.clear();
            EXPECT_FALSE(canvas.Event_MouseDown(10, 10, m));
            EXPECT_EQ(journal, std::vector<std::string>{"option"});
        }
    }
    EXPECT_FALSE(bas);
    // Inactive, a plain press goes to the panel.
    EXPECT_TRUE(canvas.Event_MouseDown(10, 10, Qt::NoModifier));
    EXPECT_TRUE(bas);
}

TEST(PlacementDialogues, DialogsOpenBesideTheirAnchorAndWhollyOnTheScreen) {
    std::mt19937 alea(2606);
    for (int essai = 0; essai < 500; ++essai) {
        // The screen is at least 800 by 600 and the dialog at most 599 by 499, so a position
        // wholly inside exists in each trial.
        const QRect ecran(static_cast<int>(alea() % 3000) - 1500, static_cast<int>(alea() % 200), 800 + static_cast<int>(alea() % 1200),
                          600 + static_cast<int>(alea() % 600));
        const QSize taille(100 + static_cast<int>(alea() % 500), 100 + static_cast<int>(alea() % 400));
        const QRect ancre(ecran.left() + static_cast<int>(alea() % ecran.width()) - 50,
                          ecran.top() + static_cast<int>(alea() % ecran.height()) - 50, 20 + static_cast<int>(alea() % 300), 20 + static_cast<int>(alea() % 300));
        const QPoint p = ModuleDialoguesGraphe::PositionPresDe(ancre, taille, ecran);
        EXPECT_TRUE(ecran.contains(QRect(p, taille))) << essai;
        // Beside the anchor when there is room on the right.
        if (ancre.right() + 8 + taille.width() <= ecran.right() + 1 && ancre.right() + 8 >= ecran.left() && ancre.top() >= ecran.top() &&
            ancre.top() + taille.height() <= ecran.bottom() + 1) {
            // QRect::right() is the last column inside: an anchor at 100, 20 wide, has right() 119
            // and puts the dialog at 127.
            EXPECT_EQ(p, QPoint(ancre.right() + 8, ancre.top())) << essai;
        }
    }
}
