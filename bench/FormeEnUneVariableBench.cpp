// The points of a sweep on a large form: a form of the shape of a meshed circuit's
// determinant (terms of about half of 28 resistances each, coefficients 1 or -1),
// evaluated term by term as the whole operating point does (CFormePolynomiale::
// ValeurNumerique without a kept value, and its numeric copy FormeNumerique), against
// its reading as a polynomial in one resistance (CFormeEnUneVariable: the reading
// once, then each point).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "algebra/CFormeEnUneVariable.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CLitteral.h"
#include "algebra/CTermeFP.h"

namespace {

struct Grande {
    std::vector<std::shared_ptr<CLitteral>> litteraux;
    std::shared_ptr<CFormePolynomiale> forme;
};

Grande Forme(int termes) {
    Grande g;
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> valeur(10, 10000);
    g.forme = std::make_shared<CFormePolynomiale>();
    for (int i = 0; i < 28; ++i) {
        auto l = std::make_shared<CLitteral>("R" + std::to_string(i + 1), valeur(gen), 2, 0);
        g.litteraux.push_back(l);
        g.forme->x.push_back(l);
        g.forme->d.push_back(1);
    }
    std::bernoulli_distribution present(0.5), signe(0.3);
    g.forme->t.resize(static_cast<size_t>(termes));
    for (auto& t : g.forme->t) {
        t.v = signe(gen) ? -1.0 : 1.0;
        t.p.assign(28, 0);
        for (size_t i = 0; i < 28; ++i) t.p[i] = present(gen) ? 1 : 0;
    }
    return g;
}

void BM_FormeTermeATerme(benchmark::State& state) {
    const Grande g = Forme(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        g.litteraux[0]->valeur += 1;
        benchmark::DoNotOptimize(g.forme->ValeurNumerique());
    }
}

void BM_FormeNumerique(benchmark::State& state) {
    const Grande g = Forme(static_cast<int>(state.range(0)));
    const CFormePolynomiale::FormeNumerique f(g.forme);
    for (auto _ : state) {
        g.litteraux[0]->valeur += 1;
        benchmark::DoNotOptimize(f.Valeur());
    }
}

void BM_FormeEnUneVariableLecture(benchmark::State& state) {
    const Grande g = Forme(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CFormeEnUneVariable::De(*g.forme, g.litteraux[0].get()));
}

void BM_FormeEnUneVariablePoint(benchmark::State& state) {
    const Grande g = Forme(static_cast<int>(state.range(0)));
    const auto f = CFormeEnUneVariable::De(*g.forme, g.litteraux[0].get());
    for (auto _ : state) {
        g.litteraux[0]->valeur += 1;
        benchmark::DoNotOptimize(f->Valide() ? f->Valeur() + f->Derivee() : 0.0);
    }
}

} // namespace

BENCHMARK(BM_FormeTermeATerme)->Arg(177021)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormeNumerique)->Arg(177021)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormeEnUneVariableLecture)->Arg(177021)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormeEnUneVariablePoint)->Arg(177021)->Unit(benchmark::kMicrosecond);
