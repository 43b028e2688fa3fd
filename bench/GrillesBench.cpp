// Meshed circuits switched on: k×k resistor grids (GrilleCarree.h) for k = 2 to 5, in DC
// and AC, without shunts and with a shunt at every node, read on the far corner or on
// every node. Each iteration draws a new document and switches it on. Each reports its
// peak memory ("pic_mib", the kernel's high-water mark brought down to the resident set
// before the run), the first iteration's time ("premiere_ms"), whether the circuit came
// on ("allume") or ended on the message that it is too large ("trop_grand"), and the
// user's stop: a stop asked at a few moments through the first switch-on's duration
// (or through its first seconds when it ends on a message), pressed on the waiting
// window when the run is on the resolution thread, the longest time from the stop to
// the end of the run ("arret_max_ms"), each stopped run checked to read "Solving
// stopped".
//
// The grids whose result cannot be held (the 4×4 grid with shunts, the 5×5 grids) run
// only with --grands; their sizes told beforehand, they end on the message at once,
// with or without a memory limit (MaillagesBench.cpp runs every mesh as the window
// does, in watched child processes). With --sans-arrets, no stop is asked (for
// profiling one switch-on).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "BoucleDocuments.h"
#include "GrilleCarree.h"
#include "FenetreAttenteArretee.h"
#include "InitialisationAnalyse.h"
#include "MemoireProcessus.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "platform/Tas.h"
#include "platform/Thread.h"

namespace {

using Horloge = std::chrono::steady_clock;

bool gGrands = false;
bool gSansArrets = false;

double Ms(Horloge::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void RemiseAZeroPic() {
    malloc_trim(0);
    bench_memoire::RemiseAZeroPic();
}

struct Cas {
    int k;
    bool ac, shunts, chaqueNoeud;
};

// One switch-on of a new document; its circuit's outcome.
struct Issue {
    bool allume = false;
    std::string message;
    double ms = 0;
};

Issue Allumer(bench_liberation::Document& doc, const Cas& c) {
    const auto debut = Horloge::now();
    std::shared_ptr<CSchema> schema;
    if (c.ac) schema = std::make_shared<CSchemaAC>();
    else schema = std::make_shared<CSchema>();
    doc.schema = schema;
    grille_carree::Dessiner(*schema, c.k, c.ac, c.shunts, c.chaqueNoeud);
    doc.simulateur = std::make_unique<CSimulateur>(schema, 0);
    if (c.ac) doc.simulateur->NouveauRegime(1, schema);
    doc.simulateur->ResolutionCircuit();
    auto circuit = doc.simulateur->GetCircuit();
    benchmark::DoNotOptimize(circuit->ResultatsResolution());
    Issue r;
    r.allume = circuit->EstEnFonctionnement();
    r.message = circuit->MessageErreurResolution();
    r.ms = Ms(Horloge::now() - debut);
    return r;
}

using bench_attente::FenetreAttente;

// A switch-on stopped `apres` ms after its start, by the waiting window's Stop when it
// runs on the resolution thread, by the cancel request otherwise: the time from the
// stop to its end, -1 when it ended before the stop, -2 when it ended otherwise than
// stopped.
double Arret(const Cas& c, double apres) {
    bench_liberation::Document doc;
    const auto debut = Horloge::now();
    const auto arret = debut + std::chrono::microseconds(static_cast<long>(apres * 1000));
    ModuleCalculSimulateur::InstallerFenetreAttente(std::make_shared<FenetreAttente>(arret));
    platform::SetUserCancelledHook([arret] { return Horloge::now() >= arret; });
    const Issue r = Allumer(doc, c);
    platform::SetUserCancelledHook(nullptr);
    ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
    const auto fin = Horloge::now();
    if (fin < arret) return -1;
    // A run may end on its own (on, or with the message that the circuit is too large)
    // after the stop was asked but before any look at it.
    if (!r.allume && r.message != CSolution::kCalculsInterrompus && r.message != CSolveur::kMemoireInsuffisante)
        return -2;
    return Ms(fin - arret);
}

void BM_Grille(benchmark::State& state, Cas c) {
    InitialisationAnalyse();
    RemiseAZeroPic();
    Issue premiere;
    bool fait = false;
    bench_liberation::BoucleDocuments(state, [&](bench_liberation::Document& doc) {
        const Issue r = Allumer(doc, c);
        if (!fait) premiere = r;
        fait = true;
        return r.allume;
    });
    state.counters["pic_mib"] = bench_memoire::PicMiB();
    state.counters["premiere_ms"] = premiere.ms;
    state.counters["allume"] = premiere.allume;
    state.counters["trop_grand"] = premiere.message == CSolveur::kMemoireInsuffisante;
    // Stops through the run (through its first 3 s at most).
    const double duree = std::min(premiere.ms, 3000.0);
    double pire = 0;
    bool faux = false;
    for (double f : {0.05, 0.2, 0.4, 0.6, 0.8, 0.95}) {
        if (gSansArrets) break;
        const double a = Arret(c, f * duree);
        if (a == -2) faux = true;
        pire = std::max(pire, a);
    }
    state.counters["arret_max_ms"] = pire;
    if (faux) state.SkipWithError("a stopped run did not read \"Solving stopped\"");
    else if (!premiere.allume && premiere.message != CSolveur::kMemoireInsuffisante)
        state.SkipWithError(("not solved: " + premiere.message).c_str());
}


void Enregistrer() {
    for (int k = 2; k <= 5; ++k)
        for (const bool shunts : {false, true})
            for (const bool chaque : {false, true})
                for (const bool ac : {false, true}) {
                    const bool grand = k == 5 || (k == 4 && shunts);
                    if (grand != gGrands) continue;
                    const std::string nom = "BM_Grille/" + std::to_string(k) + "x" + std::to_string(k) +
                                            (ac ? "/AC" : "/DC") + (shunts ? "/shunts" : "/nus") +
                                            (chaque ? "/chaque_noeud" : "/coin");
                    auto* b = benchmark::RegisterBenchmark(nom.c_str(), BM_Grille, Cas{k, ac, shunts, chaque});
                    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
                    if (grand || k == 4) b->Iterations(1);
                }
}

} // namespace

int main(int argc, char** argv) {
    // The program's own heap policy, as the application sets it at start.
    platform::ReglerTas();
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--grands") == 0) gGrands = true;
        else if (std::strcmp(argv[i], "--sans-arrets") == 0) gSansArrets = true;
        else args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    Enregistrer();
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
