/*
 * Does exact arithmetic in place on two FLINT fractions, a real and an imaginary part, each held
 * by a Partie that initialises and clears it. A double enters through AffecterDecimal, which has
 * Decimale turn its decimal spelling into an integer over a power of ten. Each non-static method
 * that changes the value opens a Sorties guard naming the numerators and denominators it writes,
 * before it writes them. Decimale opens none itself: AffecterDecimal holds the guard around it.
 */
#include "algebra/CRationnelComplexe.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "algebra/ModuleMemoirePolynomes.h"

using ModuleMemoirePolynomes::SansException;
using ModuleMemoirePolynomes::Sorties;

CRationnelComplexe::Partie::Partie() {
    ModuleMemoirePolynomes::gInstallation();
    fmpq_init(v);
}

CRationnelComplexe::Partie::~Partie() {
    // A part that a refusal cut while it was written was given up by the guard of the
    // writing (its integers 0): clearing it frees nothing more.
    SansException sansException;
    fmpq_clear(v);
}

CRationnelComplexe::CRationnelComplexe() = default;
CRationnelComplexe::~CRationnelComplexe() = default;

void CRationnelComplexe::Zero() {
    Sorties sorties({}, {fmpq_numref(re_.v), fmpq_denref(re_.v), fmpq_numref(im_.v), fmpq_denref(im_.v)});
    fmpq_zero(re_.v);
    fmpq_zero(im_.v);
}

void CRationnelComplexe::Un() {
    Sorties sorties({}, {fmpq_numref(re_.v), fmpq_denref(re_.v), fmpq_numref(im_.v), fmpq_denref(im_.v)});
    fmpq_one(re_.v);
    fmpq_zero(im_.v);
}

void CRationnelComplexe::J() {
    Sorties sorties({}, {fmpq_numref(re_.v), fmpq_denref(re_.v), fmpq_numref(im_.v), fmpq_denref(im_.v)});
    fmpq_zero(re_.v);
    fmpq_one(im_.v);
}

bool CRationnelComplexe::AffecterDecimal(double x) {
    Zero();
    fmpz_t n, p;
    fmpz_init(n);
    fmpz_init(p);
    bool lu = false;
    {
        Sorties sorties({}, {n, p, fmpq_numref(re_.v), fmpq_denref(re_.v)});
        lu = Decimale(x, n, p);
        // Reduces the fraction as it stores it: 2.5 arrives as 25 / 10 and is kept as 5 / 2. When
        // Decimale fails, the part keeps the 0 set at the top.
        if (lu) fmpq_set_fmpz_frac(re_.v, n, p);
    }
    SansException sansException;
    fmpz_clear(n);
    fmpz_clear(p);
    return lu;
}

bool CRationnelComplexe::EstNul() const { return fmpq_is_zero(re_.v) && fmpq_is_zero(im_.v); }

void CRationnelComplexe::Ajouter(const CRationnelComplexe& b) {
    Sorties sorties({}, {fmpq_numref(re_.v), fmpq_denref(re_.v), fmpq_numref(im_.v), fmpq_denref(im_.v)});
    fmpq_add(re_.v, re_.v, b.re_.v);
    fmpq_add(im_.v, im_.v, b.im_.v);
}

void CRationnelComplexe::Multiplier(const CRationnelComplexe& b) {
    // Declared before the guard, so they are cleared only after it has ended.
    Partie a, c, d;
    Sorties sorties({}, {fmpq_numref(re_.v), fmpq_denref(re_.v), fmpq_numref(im_.v), fmpq_denref(im_.v),
                         fmpq_numref(a.v), fmpq_denref(a.v), fmpq_numref(c.v), fmpq_denref(c.v), fmpq_numref(d.v),
                         fmpq_denref(d.v)});
    // Both parts of the result are formed before re_ is written, and im_ is written only once b
    // has been read for the last time, so b may be this very object. (1 + 2j)(3 + 4j): a = 3 - 8 =
    // -5, im = 4 + 6 = 10.
    fmpq_mul(a.v, re_.v, b.re_.v);
    fmpq_mul(c.v, im_.v, b.im_.v);
    fmpq_mul(d.v, re_.v, b.im_.v);
    fmpq_sub(a.v, a.v, c.v);
    fmpq_mul(c.v, im_.v, b.re_.v);
    fmpq_add(im_.v, d.v, c.v);
    fmpq_set(re_.v, a.v);
}

void CRationnelComplexe::Opposer() {
    Sorties sorties({}, {fmpq_numref(re_.v), fmpq_denref(re_.v), fmpq_numref(im_.v), fmpq_denref(im_.v)});
    fmpq_neg(re_.v, re_.v);
    fmpq_neg(im_.v, im_.v);
}

bool CRationnelComplexe::Inverser() {
    if (EstNul()) return false;
    Partie n, t;
    Sorties sorties({}, {fmpq_numref(re_.v), fmpq_denref(re_.v), fmpq_numref(im_.v), fmpq_denref(im_.v),
                         fmpq_numref(n.v), fmpq_denref(n.v), fmpq_numref(t.v), fmpq_denref(t.v)});
    // n takes the squared modulus, non-zero here since 0 was turned away, and must be complete
    // before re_ is overwritten. 1 + 2j gives n = 5, then 1/5 - 2/5 j.
    fmpq_mul(n.v, re_.v, re_.v);
    fmpq_mul(t.v, im_.v, im_.v);
    fmpq_add(n.v, n.v, t.v);
    fmpq_div(re_.v, re_.v, n.v);
    fmpq_div(im_.v, im_.v, n.v);
    fmpq_neg(im_.v, im_.v);
    return true;
}

bool CRationnelComplexe::Decimale(double x, fmpz_t numerateur, fmpz_t denominateur) {
    if (!std::isfinite(x)) return false;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x);
    if (res.ec != std::errc()) return false;
    std::string t(buf, res.ptr);
    long exposant = 0;
    if (auto e = t.find_first_of("eE"); e != std::string::npos) {
        exposant = std::stol(t.substr(e + 1));
        t.resize(e);
    }
    const bool negatif = !t.empty() && t[0] == '-';
    if (negatif) t.erase(0, 1);
    if (auto p = t.find('.'); p != std::string::npos) {
        // Each digit after the point lowers the exponent by one: 2.5e-07 has exponent -7 and one
        // decimal, so it becomes 25 with exponent -8, that is 25 / 10^8.
        exposant -= static_cast<long>(t.size() - p - 1);
        t.erase(p, 1);
    }
    // Every failure returns before the outputs are first written, so they keep what the caller put
    // in them.
    if (std::abs(exposant) > 400) return false;
    fmpz_set_str(numerateur, t.c_str(), 10);
    if (negatif) fmpz_neg(numerateur, numerateur);
    fmpz_set_ui(denominateur, 10);
    fmpz_pow_ui(denominateur, denominateur, static_cast<ulong>(std::abs(exposant)));
    // The power of ten was built in the denominator; for a non-negative exponent it moves into the
    // numerator: 1e+20 gives 10^20 / 1.
    if (exposant >= 0) {
        fmpz_mul(numerateur, numerateur, denominateur);
        fmpz_one(denominateur);
    }
    return true;
}
