/*
 * Does complex arithmetic on real and imaginary parts; polar input is converted once at
 * construction, and modulus and argument are recomputed from the parts at each call.
 */
#include "algebra/CNombreComplexe.h"

#include <cmath>

#include "platform/Texte.h"

CNombreComplexe::CNombreComplexe(double x, double y, bool polaire)
    : b(polaire ? x * std::sin(y) : y), a(polaire ? x * std::cos(y) : x) {}

PNombreComplexe CNombreComplexe::operator+(const CNombreComplexe& z) const {
    return std::make_shared<CNombreComplexe>(a + z.a, b + z.b, false);
}

PNombreComplexe CNombreComplexe::operator-(const CNombreComplexe& z) const {
    return std::make_shared<CNombreComplexe>(a - z.a, b - z.b, false);
}

PNombreComplexe CNombreComplexe::operator*(const CNombreComplexe& z) const {
    return std::make_shared<CNombreComplexe>(a * z.a - b * z.b, a * z.b + b * z.a, false);
}

PNombreComplexe CNombreComplexe::operator/(const CNombreComplexe& z) const {
    // Squared modulus of the divisor: (1 + 2j) / (3 + 4j) has d = 25 and gives 11/25 + j 2/25.
    double d = z.a * z.a + z.b * z.b;
    if (d == 0) return nullptr;
    return std::make_shared<CNombreComplexe>((a * z.a + b * z.b) / d, (b * z.a - a * z.b) / d,
                                             false);
}

std::string CNombreComplexe::TexteFormeAlgebrique() const {
    if (b > 0) return platform::TexteDouble(a) + " +  j " + platform::TexteDouble(b);
    // The minus sign is already in the text, so b = -3 is passed as 3.
    return platform::TexteDouble(a) + " - j  " + platform::TexteDouble(-b);
}

std::string CNombreComplexe::TexteFormePolaire() const {
    return "[ " + platform::TexteDouble(ModuleZ()) + " ; " + platform::TexteDouble(Argument()) +
           " ]";
}

double CNombreComplexe::ModuleZ() const { return std::sqrt(a * a + b * b); }

// Both signs count: -1 - j gives -3 pi/4, where the arctangent of b/a would give pi/4.
double CNombreComplexe::Argument() const { return std::atan2(b, a); }
