/*
 * Checks the figures made of a single shape: rectangle outline, segment, handle, dot and round.
 * They compute position, size and styling in their constructors, and the tests read the resulting
 * fields directly. Apart from the segment, these shapes are positioned by their centre, so a box
 * given by its corner appears shifted by half its size.
 */
#include <gtest/gtest.h>

#include "geometry/CPastille2D.h"
#include "geometry/CPoignee2D.h"
#include "geometry/CPosition.h"
#include "geometry/CRect2D.h"
#include "geometry/CRectangle.h"
#include "geometry/CRond2D.h"
#include "geometry/CSegment2D.h"

using platform::Color;
using platform::RGB;

namespace {

const Color kRouge = RGB(255, 0, 0);

TEST(CRect2D, OutlineCentredOnItsBox) {
    // The centre is 10 + 5 / 2 = 12.5 and 20 + 8 / 2 = 24; the half is not rounded.
    CRect2D a(10, 20, 5, 8, kRouge);
    EXPECT_EQ(a.X(), 12.5);
    EXPECT_EQ(a.Y(), 24);
    EXPECT_EQ(a.Width, 5);
    EXPECT_EQ(a.Height, 8);
    EXPECT_EQ(a.Fill, 0);
    EXPECT_EQ(a.Border, 100);
    EXPECT_EQ(a.BorderColor, kRouge);

    const CRectangle r(2, 3, 4, 6);
    // Grid units are multiplied by the step 12: width 4 * 12 = 48, and centre 2 * 12 + 24 = 48.
    CRect2D b(&r, 12, kRouge);
    EXPECT_EQ(b.Width, 48);
    EXPECT_EQ(b.Height, 72);
    EXPECT_EQ(b.X(), 48);
    EXPECT_EQ(b.Y(), 72);
    CRect2D c(&r, kRouge);
    EXPECT_EQ(c.Width, 4);
    EXPECT_EQ(c.Height, 6);
    EXPECT_EQ(c.X(), 4);
    EXPECT_EQ(c.Y(), 6);
    // Without a rectangle only the styling is set.
    CRect2D d(nullptr, kRouge);
    EXPECT_EQ(d.Width, 0);
    EXPECT_EQ(d.X(), 0);
    EXPECT_EQ(d.Fill, 0);
    EXPECT_EQ(d.BorderColor, kRouge);
}

TEST(CSegment2D, StraightFromStartToEnd) {
    CSegment2D s(1.5, 2, -3, 4, kRouge);
    EXPECT_EQ(s.Order, 0);
    EXPECT_EQ(s.X(), 1.5);
    EXPECT_EQ(s.Y(), 2);
    EXPECT_EQ(s.X2, -3);
    EXPECT_EQ(s.Y2, 4);
    EXPECT_EQ(s.BorderColor, kRouge);
    CSegment2D t(CPosition(7, 8), CPosition(7, 8), kRouge);
    EXPECT_EQ(t.X(), 7);
    EXPECT_EQ(t.X2, 7);
    EXPECT_EQ(t.Y2, 8);
}

TEST(CPoignee2D, OutlineLightenedOrDarkenedHalfway) {
    // Each channel goes halfway to 255 or to 0, dropping the fraction: 200 gives 227 or 100. Black
    // cannot be darkened nor white lightened, so those outlines equal the fill.
    struct Cas { Color c; Color clair; Color sombre; } cas[] = {
        {RGB(255, 0, 0), RGB(255, 127, 127), RGB(127, 0, 0)},
        {RGB(0, 0, 255), RGB(127, 127, 255), RGB(0, 0, 127)},
        {RGB(0, 0, 0), RGB(127, 127, 127), RGB(0, 0, 0)},
        {RGB(255, 255, 255), RGB(255, 255, 255), RGB(127, 127, 127)},
        {RGB(200, 100, 0), RGB(227, 177, 127), RGB(100, 50, 0)},
    };
    for (const auto& c : cas) {
        CPoignee2D p(CPosition(10, 20), c.c);
        EXPECT_EQ(p.X(), 10);
        EXPECT_EQ(p.Y(), 20);
        EXPECT_EQ(p.Width, 4);
        EXPECT_EQ(p.Height, 4);
        EXPECT_EQ(p.Fill, 100);
        EXPECT_EQ(p.FillColor, c.c);
        EXPECT_EQ(p.BorderColor, c.clair);
        // The constructor chooses the shade: a position gives the lighter outline, two coordinates
        // the darker one.
        CPoignee2D q(10.5, 20, c.c);
        EXPECT_EQ(q.X(), 10.5);
        EXPECT_EQ(q.BorderColor, c.sombre);
    }
}

TEST(CPastille2D, DotFollowsGridStep) {
    CPastille2D p(CPosition(2, 3), 12, kRouge);
    // The centre is one unit past the grid point, 2 * 12 + 1 = 25, and the diameter is half the
    // step.
    EXPECT_EQ(p.X(), 25);
    EXPECT_EQ(p.Y(), 37);
    EXPECT_EQ(p.Width, 6);
    EXPECT_EQ(p.Height, 6);
    EXPECT_EQ(p.Fill, 100);
    EXPECT_EQ(p.FillColor, kRouge);
    // The rescaled dot must match one built at the new step: 2 * 24 + 1 = 49. Simply doubling 25
    // would give 50, because the one-unit offset does not scale.
    p.ChangementEchelle(12, 24);
    CPastille2D q(CPosition(2, 3), 24, kRouge);
    EXPECT_EQ(p.X(), 49);
    EXPECT_EQ(p.Y(), 73);
    EXPECT_EQ(p.X(), q.X());
    EXPECT_EQ(p.Width, 12);
    EXPECT_EQ(p.Height, 12);
    EXPECT_EQ(CPastille2D(CPosition(0, 0), 13, kRouge).Width, 6.5);
    p.ChangementEchelle(0, 10);   // no old step: left as it is
    EXPECT_EQ(p.X(), 49);
}

TEST(CRond2D, OutlineOrDiscOfOddDiameter) {
    CRond2D a(10, 10, 3, kRouge, false);
    // The centre is shifted by one from the given 10.
    EXPECT_EQ(a.X(), 11);
    EXPECT_EQ(a.Y(), 11);
    EXPECT_EQ(a.Width, 7);
    EXPECT_EQ(a.Height, 7);
    EXPECT_EQ(a.Border, 100);
    EXPECT_EQ(a.Fill, 0);
    EXPECT_EQ(a.BorderColor, kRouge);
    CRond2D b(10, 10, 3, kRouge, true);
    EXPECT_EQ(b.Border, 0);
    EXPECT_EQ(b.Fill, 100);
    EXPECT_EQ(b.FillColor, kRouge);
    // Radius 0 still leaves a disc of diameter 1.
    EXPECT_EQ(CRond2D(0, 0, 0, kRouge, true).Width, 1);
}

} // namespace
