/*
 * Checks the point with real coordinates: operators that return new objects, changes made in
 * place, exact comparison and the binary record. No operation rounds, and comparison has no
 * tolerance, so the expected values are exact.
 */
#include "geometry/CPoint.h"

#include <cstring>
#include <gtest/gtest.h>

#include "../common/TestSupport.h"
#include "GeometrieTestSupport.h"

namespace {

TEST(CPoint, OperatorsGiveNewPoints) {
    const CPoint a(5, 7), b(2, 3);
    auto d = a - b;
    EXPECT_EQ(d->x, 3);
    EXPECT_EQ(d->y, 4);
    auto e = b - a;
    EXPECT_EQ(e->x, -3);
    EXPECT_EQ(e->y, -4);
    const CPoint c(2, -4);
    auto m = c * 2.5;
    EXPECT_EQ(m->x, 5);
    EXPECT_EQ(m->y, -10);
    EXPECT_EQ(c.x, 2);
    EXPECT_EQ(c.y, -4);
    auto s = a + b;
    EXPECT_EQ(s->x, 7);
    EXPECT_EQ(s->y, 10);
    EXPECT_TRUE(a.Clone()->ConfonduAvec(a));
}

TEST(CPoint, ChangesInPlaceWithoutRounding) {
    CPoint p(3, 5);
    p.NouvelleEchelle(0.5);
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, 2.5);
    // The argument is the receiver itself, so the move doubles it: (1.5, 2.5) becomes (3, 5).
    p.DeplacerDe(p);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 5);
    p.DeplacerDe(-0.25, 1);
    EXPECT_EQ(p.x, 2.75);
    EXPECT_EQ(p.y, 6);
}

TEST(CPoint, ComparesExactly) {
    EXPECT_FALSE(CPoint(1, 2).ConfonduAvec(CPoint(1, 2.000001)));
    EXPECT_TRUE(CPoint(0, 0).ConfonduAvec(CPoint(-0.0, 0)));
    // The cast selects the constructor, as a bare nullptr would fit both pointer overloads. Either
    // way a null gives the origin.
    CPoint n(static_cast<const CPoint*>(nullptr));
    CPoint s(static_cast<CObjectStream*>(nullptr));
    EXPECT_TRUE(n.ConfonduAvec(CPoint(0, 0)));
    EXPECT_TRUE(s.ConfonduAvec(CPoint(0, 0)));
}

TEST(CPoint, RecordIsSixteenBytesReadBackBitForBit) {
    const CPoint p(0.1, -1e300);
    const std::string contenu = geotest::Contenu(p);
    ASSERT_EQ(contenu.size(), 16u);
    // The double is written most significant byte first.
    EXPECT_EQ(testsupport::Hex(contenu.substr(0, 8)), "3F B9 99 99 99 99 99 9A");
    CObjectStream in(contenu);
    CPoint q(&in);
    EXPECT_FALSE(in.AnErrorOccurred());
    // Compares raw bytes, which is stricter than ==, for which 0.0 and -0.0 are equal.
    EXPECT_EQ(std::memcmp(&q.x, &p.x, 8), 0);
    EXPECT_EQ(std::memcmp(&q.y, &p.y, 8), 0);
    EXPECT_EQ(q.GetClassID(), "CPoint");
    // The factory does not know points: a point record is read only through its own constructor.
    EXPECT_FALSE(geotest::Relire<CPoint>(geotest::Enregistrement(p), "CPoint"));
}

} // namespace
