#pragma once
// A plain numeric complex number a + j b in double precision, for the numeric tests
// of the AC regime that need no formula. A number never changes once made: every
// operation gives a new number, shared by reference.
#include <memory>
#include <string>

class CNombreComplexe;
using PNombreComplexe = std::shared_ptr<CNombreComplexe>;

class CNombreComplexe {
public:
    // x + j y, or, when `polaire`, the number of modulus x and argument y (radians).
    CNombreComplexe(double x, double y, bool polaire);

    PNombreComplexe operator+(const CNombreComplexe& z) const;
    PNombreComplexe operator-(const CNombreComplexe& z) const;
    PNombreComplexe operator*(const CNombreComplexe& z) const;
    // nullptr when z is 0.
    PNombreComplexe operator/(const CNombreComplexe& z) const;

    // "a +  j b", or "a - j  |b|" when b is zero or negative.
    std::string TexteFormeAlgebrique() const;
    // "[ modulus ; argument ]", the argument in radians.
    std::string TexteFormePolaire() const;
    double ModuleZ() const;
    // In radians, from -pi to pi (0 for the number 0).
    double Argument() const;

    const double b;   // imaginary part
    const double a;   // real part
};
