// A user's definition on the whole path of switching on: the DC resistor ladder of 2 to
// 10 sections with voltmeters on the middle node (section n / 2) and the last node,
// without definition, with P = U^2/R1 over the middle reading, and with the root
// definition P = U^2/R1*sqrt(R1/R2) (R2 the first shunt), each size without then with,
// in one program. Each iteration draws a new document, so that the analysis
// and the symbolic solve run every time, and reads every result line. Each reports the
// peak resident set of its own run ("pic_mib": the memory freed before is handed back
// and the kernel's high-water mark reset before the run, /proc/self/clear_refs) and the
// first iteration's time ("premiere_ms").
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>

#include "BoucleDocuments.h"
#include "EchelleGrande.h"
#include "InitialisationAnalyse.h"
#include "MemoireProcessus.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CBloc.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "circuit/CircuitTestSupport.h"

namespace {

// What the previous runs freed goes back to the system, then the peak is brought down
// to the present resident set.
void RemiseAZeroPic() {
    malloc_trim(0);
    bench_memoire::RemiseAZeroPic();
}

enum class Definition { kAucune, kPuissance, kRacine };

void Echelle(benchmark::State& state, Definition definition) {
    InitialisationAnalyse();
    RemiseAZeroPic();
    const int n = static_cast<int>(state.range(0));
    double premiere = -1.0;
    const bool correct = bench_liberation::BoucleDocuments(state, [&](bench_liberation::Document& doc) {
        const auto debut = std::chrono::steady_clock::now();
        doc.schema = std::make_shared<CSchema>();
        const auto places = echelle_grande::Echelle(*doc.schema, n, false, {n / 2});
        if (definition != Definition::kAucune) {
            CDonneesGrandeur d;
            d.notation = "P";
            const std::string r1 = places[1]->GetLitteral()->Notation(), r2 = places[2]->GetLitteral()->Notation();
            d.texteFormule = places.back()->GetLitteral()->Notation() + "^2/" + r1;
            if (definition == Definition::kRacine) d.texteFormule += "*sqrt(" + r1 + "/" + r2 + ")";
            d.unite = "W";
            if (!doc.schema->NouvelleDefinitionGrandeur(&d)) return false;
        }
        doc.simulateur = std::make_unique<CSimulateur>(doc.schema, 0);
        doc.simulateur->ResolutionCircuit();
        const auto resultats = doc.simulateur->GetCircuit()->ResultatsResolution();
        benchmark::DoNotOptimize(resultats);
        if (premiere < 0)
            premiere = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
        return doc.simulateur->GetCircuit()->EstEnFonctionnement() &&
               resultats->formuleGrandeurMesuree.size() == (definition != Definition::kAucune ? 3u : 2u);
    });
    state.counters["pic_mib"] = bench_memoire::PicMiB();
    state.counters["premiere_ms"] = premiere;
    if (!correct) state.SkipWithError("not solved");
}

void BM_EchelleDeuxLectures(benchmark::State& state) { Echelle(state, Definition::kAucune); }

void BM_EchelleDeuxLecturesEtP(benchmark::State& state) { Echelle(state, Definition::kPuissance); }

void BM_EchelleDeuxLecturesEtRacine(benchmark::State& state) { Echelle(state, Definition::kRacine); }

void Enregistrer() {
    for (int n = 2; n <= 10; ++n) {
        benchmark::RegisterBenchmark("BM_EchelleDeuxLectures", BM_EchelleDeuxLectures)
            ->Arg(n)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_EchelleDeuxLecturesEtP", BM_EchelleDeuxLecturesEtP)
            ->Arg(n)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_EchelleDeuxLecturesEtRacine", BM_EchelleDeuxLecturesEtRacine)
            ->Arg(n)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    }
}
const bool enregistres = (Enregistrer(), true);

} // namespace
