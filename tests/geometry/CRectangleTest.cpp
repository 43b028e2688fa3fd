/*
 * Checks the integer rectangle, stored as left, top, width and height with the right and bottom
 * edges derived from them. Setters, inflation, rescaling, turning and moving change it in place,
 * while corners, centre, intersection and union come back as new objects. Sizes are kept from
 * going negative by the constructor and the size setters, but a record read from a stream is taken
 * as it stands. Edges belong to the rectangle, which decides the containment and intersection
 * cases.
 */
#include "geometry/CRectangle.h"

#include <gtest/gtest.h>

#include "../common/TestSupport.h"
#include "GeometrieTestSupport.h"
#include "geometry/CAngle.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"

namespace {

void ExpectRect(const CRectangle& r, int g, int h, int l, int t) {
    EXPECT_EQ(r.gauche(), g);
    EXPECT_EQ(r.haut(), h);
    EXPECT_EQ(r.largeur(), l);
    EXPECT_EQ(r.hauteur(), t);
}

TEST(CRectangle, SizeStaysPositiveThroughConstructorAndSetters) {
    // A negative size loses its sign and the corner stays put: the rectangle is not extended to
    // the left or upwards.
    ExpectRect(CRectangle(2, 3, -4, -5), 2, 3, 4, 5);
    CRectangle r(2, 3, 4, 5);
    // Setting the right edge moves the rectangle and keeps its width: left becomes 10 - 4 = 6. The
    // bottom edge works alike, with top 20 - 5 = 15.
    r.SetDroit(10);
    ExpectRect(r, 6, 3, 4, 5);
    r.SetBas(20);
    ExpectRect(r, 6, 15, 4, 5);
    r.SetLargeur(-7);
    ExpectRect(r, 6, 15, 7, 5);
    EXPECT_EQ(r.droit(), 13);
    r.SetHauteur(-1);
    EXPECT_EQ(r.bas(), 16);
}

TEST(CRectangle, InflatesAndShrinksWithoutGoingNegative) {
    // Each side moves by n, so a size changes by 2n: 3 + 2 * 2 = 7. Shrinking is limited for both
    // axes by the smaller size: for 10 by 5 with -3, the height allows just 2 per side, giving 6
    // by 1.
    struct Cas { CRectangle r; int n; int g, h, l, t; } cas[] = {
        {CRectangle(5, 5, 3, 3), 2, 3, 3, 7, 7},
        {CRectangle(0, 0, 10, 5), -3, 2, 2, 6, 1},
        {CRectangle(0, 0, 10, 4), -2, 2, 2, 6, 0},
        {CRectangle(0, 0, 10, 4), -9, 2, 2, 6, 0},
        {CRectangle(0, 0, 10, 10), -1, 1, 1, 8, 8},
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.n);
        c.r.Gonfler(c.n);
        ExpectRect(c.r, c.g, c.h, c.l, c.t);
    }
}

TEST(CRectangle, RescalesStoredValuesIndependently) {
    // Left and width are rounded separately: 0.6 becomes 1 for both, so the right edge is 2.
    // Scaling the right edge itself would give 1.2, hence 1.
    CRectangle r(1, 0, 1, 1);
    r.NouvelleEchelle(0.6);
    ExpectRect(r, 1, 0, 1, 1);
    EXPECT_EQ(r.droit(), 2);
    CRectangle s(3, 4, 5, 6);
    s.NouvelleEchelle(12);
    ExpectRect(s, 36, 48, 60, 72);
}

TEST(CRectangle, TurnsAboutCentreAsItsCorners) {
    // For one quarter turn about (4, 2), the opposite corner (7, 3) goes to (3, 5). The result
    // spans 3 to 4 and 2 to 5, so width and height change places.
    struct Cas { int a; int g, h, l, t; } cas[] = {
        {0, 4, 2, 3, 1}, {1, 3, 2, 1, 3}, {2, 1, 1, 3, 1}, {3, 4, -1, 1, 3}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.a);
        CRectangle r(4, 2, 3, 1);
        r.Rotation(CPosition(4, 2), CAngle(c.a));
        ExpectRect(r, c.g, c.h, c.l, c.t);
    }
    // The turned rectangle is the one covered by the four turned corners.
    CRectangle r(7, -2, 5, 9);
    const CPosition centre(1, 3);
    for (int a = 1; a < 4; ++a) {
        CRectangle t(7, -2, 5, 9);
        t.Rotation(centre, CAngle(a));
        // The corners are taken afresh from the unturned rectangle for each angle, then turned
        // themselves.
        for (auto coin : {r.CoinSuperieurGauche(), r.CoinSuperieurDroit(), r.CoinInferieurGauche(), r.CoinInferieurDroit()}) {
            coin->Rotation(centre, CAngle(a));
            EXPECT_TRUE(t.ContientLaPosition(*coin));
        }
        // Containing the four turned corners would also hold for a rectangle that is too large;
        // the unchanged area, 5 * 9 = 45, rules that out.
        EXPECT_EQ(t.largeur() * t.hauteur(), 45);
    }
}

TEST(CRectangle, ContainsPositionsAndRectanglesEdgesIncluded) {
    const CRectangle r(0, 0, 10, 5);
    EXPECT_TRUE(r.ContientLaPosition(CPosition(0, 0)));
    EXPECT_TRUE(r.ContientLaPosition(CPosition(10, 5)));
    EXPECT_FALSE(r.ContientLaPosition(CPosition(11, 5)));
    EXPECT_FALSE(r.ContientLaPosition(10, 6));
    const CRectangle c(0, 0, 10, 10);
    EXPECT_TRUE(c.ContientLeRectangle(CRectangle(0, 0, 10, 10)));
    EXPECT_TRUE(c.ContientLeRectangle(CRectangle(2, 2, 8, 8)));
    // 2 + 9 = 11 passes the right edge at 10, whereas the width 8 above ends exactly on it.
    EXPECT_FALSE(c.ContientLeRectangle(CRectangle(2, 2, 9, 8)));
}

TEST(CRectangle, IntersectionAndUnion) {
    const CRectangle a(0, 0, 10, 10);
    // Rectangles that merely touch do intersect, here in a strip of width 0; null is returned once
    // there is a gap.
    auto i = a.IntersectionAvecRectangle(CRectangle(10, 0, 5, 5));
    ASSERT_TRUE(i);
    ExpectRect(*i, 10, 0, 0, 5);
    EXPECT_FALSE(a.IntersectionAvecRectangle(CRectangle(11, 0, 5, 5)));
    EXPECT_FALSE(a.IntersectionAvecRectangle(CRectangle(0, 11, 5, 5)));
    auto j = a.IntersectionAvecRectangle(CRectangle(-3, 4, 5, 20));
    ASSERT_TRUE(j);
    ExpectRect(*j, 0, 4, 2, 6);
    auto u = CRectangle(0, 0, 2, 2).UnionAvecRectangle(CRectangle(5, 5, 1, 1));
    ExpectRect(*u, 0, 0, 6, 6);
}

TEST(CRectangle, CentreDropsHalves) {
    EXPECT_TRUE(CRectangle(0, 0, 3, 3).Centre()->ConfondueAvec(CPosition(1, 1)));
    EXPECT_TRUE(CRectangle(0, 0, 4, 4).Centre()->ConfondueAvec(CPosition(2, 2)));
    CRectangle r(0, 0, 3, 3);
    // The ideal corner 5 - 1.5 = 3.5 drops to 3, and the centre read back, 4.5, drops to 4. With
    // an odd size, placing the centre and reading it therefore do not agree.
    r.PlacerCentreALaPosition(CPosition(5, 5));
    ExpectRect(r, 3, 3, 3, 3);
    EXPECT_TRUE(r.Centre()->ConfondueAvec(CPosition(4, 4)));
}

TEST(CRectangle, CornersCloneAndFrame) {
    CRectangle r(2, 3, 4, 5);
    r.reference = 7;
    EXPECT_TRUE(r.CoinSuperieurGauche()->ConfondueAvec(CPosition(2, 3)));
    EXPECT_TRUE(r.CoinSuperieurDroit()->ConfondueAvec(CPosition(6, 3)));
    EXPECT_TRUE(r.CoinInferieurGauche()->ConfondueAvec(CPosition(2, 8)));
    EXPECT_TRUE(r.CoinInferieurDroit()->ConfondueAvec(CPosition(6, 8)));
    auto c = r.Clone();
    ExpectRect(*c, 2, 3, 4, 5);
    // The clone takes the geometry but not the reference, which starts again at 0.
    EXPECT_EQ(c->reference, 0);
    auto f = r.Cadre();
    EXPECT_EQ(f->gauche(), 2.0);
    EXPECT_EQ(f->haut(), 3.0);
    EXPECT_EQ(f->largeur(), 4.0);
    EXPECT_EQ(f->hauteur(), 5.0);
    r.DeplacerDe(CPosition(1, -1));
    r.DeplacerDe(-3, 2);
    ExpectRect(r, 0, 4, 4, 5);
}

TEST(CRectangle, StreamRecordReadsBackAsStored) {
    CRectangle r(-3, 4, 20, 10);
    r.reference = 9;
    // Left, top, width and height, four bytes each. The reference 9 is not written, so it reads
    // back as 0.
    EXPECT_EQ(testsupport::Hex(geotest::Contenu(r)), "FF FF FF FD 00 00 00 04 00 00 00 14 00 00 00 0A");
    auto s = geotest::Relire<CRectangle>(geotest::Enregistrement(r), "CRectangle");
    ASSERT_TRUE(s);
    ExpectRect(*s, -3, 4, 20, 10);
    EXPECT_EQ(s->reference, 0);
    // A stored negative width is kept as it is.
    CObjectStream in(testsupport::Bytes("00 00 00 01 00 00 00 02 FF FF FF FB 00 00 00 03"));
    CRectangle n(&in);
    EXPECT_FALSE(in.AnErrorOccurred());
    // FF FF FF FB is -5: reading does not apply the sign removal done by the other constructor, so
    // code using a loaded rectangle can meet a negative width.
    EXPECT_EQ(n.largeur(), -5);
    // A record of another class is refused when a rectangle is expected.
    EXPECT_FALSE(geotest::Relire<CRectangle>(geotest::Enregistrement(CPosition(1, 2)), "CRectangle"));
}

} // namespace
