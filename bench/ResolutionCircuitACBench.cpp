// The whole path of switching on in the sinusoidal regime: a circuit drawn on an AC
// schema, analysed and solved by the resolution driver in its AC chain, and every
// reading with its complex formula evaluated. Each iteration draws a new document.
#include <benchmark/benchmark.h>

#include <memory>

#include "DessinCircuit.h"
#include "BoucleDocuments.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"

namespace {

void InitialisationAC() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
}

template <typename F>
void CheminAC(benchmark::State& state, F dessiner) {
    InitialisationAC();
    const bool correct = bench_liberation::BoucleDocuments(state, [&dessiner](bench_liberation::Document& doc) {
        auto schema = std::make_shared<CSchemaAC>();
        doc.schema = schema;
        dessin_test::Dessin d(*schema);
        dessiner(d);
        d.Construire();
        doc.simulateur = std::make_unique<CSimulateur>(schema, 0);
        doc.simulateur->NouveauRegime(1, schema);
        doc.simulateur->ResolutionCircuit();
        auto circuit = std::dynamic_pointer_cast<CCircuitAC>(doc.simulateur->GetCircuit());
        benchmark::DoNotOptimize(doc.simulateur->GetCircuit()->ResultatsResolution());
        return circuit && circuit->EstEnFonctionnement() && circuit->DonneesFiltre().filtreDefini;
    });
    if (!correct) state.SkipWithError("not solved");
}

// Series RLC read across R.
void BM_PasseBandeRLC(benchmark::State& state) {
    CheminAC(state, [](dessin_test::Dessin& d) {
        d.Dipole("CSourceTensionSinus", 0, 1);
        d.Dipole("CInductance", 1, 2);
        d.Dipole("CCondensateur", 2, 3);
        d.Dipole("CResistance", 3, 0);
        d.Dipole("CVoltmetreSinus", 3, 0);
        d.Masse(0);
    });
}

void BM_EchelleRC(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CheminAC(state, [n](dessin_test::Dessin& d) {
        d.Dipole("CSourceTensionSinus", 0, 1);
        for (int k = 1; k <= n; ++k) {
            d.Dipole("CResistance", k, k + 1);
            d.Dipole("CCondensateur", k + 1, 0);
        }
        d.Dipole("CVoltmetreSinus", n + 1, 0);
        d.Masse(0);
    });
}

// Sallen-Key second-order low-pass around a follower.
void BM_FiltreActifSallenKey(benchmark::State& state) {
    CheminAC(state, [](dessin_test::Dessin& d) {
        d.Dipole("CSourceTensionSinus", 0, 1);
        d.Dipole("CResistance", 1, 2);
        d.Dipole("CResistance", 2, 3);
        d.Dipole("CCondensateur", 2, 4);
        d.Dipole("CCondensateur", 3, 0);
        d.Tripole("CAmpliLineaire", 4, 3, 4);
        d.Dipole("CVoltmetreSinus", 4, 0);
        d.Masse(0);
    });
}

} // namespace

BENCHMARK(BM_PasseBandeRLC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EchelleRC)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltreActifSallenKey)->Unit(benchmark::kMillisecond);
