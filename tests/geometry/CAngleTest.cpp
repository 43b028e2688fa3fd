/*
 * Pins down an angle counted in quarter turns, whose value stays within 0 to 3 whether it comes
 * from the constructor, the setter, arithmetic or a stream. The record test writes an angle out
 * and reads it back, then reads hand-made records whose stored values are out of range.
 */
#include "geometry/CAngle.h"

#include <gtest/gtest.h>

#include "../common/TestSupport.h"
#include "GeometrieTestSupport.h"

namespace {

TEST(CAngle, ReducesEveryValueIntoZeroToThree) {
    // Negatives wrap upwards, where C++'s % alone would keep the sign: -5 % 4 is -1, and the
    // expected value is 3. INT32_MIN is a multiple of 4, so it gives 0 and must not overflow on
    // the way.
    struct Cas { int v; int attendu; } cas[] = {{0, 0}, {3, 3}, {-1, 3}, {4, 0}, {-4, 0}, {-5, 3}, {7, 3}, {10, 2}, {-8, 0},
                                               {INT32_MIN, 0}, {INT32_MAX, 3}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(CAngle(c.v).alpha(), c.attendu);
        CAngle a;
        a.SetAlpha(c.v);
        EXPECT_EQ(a.alpha(), c.attendu);
    }
}

TEST(CAngle, AddsAndSubtractsModuloFour) {
    EXPECT_EQ((CAngle(3) + CAngle(1))->alpha(), 0);
    EXPECT_EQ((CAngle(1) - CAngle(2))->alpha(), 3);
    EXPECT_EQ((CAngle(0) - CAngle(0))->alpha(), 0);
    CAngle a(2), b(3);
    // The sum is a separate object: 2 + 3 = 5 reduces to 1 while both operands keep their values.
    auto s = a + b;
    EXPECT_EQ(s->alpha(), 1);
    EXPECT_EQ(a.alpha(), 2);
    EXPECT_EQ(b.alpha(), 3);
}

TEST(CAngle, RadiansUseTenDigitPi) {
    EXPECT_EQ(CAngle(0).ValeurEnRadians(), 0.0);
    EXPECT_EQ(CAngle(2).ValeurEnRadians(), 3.141592654);
    // A full-precision pi would fail here, since the difference must lie within 1e-11 of 4.1e-10.
    EXPECT_NEAR(CAngle(2).ValeurEnRadians() - 3.14159265358979323846, 4.1e-10, 1e-11);
    EXPECT_DOUBLE_EQ(CAngle(1).ValeurEnRadians(), 1.570796327);
    EXPECT_DOUBLE_EQ(CAngle(3).ValeurEnRadians(), 4.712388981);
}

TEST(CAngle, StreamRecordReadsBackReduced) {
    const std::string rec = geotest::Enregistrement(CAngle(-1));
    EXPECT_EQ(testsupport::Hex(rec), "00 00 00 06 43 41 6E 67 6C 65 00 00 00 04 00 00 00 03");
    auto a = geotest::Relire<CAngle>(rec, "CAngle");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->alpha(), 3);
    // Stored values outside 0..3 are reduced on reading.
    auto six = geotest::Relire<CAngle>(testsupport::Bytes("00 00 00 06 43 41 6E 67 6C 65 00 00 00 04 00 00 00 06"), "CAngle");
    ASSERT_TRUE(six);
    EXPECT_EQ(six->alpha(), 2);
    auto moinsUn = geotest::Relire<CAngle>(testsupport::Bytes("00 00 00 06 43 41 6E 67 6C 65 00 00 00 04 FF FF FF FF"), "CAngle");
    ASSERT_TRUE(moinsUn);
    EXPECT_EQ(moinsUn->alpha(), 3);
    // A null stream gives angle 0.
    EXPECT_EQ(CAngle(static_cast<CObjectStream*>(nullptr)).alpha(), 0);
}

} // namespace
