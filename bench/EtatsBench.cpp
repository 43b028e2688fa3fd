// The search of the operating point among many combinations of component states, in
// DC, as the window switches a circuit on (no address-space limit): n inverting op-amp
// stages in cascade, a voltmeter on each output (3^n combinations, the operating point
// the last: every amplifier linear; and the same stages, every one saturated), and n
// diodes along the ladder (2^n, the last: every diode on). Each case reports the wall
// time of a switch-on, and beside it the peak of the resident set over its own
// iterations ("pic_mib"), the resident set after the last switch-on ("rss_mib") and
// the number of combinations solved ("etats"). Run one case per process for peaks that
// are its own:
//   zandrup_bench_etats --benchmark_filter='BM_Cascade/6/'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "BoucleDocuments.h"
#include "CascadesEtats.h"
#include "InitialisationAnalyse.h"
#include "MemoireProcessus.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "circuit/CSchema.h"

namespace {

// `dessiner` draws on the new document's schema and returns the block whose reading
// is checked; `attendu` is that reading's value.
template <typename F>
void Allumage(benchmark::State& state, F dessiner, double attendu) {
    InitialisationAnalyse();
    bench_memoire::RemiseAZeroPic();
    double rss = 0, etats = 0;
    const bool correct = bench_liberation::BoucleDocuments(state, [&](bench_liberation::Document& doc) {
        doc.schema = std::make_shared<CSchema>();
        auto lu = dessiner(*doc.schema);
        doc.simulateur = std::make_unique<CSimulateur>(doc.schema, 0);
        doc.simulateur->ResolutionCircuit();
        const auto circuit = doc.simulateur->GetCircuit();
        rss = std::max(rss, bench_memoire::ResidentMiB());
        if (!circuit->EstEnFonctionnement()) return false;
        etats = doc.simulateur->solution->selecteurEtat->NombreEtats();
        auto l = circuit->Litteraux()->GetLitteral(lu->GetLitteral()->Notation());
        return l && std::fabs(l->valeur - attendu) < 1e-9 * std::max(1.0, std::fabs(attendu));
    });
    state.counters["pic_mib"] = bench_memoire::PicMiB();
    state.counters["rss_mib"] = rss;
    state.counters["etats"] = etats;
    if (!correct) state.SkipWithError("not solved, or a wrong reading");
}

// E = 1 V (the first input at -1 V), every Rin and Rf 1 kΩ: the last output reads
// (-1)^(n + 1) V.
void BM_Cascade(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Allumage(
        state,
        [n](CSchema& s) {
            auto c = cascades_etats::DessinerCascade(s, n);
            c.source->GetLitteral()->valeur = 1;
            return c.etage.back().voltmetre;
        },
        n % 2 == 0 ? -1.0 : 1.0);
}

// The same stages saturated: E = 1 V, every Rin 1 kΩ and every Rf 100 kΩ: each stage
// would give a hundred times its input with the sign changed and stays at a saturation
// voltage instead (±15 V), so that the last output reads 15 V for an odd n, -15 V for
// an even one (3^n combinations, every amplifier saturated at the operating point).
void BM_CascadeSaturee(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Allumage(
        state,
        [n](CSchema& s) {
            auto c = cascades_etats::DessinerCascade(s, n);
            c.source->GetLitteral()->valeur = 1;
            for (auto& e : c.etage) e.rf->GetLitteral()->valeur = 100000;
            return c.etage.back().voltmetre;
        },
        n % 2 == 0 ? -15.0 : 15.0);
}

// E = -20 V (node 0 at 20 V), thresholds 0.6 V: the last node reads 20 - 0.6 n V.
void BM_Diodes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Allumage(
        state,
        [n](CSchema& s) {
            auto c = cascades_etats::DessinerChaine(s, n);
            c.source->GetLitteral()->valeur = -20;
            for (auto& sec : c.section) sec.diode->GetLitteral()->valeur = 0.6;
            return c.voltmetre;
        },
        20 - 0.6 * n);
}

} // namespace

BENCHMARK(BM_Cascade)->DenseRange(2, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CascadeSaturee)->DenseRange(2, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Diodes)->DenseRange(2, 15)->UseRealTime()->Unit(benchmark::kMillisecond);
