#pragma once
// Gauss-Jordan elimination with partial pivoting over std::complex<double>, for the
// tests' nodal oracles.
#include <complex>
#include <utility>
#include <vector>

namespace gauss_complexe {

using Complexe = std::complex<double>;

// Solves m·x = b; false when a pivot vanishes (a singular system).
inline bool Resoudre(std::vector<std::vector<Complexe>> m, std::vector<Complexe> b, std::vector<Complexe>& x) {
    const size_t n = b.size();
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::abs(m[r][c]) > std::abs(m[p][c])) p = r;
        if (std::abs(m[p][c]) < 1e-300) return false;
        std::swap(m[p], m[c]);
        std::swap(b[p], b[c]);
        for (size_t r = 0; r < n; ++r) {
            if (r == c || m[r][c] == Complexe(0.0)) continue;
            const Complexe f = m[r][c] / m[c][c];
            for (size_t k = c; k < n; ++k) m[r][k] -= f * m[c][k];
            b[r] -= f * b[c];
        }
    }
    x.resize(n);
    for (size_t c = 0; c < n; ++c) x[c] = b[c] / m[c][c];
    return true;
}

} // namespace gauss_complexe
