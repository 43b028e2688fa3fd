// The whole path of switching on: a circuit drawn through the schema, analysed and
// solved by the resolution driver, and every reading evaluated. Each iteration draws
// a new document, so that the analysis and the symbolic solve run every time; the
// previous one is freed out of the timed part (BoucleDocuments.h).
//
// The ladders run twice in one process: with the formulas' trees left to their first
// read (the program's way, "differe") and with every tree built where it is made
// ("immediat", the construction before the trees were deferred), the deferred ones
// first so that the process's peak resident set ("pic_rss_mib", which only grows) is
// theirs when they report it. Each reports too the resident set after a switch-on
// ("rss_mib", its largest), the first iteration's time (memory fresh from the system,
// "premiere_ms") against the mean of the others (memory reused by the allocator), and
// the time to free a document ("liberation_ms"). Last, the ten-section ladder is
// switched on both ways and everything it shows compared byte for byte (an error on
// any difference).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "InitialisationAnalyse.h"
#include "CircuitsDessines.h"
#include "EchelleGrande.h"
#include "DessinCircuit.h"
#include "BoucleDocuments.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchema.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/ModuleGeometrie.h"
#include "circuit/CSegment.h"
#include "circuit/CircuitTestSupport.h"
#include "geometry/CPosition.h"
#include "platform/Texte.h"

namespace {

void Initialisation() { InitialisationAnalyse(); }

// The resident set now, and the process's peak so far, in MiB.
double RssMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
double PicRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Sets the construction of the formulas for one benchmark.
struct Construction {
    explicit Construction(bool immediate) { CFormuleDifferee::constructionImmediate = immediate; }
    ~Construction() { CFormuleDifferee::constructionImmediate = false; }
};

// `dessiner` draws on the new document's schema.
template <typename F>
void CheminSchema(benchmark::State& state, F dessiner, bool immediate = false) {
    Initialisation();
    Construction construction(immediate);
    double rss = 0.0, premiere = -1.0;
    const bool correct = bench_liberation::BoucleDocuments(state, [&](bench_liberation::Document& doc) {
        const auto debut = std::chrono::steady_clock::now();
        doc.schema = std::make_shared<CSchema>();
        dessiner(*doc.schema);
        doc.simulateur = std::make_unique<CSimulateur>(doc.schema, 0);
        doc.simulateur->ResolutionCircuit();
        benchmark::DoNotOptimize(doc.simulateur->GetCircuit()->ResultatsResolution());
        if (premiere < 0)
            premiere = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
        rss = std::max(rss, RssMiB());
        return doc.simulateur->GetCircuit()->EstEnFonctionnement();
    });
    state.counters["rss_mib"] = rss;
    state.counters["pic_rss_mib"] = PicRssMiB();
    state.counters["premiere_ms"] = premiere;
    if (!correct) state.SkipWithError("not solved");
}

// `dessiner` draws with the tests' drawing aid.
template <typename F>
void Chemin(benchmark::State& state, F dessiner) {
    CheminSchema(state, [&dessiner](CSchema& schema) {
        dessin_test::Dessin d(schema);
        dessiner(d);
        d.Construire();
    });
}

void BM_EchelleDessinee(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CheminSchema(state, [n](CSchema& s) { echelle_grande::Echelle(s, n); });
}

// The same ladders with every formula's tree built where it is made.
void BM_EchelleDessineeImmediat(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CheminSchema(state, [n](CSchema& s) { echelle_grande::Echelle(s, n); }, true);
}

// Everything that a switched-on ladder shows, every formula read (which builds every
// tree): per literal its value, formula, fraction and the fraction of its tree, then
// the solution's listing.
std::string Releve(int n, bool immediate) {
    Construction construction(immediate);
    auto schema = std::make_shared<CSchema>();
    echelle_grande::Echelle(*schema, n);
    CSimulateur simulateur(schema, 0);
    simulateur.ResolutionCircuit();
    const auto circuit = simulateur.GetCircuit();
    if (!circuit->EstEnFonctionnement()) return "not solved: " + circuit->MessageErreurResolution();
    std::string r;
    const auto table = circuit->Litteraux();
    for (int32_t i = 1; i <= table->Count(); ++i) {
        const auto l = table->LitteralNumero(i);
        if (!l) continue;
        r += l->Notation() + " = " + platform::TexteDouble(l->valeur) + "\n";
        if (!l->formule) continue;
        r += "  formula " + l->formule->Texte(false) + "\n";
        r += "  fraction " + (l->formuleFraction ? l->formuleFraction->Texte() : std::string("-")) + "\n";
        r += "  tree fraction " + CFractionFP(*l->formule).Texte() + "\n";
    }
    return r + circuit->GetSolution()->Listing();
}

// The ladder switched on both ways, every formula, fraction and the listing compared
// byte for byte (the tests compare up to eight sections; building every tree of ten
// takes seconds and a gigabyte). Last, so that no other benchmark's peak is its.
void BM_EchelleDessineeEquivalence(benchmark::State& state) {
    Initialisation();
    const int n = static_cast<int>(state.range(0));
    std::string immediat, differe;
    for (auto _ : state) {
        immediat = Releve(n, true);
        differe = Releve(n, false);
    }
    state.counters["octets"] = static_cast<double>(differe.size());
    if (immediat.rfind("not solved", 0) == 0) state.SkipWithError(immediat.c_str());
    else if (differe != immediat) {
        size_t k = 0;
        while (k < differe.size() && k < immediat.size() && differe[k] == immediat[k]) ++k;
        const size_t debut = immediat.rfind('\n', k) == std::string::npos ? 0 : immediat.rfind('\n', k) + 1;
        static std::string message;
        message = "deferred and immediate differ at: " + immediat.substr(debut, 160);
        state.SkipWithError(message.c_str());
    }
}

void BM_PontDeWheatstone(benchmark::State& state) { Chemin(state, circuits_dessines::PontDeWheatstone); }

void BM_PontDeDiodes(benchmark::State& state) { Chemin(state, circuits_dessines::PontDeDiodes); }

// A voltage-divider bias of an NPN transistor (3 states).
void BM_PolarisationTransistor(benchmark::State& state) { Chemin(state, circuits_dessines::PolarisationTransistor); }

// The three-op-amp instrumentation amplifier (27 states), drawn by hand: two input
// followers A1 and A2 with their feedback resistors and the gain resistor RG between
// their - inputs, then the difference stage A3; inputs V1 = 1 V and V2 = 1.1 V, a
// voltmeter on the output. Components lie horizontally (terminals 3 points either side
// of the centre; an op-amp's - and + inputs at (-3, -1) and (-3, 1), its output at (3, 0)).
// Returns the voltmeter, which reads (1 + 2 R1 / RG) (R3 / R2) (V2 - V1) = 2.2 V.
std::shared_ptr<CBloc> DessinAmpliInstrumentation(CSchema& schema) {
    auto placer = [&schema](const std::string& classe, int x, int y, double valeur = 0) {
        auto bloc = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
        bloc->InitialisationLitterauxParDefaut(schema);
        bloc->DeplacerALaPosition(CPosition(x, y));
        if (valeur != 0) bloc->GetLitteral()->valeur = valeur;
        if (!schema.InsertionElement(bloc)) throw std::runtime_error(classe + " not placed");
        return bloc;
    };
    auto fil = [&schema](int x1, int y1, int x2, int y2) {
        if (!schema.InsertionElement(std::make_shared<CSegment>(CPosition(x1, y1), CPosition(x2, y2))))
            throw std::runtime_error("wire not placed");
    };
    // Inputs: V1 on A1's + input, V2 on A2's.
    placer("CSourceTension", 20, 16, 1.0);
    fil(23, 16, 37, 16);
    fil(17, 16, 17, 20);
    placer("CMasse", 17, 20);
    placer("CSourceTension", 20, 46, 1.1);
    fil(23, 46, 37, 46);
    fil(17, 46, 17, 50);
    placer("CMasse", 17, 50);
    // A1 with its feedback resistor from its output (47, 15) to its - input (34, 14).
    placer("CAmpliOp", 40, 15);
    placer("CResistance", 40, 10, 10e3);
    fil(34, 14, 37, 14);
    fil(34, 10, 34, 14);
    fil(34, 10, 37, 10);
    fil(43, 10, 47, 10);
    fil(47, 10, 47, 15);
    fil(43, 15, 47, 15);
    // A2 likewise, output (47, 45), - input (34, 44).
    placer("CAmpliOp", 40, 45);
    placer("CResistance", 40, 40, 10e3);
    fil(34, 44, 37, 44);
    fil(34, 40, 34, 44);
    fil(34, 40, 37, 40);
    fil(43, 40, 47, 40);
    fil(47, 40, 47, 45);
    fil(43, 45, 47, 45);
    // RG between the two - inputs.
    placer("CResistance", 30, 30, 2e3);
    fil(34, 14, 34, 30);
    fil(33, 30, 34, 30);
    fil(27, 30, 27, 48);
    fil(27, 48, 34, 48);
    fil(34, 44, 34, 48);
    // The difference stage: A3, R2 from each follower, R3 to the output and to the ground.
    placer("CAmpliOp", 75, 30);
    placer("CResistance", 55, 15, 10e3);
    fil(47, 15, 52, 15);
    fil(58, 15, 65, 15);
    fil(65, 15, 65, 22);
    fil(65, 22, 65, 29);
    fil(65, 29, 72, 29);
    placer("CResistance", 75, 22, 20e3);
    fil(65, 22, 72, 22);
    fil(78, 22, 82, 22);
    fil(82, 22, 82, 30);
    fil(78, 30, 82, 30);
    placer("CResistance", 55, 45, 10e3);
    fil(47, 45, 52, 45);
    fil(58, 45, 65, 45);
    fil(65, 38, 65, 45);
    fil(65, 31, 65, 38);
    fil(65, 31, 72, 31);
    placer("CResistance", 75, 38, 20e3);
    fil(65, 38, 72, 38);
    fil(78, 38, 80, 38);
    placer("CMasse", 80, 38);
    // The output voltmeter.
    auto voltmetre = placer("CVoltmetre", 88, 35);
    fil(82, 30, 82, 35);
    fil(82, 35, 85, 35);
    fil(91, 35, 93, 35);
    fil(93, 35, 93, 38);
    placer("CMasse", 93, 38);
    return voltmetre;
}

void BM_AmpliInstrumentation(benchmark::State& state) {
    Initialisation();
    const bool correct = bench_liberation::BoucleDocuments(state, [](bench_liberation::Document& doc) {
        doc.schema = std::make_shared<CSchema>();
        auto voltmetre = DessinAmpliInstrumentation(*doc.schema);
        doc.simulateur = std::make_unique<CSimulateur>(doc.schema, 0);
        doc.simulateur->ResolutionCircuit();
        const auto circuit = doc.simulateur->GetCircuit();
        auto lecture = circuit->Litteraux()->GetLitteral(voltmetre->GetLitteral()->Notation());
        benchmark::DoNotOptimize(circuit->ResultatsResolution());
        return circuit->EstEnFonctionnement() && lecture && std::fabs(std::fabs(lecture->valeur) - 2.2) < 1e-9;
    });
    if (!correct) state.SkipWithError("not solved");
}

} // namespace

// The CPU time counts the whole process: the larger circuits are solved on the
// resolution thread.
BENCHMARK(BM_EchelleDessinee)->DenseRange(2, 10)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EchelleDessineeImmediat)->Arg(4)->Arg(6)->Arg(8)->Arg(10)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PontDeWheatstone)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PontDeDiodes)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AmpliInstrumentation)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolarisationTransistor)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EchelleDessineeEquivalence)->Arg(10)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
