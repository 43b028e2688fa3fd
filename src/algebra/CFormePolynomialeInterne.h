#pragma once
// Helpers shared by the source files of the polynomial form (CFormePolynomiale.cpp
// and the CFormePolynomiale_*.cpp files). Internal to them: no other file includes
// this one.
#include <cstddef>

namespace CFormePolynomialeInterne {

// The index in a 0-based array of the position i, counted from 1.
inline size_t Z(int i) { return static_cast<size_t>(i - 1); }

} // namespace CFormePolynomialeInterne
