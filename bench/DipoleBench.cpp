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
#include "GrilleCarree.h"
#include "MemoireProcessus.h"
#include "documents/CDocument2D.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "circuit/CSchemaAC.h"
#include "core/CObjectStream.h"
#include "platform/Fichiers.h"
#include "platform/Tas.h"

#ifndef ZANDRUP_CIRCUITS_BENCH
#define ZANDRUP_CIRCUITS_BENCH "."
#endif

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
    const int32_t premier = modeliseur.CalculModele(pole1, pole2);
    state.counters["code"] = premier;
    bool correct = premier == CodeResultatModelisation::kModeleCalcule && modeliseur.Document2DModele(true) != nullptr;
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
            state.counters["code"] = code;
            correct = correct && code == CodeResultatModelisation::kModeleCalcule &&
                      modeliseur.TypeModele() == TypeModeleBipolaire::kSourceEtResistance;
        }
        if (partie != 1) {
            auto doc = modeliseur.Document2DModele(true);
            correct = correct && doc != nullptr;
            benchmark::DoNotOptimize(doc);
        }
    }
    if (!correct) state.SkipWithError(("no model, code " + std::to_string(static_cast<int>(state.counters["code"]))).c_str());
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

// A circuit file of the bench's circuits folder, read as the program opens it (its
// header, the window's geometry, the regime twice, the circuit), nullptr when it does
// not read.
std::shared_ptr<CSchema> LireCircuit(const std::string& nom) {
    std::string contenu;
    if (!platform::LireFichier(std::string(ZANDRUP_CIRCUITS_BENCH) + "/" + nom, contenu, std::size_t{1} << 26))
        return nullptr;
    CObjectStream flux(contenu);
    flux.ReadText();
    for (int k = 0; k < 3; ++k) flux.ReadLong();
    const int32_t r1 = flux.ReadLong(), r2 = flux.ReadLong();
    if (flux.AnErrorOccurred() || r1 != r2) return nullptr;
    std::shared_ptr<CSchema> s = r1 == 1 ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
    s->LireDonnees(flux);
    return flux.AnErrorOccurred() ? nullptr : s;
}

// A point label at the end of a wire drawn from the node (x, y) by (dx, dy).
std::string Etiquette(CSchema& s, int x, int y, int dx, int dy) {
    if (!s.InsertionElement(std::make_shared<CSegment>(CPosition(x, y), CPosition(x + dx, y + dy)))) return "";
    auto e = std::dynamic_pointer_cast<CBloc>(s.NouvelElementSchema("CEtiquettePoint"));
    e->DeplacerALaPosition(CPosition(x + dx, y + dy));
    return s.InsertionElement(e) ? e->GetLitteral()->Notation() : std::string();
}

// The 3 x 4 grids with a shunt on every node of the bench's circuits, between their
// free corners (0, 3) and (2, 0) (nodes at x = 10 + 20 j, y = 9 + 12 i), each at the
// end of a wire drawn up or down from it; as the window benchmark opens them.
template <typename M>
void GrilleEntreCoins(benchmark::State& state, const std::string& fichier) {
    dipole_test::Initialiser();
    auto schema = LireCircuit(fichier);
    if (!schema) {
        state.SkipWithError("circuit file not read");
        return;
    }
    const std::string a = Etiquette(*schema, 70, 9, 0, -4);
    const std::string b = Etiquette(*schema, 10, 33, 0, 4);
    Modele<M>(state, schema, a, b);
}

void BM_TheveninGrille34DC(benchmark::State& state) {
    GrilleEntreCoins<CModeliseurDipole>(state, "grid34-shunts-two-voltmeters.zqn");
}

void BM_TheveninGrille34AC(benchmark::State& state) {
    GrilleEntreCoins<CModeliseurDipoleAC>(state, "grid34-shunts-every-node-ac.zqn");
}

// The 2 x 9 strip of the window benchmark (GrilleCarree.h, its columns 6 points apart;
// in AC its far corner through a capacitor), between its free corners (0, 8) and
// (1, 0).
template <typename M>
void BandeEntreCoins(benchmark::State& state, bool ac) {
    dipole_test::Initialiser();
    std::shared_ptr<CSchema> schema = ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
    grille_carree::Options o{2, 9, ac, false, false, ac, false};
    o.serre = true;
    grille_carree::Dessiner(*schema, o);
    const std::string a = Etiquette(*schema, grille_carree::Grille::X(8, true), grille_carree::Grille::Y(0), 0, -4);
    const std::string b = Etiquette(*schema, grille_carree::Grille::X(0, true), grille_carree::Grille::Y(1), 0, 4);
    Modele<M>(state, schema, a, b);
}

void BM_TheveninBande2x9DC(benchmark::State& state) { BandeEntreCoins<CModeliseurDipole>(state, false); }
void BM_TheveninBande2x9AC(benchmark::State& state) { BandeEntreCoins<CModeliseurDipoleAC>(state, true); }

} // namespace

BENCHMARK(BM_TheveninBande2x9DC)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_TheveninBande2x9AC)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_TheveninGrille34DC)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_TheveninGrille34AC)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_TheveninEchelleR6)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TheveninEchelleRC4)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TheveninEchelleRC10)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TheveninEchelleR10)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
