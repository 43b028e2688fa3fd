/*
 * Checks the integer grid position: quarter turns about a centre, rescaling with rounding,
 * alignment, key, exchange, arithmetic and stream records. Turning, rescaling, moving and
 * exchanging change the object in place, while the operators and Clone return new objects and
 * leave their operands alone. The record tests go through the shared geometry helpers, except
 * where a stream is read directly to see its error state.
 */
#include "geometry/CPosition.h"

#include <gtest/gtest.h>

#include "../common/TestSupport.h"
#include "GeometrieTestSupport.h"
#include "geometry/CAngle.h"

namespace {

void ExpectPos(const CPosition& p, int i, int j) {
    EXPECT_EQ(p.i, i);
    EXPECT_EQ(p.j, j);
}

TEST(CPosition, TurnsQuarterTurnsClockwiseAboutCentre) {
    // A quarter turn sends the offset (dx, dy) from the centre to (-dy, dx). From (5, 2) about (3,
    // 2) the offset (2, 0) becomes (0, 2), giving (3, 4), which is clockwise when j grows
    // downwards. Angles wrap: 4 acts as 0 and -1 as 3.
    struct Cas { int alpha; int i; int j; } cas[] = {{0, 5, 2}, {1, 3, 4}, {2, 1, 2}, {3, 3, 0}, {4, 5, 2}, {-1, 3, 0}};
    const CPosition centre(3, 2);
    for (const auto& c : cas) {
        CPosition p(5, 2);
        p.Rotation(centre, CAngle(c.alpha));
        SCOPED_TRACE(c.alpha);
        ExpectPos(p, c.i, c.j);
    }
    // Four successive quarter turns give the start back; turning about itself changes nothing.
    CPosition p(-7, 11);
    for (int k = 0; k < 4; ++k) p.Rotation(centre, CAngle(1));
    ExpectPos(p, -7, 11);
    for (int a = 0; a < 4; ++a) {
        CPosition q(8, -3);
        q.Rotation(CPosition(8, -3), CAngle(a));
        ExpectPos(q, 8, -3);
    }
}

TEST(CPosition, RescalesRoundingEachCoordinate) {
    CPosition p(3, 4);
    p.NouvelleEchelle(2);
    ExpectPos(p, 6, 8);
    CPosition q(4, 7);
    q.NouvelleEchelle(0.25);
    // 4 * 0.25 is exactly 1, and 7 * 0.25 = 1.75 rounds to 2.
    ExpectPos(q, 1, 2);
    CPosition r(3, -4);
    r.NouvelleEchelle(-1);
    ExpectPos(r, -3, 4);
    ExpectPos(CPosition(4, 7, 0.25), 1, 2);
    // An exact half goes away from zero, whatever its sign.
    ExpectPos(CPosition(5, -5, 0.5), 3, -3);
}

TEST(CPosition, AlignmentKeyAndExchange) {
    const CPosition a(2, 5);
    EXPECT_TRUE(a.AligneeAvec(CPosition(2, 9)));
    EXPECT_TRUE(a.AligneeAvec(CPosition(7, 5)));
    // Aligned means that exactly one coordinate is shared; a coinciding position does not count.
    EXPECT_FALSE(a.AligneeAvec(CPosition(2, 5)));
    EXPECT_FALSE(a.AligneeAvec(CPosition(3, 6)));

    // The key is j * 100 + i, here 12 * 100 + 7. It is unique only while i stays within 0 to 99:
    // the next line shows (100, 0) and (0, 1) both giving 100.
    EXPECT_EQ(CPosition(7, 12).Cle(), 1207);
    EXPECT_EQ(CPosition(100, 0).Cle(), CPosition(0, 1).Cle());

    CPosition p(1, 2), q(3, 4);
    p.PermuterAvec(q);
    ExpectPos(p, 3, 4);
    ExpectPos(q, 1, 2);
    // Exchanging a position with itself must not lose its values.
    p.PermuterAvec(p);
    ExpectPos(p, 3, 4);
}

TEST(CPosition, OperatorsGiveNewObjectsAndLeaveOperandsUnchanged) {
    const CPosition a(5, 7), b(2, 3);
    auto s = a + b;
    auto d = a - b;
    auto m = a * 1.5;
    ExpectPos(*s, 7, 10);
    ExpectPos(*d, 3, 4);
    ExpectPos(*m, 8, 11);   // 7.5 and 10.5 round away from zero
    ExpectPos(a, 5, 7);
    ExpectPos(b, 2, 3);
    EXPECT_NE(s.get(), &a);
    auto c = a.Clone();
    ExpectPos(*c, 5, 7);
    EXPECT_NE(c.get(), &a);

    CPosition p(1, 1);
    p.DeplacerDe(b);
    p.DeplacerDe(-4, 10);
    ExpectPos(p, -1, 14);
    p.Copier(a);
    EXPECT_TRUE(p.ConfondueAvec(a));
    EXPECT_FALSE(p.ConfondueAvec(b));
}

// A position subclass, as the schematic terminals are.
class Borne : public CPosition {
public:
    using CPosition::CPosition;
    // Rebuilds the object under its own class, which base class code cannot name. This is how the
    // product below can come back as a Borne.
    std::shared_ptr<CPosition> Clone() const override { return std::make_shared<Borne>(i, j); }
};

TEST(CPosition, MultiplicationKeepsTheReceiversClass) {
    const Borne b(3, 4);
    auto m = b * 2;
    EXPECT_TRUE(std::dynamic_pointer_cast<Borne>(m));
    ExpectPos(*m, 6, 8);
    ExpectPos(b, 3, 4);
}

TEST(CPosition, NilCopyAndNilStreamGiveOrigin) {
    ExpectPos(CPosition(static_cast<const CPosition*>(nullptr)), 0, 0);
    ExpectPos(CPosition(static_cast<CObjectStream*>(nullptr)), 0, 0);
    CPosition src(4, -2);
    ExpectPos(CPosition(&src), 4, -2);
}

TEST(CPosition, StreamRecordReadsBackEqual) {
    CPosition p(-3, 70);
    // Two 32-bit integers, high byte first: -3 in two's complement, then 70, which is 46 in
    // hexadecimal.
    EXPECT_EQ(testsupport::Hex(geotest::Contenu(p)), "FF FF FF FD 00 00 00 46");
    const std::string rec = geotest::Enregistrement(p);
    // The record is the name length 9, the nine letters of the class name, the content length 8,
    // then the content.
    EXPECT_EQ(testsupport::Hex(rec), "00 00 00 09 43 50 6F 73 69 74 69 6F 6E 00 00 00 08 FF FF FF FD 00 00 00 46");
    auto q = geotest::Relire<CPosition>(rec, "CPosition");
    ASSERT_TRUE(q);
    ExpectPos(*q, -3, 70);
    EXPECT_EQ(q->GetClassID(), "CPosition");
}

// In the second record the length 0C announces twelve bytes and twelve follow, but a position
// reads eight. The four left over are enough for a refusal.
TEST(CPosition, ShortRecordIsRefused) {
    // The length says 8 but only 4 content bytes follow.
    EXPECT_FALSE(geotest::Relire<CPosition>(
        testsupport::Bytes("00 00 00 09 43 50 6F 73 69 74 69 6F 6E 00 00 00 08 FF FF FF FD"), "CPosition"));
    // A content shorter than the record says: the read stops early and is refused too.
    EXPECT_FALSE(geotest::Relire<CPosition>(
        testsupport::Bytes("00 00 00 09 43 50 6F 73 69 74 69 6F 6E 00 00 00 0C 00 00 00 01 00 00 00 02 00 00 00 03"),
        "CPosition"));
    // Read directly, a stream that runs short yields 0 and records its error.
    CObjectStream s(testsupport::Bytes("00 00 00 05 00 00"));
    // The first integer reads as 5; two bytes remain for the second, too few, so j becomes 0.
    CPosition p(&s);
    ExpectPos(p, 5, 0);
    EXPECT_TRUE(s.AnErrorOccurred());
}

} // namespace
