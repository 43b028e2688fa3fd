#pragma once
// An independent solve of a sinusoidal circuit: modified nodal analysis over
// std::complex<double> at one angular frequency. Every element runs from its net a
// (end 1) to its net b (end 2); its current is counted from a to b through it, its
// voltage is V(a) − V(b). Sources are given by their rms value, phase 0.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <utility>
#include <vector>

namespace oracle_ac {

using Complexe = std::complex<double>;

enum class Type {
    R,            // valeur: ohms
    L,            // valeur: henries
    C,            // valeur: farads
    E,            // V(a) − V(b) = valeur
    I,            // the source drives valeur out of a: current a → b is −valeur
    Amperemetre,  // V(a) = V(b); its current is the reading
    Voltmetre,    // open
    VCVS,         // V(a) − V(b) = valeur (V(c1) − V(c2))
    CCVS,         // V(a) − V(b) = valeur × current of the ammeter `commande`
    VCCS,         // current a → b is −valeur (V(c1) − V(c2))
    CCCS,         // current a → b is −valeur × current of the ammeter `commande`
    AO            // ideal amplifier: output a against b (the ground), V(c1) = V(c2)
};

struct Element {
    Type type = Type::R;
    int a = 0, b = 0;
    double valeur = 0;
    int c1 = -1, c2 = -1;
    int commande = -1;  // index of the controlling ammeter in `elements`
};

struct Reseau {
    int nbNoeuds = 0;
    int masse = 0;
    double omega = 0;
    std::vector<Element> elements;

    int Ajouter(Element e) {
        nbNoeuds = std::max(nbNoeuds, std::max(e.a, e.b) + 1);
        elements.push_back(e);
        return static_cast<int>(elements.size()) - 1;
    }

    // Potentials of the nets and currents of the elements; false for a singular system.
    bool Resoudre(std::vector<Complexe>& v, std::vector<Complexe>& i) const {
        const std::size_t nn = static_cast<std::size_t>(nbNoeuds);
        std::vector<std::ptrdiff_t> aux(elements.size(), -1);
        std::size_t n = nn;
        for (std::size_t k = 0; k < elements.size(); ++k) {
            const Type t = elements[k].type;
            if (t == Type::E || t == Type::Amperemetre || t == Type::VCVS || t == Type::CCVS || t == Type::AO)
                aux[k] = static_cast<std::ptrdiff_t>(n++);
        }
        std::vector<std::vector<Complexe>> m(n, std::vector<Complexe>(n, 0.0));
        std::vector<Complexe> rhs(n, 0.0);
        const Complexe j(0, 1);
        auto U = [](int x) { return static_cast<std::size_t>(x); };
        for (std::size_t k = 0; k < elements.size(); ++k) {
            const Element& e = elements[k];
            const std::size_t a = U(e.a), b = U(e.b);
            Complexe y = 0;
            switch (e.type) {
            case Type::R: y = 1.0 / e.valeur; break;
            case Type::L: y = 1.0 / (j * omega * e.valeur); break;
            case Type::C: y = j * omega * e.valeur; break;
            default: break;
            }
            if (y != 0.0) {
                m[a][a] += y; m[b][b] += y; m[a][b] -= y; m[b][a] -= y;
                continue;
            }
            switch (e.type) {
            case Type::I:
                rhs[a] += e.valeur; rhs[b] -= e.valeur;
                break;
            case Type::VCCS:
                m[a][U(e.c1)] -= e.valeur; m[a][U(e.c2)] += e.valeur;
                m[b][U(e.c1)] += e.valeur; m[b][U(e.c2)] -= e.valeur;
                break;
            case Type::CCCS: {
                const std::size_t c = static_cast<std::size_t>(aux[U(e.commande)]);
                m[a][c] -= e.valeur; m[b][c] += e.valeur;
                break;
            }
            case Type::E: case Type::Amperemetre: case Type::VCVS: case Type::CCVS: case Type::AO: {
                const std::size_t x = static_cast<std::size_t>(aux[k]);
                m[a][x] += 1.0; m[b][x] -= 1.0;
                if (e.type == Type::AO) {
                    m[x][U(e.c1)] += 1.0; m[x][U(e.c2)] -= 1.0;
                    break;
                }
                m[x][a] += 1.0; m[x][b] -= 1.0;
                if (e.type == Type::E) rhs[x] = e.valeur;
                if (e.type == Type::VCVS) { m[x][U(e.c1)] -= e.valeur; m[x][U(e.c2)] += e.valeur; }
                if (e.type == Type::CCVS) m[x][static_cast<std::size_t>(aux[U(e.commande)])] -= e.valeur;
                break;
            }
            default: break;
            }
        }
        // The ground's potential is 0: its current law is replaced.
        const std::size_t r = U(masse);
        for (auto& c : m[r]) c = 0.0;
        m[r][r] = 1.0;
        rhs[r] = 0.0;
        std::vector<Complexe> x;
        if (!Gauss(m, rhs, x)) return false;
        v.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(nn));
        i.assign(elements.size(), 0.0);
        for (std::size_t k = 0; k < elements.size(); ++k) {
            const Element& e = elements[k];
            const Complexe u = v[U(e.a)] - v[U(e.b)];
            switch (e.type) {
            case Type::R: i[k] = u / e.valeur; break;
            case Type::L: i[k] = u / (j * omega * e.valeur); break;
            case Type::C: i[k] = u * (j * omega * e.valeur); break;
            case Type::I: i[k] = -e.valeur; break;
            case Type::Voltmetre: i[k] = 0.0; break;
            case Type::VCCS: i[k] = -e.valeur * (v[U(e.c1)] - v[U(e.c2)]); break;
            case Type::CCCS: i[k] = -e.valeur * x[static_cast<std::size_t>(aux[U(e.commande)])]; break;
            default: i[k] = x[static_cast<std::size_t>(aux[k])];
            }
        }
        return true;
    }

    // Gaussian elimination with partial pivoting.
    static bool Gauss(std::vector<std::vector<Complexe>> m, std::vector<Complexe> b, std::vector<Complexe>& x) {
        const std::size_t n = b.size();
        for (std::size_t c = 0; c < n; ++c) {
            std::size_t p = c;
            for (std::size_t r = c + 1; r < n; ++r)
                if (std::abs(m[r][c]) > std::abs(m[p][c])) p = r;
            if (std::abs(m[p][c]) < 1e-14) return false;
            std::swap(m[p], m[c]);
            std::swap(b[p], b[c]);
            for (std::size_t r = 0; r < n; ++r) {
                if (r == c) continue;
                const Complexe f = m[r][c] / m[c][c];
                if (f == 0.0) continue;
                for (std::size_t k = c; k < n; ++k) m[r][k] -= f * m[c][k];
                b[r] -= f * b[c];
            }
        }
        x.resize(n);
        for (std::size_t r = 0; r < n; ++r) x[r] = b[r] / m[r][r];
        return true;
    }
};

} // namespace oracle_ac
