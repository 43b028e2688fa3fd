/*
 * Checks the figures built as groups of curves: arrow, plus, minus, cross, sine sign and triangle.
 * For the straight figures a shared helper compares the group's items with a list of strokes, so
 * the number, order and direction of the strokes are all fixed. Item coordinates are relative to
 * the group's own position, and the constructors must leave the positions given to them unchanged.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/CAssertion.h"
#include "geometry/CCroix2D.h"
#include "geometry/CFleche2D.h"
#include "geometry/CPosition.h"
#include "geometry/CSegment2D.h"
#include "geometry/CSigneMoins2D.h"
#include "geometry/CSignePlus2D.h"
#include "geometry/CSigneSinus2D.h"
#include "geometry/CTriangle2D.h"
#include "platform/CurveShape.h"

using platform::Color;
using platform::CurveShape;
using platform::Group2D;

namespace {

const Color kBleu = platform::RGB(0, 0, 255);

struct Trait { double x1, y1, x2, y2; };

// Checks that the group holds exactly these straight strokes, in order, in the colour.
void ExpectTraits(const Group2D& g, std::initializer_list<Trait> traits) {
    // A count mismatch ends this helper before an item is read out of range, but the calling test
    // goes on.
    ASSERT_EQ(g.Count(), static_cast<int>(traits.size()));
    int k = 0;
    for (const auto& t : traits) {
        SCOPED_TRACE(k);
        auto c = std::dynamic_pointer_cast<CurveShape>(g.Item(k++));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Order, 0);
        EXPECT_EQ(c->X(), t.x1);
        EXPECT_EQ(c->Y(), t.y1);
        EXPECT_EQ(c->X2, t.x2);
        EXPECT_EQ(c->Y2, t.y2);
        EXPECT_EQ(c->BorderColor, kBleu);
    }
}

TEST(CFleche2D, ShaftThenTwoHeadStrokes) {
    CPosition o(0, 0), h(10, 0), v(0, 20);
    // The head strokes start at the tip and go back and sideways by the factor times the length:
    // 10 * 0.3 = 3 gives (7, -3) and (7, 3). For the vertical arrow 20 * 0.3 = 6.
    CFleche2D a(&o, &h, kBleu, 0.3);
    ExpectTraits(a, {{0, 0, 10, 0}, {10, 0, 7, -3}, {10, 0, 7, 3}});
    EXPECT_TRUE(std::dynamic_pointer_cast<CSegment2D>(a.Item(1)));
    CFleche2D b(&o, &v, kBleu, 0.3);
    ExpectTraits(b, {{0, 0, 0, 20}, {0, 20, 6, 14}, {0, 20, -6, 14}});
    // Coinciding ends: a zero-length shaft and no head.
    CFleche2D c(&h, &h, kBleu, 0.3);
    ExpectTraits(c, {{10, 0, 10, 0}});
    // The ends are left unchanged.
    EXPECT_TRUE(o.ConfondueAvec(CPosition(0, 0)));
    EXPECT_TRUE(v.ConfondueAvec(CPosition(0, 20)));
}

TEST(CFleche2D, MissingEndIsAnInternalError) {
    CPosition p(1, 1);
    try {
        CFleche2D f(&p, nullptr, kBleu, 0.3);
        FAIL() << "no check";
    } catch (const AssertionEchouee& e) {
        EXPECT_EQ(e.Code(), "0000001");
    }
    EXPECT_THROW(CFleche2D(nullptr, &p, kBleu, 0.3), AssertionEchouee);
}

TEST(CSignes, PlusMinusAndCross) {
    // The plus sign halves its size as an integer, 7 giving 3, while the minus sign and the cross
    // keep the fraction: 3.5 and 4.5.
    ExpectTraits(CSignePlus2D(7, kBleu), {{3, 0, -3, 0}, {0, 3, 0, -3}});
    ExpectTraits(CSigneMoins2D(7, kBleu), {{3.5, 0, -3.5, 0}});
    CCroix2D x(CPosition(30, 40), 9, kBleu);
    ExpectTraits(x, {{4.5, 0, -4.5, 0}, {0, 4.5, 0, -4.5}});
    EXPECT_EQ(x.X(), 30);
    EXPECT_EQ(x.Y(), 40);
}

TEST(CSigneSinus2D, TwoQuadraticHalvesFromTheOrigin) {
    CSigneSinus2D s(20, kBleu);
    ASSERT_EQ(s.Count(), 2);
    // For size 20 the first half ends at (-10, 2.5) with its control point at (-5, -12.5). The
    // second is the same with every sign reversed, so the curve is symmetric about the origin.
    struct { double x2, y2, cx, cy; } attendu[] = {{-10, 2.5, -5, -12.5}, {10, -2.5, 5, 12.5}};
    for (int k = 0; k < 2; ++k) {
        auto c = std::dynamic_pointer_cast<CurveShape>(s.Item(k));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Order, 1);
        EXPECT_EQ(c->X(), 0);
        EXPECT_EQ(c->Y(), 0);
        EXPECT_EQ(c->X2, attendu[k].x2);
        EXPECT_EQ(c->Y2, attendu[k].y2);
        EXPECT_EQ(c->ControlX(0), attendu[k].cx);
        EXPECT_EQ(c->ControlY(0), attendu[k].cy);
        EXPECT_EQ(c->BorderColor, kBleu);
    }
}

TEST(CTriangle2D, AroundACentreOrFromThreePositions) {
    const CPosition m(50, 50);
    // A (60, 50), B (40, 60), C (40, 40): A → B, A → C, B → C.
    ExpectTraits(CTriangle2D(m, 10, kBleu, false), {{60, 50, 40, 60}, {60, 50, 40, 40}, {40, 60, 40, 40}});
    // The fraction of the size is dropped: 10.7 draws the same triangle as 10, where rounding
    // would have given 11.
    ExpectTraits(CTriangle2D(m, 10.7, kBleu, false), {{60, 50, 40, 60}, {60, 50, 40, 40}, {40, 60, 40, 40}});
    // The flag mirrors the triangle left to right: the apex moves from x = 60 to x = 40.
    ExpectTraits(CTriangle2D(m, 10, kBleu, true), {{40, 50, 60, 60}, {40, 50, 60, 40}, {60, 60, 60, 40}});
    EXPECT_TRUE(m.ConfondueAvec(CPosition(50, 50)));
    // The first and third positions coincide; the stroke between them is kept with zero length, so
    // there are still three items.
    ExpectTraits(CTriangle2D(CPosition(1, 2), CPosition(3, 4), CPosition(1, 2), kBleu),
                 {{1, 2, 3, 4}, {1, 2, 1, 2}, {3, 4, 1, 2}});
}

} // namespace
