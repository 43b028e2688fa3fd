#pragma once
// What the tests of exact fractions share: polynomials of a FLINT context owned by the
// test, random polynomials of small integer coefficients, and the fraction in lowest
// terms that FLINT's own gcd gives, the one the reductions must come to.
#include <flint/fmpz_mpoly.h>

#include <cstddef>
#include <random>
#include <vector>

namespace polynomes_exacts_test {

// A polynomial of a context, cleared when the test leaves its scope (a failed ASSERT
// included); it goes wherever FLINT takes one.
class Poly {
public:
    explicit Poly(const fmpz_mpoly_ctx_struct* ctx) : ctx_(ctx) { fmpz_mpoly_init(p_, ctx_); }
    ~Poly() { fmpz_mpoly_clear(p_, ctx_); }
    Poly(const Poly&) = delete;
    Poly& operator=(const Poly&) = delete;
    operator fmpz_mpoly_struct*() { return p_; }
    operator const fmpz_mpoly_struct*() const { return p_; }
    const fmpz_mpoly_struct* operator->() const { return p_; }

private:
    const fmpz_mpoly_ctx_struct* ctx_;
    fmpz_mpoly_t p_;
};

// A random polynomial of the context's variables: `termes` terms drawn, exponents up
// to `degre` for the first `tirees` variables (the others 0, with no draw),
// coefficients in [-9, 9] without 0, like terms combined; 1 when the terms cancel.
inline void Aleatoire(fmpz_mpoly_t p, int termes, int degre, size_t tirees, std::mt19937& alea,
                      const fmpz_mpoly_ctx_struct* ctx) {
    fmpz_mpoly_zero(p, ctx);
    std::vector<ulong> e(static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx)));
    for (int k = 0; k < termes; ++k) {
        for (size_t i = 0; i < e.size(); ++i)
            e[i] = i < tirees ? static_cast<ulong>(std::uniform_int_distribution<int>(0, degre)(alea)) : 0;
        int c = 0;
        while (c == 0) c = std::uniform_int_distribution<int>(-9, 9)(alea);
        fmpz_mpoly_push_term_si_ui(p, c, e.data(), ctx);
    }
    fmpz_mpoly_sort_terms(p, ctx);
    fmpz_mpoly_combine_like_terms(p, ctx);
    if (fmpz_mpoly_is_zero(p, ctx)) fmpz_mpoly_one(p, ctx);
}

// n / d: a / b divided by their gcd (FLINT's), d's leading coefficient positive. n and
// d may be a and b themselves.
inline void EnPlusBasTermes(fmpz_mpoly_t n, fmpz_mpoly_t d, const fmpz_mpoly_t a, const fmpz_mpoly_t b,
                            const fmpz_mpoly_ctx_struct* ctx) {
    Poly g(ctx);
    fmpz_mpoly_gcd(g, a, b, ctx);
    fmpz_mpoly_divexact(n, a, g, ctx);
    fmpz_mpoly_divexact(d, b, g, ctx);
    if (fmpz_sgn(fmpz_mpoly_leadcoeff(d)) < 0) {
        fmpz_mpoly_neg(n, n, ctx);
        fmpz_mpoly_neg(d, d, ctx);
    }
}

} // namespace polynomes_exacts_test
