// Numeric complex numbers: arithmetic against std::complex, polar construction,
// modulus and argument, the two texts and division by zero.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "algebra/CNombreComplexe.h"
#include "platform/Texte.h"

namespace {

using std::numbers::pi;
using C = std::complex<double>;

// The null check comes first because the operators return a pointer, which is null after a
// division by zero. ASSERT leaves only this helper, so the caller goes on with its next
// comparison.
void AttendreEgal(const PNombreComplexe& z, C attendu) {
    ASSERT_NE(z, nullptr);
    EXPECT_NEAR(z->a, attendu.real(), 1e-12);
    EXPECT_NEAR(z->b, attendu.imag(), 1e-12);
}

} // namespace

TEST(CNombreComplexe, ArithmeticMatchesStdComplex) {
    // No value is zero, so all 25 quotients exist.
    const C valeurs[] = {{3, 4}, {-1.5, 0.25}, {0, -2}, {7, 0}, {-0.1, -3.3}};
    for (C u : valeurs) {
        for (C v : valeurs) {
            // The last argument false takes the two numbers as real and imaginary part; true takes
            // them as modulus and argument.
            CNombreComplexe z1(u.real(), u.imag(), false), z2(v.real(), v.imag(), false);
            AttendreEgal(z1 + z2, u + v);
            AttendreEgal(z1 - z2, u - v);
            AttendreEgal(z1 * z2, u * v);
            AttendreEgal(z1 / z2, u / v);
            // The operands never change.
            EXPECT_EQ(z1.a, u.real());
            EXPECT_EQ(z1.b, u.imag());
        }
        CNombreComplexe z(u.real(), u.imag(), false);
        EXPECT_DOUBLE_EQ(z.ModuleZ(), std::abs(u));
        EXPECT_DOUBLE_EQ(z.Argument(), std::arg(u));
    }
}

TEST(CNombreComplexe, DivisionByZeroGivesNoNumber) {
    CNombreComplexe un(1, 0, false), zero(0, 0, false), j(0, 1, false);
    EXPECT_EQ(un / zero, nullptr);
    // 1 / j = -j, compared exactly.
    auto q = un / j;
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->a, 0);
    EXPECT_EQ(q->b, -1);
}

TEST(CNombreComplexe, PolarFormAndArguments) {
    CNombreComplexe z(2, pi / 2, true);
    // Near rather than equal: the cosine of the rounded π/2 is not exactly 0.
    EXPECT_NEAR(z.a, 0, 1e-15);
    EXPECT_DOUBLE_EQ(z.b, 2);
    EXPECT_DOUBLE_EQ(z.Argument(), pi / 2);
    EXPECT_DOUBLE_EQ(z.ModuleZ(), 2);

    // Two numbers of the same argument add up their moduli.
    const double theta = -2.1;
    auto somme = CNombreComplexe(1.5, theta, true) + CNombreComplexe(2.5, theta, true);
    EXPECT_NEAR(somme->ModuleZ(), 4, 1e-12);
    EXPECT_NEAR(somme->Argument(), theta, 1e-12);

    // Edges of the argument: the negative real axis gives π rather than -π, and zero gives 0.
    EXPECT_DOUBLE_EQ(CNombreComplexe(-3, 0, false).Argument(), pi);
    EXPECT_DOUBLE_EQ(CNombreComplexe(0, -1, false).Argument(), -pi / 2);
    EXPECT_EQ(CNombreComplexe(0, 0, false).Argument(), 0);
}

TEST(CNombreComplexe, Texts) {
    struct Cas { double a, b; const char* algebrique; };
    // A strictly positive imaginary part gives "+"; 0 takes the "-" form, hence "3 - j  0".
    const Cas cas[] = {
        {3, 4, "3 +  j 4"},
        {3, -4, "3 - j  4"},
        {3, 0, "3 - j  0"},
        {-0.5, 1.25, "-0.5 +  j 1.25"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CNombreComplexe(c.a, c.b, false).TexteFormeAlgebrique(), c.algebrique);
    // Modulus √(9 + 16) = 5, then the argument in radians.
    EXPECT_EQ(CNombreComplexe(3, 4, false).TexteFormePolaire(),
              "[ 5 ; " + platform::TexteDouble(std::atan2(4.0, 3.0)) + " ]");
}
