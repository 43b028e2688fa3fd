// One frame of an origin drag on the graph panel (offscreen): the instrument shifts the
// axes and recomputes the visible series, and the graph canvas repaints at once. On a
// parametric graph (the current against the voltage of a diode divider, R1 swept).
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "DessinCircuit.h"
#include "algebra/CLitteral.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CircuitTestSupport.h"
#include "core/App.h"
#include "graphs/CGrapheur.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/ConteneurGraphe.h"
#include "graphs/qt/ModuleGraphesQt.h"

namespace {

// Takes the name, quantity and unit from the circuit's own literal, so the axis stands for that
// element's value; a and b are the two ends of its range.
CDonneesAxe Axe(const std::shared_ptr<CLitteral>& l, int32_t type, double a, double b) {
    CDonneesAxe d;
    d.typeAxe = type;
    d.notation = l->Notation();
    d.grandeur = l->grandeur;
    d.unite = l->unite;
    d.valeurMinimum = a;
    d.valeurMaximum = b;
    return d;
}

// The library may enter this function several times for each size, so the circuit and panel are
// built anew each time; only the loop is timed.
void BM_FrameDragOrigine(benchmark::State& state) {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    App::policeApplication = "Arial";
    ModuleCourbes::InitialisationModuleCourbes();
    ModuleCouleurs::InitialisationModuleCouleurs();
    ModuleGraphesQt::Installer();
    auto schema = std::make_shared<CSchema>();
    dessin_test::Dessin d(*schema);
    auto e = d.Dipole("CSourceTension", 0, 3);
    // R1 gets no value here, unlike the source and R2: it is the swept parameter. The ammeter, in
    // series with it, reads the whole current into node 2.
    auto r1 = d.Dipole("CResistance", 0, 1);
    auto a = d.Dipole("CAmperemetre", 1, 2);
    auto r2 = d.Dipole("CResistance", 2, 3);
    d.Dipole("CDiode", 2, 3);
    auto v = d.Dipole("CVoltmetre", 2, 3);
    d.Masse(3);
    d.Construire();
    e->GetLitteral()->valeur = 10;
    r2->GetLitteral()->valeur = 1000;
    auto simulateur = std::make_shared<CSimulateur>(schema, 0);
    simulateur->ResolutionCircuit();
    auto grapheur = std::make_shared<CGrapheur>(simulateur);
    auto* panneau = dynamic_cast<ConteneurGraphe*>(grapheur->NouveauConteneur());
    // Becomes the panel's Qt parent, and so deletes it on leaving the function, before the earlier
    // locals grapheur and simulateur go.
    QWidget hote;
    // Three to two: 420 gives 420×280 pixels, 900 gives 900×600.
    hote.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 2 / 3);
    panneau->setParent(&hote);
    panneau->setGeometry(0, 0, hote.width(), hote.height());
    hote.show();
    QApplication::processEvents();
    panneau->FinInstallation();
    CDonneesAxe x = Axe(v->GetLitteral(), ModuleCourbes::Horizontal, 0, 10);
    CDonneesAxe y = Axe(a->GetLitteral(), ModuleCourbes::Vertical, 0, 0.012);
    CDonneesAxe p = Axe(r1->GetLitteral(), ModuleCourbes::Parametre, 100, 30000);
    // The graph is looked at only once its definition has succeeded.
    if (!grapheur->DefinitionGraphe(x, y, p) || !grapheur->graphe->ContientDesSeries()) {
        state.SkipWithError("no series");
        return;
    }
    int sens = 1;
    // The shift alternates between (3, 2) and (-3, -2), so the origin does not drift away however
    // many iterations run.
    for (auto _ : state) {
        grapheur->DeplacementPositionOrigine(3 * sens, 2 * sens, true);
        // repaint() paints before returning; update() would only queue the painting, and this loop
        // processes no events.
        panneau->CanvasGraphe->repaint();
        sens = -sens;
    }
    size_t points = 0;
    for (const auto& s : grapheur->graphe->serie) points += static_cast<size_t>(s->NombreDePoints());
    state.counters["series"] = static_cast<double>(grapheur->graphe->serie.size());
    state.counters["points"] = static_cast<double>(points);
    grapheur->ConteneurFerme();
    // This static pointer outlives the call.
    CGrapheur::fabriqueConteneur = nullptr;
}

} // namespace

BENCHMARK(BM_FrameDragOrigine)->Arg(420)->Arg(900)->Unit(benchmark::kMillisecond);
