// Random meshed resistor networks shared by the solve benchmarks, described apart
// from any algebra engine so that each engine builds the same nodal equations.
//
// A network of N unknowns has N + 1 nodes, node 0 the reference. A spanning tree
// (node i to a lower node) is completed by extra resistors between distinct pairs of
// nodes not yet joined, up to 14 resistors in all. One branch holds a voltage source
// E1 in series with its resistor, sometimes a second one E2, and sometimes a current
// source J1 joins two nodes. Each network is drawn from its own fixed seed, with a
// generator whose output is fixed by the standard (mt19937), reduced by modulo.
//
// The nodal equation of node k: the currents leaving it are zero,
//   sum over its branches of (Vk - Vother + s·E)/R  +  J leaving k  = 0,
// with s = +1 when the branch runs from k, -1 when it runs to k.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace reseaux {

constexpr int kResistancesMax = 14;
constexpr int kReseauxParTaille = 8;
constexpr int kInconnuesMax = 6;

struct Branche {
    int a = 0, b = 0;  // from node a to node b
    int r = 0;         // resistor R(r), 1-based
    int e = 0;         // source E(e) in series, 0 for none
};

struct Source {
    int a = 0, b = 0;  // J1 leaves node a, enters node b
};

struct Reseau {
    int inconnues = 0;
    std::vector<Branche> branches;
    std::vector<Source> courants;
};

inline Reseau ReseauAleatoire(int inconnues, int numero) {
    std::mt19937 alea(static_cast<uint32_t>(7919 * inconnues + 104729 * numero + 17));
    auto entier = [&alea](int lo, int hi) { return lo + static_cast<int>(alea() % static_cast<uint32_t>(hi - lo + 1)); };
    const int noeuds = inconnues + 1;
    Reseau r;
    r.inconnues = inconnues;
    std::vector<std::vector<bool>> relie(static_cast<size_t>(noeuds), std::vector<bool>(static_cast<size_t>(noeuds)));
    auto joindre = [&](int a, int b) {
        r.branches.push_back({a, b, static_cast<int>(r.branches.size()) + 1, 0});
        relie[static_cast<size_t>(a)][static_cast<size_t>(b)] = relie[static_cast<size_t>(b)][static_cast<size_t>(a)] = true;
    };
    for (int i = 1; i < noeuds; ++i) joindre(i, entier(0, i - 1));
    const int paires = noeuds * (noeuds - 1) / 2;
    const int total = std::min({kResistancesMax, paires, entier(2 * inconnues - 1, kResistancesMax)});
    while (static_cast<int>(r.branches.size()) < total) {
        const int a = entier(0, noeuds - 1), b = entier(0, noeuds - 1);
        if (a != b && !relie[static_cast<size_t>(a)][static_cast<size_t>(b)]) joindre(a, b);
    }
    const int n = static_cast<int>(r.branches.size());
    r.branches[static_cast<size_t>(entier(0, n - 1))].e = 1;
    if (entier(0, 1) == 1) {
        Branche& br = r.branches[static_cast<size_t>(entier(0, n - 1))];
        if (br.e == 0) br.e = 2;
    }
    if (entier(0, 1) == 1) {
        const int a = entier(0, noeuds - 1), b = entier(0, noeuds - 1);
        if (a != b) r.courants.push_back({a, b});
    }
    return r;
}

} // namespace reseaux
