// The equivalent dipole's whole path: on a drawn circuit with two point labels, the
// modeller copies the schema, mounts and straps the test source, analyses and solves
// the copy, derives the Thevenin formulas and builds the model document (drawing and
// typeset formulas). The circuits are the 6-section resistor ladder of
// EchelleResistances.h (DC, seen from its last node and the ground), a 4-section RC
// ladder (AC, likewise), and 10-section RC (AC) and resistor (DC) ladders between their
// last node and the ground, whose formulas are far too wide to be shown (the document
// leaves them out).
// Each iteration starts from the previous model's reset; the argument times the whole
// path (0), the calculation alone (1) or the document alone (2). The memory counters:
// the resident set before the first run, the peak over the runs (the document's own
// for the document alone), and the resident set once the modeller is dropped, then
// once the freed memory is given back (MiB).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "DipoleTestSupport.h"
#include "EchelleGrande.h"
#include "MemoireProcessus.h"
#include "documents/CDocument2D.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "platform/Tas.h"

namespace {

constexpr int kSectionsDC = 6;
constexpr int kSectionsAC = 4;
constexpr int kSectionsGrandeAC = 10;
constexpr int kSectionsGrandeDC = 10;

// E feeds the sections: Rk = 100 k Ω in series, Pk = 1000 k Ω to the ground, as in
// EchelleResistances.h; the series resistors first, every other one on a row.
void EchelleR(dipole_test::CircuitDessine& c, int n) {
    c.D("CSourceTension", 0, 1, 10);
    for (int premier : {2, 1})
        for (int k = premier; k <= n; k += 2) c.D("CResistance", k, k + 1, 100.0 * k);
    for (int k = 1; k <= n; ++k) c.D("CResistance", 0, k + 1, 1000.0 * k);
}

void EchelleRC(dipole_test::CircuitDessine& c, int n) {
    c.D("CSourceTensionSinus", 0, 1, 5);
    for (int premier : {2, 1})
        for (int k = premier; k <= n; k += 2) c.D("CResistance", k, k + 1, 100.0 * k);
    for (int k = 1; k <= n; ++k) c.D("CCondensateur", 0, k + 1, 1e-6 * k);
}

// The parts timed: 0 the whole path, 1 the calculation alone, 2 the document alone;
// the model between the labels named pole1 and pole2 of the schema.
template <typename M>
void Modele(benchmark::State& state, std::shared_ptr<CSchema> schema, const std::string& pole1, const std::string& pole2) {
    platform::RendreMemoireLibre();
    const double residentAvant = bench_memoire::ResidentMiB();
    bench_memoire::RemiseAZeroPic();
    auto possede = std::make_unique<M>(std::move(schema));
    M& modeliseur = *possede;
    const auto partie = state.range(0);
    // A first run out of the timed loop (fonts and alphabet loaded), reported apart.
    const auto debut = std::chrono::steady_clock::now();
    bool correct = modeliseur.CalculModele(pole1, pole2) == CodeResultatModelisation::kModeleCalcule &&
                   modeliseur.Document2DModele(true) != nullptr;
    state.counters["premier_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    // The document alone: its own peak, from the model computed once.
    if (partie == 2) {
        platform::RendreMemoireLibre();
        bench_memoire::RemiseAZeroPic();
    }
    for (auto _ : state) {
        if (partie != 2) {
            const int32_t code = modeliseur.CalculModele(pole1, pole2);
            correct = correct && code == CodeResultatModelisation::kModeleCalcule &&
                      modeliseur.TypeModele() == TypeModeleBipolaire::kSourceEtResistance;
        }
        if (partie != 1) {
            auto doc = modeliseur.Document2DModele(true);
            correct = correct && doc != nullptr;
            benchmark::DoNotOptimize(doc);
        }
    }
    if (!correct) state.SkipWithError("no model");
    state.counters["pic_MiB"] = bench_memoire::PicMiB();
    state.counters["resident_avant_MiB"] = residentAvant;
    possede.reset();
    state.counters["resident_libere_MiB"] = bench_memoire::ResidentMiB();
    platform::RendreMemoireLibre();
    state.counters["resident_apres_MiB"] = bench_memoire::ResidentMiB();
}

template <typename M>
void Modele(benchmark::State& state, bool ac, int n, void (*dessiner)(dipole_test::CircuitDessine&, int)) {
    dipole_test::Initialiser();
    dipole_test::CircuitDessine c(ac);
    dessiner(c, n);
    c.Construire({n + 1, 0});
    Modele<M>(state, c.schema, c.poles[n + 1], c.poles[0]);
}

void BM_TheveninEchelleR6(benchmark::State& state) {
    Modele<CModeliseurDipole>(state, false, kSectionsDC, EchelleR);
}

void BM_TheveninEchelleRC4(benchmark::State& state) {
    Modele<CModeliseurDipoleAC>(state, true, kSectionsAC, EchelleRC);
}

// The ladder drawn by hand (EchelleGrande.h), in AC (RC) or in DC (resistors), a point
// label on a wire drawn up from its last node and one on a wire drawn up from the
// source's ground terminal.
template <typename M>
void EchelleGrandeEntreDernierNoeudEtMasse(benchmark::State& state, std::shared_ptr<CSchema> schema, int n) {
    echelle_grande::Echelle(*schema, n, schema->Regime() == 1);
    auto etiquette = [&schema](int x) {
        const int32_t y = 6;
        schema->InsertionElement(std::make_shared<CSegment>(CPosition(x, 10), CPosition(x, y)));
        auto e = std::dynamic_pointer_cast<CBloc>(schema->NouvelElementSchema("CEtiquettePoint"));
        e->DeplacerALaPosition(CPosition(x, y));
        return schema->InsertionElement(e) ? e->GetLitteral()->Notation() : std::string();
    };
    const std::string b = etiquette(8 + 8 * n);
    const std::string a = etiquette(2);
    Modele<M>(state, schema, b, a);
}

void BM_TheveninEchelleRC10(benchmark::State& state) {
    dipole_test::Initialiser();
    EchelleGrandeEntreDernierNoeudEtMasse<CModeliseurDipoleAC>(state, std::make_shared<CSchemaAC>(), kSectionsGrandeAC);
}

void BM_TheveninEchelleR10(benchmark::State& state) {
    dipole_test::Initialiser();
    EchelleGrandeEntreDernierNoeudEtMasse<CModeliseurDipole>(state, std::make_shared<CSchema>(), kSectionsGrandeDC);
}

} // namespace

BENCHMARK(BM_TheveninEchelleR6)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TheveninEchelleRC4)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TheveninEchelleRC10)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TheveninEchelleR10)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
