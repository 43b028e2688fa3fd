// The oscilloscope (offscreen): one screen frame with four traces of 1,024 samples and
// two cursors (the screen drawn into its picture and the canvas repainted, and the
// same after a fresh sampling), and a change of frequency with the circuit's new
// operating point, the traces retuned and the screen redrawn, on a Sallen-Key stage.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DessinCircuit.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/App.h"
#include "core/CInstrument.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"
#include "instruments/CCurseurOscillo.h"
#include "instruments/COscilloscope.h"
#include "instruments/qt/CCanvasEcranOscillo.h"
#include "instruments/qt/ConteneurOscilloscope.h"
#include "instruments/qt/ModuleOscilloscopeQt.h"

namespace {

void Initialiser() {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    App::policeApplication = "Arial";
    App::taillePoliceApplication = 12;
    ModuleCourbes::InitialisationModuleCourbes();
    ModuleCouleurs::InitialisationModuleCouleurs();
    CInstrument::ChangementRegime(1);
    ModuleOscilloscopeQt::Installer();
}

void Valeur(const std::shared_ptr<CBloc>& b, double v) {
    auto l = b->GetLitteral();
    if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = v;
    else l->valeur = v;
}

// An oscilloscope panel on a switched-on circuit, lit, both cursors on.
struct Banc {
    std::shared_ptr<CSchemaAC> schema = std::make_shared<CSchemaAC>();
    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<COscilloscope> oscillo;
    ConteneurOscilloscope* panneau = nullptr;
    QWidget hote;

    void Ouvrir(int largeur, int hauteur) {
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        oscillo = std::make_shared<COscilloscope>(simulateur);
        panneau = dynamic_cast<ConteneurOscilloscope*>(oscillo->NouveauConteneur());
        hote.resize(largeur, hauteur);
        panneau->setParent(&hote);
        panneau->setGeometry(0, 0, largeur, hauteur);
        hote.show();
        QApplication::processEvents();
        panneau->FinInstallation();
        oscillo->Actualisation();
        panneau->ActivationCurseur(1, true);
        panneau->ActivationCurseur(2, true);
        QApplication::processEvents();
    }
    ~Banc() {
        if (oscillo) oscillo->ConteneurFerme();
    }
};

// An RC filter with four quantities on the four channels, one period of the 100 Hz
// signals across a grid of 1,040 pixels: 1,024 samples a trace.
void RC(Banc& b) {
    dessin_test::Dessin d(*b.schema);
    Valeur(d.Dipole("CSourceTensionSinus", 0, 1), 2);
    Valeur(d.Dipole("CResistance", 1, 2), 1000);
    Valeur(d.Dipole("CCondensateur", 2, 3), 1e-6);
    d.Dipole("CAmperemetreSinus", 3, 0);
    d.Dipole("CVoltmetreSinus", 2, 0);
    d.Dipole("CVoltmetreSinus", 1, 2);
    d.Masse(0);
    d.Construire();
    b.schema->GetFrequence()->SetValeur(100);
}

void Compter(benchmark::State& state, const COscilloscope& o) {
    size_t echantillons = 0;
    for (int n = 1; n <= o.NombreOscillogrammes(); ++n) echantillons += o.oscillogrammes.OscillogrammeNumero(n)->T().size();
    state.counters["traces"] = o.ecran->NombreOscillogrammes2D();
    state.counters["samples"] = static_cast<double>(echantillons);
}

// One screen frame of the four traces: drawn again, or sampled again then drawn.
void FrameQuatreTraces(benchmark::State& state, bool rechantillonner) {
    Initialiser();
    Banc b;
    RC(b);
    b.Ouvrir(1160, 900);
    b.oscillo->ChangementCalibreAxe(24, CGrandeurCalibree("t", 24, "s", 1e-9, 999.9999, "1 m"));
    for (auto _ : state) {
        if (rechantillonner) b.oscillo->Actualisation();
        else b.oscillo->DessinerImageEcran();
        b.panneau->canvasEcran->repaint();
    }
    Compter(state, *b.oscillo);
}

void BM_FrameQuatreTraces(benchmark::State& state) { FrameQuatreTraces(state, false); }
void BM_FrameQuatreTracesRechantillonnees(benchmark::State& state) { FrameQuatreTraces(state, true); }

void BM_FrequenceSallenKey(benchmark::State& state) {
    Initialiser();
    Banc b;
    dessin_test::Dessin d(*b.schema);
    Valeur(d.Dipole("CSourceTensionSinus", 0, 1), 1);
    Valeur(d.Dipole("CResistance", 1, 2), 1000);
    Valeur(d.Dipole("CResistance", 2, 3), 1000);
    Valeur(d.Dipole("CCondensateur", 2, 4), 4e-7);
    Valeur(d.Dipole("CCondensateur", 3, 0), 1e-7);
    d.Tripole("CAmpliLineaire", 4, 3, 4);
    d.Dipole("CVoltmetreSinus", 0, 4);
    d.Dipole("CVoltmetreSinus", 2, 0);
    d.Masse(0);
    d.Construire();
    b.schema->GetFrequence()->SetValeur(1000);
    b.Ouvrir(310, 300);
    if (!b.oscillo->EstAllume()) {
        state.SkipWithError("the stage is not on");
        return;
    }
    const char* frequences[] = {"800", "1250"};
    int k = 0;
    for (auto _ : state) {
        b.schema->ChangerProprieteFrequence(frequences[k]);
        b.oscillo->FrequenceModifiee(true);
        b.panneau->canvasEcran->repaint();
        k = 1 - k;
    }
    Compter(state, *b.oscillo);
}

} // namespace

BENCHMARK(BM_FrameQuatreTraces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameQuatreTracesRechantillonnees)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrequenceSallenKey)->Unit(benchmark::kMillisecond);
