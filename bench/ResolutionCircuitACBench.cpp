// The whole path of switching on in the sinusoidal regime: a circuit drawn on an AC
// schema, analysed and solved by the resolution driver in its AC chain, and every
// reading with its complex formula evaluated. Each iteration draws a new document.
//
// The RC ladder runs at 2 to 10 sections, read on its last node, on its middle node
// too, and on every node, each size beside the DC ladder of the same
// topology (resistors in place of the capacitors, a DC source and voltmeter) in the
// same program, AC first. Each reports the peak resident set of its own run
// ("pic_mib": the memory freed before is handed back and the kernel's high-water mark
// reset before the run, /proc/self/clear_refs)
// and the first iteration's time ("premiere_ms").
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BoucleDocuments.h"
#include "DessinCircuit.h"
#include "EchelleGrande.h"
#include "InitialisationAnalyse.h"
#include "MemoireProcessus.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"

namespace {

// What the previous runs freed goes back to the system, then the peak is brought down
// to the present resident set.
void RemiseAZeroPic() {
    malloc_trim(0);
    bench_memoire::RemiseAZeroPic();
}

// `ac`: the circuit is drawn on an AC schema and solved in the AC chain (its filter
// data must be defined), otherwise on a DC schema.
// `dessiner` draws on the new document's schema. With `filtre`, an AC circuit must
// also define its filter data (one reading only).
template <typename F>
void Chemin(benchmark::State& state, F dessiner, bool ac, bool filtre = true) {
    InitialisationAnalyse();
    RemiseAZeroPic();
    double premiere = -1.0;
    const bool correct = bench_liberation::BoucleDocuments(state, [&](bench_liberation::Document& doc) {
        const auto debut = std::chrono::steady_clock::now();
        std::shared_ptr<CSchema> schema;
        if (ac) schema = std::make_shared<CSchemaAC>();
        else schema = std::make_shared<CSchema>();
        doc.schema = schema;
        dessiner(*schema);
        doc.simulateur = std::make_unique<CSimulateur>(schema, 0);
        if (ac) doc.simulateur->NouveauRegime(1, schema);
        doc.simulateur->ResolutionCircuit();
        benchmark::DoNotOptimize(doc.simulateur->GetCircuit()->ResultatsResolution());
        if (premiere < 0)
            premiere = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
        if (!ac) return doc.simulateur->GetCircuit()->EstEnFonctionnement();
        auto circuit = std::dynamic_pointer_cast<CCircuitAC>(doc.simulateur->GetCircuit());
        return circuit && circuit->EstEnFonctionnement() && (!filtre || circuit->DonneesFiltre().filtreDefini);
    });
    state.counters["pic_mib"] = bench_memoire::PicMiB();
    state.counters["premiere_ms"] = premiere;
    if (!correct) state.SkipWithError("not solved");
}

// `dessiner` draws with the tests' drawing aid.
template <typename F>
void CheminAC(benchmark::State& state, F dessiner) {
    Chemin(
        state,
        [&dessiner](CSchema& schema) {
            dessin_test::Dessin d(schema);
            dessiner(d);
            d.Construire();
        },
        true);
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

// n sections of a series resistor and a capacitor to the ground (the default values,
// 1 kOhm and 100 nF, at 100 Hz), the voltmeter on the last node; in DC the same ladder
// with resistors to the ground.
void EchelleRC(benchmark::State& state, bool ac) {
    InitialisationAnalyse();
    const int n = static_cast<int>(state.range(0));
    Chemin(state, [n, ac](CSchema& s) { echelle_grande::Echelle(s, n, ac); }, ac);
}

void BM_EchelleRC(benchmark::State& state) { EchelleRC(state, true); }

void BM_EchelleRCContinu(benchmark::State& state) { EchelleRC(state, false); }

// The same AC ladder with a second voltmeter on the middle node (section n / 2); two
// readings define no filter.
void BM_EchelleRCMilieu(benchmark::State& state) {
    InitialisationAnalyse();
    const int n = static_cast<int>(state.range(0));
    Chemin(state, [n](CSchema& s) { echelle_grande::Echelle(s, n, true, {n / 2}); }, true, false);
}

// The ladder with a voltmeter on every node (the last one's and one per section
// 1 to n - 1), in AC then in DC with the same voltmeters; several readings define no
// filter.
std::vector<int> TousLesNoeuds(int n) {
    std::vector<int> milieux;
    for (int k = 1; k < n; ++k) milieux.push_back(k);
    return milieux;
}

void EchelleRCTousNoeuds(benchmark::State& state, bool ac) {
    InitialisationAnalyse();
    const int n = static_cast<int>(state.range(0));
    Chemin(state, [n, ac](CSchema& s) { echelle_grande::Echelle(s, n, ac, TousLesNoeuds(n)); }, ac, false);
}

void BM_EchelleRCTousNoeuds(benchmark::State& state) { EchelleRCTousNoeuds(state, true); }

void BM_EchelleRCContinuTousNoeuds(benchmark::State& state) { EchelleRCTousNoeuds(state, false); }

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
// Each size in AC, then the same size in DC.
void EnregistrerEchelles() {
    for (int n = 2; n <= 10; ++n) {
        benchmark::RegisterBenchmark("BM_EchelleRC", BM_EchelleRC)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_EchelleRCMilieu", BM_EchelleRCMilieu)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_EchelleRCContinu", BM_EchelleRCContinu)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_EchelleRCTousNoeuds", BM_EchelleRCTousNoeuds)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_EchelleRCContinuTousNoeuds", BM_EchelleRCContinuTousNoeuds)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
    }
}
const bool echellesEnregistrees = (EnregistrerEchelles(), true);
BENCHMARK(BM_FiltreActifSallenKey)->Unit(benchmark::kMillisecond);
