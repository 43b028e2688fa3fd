// The Solution display on the 8-section resistor ladder of EchelleResistances.h
// (a source E, series resistors Rk of 100 k ohms, shunts Pk of 1000 k ohms, a
// voltmeter on every node), drawn and switched on: one rebuild of its document (the
// results read from the circuit, every formula and value line typeset and laid out),
// and one whole refresh through the real panel (offscreen), document installed and
// the panel fitted to it.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "InitialisationAnalyse.h"
#include "DessinCircuit.h"
#include "EchelleResistances.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CircuitTestSupport.h"
#include "core/App.h"
#include "documents/CDocument2D.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "formulas/qt/ConteneurSolution.h"

namespace {

struct Echelle {
    std::shared_ptr<CSchema> schema = std::make_shared<CSchema>();
    std::shared_ptr<CSimulateur> simulateur;

    // Nodes go by fours around a ground of their own (nets G - 2, G - 1, G + 1, G + 2
    // around G = 5 g + 4 for group g), and the lines are drawn in an order that keeps
    // the drawing to a few rows of the board.
    explicit Echelle(int sections) {
        dessin_test::Dessin d(*schema);
        d.Dipole("CSourceTension", 0, 1)->GetLitteral()->valeur = 10;
        d.Masse(0);
        auto masse = [](int k) { return 5 * ((k - 1) / 4) + 4; };
        auto noeud = [&](int k) {
            const int decalage[] = {-2, -1, 1, 2};
            return k == 0 ? 1 : masse(k) + decalage[(k - 1) % 4];
        };
        for (int parite = 1; parite >= 0; --parite)
            for (int k = 1; k <= sections; ++k)
                if (k % 2 == parite) d.Dipole("CResistance", noeud(k - 1), noeud(k))->GetLitteral()->valeur = 100.0 * k;
        for (int place = 0; place < 4; ++place)
            for (int k = 1 + place; k <= sections; k += 4)
                d.Dipole("CResistance", noeud(k), masse(k))->GetLitteral()->valeur = 1000.0 * k;
        for (int place = 0; place < 4; ++place)
            for (int k = 1 + place; k <= sections; k += 4) d.Dipole("CVoltmetre", noeud(k), masse(k));
        for (int k = 1; k <= sections; k += 4) d.Masse(masse(k));
        d.Construire();
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
    }
};

void Initialisation() {
    InitialisationAnalyse([] {
        App::policeApplication = "Arial";
        CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
        ConteneurSolution::Installer();
    });
}

void BM_DocumentSolutionEchelle(benchmark::State& state) {
    Initialisation();
    Echelle echelle(static_cast<int>(state.range(0)));
    if (!echelle.simulateur->GetCircuit()->EstEnFonctionnement()) {
        state.SkipWithError("the ladder is not solved");
        return;
    }
    CAfficheurSolution afficheur(echelle.simulateur->GetCircuit());
    int32_t elements = 0, hauteur = 0;
    for (auto _ : state) {
        auto doc = afficheur.Document2DSolution();
        elements = static_cast<int32_t>(doc->Page(1)->element.size());
        hauteur = doc->HauteurDesPages();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["elements"] = elements;
    state.counters["page_height"] = hauteur;
}

// The circuit's part alone: the results record (formula and value texts).
void BM_ResultatsEchelle(benchmark::State& state) {
    Initialisation();
    Echelle echelle(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(echelle.simulateur->GetCircuit()->ResultatsResolution());
}

void BM_ActualisationPanneauSolutionEchelle(benchmark::State& state) {
    Initialisation();
    Echelle echelle(static_cast<int>(state.range(0)));
    auto afficheur = std::make_shared<CAfficheurSolution>(echelle.simulateur->GetCircuit());
    CConteneurInstrument* panneau = afficheur->NouveauConteneur();
    panneau->resize(500, 425);
    panneau->show();
    for (auto _ : state) {
        afficheur->Actualisation();
        QApplication::processEvents();
    }
    delete panneau;
}

} // namespace

BENCHMARK(BM_DocumentSolutionEchelle)->Arg(4)->Arg(echelle::kSectionsMax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultatsEchelle)->Arg(4)->Arg(echelle::kSectionsMax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActualisationPanneauSolutionEchelle)->Arg(echelle::kSectionsMax)->Unit(benchmark::kMillisecond);
