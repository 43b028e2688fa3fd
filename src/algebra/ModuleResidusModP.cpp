#include "algebra/ModuleResidusModP.h"

#include <flint/fmpz.h>

#include <cmath>

#include "algebra/CRationnelComplexe.h"
#include "algebra/ModuleMemoirePolynomes.h"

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

std::optional<uint64_t> ResiduDecimal(double v) {
    fmpz_t n, d;
    fmpz_init(n);
    fmpz_init(d);
    std::optional<uint64_t> r;
    {
        ModuleMemoirePolynomes::Sorties sorties({}, {n, d});
        if (CRationnelComplexe::Decimale(v, n, d)) {
            // d is a power of 10, never a multiple of the prime.
            r = Mul(fmpz_fdiv_ui(n, kP), Inv(fmpz_fdiv_ui(d, kP)));
        }
    }
    ModuleMemoirePolynomes::SansException sansException;
    fmpz_clear(n);
    fmpz_clear(d);
    return r;
}

} // namespace ModuleResidusModP
