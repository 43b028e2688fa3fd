#pragma once
// An independent solve of a DC network of resistors, voltage sources, ammeters and
// voltmeters, by modified nodal analysis over exact rationals: the potentials (net 0
// the ground) and the currents a -> b through the sources and the ammeters. Each
// branch may carry the block that a drawing made of it.
#include <memory>
#include <vector>

#include "circuit/CBloc.h"
#include "common/RationnelsExacts.h"

namespace oracle_exact {

using rationnels_exacts::Q;

// R a resistor, E a voltage source, A an ammeter, V a voltmeter (open).
enum class Genre { R, E, A, V };

struct Branche {
    Genre genre;
    int a, b;  // a < b: terminal 1 on a
    int valeur;
    std::shared_ptr<CBloc> bloc;
};

// The class of the block drawn for each kind of branch.
inline const char* Classe(Genre g) {
    switch (g) {
    case Genre::R: return "CResistance";
    case Genre::E: return "CSourceTension";
    case Genre::A: return "CAmperemetre";
    default: return "CVoltmetre";
    }
}

// False for a singular system.
inline bool ResoudreDC(int nets, const std::vector<Branche>& br, std::vector<Q>& v, std::vector<Q>& i) {
    std::vector<int> aux(br.size(), -1);
    int n = nets - 1;
    for (size_t k = 0; k < br.size(); ++k)
        if (br[k].genre == Genre::E || br[k].genre == Genre::A) aux[k] = n++;
    const size_t taille = static_cast<size_t>(n);
    std::vector<std::vector<Q>> m(taille, std::vector<Q>(taille + 1));
    auto ajouter = [&](int r, int c, const Q& x) {
        if (r >= 0 && c >= 0) m[static_cast<size_t>(r)][static_cast<size_t>(c)] = m[static_cast<size_t>(r)][static_cast<size_t>(c)] + x;
    };
    for (size_t k = 0; k < br.size(); ++k) {
        const Branche& b = br[k];
        const int la = b.a - 1, lb = b.b - 1;  // net 0 has no row
        if (b.genre == Genre::R) {
            const Q g(1, b.valeur);
            ajouter(la, la, g);
            ajouter(lb, lb, g);
            ajouter(la, lb, Q(0) - g);
            ajouter(lb, la, Q(0) - g);
        } else if (aux[k] >= 0) {
            const size_t x = static_cast<size_t>(aux[k]);
            if (la >= 0) m[static_cast<size_t>(la)][x] = Q(1), m[x][static_cast<size_t>(la)] = Q(1);
            if (lb >= 0) m[static_cast<size_t>(lb)][x] = Q(-1), m[x][static_cast<size_t>(lb)] = Q(-1);
            m[x][taille] = b.genre == Genre::E ? Q(b.valeur) : Q(0);
        }
    }
    if (!rationnels_exacts::EliminationGaussJordan(m)) return false;
    auto x = [&](int r) { return m[static_cast<size_t>(r)][taille] / m[static_cast<size_t>(r)][static_cast<size_t>(r)]; };
    v.assign(static_cast<size_t>(nets), Q(0));
    for (int net = 1; net < nets; ++net) v[static_cast<size_t>(net)] = x(net - 1);
    i.assign(br.size(), Q(0));
    for (size_t k = 0; k < br.size(); ++k) {
        if (aux[k] >= 0) i[k] = x(aux[k]);
        else if (br[k].genre == Genre::R)
            i[k] = (v[static_cast<size_t>(br[k].a)] - v[static_cast<size_t>(br[k].b)]) / Q(br[k].valeur);
    }
    return true;
}

// The reading of a meter branch: the current a -> b of an ammeter, the potential of a
// minus that of b for a voltmeter.
inline Q Lecture(const Branche& b, size_t k, const std::vector<Q>& v, const std::vector<Q>& i) {
    if (b.genre == Genre::A) return i[k];
    return v[static_cast<size_t>(b.a)] - v[static_cast<size_t>(b.b)];
}

} // namespace oracle_exact
