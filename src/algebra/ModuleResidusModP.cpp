#include "algebra/ModuleResidusModP.h"

#include <cmath>

namespace ModuleResidusModP {

std::optional<uint64_t> ResiduNombre(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    if (v == 0.0) return 0;
    int e = 0;
    const double m = std::frexp(v, &e);  // v = m·2^e, 0.5 <= |m| < 1
    const auto mantisse = static_cast<int64_t>(std::ldexp(m, 53));
    e -= 53;
    const uint64_t absolu = static_cast<uint64_t>(mantisse < 0 ? -mantisse : mantisse) % kP;
    // 2^61 = 1 modulo kP, so powers of 2 reduce by their exponent modulo 61.
    const int r = ((e % 61) + 61) % 61;
    const uint64_t r2 = Mul(absolu, uint64_t{1} << r);
    return mantisse < 0 ? Neg(r2) : r2;
}

} // namespace ModuleResidusModP
