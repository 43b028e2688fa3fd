// The whole path of switching on: a circuit drawn through the schema, analysed and
// solved by the resolution driver, and every reading evaluated. Each iteration draws
// a new document, so that the analysis and the symbolic solve run every time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "DessinCircuit.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchema.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/ModuleGeometrie.h"
#include "circuit/CircuitTestSupport.h"

namespace {

void Initialisation() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
}

template <typename F>
void Chemin(benchmark::State& state, F dessiner) {
    Initialisation();
    bool correct = true;
    for (auto _ : state) {
        auto schema = std::make_shared<CSchema>();
        dessin_test::Dessin d(*schema);
        dessiner(d);
        d.Construire();
        CSimulateur s(schema, 0);
        s.ResolutionCircuit();
        correct = s.GetCircuit()->EstEnFonctionnement() && correct;
        benchmark::DoNotOptimize(s.GetCircuit()->ResultatsResolution());
    }
    if (!correct) state.SkipWithError("not solved");
}

void BM_EchelleDessinee(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Chemin(state, [n](dessin_test::Dessin& d) {
        d.Dipole("CSourceTension", 0, 1);
        for (int k = 1; k <= n; ++k) {
            d.Dipole("CResistance", k, k + 1);
            d.Dipole("CResistance", k + 1, 0);
        }
        d.Dipole("CVoltmetre", n + 1, 0);
        d.Masse(0);
    });
}

void BM_PontDeWheatstone(benchmark::State& state) {
    Chemin(state, [](dessin_test::Dessin& d) {
        d.Dipole("CSourceTension", 0, 1);
        d.Dipole("CResistance", 1, 2);
        d.Dipole("CResistance", 2, 0);
        d.Dipole("CResistance", 1, 3);
        d.Dipole("CResistance", 3, 0);
        d.Dipole("CAmperemetre", 2, 4);
        d.Dipole("CResistance", 4, 3);
        d.Masse(0);
    });
}

void BM_PontDeDiodes(benchmark::State& state) {
    Chemin(state, [](dessin_test::Dessin& d) {
        d.Dipole("CSourceTension", 1, 2);
        d.Dipole("CDiode", 1, 3);
        d.Dipole("CDiode", 2, 3);
        d.Dipole("CDiode", 0, 1);
        d.Dipole("CDiode", 0, 2);
        d.Dipole("CResistance", 3, 0);
        d.Dipole("CVoltmetre", 3, 0);
        d.Masse(0);
    });
}

} // namespace

// Longer ladders do not fit the drawing aid's rows on the board.
BENCHMARK(BM_EchelleDessinee)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PontDeWheatstone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PontDeDiodes)->Unit(benchmark::kMillisecond);
