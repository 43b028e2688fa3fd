// The frequency-response instruments on solved circuits (offscreen): the whole filter
// analysis (nature, formulas, numeric application) with its description document, of
// a Sallen-Key low-pass, of an RLC band-stop and of a 10-section RC ladder; the
// refresh of the ladder's description after a value change (the frequency times ten,
// then back: values re-evaluated, the analysis kept), with and without its document;
// and a Bode sweep of the gain and of the phase over 5 decades from the numeric
// transfer function. The ladder, whose formulas are far too wide to be shown, also
// gives the analysis with its document and the document alone with the memory
// counters: the peak over the runs, and the resident set once the circuit is
// dropped, then once the freed memory is given back (MiB).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include "DessinCircuit.h"
#include "EchelleGrande.h"
#include "GrilleCarree.h"
#include "MemoireProcessus.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CBloc.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/ConstantesApp.h"
#include "documents/CDocument2D.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "instruments/CAnalyseurFiltre.h"
#include "instruments/CCalculateurCourbeBode.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/ModuleFiltres.h"
#include "platform/Tas.h"

namespace {

struct Filtre {
    std::shared_ptr<CSchemaAC> schema;
    std::unique_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuitAC> circuit;
};

// A new AC schema drawn by `dessiner` (given the schema), switched on.
template <typename F>
Filtre Resoudre(F dessiner) {
    Filtre f;
    f.schema = std::make_shared<CSchemaAC>();
    dessiner(*f.schema);
    f.simulateur = std::make_unique<CSimulateur>(f.schema, 0);
    f.simulateur->NouveauRegime(1, f.schema);
    f.simulateur->ResolutionCircuit();
    f.circuit = std::dynamic_pointer_cast<CCircuitAC>(f.simulateur->GetCircuit());
    return f;
}

// Drawn with the tests' drawing aid (given the aid), net 0 to the ground.
template <typename F>
Filtre Allumer(F dessiner) {
    return Resoudre([&dessiner](CSchemaAC& s) {
        dessin_test::Dessin d(s);
        dessiner(d);
        d.Masse(0);
        d.Construire();
    });
}

Filtre SallenKey() {
    return Allumer([](dessin_test::Dessin& d) {
        d.Dipole("CSourceTensionSinus", 0, 1);
        d.Dipole("CResistance", 1, 2);
        d.Dipole("CResistance", 2, 3);
        d.Dipole("CCondensateur", 2, 4);
        d.Dipole("CCondensateur", 3, 0);
        d.Tripole("CAmpliLineaire", 4, 3, 4);
        d.Dipole("CVoltmetreSinus", 0, 4);
    });
}

Filtre CoupeBande() {
    return Allumer([](dessin_test::Dessin& d) {
        d.Dipole("CSourceTensionSinus", 0, 1);
        d.Dipole("CResistance", 1, 2);
        d.Dipole("CInductance", 2, 3);
        d.Dipole("CCondensateur", 3, 0);
        d.Dipole("CVoltmetreSinus", 0, 2);
    });
}

// A source feeding 10 sections (R in series, C to the ground), the voltmeter on the
// last node: a 10th-order low-pass, drawn by the tests' large-ladder aid.
constexpr int kSectionsEchelle = 10;

Filtre EchelleRC() {
    return Resoudre([](CSchemaAC& s) { echelle_grande::Echelle(s, kSectionsEchelle, true); });
}

// The meshed filters of the window's benchmark: a 2 x k strip of resistors in AC whose
// far corner goes to the ground through a capacitor, read on the far corner of the
// first row (a first-order H), and a grid of resistors in AC (H a ratio of
// resistances).
Filtre Maillage(const grille_carree::Options& o) {
    return Resoudre([&o](CSchemaAC& s) { grille_carree::Dessiner(s, o); });
}

// Read on the far corner of the first row (a compensated attenuator) or, with
// `condensateur`, across the capacitor (a first-order low-pass).
Filtre Bande(int k, bool condensateur = false) {
    grille_carree::Options o{2, k, true, false, false, true, condensateur};
    o.serre = true;
    return Maillage(o);
}

void Analyse(benchmark::State& state, Filtre f, bool document = true) {
    if (!f.circuit || !f.circuit->EstEnFonctionnement()) {
        state.SkipWithError("not solved");
        return;
    }
    int nature = 0;
    for (auto _ : state) {
        ModuleFiltres::gAnalyseurFiltre(*f.circuit).Reset();
        auto p = ModuleFiltres::gProprietesFiltre(*f.circuit);
        if (document) benchmark::DoNotOptimize(p->Document2DFiltre());
        nature = p->nature;
    }
    state.counters["nature"] = nature;
}

// The filter's properties once analysed; null, the benchmark skipped, when it is not.
auto Analysee(benchmark::State& state, const Filtre& f) {
    auto p = f.circuit ? ModuleFiltres::gProprietesFiltre(*f.circuit) : nullptr;
    if (!p || !p->filtreAnalyse) {
        state.SkipWithError("not analysed");
        p = nullptr;
    }
    return p;
}

void BM_AnalyseSallenKey(benchmark::State& state) { Analyse(state, SallenKey()); }

// The document alone, from a snapshot taken once.
void BM_DocumentSallenKey(benchmark::State& state) {
    Filtre f = SallenKey();
    auto p = Analysee(state, f);
    if (!p) return;
    for (auto _ : state) benchmark::DoNotOptimize(p->Document2DFiltre());
}
void BM_AnalyseCoupeBandeRLC(benchmark::State& state) { Analyse(state, CoupeBande()); }
// The analysis alone (argument 0) or with its document (1).
void BM_AnalyseEchelleRC10(benchmark::State& state) { Analyse(state, EchelleRC(), state.range(0) == 1); }

// The frequency changed through the schema as the properties field does, then the
// description's snapshot (argument 0) or the snapshot and its document (1).
void BM_RafraichissementValeurEchelleRC10(benchmark::State& state) {
    Filtre f = EchelleRC();
    if (!Analysee(state, f)) return;
    const bool document = state.range(0) == 1;
    const double f0 = f.schema->GetFrequence()->valeur();
    bool haut = false;
    int64_t analyses = 0;
    for (auto _ : state) {
        haut = !haut;
        f.schema->ChangerProprieteFrequence(std::to_string(haut ? 10 * f0 : f0) + "\tHz");
        auto p = ModuleFiltres::gProprietesFiltre(*f.circuit);
        if (!p->filtreAnalyse) {
            state.SkipWithError("not analysed");
            return;
        }
        if (document) benchmark::DoNotOptimize(p->Document2DFiltre());
        benchmark::DoNotOptimize(p);
    }
    analyses = ModuleFiltres::gAnalyseurFiltre(*f.circuit).analysesCompletes;
    state.counters["analyses"] = static_cast<double>(analyses);
}

// The large ladder: 0 the analysis with its document, 1 the document alone.
void BM_EchelleRC10(benchmark::State& state) {
    platform::RendreMemoireLibre();
    bench_memoire::RemiseAZeroPic();
    {
        Filtre f = EchelleRC();
        if (state.range(0) == 0) {
            Analyse(state, std::move(f));
        } else if (auto p = Analysee(state, f)) {
            for (auto _ : state) benchmark::DoNotOptimize(p->Document2DFiltre());
        }
        state.counters["pic_MiB"] = bench_memoire::PicMiB();
    }
    state.counters["resident_libere_MiB"] = bench_memoire::ResidentMiB();
    platform::RendreMemoireLibre();
    state.counters["resident_apres_MiB"] = bench_memoire::ResidentMiB();
}

// The strip 2 x k (first argument k) and the 3 x 4 grid: the analysis with its
// document, with the memory counters.
void MesurerMaillage(benchmark::State& state, Filtre f) {
    platform::RendreMemoireLibre();
    bench_memoire::RemiseAZeroPic();
    Analyse(state, std::move(f));
    state.counters["pic_MiB"] = bench_memoire::PicMiB();
}
// Argument 1: the strip read across its capacitor.
void BM_AnalyseBande2xK(benchmark::State& state) {
    MesurerMaillage(state, Bande(static_cast<int>(state.range(0)), state.range(1) == 1));
}
void BM_AnalyseGrille3x4Resistances(benchmark::State& state) {
    MesurerMaillage(state, Maillage(grille_carree::Options{3, 4, true}));
}

// Gain (type 1) or phase (type 3) over 10 Hz to 1 MHz on a 428 px axis.
void BM_BalayageBode(benchmark::State& state) {
    Filtre f = CoupeBande();
    auto p = Analysee(state, f);
    if (!p) return;
    const int type = static_cast<int>(state.range(0));
    const std::vector<double> limites =
        type == 1 ? std::vector<double>{1, 6, -80, 0} : std::vector<double>{1, 6, -3.2, 3.2};
    const std::vector<double> echelles = {428.0 / 5, type == 1 ? 260.0 / 80 : 260.0 / 6.4};
    int64_t points = 0;
    for (auto _ : state) {
        CCalculateurCourbeBode c(p->fonctionTransfertNumerique, limites, echelles, type);
        c.CalculerLesSeries();
        points = c.evaluations;
        benchmark::DoNotOptimize(c.seriesCalculees);
    }
    state.counters["evaluations"] = static_cast<double>(points);
}

} // namespace

BENCHMARK(BM_AnalyseSallenKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentSallenKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyseCoupeBandeRLC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EchelleRC10)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AnalyseEchelleRC10)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RafraichissementValeurEchelleRC10)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnalyseBande2xK)->ArgsProduct({benchmark::CreateDenseRange(4, 9, 1), {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_AnalyseGrille3x4Resistances)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BalayageBode)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
