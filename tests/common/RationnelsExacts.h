#pragma once
// Exact rationals over __int128 for the tests' oracles, kept in lowest terms with a
// positive denominator. An overflow, or a zero denominator, raises `gDebordement`: a
// test clears it before a computation and asserts it is still clear after.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace rationnels_exacts {

using i128 = __int128;
inline bool gDebordement = false;

inline i128 Pgcd(i128 a, i128 b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const i128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}
inline i128 Mul(i128 a, i128 b) {
    i128 r;
    if (__builtin_mul_overflow(a, b, &r)) gDebordement = true;
    return r;
}
inline i128 Add(i128 a, i128 b) {
    i128 r;
    if (__builtin_add_overflow(a, b, &r)) gDebordement = true;
    return r;
}

struct Q {
    i128 n = 0, d = 1;
    Q() = default;
    Q(i128 a, i128 b = 1) : n(a), d(b) {
        if (d == 0) {
            gDebordement = true;
            d = 1;
        }
        if (d < 0) n = -n, d = -d;
        const i128 g = Pgcd(n, d);
        if (g > 1) n /= g, d /= g;
    }
    bool Nul() const { return n == 0; }
    double Double() const { return static_cast<double>(static_cast<long double>(n) / static_cast<long double>(d)); }
    friend Q operator+(const Q& a, const Q& b) { return Q(Add(Mul(a.n, b.d), Mul(b.n, a.d)), Mul(a.d, b.d)); }
    friend Q operator-(const Q& a, const Q& b) { return a + Q(-b.n, b.d); }
    friend Q operator*(const Q& a, const Q& b) { return Q(Mul(a.n, b.n), Mul(a.d, b.d)); }
    friend Q operator/(const Q& a, const Q& b) { return Q(Mul(a.n, b.d), Mul(a.d, b.n)); }
    friend bool operator==(const Q& a, const Q& b) { return a.n == b.n && a.d == b.d; }
};

// "n/d" in full.
inline std::string Texte(const Q& q) {
    auto ent = [](i128 v) {
        std::string s;
        const bool neg = v < 0;
        if (neg) v = -v;
        do {
            s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
            v /= 10;
        } while (v != 0);
        return neg ? "-" + s : s;
    };
    return ent(q.n) + "/" + ent(q.d);
}

// Gauss-Jordan elimination of a system of n rows of n + 1 entries, the last one its
// right-hand side; afterwards unknown k is m[k][n] / m[k][k]. False when singular.
inline bool EliminationGaussJordan(std::vector<std::vector<Q>>& m) {
    const size_t n = m.size();
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        while (p < n && m[p][c].Nul()) ++p;
        if (p == n) return false;
        std::swap(m[p], m[c]);
        for (size_t r = 0; r < n; ++r) {
            if (r == c || m[r][c].Nul()) continue;
            const Q f = m[r][c] / m[c][c];
            for (size_t j = c; j <= n; ++j) m[r][j] = m[r][j] - f * m[c][j];
        }
    }
    return true;
}

} // namespace rationnels_exacts
