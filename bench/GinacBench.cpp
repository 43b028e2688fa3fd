// The same systems as SystemeLineaireBench.cpp (the nodal equations of the resistor
// ladders and of the random meshed networks) solved by a general-purpose computer
// algebra system, GiNaC: lsolve, then normal on each unknown, which puts it in lowest
// terms. Built only when GiNaC is found; measured side by side with our solve.
// Counters: the terms of the expanded numerators and denominators, added over the
// unknowns (GiNaC's are in lowest terms, so ours must have as many).
#include <benchmark/benchmark.h>

#include <ginac/ginac.h>

#include <string>
#include <vector>

#include "EchelleResistances.h"
#include "ReseauxAleatoires.h"

namespace {

double NombreTermes(const GiNaC::ex& e) {
    const GiNaC::ex x = e.expand();
    if (x.is_zero()) return 0;
    return GiNaC::is_a<GiNaC::add>(x) ? static_cast<double>(x.nops()) : 1.0;
}

// The unknowns solved and normalised; false when the system has no unique solution.
bool Resoudre(const GiNaC::lst& equations, const GiNaC::lst& inconnues, std::vector<GiNaC::ex>& resultats) {
    resultats.clear();
    const GiNaC::ex solution = GiNaC::lsolve(equations, inconnues);
    if (solution.nops() != inconnues.nops()) return false;
    for (size_t i = 0; i < solution.nops(); ++i) resultats.push_back(solution.op(i).rhs().normal());
    return true;
}

void Compteurs(benchmark::State& state, const std::vector<GiNaC::ex>& resultats) {
    double num = 0, den = 0;
    for (const auto& r : resultats) {
        const GiNaC::ex nd = r.numer_denom();
        num += NombreTermes(nd.op(0));
        const double d = NombreTermes(nd.op(1));
        if (d > 1 || !nd.op(1).is_equal(1)) den += d;
    }
    state.counters["num"] = num;
    state.counters["den"] = den;
}

std::vector<GiNaC::symbol> Symboles(const std::string& prefixe, int n) {
    std::vector<GiNaC::symbol> s{GiNaC::symbol(prefixe + "0")};
    for (int k = 1; k <= n; ++k) s.emplace_back(prefixe + std::to_string(k));
    return s;
}

void BM_GinacEchelle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const GiNaC::symbol e("E");
    const auto r = Symboles("R", n), p = Symboles("P", n), v = Symboles("V", n);
    std::vector<GiNaC::ex> resultats;
    bool correct = true;
    for (auto _ : state) {
        GiNaC::lst equations, inconnues;
        for (int k = 1; k <= n; ++k) {
            const GiNaC::ex avant = k == 1 ? GiNaC::ex(e) : GiNaC::ex(v[k - 1]);
            GiNaC::ex courant = (avant - v[k]) / r[k] - v[k] / p[k];
            if (k < n) courant += (v[k + 1] - v[k]) / r[k + 1];
            equations.append(courant == 0);
            inconnues.append(v[k]);
        }
        correct = Resoudre(equations, inconnues, resultats) && correct;
    }
    if (!correct) state.SkipWithError("resolution failed");
    Compteurs(state, resultats);
}

void BM_GinacReseau(benchmark::State& state) {
    const reseaux::Reseau reseau =
        reseaux::ReseauAleatoire(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto r = Symboles("R", reseaux::kResistancesMax), e = Symboles("E", 2), v = Symboles("V", reseau.inconnues);
    const GiNaC::symbol j("J1");
    auto tension = [&v](int noeud) { return noeud == 0 ? GiNaC::ex(0) : GiNaC::ex(v[noeud]); };
    std::vector<GiNaC::ex> resultats;
    bool correct = true;
    for (auto _ : state) {
        GiNaC::lst equations, inconnues;
        for (int k = 1; k <= reseau.inconnues; ++k) {
            GiNaC::ex courant = 0;
            for (const auto& br : reseau.branches) {
                if (br.a != k && br.b != k) continue;
                const int autre = br.a == k ? br.b : br.a;
                courant += (tension(k) - tension(autre)) / r[br.r];
                if (br.e != 0) courant += (br.a == k ? 1 : -1) * e[br.e] / r[br.r];
            }
            for (const auto& c : reseau.courants) {
                if (c.a == k) courant += j;
                if (c.b == k) courant -= j;
            }
            equations.append(courant == 0);
            inconnues.append(v[k]);
        }
        correct = Resoudre(equations, inconnues, resultats) && correct;
    }
    if (!correct) state.SkipWithError("resolution failed");
    Compteurs(state, resultats);
    state.counters["R"] = static_cast<double>(reseau.branches.size());
}

void ArgumentsReseaux(benchmark::internal::Benchmark* b) {
    for (int inconnues : {5, 6})
        for (int numero = 0; numero < reseaux::kReseauxParTaille; ++numero) b->Args({inconnues, numero});
}

} // namespace

BENCHMARK(BM_GinacEchelle)->DenseRange(2, echelle::kSectionsResolution)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GinacReseau)->Apply(ArgumentsReseaux)->Unit(benchmark::kMillisecond);
