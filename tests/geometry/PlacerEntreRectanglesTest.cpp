/*
 * Checks how a rectangle is moved so that it lies strictly inside an outer one without touching an
 * inner one. Rectangles are given as left, top, width and height, with y growing downwards.
 * Success moves the rectangle and keeps its size; refusal returns false and leaves it in place.
 */
#include <gtest/gtest.h>

#include "geometry/CRectangle.h"

namespace {

struct Cas {
    const char* nom;
    CRectangle outer, inner, r;
    bool attendu;
    // Expected left, top, width and height after the call; for a refused case, the values r
    // started with.
    int g, h, l, t;
};

// Right is tried before below, as the first case has room for both, and below before left and
// above, as the second shows. One unit is left between the rectangles, and the other coordinate is
// centred on the inner one: 10 + 5 + 1 = 16 across, and 7.5 cut to 7 down. A centred place beyond
// the edge slides back to 1. A gap of 20 is refused to a width of 18.
TEST(CRectangle, PlacerEntreRectanglesWorkedCases) {
    const CRectangle A(0, 0, 100, 70);
    Cas cas[] = {
        {"right", A, CRectangle(10, 10, 5, 5), CRectangle(0, 0, 20, 10), true, 16, 7, 20, 10},
        {"below", A, CRectangle(60, 10, 30, 10), CRectangle(0, 0, 10, 5), true, 70, 21, 10, 5},
        {"right, slid down inside", A, CRectangle(10, 0, 10, 4), CRectangle(0, 0, 6, 10), true, 21, 1, 6, 10},
        {"no side has room", A, CRectangle(0, 0, 80, 70), CRectangle(0, 0, 18, 10), false, 0, 0, 18, 10},
        {"too wide", A, CRectangle(5, 5, 10, 10), CRectangle(3, 4, 99, 5), false, 3, 4, 99, 5},
        {"inner outside", A, CRectangle(-1, 0, 5, 5), CRectangle(2, 2, 5, 5), false, 2, 2, 5, 5},
        {"below, slid right inside", CRectangle(0, 0, 30, 30), CRectangle(0, 0, 10, 10), CRectangle(0, 0, 18, 5), true, 1, 11, 18, 5},
        {"left", A, CRectangle(70, 10, 29, 50), CRectangle(0, 0, 20, 10), true, 49, 30, 20, 10},
        {"above", A, CRectangle(0, 40, 100, 30), CRectangle(0, 0, 20, 10), true, 40, 29, 20, 10},
    };
    // Taken by reference because the call moves c.r itself.
    for (auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.r.PlacerEntreRectangles(&c.outer, &c.inner), c.attendu);
        EXPECT_EQ(c.r.gauche(), c.g);
        EXPECT_EQ(c.r.haut(), c.h);
        EXPECT_EQ(c.r.largeur(), c.l);
        EXPECT_EQ(c.r.hauteur(), c.t);
        if (c.attendu) {
            EXPECT_FALSE(c.r.IntersectionAvecRectangle(c.inner));
            EXPECT_GT(c.r.gauche(), c.outer.gauche());
            EXPECT_LT(c.r.droit(), c.outer.droit());
            EXPECT_GT(c.r.haut(), c.outer.haut());
            EXPECT_LT(c.r.bas(), c.outer.bas());
        }
    }
}

TEST(CRectangle, PlacerEntreRectanglesWithoutInnerKeepsOrMovesToOneOne) {
    const CRectangle A(0, 0, 100, 70);
    // Already on grid nodes 1..99 and 1..69: stays.
    CRectangle dedans(1, 1, 98, 68);
    // 98 by 68 is the largest size that fits, since 1 + 98 = 99 stays below 100.
    EXPECT_TRUE(dedans.PlacerEntreRectangles(&A, nullptr));
    EXPECT_EQ(dedans.gauche(), 1);
    EXPECT_EQ(dedans.haut(), 1);
    CRectangle milieu(40, 30, 10, 5);
    EXPECT_TRUE(milieu.PlacerEntreRectangles(&A, nullptr));
    EXPECT_EQ(milieu.gauche(), 40);
    EXPECT_EQ(milieu.haut(), 30);
    // Touching an edge or outside: its top-left corner goes to (1, 1), size kept.
    for (CRectangle r : {CRectangle(0, 5, 10, 5), CRectangle(90, 5, 10, 5), CRectangle(-20, 80, 10, 5)}) {
        // The second one ends at 90 + 10 = 100, on the edge itself, which already counts as
        // touching.
        EXPECT_TRUE(r.PlacerEntreRectangles(&A, nullptr));
        EXPECT_EQ(r.gauche(), 1);
        EXPECT_EQ(r.haut(), 1);
        EXPECT_EQ(r.largeur(), 10);
        EXPECT_EQ(r.hauteur(), 5);
    }
    // Larger than the grid allows: refused, unmoved.
    CRectangle grand(7, 7, 99, 5);
    EXPECT_FALSE(grand.PlacerEntreRectangles(&A, nullptr));
    EXPECT_EQ(grand.gauche(), 7);
    // Without an outer rectangle: refused, unmoved.
    CRectangle r(3, 3, 2, 2);
    EXPECT_FALSE(r.PlacerEntreRectangles(nullptr, &A));
    EXPECT_EQ(r.gauche(), 3);
}

} // namespace
