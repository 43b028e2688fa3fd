/*
 * Exercises a rectangle held as left, top, width and height in doubles, through its construction,
 * edge setters, inflation, containment, intersection, union, scaling and stream record.
 * Constructors and the width setter turn a negative size positive, whereas rescaling and reading
 * from a stream let it stand. Results go through one helper that compares the four values exactly.
 */
#include "geometry/CCadre.h"

#include <cstring>
#include <gtest/gtest.h>

#include "GeometrieTestSupport.h"
#include "geometry/CPoint.h"

namespace {

void ExpectCadre(const CCadre& c, double g, double h, double l, double t) {
    EXPECT_EQ(c.gauche(), g);
    EXPECT_EQ(c.haut(), h);
    EXPECT_EQ(c.largeur(), l);
    EXPECT_EQ(c.hauteur(), t);
}

TEST(CCadre, ConstructorsKeepSizePositive) {
    // The width loses its sign but the left edge stays at 10; it does not move to 5.
    ExpectCadre(CCadre(10, 10, -5, 4), 10, 10, 5, 4);
    ExpectCadre(CCadre(CPoint(10, 2), CPoint(4, 8)), 4, 2, 6, 6);
    ExpectCadre(CCadre(CPoint(4, 8), CPoint(10, 2)), 4, 2, 6, 6);
    ExpectCadre(CCadre(static_cast<CObjectStream*>(nullptr)), 0, 0, 0, 0);
}

TEST(CCadre, EdgeSetters) {
    CCadre a(10, 0, 20, 5);
    // Setting the right or bottom edge moves the rectangle and keeps its size: 50 - 20 puts the
    // left edge at 30.
    a.SetDroit(50);
    ExpectCadre(a, 30, 0, 20, 5);
    CCadre b(10, 0, 20, 5);
    b.SetBas(25);
    ExpectCadre(b, 10, 20, 20, 5);
    CCadre c(10, 0, 20, 5);
    c.SetLargeur(-7);
    ExpectCadre(c, 10, 0, 7, 5);
    CCadre d(10, 0, 20, 5);
    d.SetGauche(0);
    EXPECT_EQ(d.droit(), 20);
}

TEST(CCadre, InflatesAndShrinksToZeroAtMost) {
    // Shrinking stops at half the smaller side, and that limit applies to both axes: for 30 by 8,
    // -10 acts as -4, leaving 22 by 0 at (4, 4).
    struct Cas { CCadre c; double d; double g, h, l, t; } cas[] = {
        {CCadre(10, 10, 20, 20), 5, 5, 5, 30, 30},
        {CCadre(0, 0, 30, 8), -10, 4, 4, 22, 0},
        {CCadre(0, 0, 30, 8), -4, 4, 4, 22, 0},
        {CCadre(0, 0, 30, 8), -3, 3, 3, 24, 2},
        {CCadre(0, 0, 5, 5), -1.5, 1.5, 1.5, 2, 2},
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.d);
        c.c.Gonfler(c.d);
        ExpectCadre(c.c, c.g, c.h, c.l, c.t);
    }
}

TEST(CCadre, ContainmentEdgesIncluded) {
    const CCadre c(1, 2, 10, 20);
    for (auto p : {c.CoinSuperieurGauche(), c.CoinSuperieurDroit(), c.CoinInferieurGauche(), c.CoinInferieurDroit()})
        EXPECT_TRUE(c.ContientLePoint(*p));
    EXPECT_TRUE(c.CoinInferieurDroit()->ConfonduAvec(CPoint(11, 22)));
    EXPECT_FALSE(c.ContientLePoint(CPoint(0.999, 5)));
    EXPECT_FALSE(c.ContientLePoint(CPoint(5, 22.001)));
    EXPECT_TRUE(c.ContientLeCadre(c));
    EXPECT_FALSE(c.ContientLeCadre(CCadre(1, 2, 10.5, 20)));
}

// Edges count as shared, so touching rectangles meet in a zero-width or zero-height rectangle, and
// only a real gap, such as 10 to 10.5, gives null.
TEST(CCadre, IntersectionTouchingGivesZeroSizeApartGivesNil) {
    const CCadre a(0, 0, 10, 10);
    auto b = a.IntersectionAvecCadre(CCadre(10, 0, 10, 10));
    ASSERT_TRUE(b);
    ExpectCadre(*b, 10, 0, 0, 10);
    auto c = a.IntersectionAvecCadre(CCadre(10, 10, 5, 5));
    ASSERT_TRUE(c);
    ExpectCadre(*c, 10, 10, 0, 0);
    EXPECT_FALSE(a.IntersectionAvecCadre(CCadre(10.5, 0, 5, 5)));
    auto d = a.IntersectionAvecCadre(CCadre(2, 3, 4, 5));
    ASSERT_TRUE(d);
    ExpectCadre(*d, 2, 3, 4, 5);
    // The union spans the gap between the two: right edge max(10, 25), bottom edge max(10, 25).
    auto u = a.UnionAvecCadre(CCadre(20, 5, 5, 20));
    ExpectCadre(*u, 0, 0, 25, 25);
}

TEST(CCadre, MovesAndRescales) {
    CCadre c(1, 2, 3, 4);
    c.DeplacerDe(CPoint(0.5, -1));
    c.DeplacerDe(1, 1);
    ExpectCadre(c, 2.5, 2, 3, 4);
    // The factor multiplies position and size alike, sign included, so the width 3 becomes -6.
    c.NouvelleEchelle(-2);
    ExpectCadre(c, -5, -4, -6, -8);
}

TEST(CCadre, RecordIsThirtyTwoBytesKeptAsStored) {
    const CCadre c(0.1, -2.5, 1e-7, 300);
    const std::string contenu = geotest::Contenu(c);
    // Four doubles of 8 bytes each.
    EXPECT_EQ(contenu.size(), 32u);
    auto r = geotest::Relire<CCadre>(geotest::Enregistrement(c), "CCadre");
    ASSERT_TRUE(r);
    ExpectCadre(*r, 0.1, -2.5, 1e-7, 300);

    // A stored negative width stays negative; the clone makes it positive.
    CObjectStream out;
    // The content is written by hand, in the order left, top, width, height, because the
    // constructor from numbers would already make the -3 positive.
    out.WriteDouble(1);
    out.WriteDouble(2);
    out.WriteDouble(-3);
    out.WriteDouble(4);
    out.Close();
    CObjectStream in(out.GetStreamText());
    CCadre lu(&in);
    EXPECT_EQ(lu.largeur(), -3);
    EXPECT_EQ(lu.Clone()->largeur(), 3);
}

} // namespace
