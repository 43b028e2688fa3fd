// Exact arithmetic modulo the Mersenne prime 2^61 - 1, used by the quick exactness
// tests of the rational fractions: a tree or a form evaluated on residues tells
// cheaply when a zero test or an exact division cannot succeed. Every finite double
// is a dyadic rational, so numbers map exactly to residues.
#pragma once

#include <cstdint>
#include <optional>

namespace ModuleResidusModP {

constexpr uint64_t kP = (uint64_t{1} << 61) - 1;

inline uint64_t Reduire(unsigned __int128 v) {
    uint64_t r = static_cast<uint64_t>(v & kP) + static_cast<uint64_t>(v >> 61);
    r = (r & kP) + (r >> 61);
    return r >= kP ? r - kP : r;
}
inline uint64_t Mul(uint64_t a, uint64_t b) { return Reduire(static_cast<unsigned __int128>(a) * b); }
inline uint64_t Add(uint64_t a, uint64_t b) {
    const uint64_t s = a + b;
    return s >= kP ? s - kP : s;
}
inline uint64_t Sub(uint64_t a, uint64_t b) { return a >= b ? a - b : a + (kP - b); }
inline uint64_t Neg(uint64_t a) { return a == 0 ? 0 : kP - a; }
inline uint64_t Pow(uint64_t a, uint64_t e) {
    uint64_t r = 1;
    while (e) {
        if (e & 1) r = Mul(r, a);
        a = Mul(a, a);
        e >>= 1;
    }
    return r;
}
// The inverse of a non-zero residue (Fermat).
inline uint64_t Inv(uint64_t a) { return Pow(a, kP - 2); }

// The residue of a finite double m·2^e; none for an infinity or a NaN.
std::optional<uint64_t> ResiduNombre(double v);
// The residue of the decimal that the shortest spelling of v reads as (0.1 is 1/10,
// as CRationnelComplexe::Decimale reads it); none where that reading refuses v (not
// finite, a decimal exponent beyond 400).
std::optional<uint64_t> ResiduDecimal(double v);

} // namespace ModuleResidusModP
