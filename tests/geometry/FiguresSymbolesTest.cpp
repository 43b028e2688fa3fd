/*
 * Checks the grid, zigzag and coil groups, whose items are generated from a few dimensions. The
 * expected coordinates follow the order in which the items are added, so the tests fix that order
 * as well as the geometry. Straight lines go through a common helper, while the coil's quadratic
 * loops are checked against tables for both directions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/CAssertion.h"
#include "geometry/CInductance2D.h"
#include "geometry/CQuadrillage2D.h"
#include "geometry/CSegment2D.h"
#include "geometry/CZigZag2D.h"
#include "platform/CurveShape.h"

using platform::Color;
using platform::CurveShape;
using platform::Group2D;

namespace {

const Color kVert = platform::RGB(0, 160, 0);

// Gives null when the item is not a curve, so callers that need a clear failure assert the result
// first.
std::shared_ptr<CurveShape> Courbe(const Group2D& g, int k) { return std::dynamic_pointer_cast<CurveShape>(g.Item(k)); }

void ExpectLigne(const Group2D& g, int k, double x1, double y1, double x2, double y2) {
    SCOPED_TRACE(k);
    auto c = Courbe(g, k);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Order, 0);
    EXPECT_EQ(c->X(), x1);
    EXPECT_EQ(c->Y(), y1);
    EXPECT_EQ(c->X2, x2);
    EXPECT_EQ(c->Y2, y2);
    EXPECT_EQ(c->BorderColor, kVert);
}

TEST(CQuadrillage2D, VerticalLinesThenHorizontalOnes) {
    // Two cells by one need 3 vertical and 2 horizontal lines, one more than the cells each way.
    CQuadrillage2D g(2, 1, 12, kVert);
    ASSERT_EQ(g.Count(), 5);
    ExpectLigne(g, 0, 0, 0, 0, 12);
    ExpectLigne(g, 1, 12, 0, 12, 12);
    ExpectLigne(g, 2, 24, 0, 24, 12);
    ExpectLigne(g, 3, 0, 0, 24, 0);
    ExpectLigne(g, 4, 0, 12, 24, 12);

    // With no cells there is still one line each way, both of zero length.
    CQuadrillage2D vide(0, 0, 12, kVert);
    ASSERT_EQ(vide.Count(), 2);
    ExpectLigne(vide, 0, 0, 0, 0, 0);
    ExpectLigne(vide, 1, 0, 0, 0, 0);

    // A negative width: no vertical line, horizontal lines towards the negative W.
    CQuadrillage2D neg(-2, 1, 10, kVert);
    ASSERT_EQ(neg.Count(), 2);
    ExpectLigne(neg, 0, 0, 0, -20, 0);
    ExpectLigne(neg, 1, 0, 10, -20, 10);

    // 101 vertical lines plus 71 horizontal ones.
    EXPECT_EQ(CQuadrillage2D(100, 70, 10, kVert).Count(), 172);
}

TEST(CQuadrillage2D, StepMustBePositive) {
    EXPECT_THROW(CQuadrillage2D(2, 2, 0, kVert), AssertionEchouee);
    EXPECT_THROW(CQuadrillage2D(2, 2, -12, kVert), AssertionEchouee);
}

TEST(CZigZag2D, TenVerticesInThreePeriods) {
    CZigZag2D h(0, 0, 24, 12, true, kVert);
    // Each period is 24 / 3 = 8 wide, with the middle at its start, one side after 2 and the other
    // after 6. Three periods give nine vertices, and the closing middle point makes ten.
    const double sommets[10][2] = {{0, 6}, {2, 0}, {6, 12}, {8, 6}, {10, 0}, {14, 12}, {16, 6}, {18, 0}, {22, 12}, {24, 6}};
    ASSERT_EQ(h.Count(), 9);
    for (int k = 0; k < 9; ++k) {
        EXPECT_TRUE(std::dynamic_pointer_cast<CSegment2D>(h.Item(k)));
        ExpectLigne(h, k, sommets[k][0], sommets[k][1], sommets[k + 1][0], sommets[k + 1][1]);
    }
    // Vertical: the first excursion goes to the side x + w.
    CZigZag2D v(10, 20, 12, 24, false, kVert);
    // The middle line is 10 + 12 / 2 = 16, and the sides are 22 and 10.
    ASSERT_EQ(v.Count(), 9);
    ExpectLigne(v, 0, 16, 20, 22, 22);
    ExpectLigne(v, 1, 22, 22, 10, 26);
    ExpectLigne(v, 8, 10, 42, 16, 44);
    // A box of width 0: nine collinear segments on the line x.
    CZigZag2D plat(5, 0, 0, 12, false, kVert);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(Courbe(plat, k)->X(), 5);
        EXPECT_EQ(Courbe(plat, k)->X2, 5);
    }
}

TEST(CInductance2D, ThreeQuadraticLoops) {
    struct Boucle { double x1, y1, x2, y2, cx, cy; };
    // Three loops of 24 / 3 = 8 are centred on the origin, from -12 to 12. Each control point lies
    // level with the middle of its loop and 16 to the side; the vertical table exchanges the axes.
    const Boucle horiz[3] = {{-12, 0, -4, 0, -8, -16}, {-4, 0, 4, 0, 0, -16}, {4, 0, 12, 0, 8, -16}};
    const Boucle vert[3] = {{0, -12, 0, -4, -16, -8}, {0, -4, 0, 4, -16, 0}, {0, 4, 0, 12, -16, 8}};
    for (bool horizontal : {true, false}) {
        CInductance2D coil(24, horizontal, kVert);
        ASSERT_EQ(coil.Count(), 3);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const Boucle& b = horizontal ? horiz[k] : vert[k];
            auto c = Courbe(coil, k);
            ASSERT_TRUE(c);
            EXPECT_EQ(c->Order, 1);
            // These comparisons allow a few units in the last place, unlike the exact ones used
            // for the straight lines.
            EXPECT_DOUBLE_EQ(c->X(), b.x1);
            EXPECT_DOUBLE_EQ(c->Y(), b.y1);
            EXPECT_DOUBLE_EQ(c->X2, b.x2);
            EXPECT_DOUBLE_EQ(c->Y2, b.y2);
            EXPECT_DOUBLE_EQ(c->ControlX(0), b.cx);
            EXPECT_DOUBLE_EQ(c->ControlY(0), b.cy);
            EXPECT_EQ(c->BorderColor, kVert);
        }
    }
}

} // namespace
