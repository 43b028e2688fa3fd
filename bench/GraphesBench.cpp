// The series computation of the graph instrument on drawn circuits: the rms output of
// a 4-section RC ladder against the frequency over 4 decades, and the current of a
// divider against its upper resistance with a diode across the lower one (two
// circuit states). Each iteration is a whole graph refresh (every series, the
// legend, the pictures); the counters give the points computed and drawn, the points
// per second, and the first run of a new instrument apart from the later ones.
//
// Then the voltmeter of the last node of resistor ladders of 2 to 10 sections (the
// tests' large ladder: DC with resistor shunts, AC with capacitor shunts), against the
// first series resistance in DC and in AC, and against the frequency in AC; each
// reports its refresh time in wall time (a long refresh runs on the resolution
// thread), the peak resident set of its own run ("pic_mib", the kernel's high-water
// mark reset before the run) and the first run apart.
//
// Then the same ladders headed by a component of several states (the graph instrument
// then seeks the operating point among the circuit's states at every point): a diode in
// the first series branch (DC, the voltmeter against R1), and a non-inverting
// amplifier feeding the ladder, the voltmeter against its feedback resistance, which
// takes the amplifier into saturation halfway (DC), or against the frequency with a
// capacitor in its feedback (AC, where the amplifier saturates beyond 300 Hz and the
// points beyond are undefined). The AC regime has no diode.
//
// Then strips of 2 x 5 to 2 x 9 resistors (the far corner read; in AC a capacitor from
// the opposite corner to the ground), against R1 and in AC against the frequency: the
// meshed circuits whose forms reach a hundred thousand terms.
//
// Beside the refreshes of the ladders and strips, how far their points lie from those
// of the sweep that evaluates every polynomial term by term: the largest relative
// difference of a parameter ("ecart_p") and of a reading ("ecart_y", relative to the
// reading, or to a millionth of the vertical range near 0); -1 when the two sweeps do
// not have the same points.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EchelleGrande.h"
#include "GrilleCarree.h"
#include "algebra/CFormeEnUneVariable.h"
#include "graphs/EchelleEtats.h"
#include "InitialisationAnalyse.h"
#include "MemoireProcessus.h"
#include "DessinCircuit.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/App.h"
#include "graphs/CGrapheur.h"
#include "graphs/IConteneurGraphe.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"

namespace {

// A panel that is always shown, so that the pictures are made and drawn.
class PanneauBanc : public IConteneurGraphe {
public:
    CConteneurInstrument* Panneau() override { return nullptr; }
    bool EstAffiche() const override { return true; }
    void AttacherInstrument(CInstrument*) override {}
    void DebutCalculsGraphe() override {}
    void GrapheModifie() override {}
    void SetImagesGrapheEtParametre(std::shared_ptr<platform::Picture>, std::shared_ptr<platform::Picture>) override {}
    bool LegendeAffichee() const override { return true; }
    void LegendeModifiee(std::shared_ptr<CLegendeGraphe>) override {}
    std::shared_ptr<CPosition> PositionLegende() const override { return nullptr; }
    platform::Group2DPtr Rep2DEtiquettesCoordonnees(int, int) const override { return nullptr; }
    void RedessinerCanvasGraphe() override {}
};

void Initialisation() {
    InitialisationAnalyse([] {
        App::policeApplication = "Arial";
        ModuleCourbes::InitialisationModuleCourbes();
        ModuleCouleurs::InitialisationModuleCouleurs();
    });
}

struct Document {
    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CSimulateur> simulateur;
    PanneauBanc panneau;
    std::shared_ptr<CGrapheur> grapheur;
    CDonneesAxe x, y, p;
};

CDonneesAxe Axe(const std::shared_ptr<CLitteral>& l, int32_t type, double a, double b) {
    CDonneesAxe d;
    d.typeAxe = type;
    if (!l) return d;
    d.notation = l->Notation();
    d.grandeur = l->grandeur;
    d.unite = l->unite;
    d.valeurMinimum = a;
    d.valeurMaximum = b;
    return d;
}

std::unique_ptr<Document> EchelleRC(int largeur) {
    auto doc = std::make_unique<Document>();
    auto schema = std::make_shared<CSchemaAC>();
    doc->schema = schema;
    dessin_test::Dessin d(*schema);
    d.Dipole("CSourceTensionSinus", 0, 9);
    for (int k = 0; k < 4; ++k) {
        d.Dipole("CResistance", k, k + 1);
        d.Dipole("CCondensateur", k + 1, 9);
    }
    auto v = d.Dipole("CVoltmetreSinus", 4, 9);
    d.Masse(9);
    d.Construire();
    doc->simulateur = std::make_shared<CSimulateur>(schema, 0);
    doc->simulateur->NouveauRegime(1, schema);
    doc->simulateur->ResolutionCircuit();
    CGrapheur::fabriqueConteneur = [p = &doc->panneau](CGrapheur&) { return p; };
    doc->grapheur = std::make_shared<CGrapheur>(doc->simulateur);
    doc->grapheur->NouveauConteneur();
    doc->grapheur->CreationGraphe(largeur, largeur * 2 / 3, 24);
    auto module = std::dynamic_pointer_cast<CLitteralComplexe>(v->GetLitteral())->leModule;
    doc->x = Axe(schema->GetFrequence(), ModuleCourbes::Horizontal, 10, 100000);
    doc->y = Axe(module, ModuleCourbes::Vertical, 0, 6);
    doc->p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
    return doc;
}

std::unique_ptr<Document> DiviseurDiode(int largeur) {
    auto doc = std::make_unique<Document>();
    doc->schema = std::make_shared<CSchema>();
    dessin_test::Dessin d(*doc->schema);
    auto e = d.Dipole("CSourceTension", 0, 3);
    auto r1 = d.Dipole("CResistance", 0, 1);
    auto a = d.Dipole("CAmperemetre", 1, 2);
    auto r2 = d.Dipole("CResistance", 2, 3);
    d.Dipole("CDiode", 2, 3);
    d.Masse(3);
    d.Construire();
    e->GetLitteral()->valeur = 10;
    r2->GetLitteral()->valeur = 1000;
    doc->simulateur = std::make_shared<CSimulateur>(doc->schema, 0);
    doc->simulateur->ResolutionCircuit();
    CGrapheur::fabriqueConteneur = [p = &doc->panneau](CGrapheur&) { return p; };
    doc->grapheur = std::make_shared<CGrapheur>(doc->simulateur);
    doc->grapheur->NouveauConteneur();
    doc->grapheur->CreationGraphe(largeur, largeur * 2 / 3, 24);
    doc->x = Axe(r1->GetLitteral(), ModuleCourbes::Horizontal, 100, 30000);
    doc->y = Axe(a->GetLitteral(), ModuleCourbes::Vertical, 0, 0.012);
    doc->p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
    return doc;
}

size_t Points(const CGraphe& g) {
    size_t n = 0;
    for (const auto& s : g.serie) n += static_cast<size_t>(s->NombreDePoints());
    return n;
}

template <typename F>
void Refresh(benchmark::State& state, F faire) {
    Initialisation();
    const int largeur = static_cast<int>(state.range(0));
    auto doc = faire(largeur);
    // The first run of the new instrument (the definition's own refresh), measured apart.
    const auto t0 = std::chrono::steady_clock::now();
    const bool defini = doc && doc->grapheur->DefinitionGraphe(doc->x, doc->y, doc->p);
    const double premier = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!defini || !doc->grapheur->graphe->ContientDesSeries()) {
        state.SkipWithError("no series");
        return;
    }
    size_t points = 0;
    for (auto _ : state) {
        doc->grapheur->Actualisation();
        points += Points(*doc->grapheur->graphe);
    }
    state.counters["points"] = static_cast<double>(Points(*doc->grapheur->graphe));
    state.counters["series"] = static_cast<double>(doc->grapheur->graphe->serie.size());
    state.counters["points_per_s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    state.counters["first_run_ms"] = premier;
    CGrapheur::fabriqueConteneur = nullptr;
}

void BM_EchelleRC4SectionsFrequence(benchmark::State& state) { Refresh(state, EchelleRC); }
void BM_DiviseurDiodeCourantResistance(benchmark::State& state) { Refresh(state, DiviseurDiode); }

// What is swept on the ladders.
enum Balayage { kResistanceCC, kResistanceAC, kFrequenceAC };

// The literal a quantity is plotted through: its modulus for a complex one.
std::shared_ptr<CLitteral> Module(const std::shared_ptr<CLitteral>& l) {
    auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l);
    return c ? c->leModule : l;
}

// The document's circuit switched on (in AC with `ac`) and given a graph instrument
// 600 pixels wide; false when the circuit is not on.
bool Allumer(Document& doc, bool ac) {
    doc.simulateur = std::make_shared<CSimulateur>(doc.schema, 0);
    if (ac) doc.simulateur->NouveauRegime(1, doc.schema);
    doc.simulateur->ResolutionCircuit();
    if (!doc.simulateur->GetCircuit()->EstEnFonctionnement()) return false;
    CGrapheur::fabriqueConteneur = [p = &doc.panneau](CGrapheur&) { return p; };
    doc.grapheur = std::make_shared<CGrapheur>(doc.simulateur);
    doc.grapheur->NouveauConteneur();
    doc.grapheur->CreationGraphe(600, 400, 24);
    return true;
}

// The ladder of n sections, switched on, with a graph 600 pixels wide of the last
// node's voltmeter (its modulus in AC) against R1 (10 ohms to 10 kilohms) or against
// the frequency (10 Hz to 100 kHz), up to a little more than the source's value.
std::unique_ptr<Document> Echelle(int n, Balayage b) {
    auto doc = std::make_unique<Document>();
    const bool ac = b != kResistanceCC;
    std::shared_ptr<CSchema> schema = ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
    doc->schema = schema;
    const auto places = echelle_grande::Echelle(*schema, n, ac);
    if (!Allumer(*doc, ac)) return nullptr;
    const auto lecture = Module(places[static_cast<size_t>(2 * n + 1)]->GetLitteral());
    const double e = Module(places.front()->GetLitteral())->valeur;
    if (b == kFrequenceAC) {
        auto ac = std::dynamic_pointer_cast<CSchemaAC>(schema);
        doc->x = Axe(ac->GetFrequence(), ModuleCourbes::Horizontal, 10, 100000);
    } else {
        doc->x = Axe(places[1]->GetLitteral(), ModuleCourbes::Horizontal, 10, 10000);
    }
    // The DC voltmeter reads the node against the ground from its own terminal: the
    // range takes either sign.
    doc->y = Axe(lecture, ModuleCourbes::Vertical, ac ? 0 : -1.05 * e, 1.05 * e);
    doc->p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
    return doc;
}

// Every point of the graph: (p, y) in order.
std::vector<std::pair<double, double>> Courbe(const CGraphe& g) {
    std::vector<std::pair<double, double>> c;
    for (const auto& s : g.serie)
        for (size_t i = 0; i < s->p.size(); ++i) c.emplace_back(s->p[i], s->y[i]);
    return c;
}

// The points of the refresh against those of a refresh that evaluates every
// polynomial term by term.
void Ecarts(benchmark::State& state, Document& doc) {
    const auto lus = Courbe(*doc.grapheur->graphe);
    CFormeEnUneVariable::enService = false;
    doc.grapheur->Actualisation();
    CFormeEnUneVariable::enService = true;
    const auto parTermes = Courbe(*doc.grapheur->graphe);
    double ep = 0, ey = 0;
    const double plancher = 1e-6 * (doc.y.valeurMaximum - doc.y.valeurMinimum);
    if (lus.size() != parTermes.size()) ep = ey = -1;
    for (size_t k = 0; ep >= 0 && k < lus.size(); ++k) {
        const auto [p1, y1] = lus[k];
        const auto [p2, y2] = parTermes[k];
        ep = std::max(ep, std::fabs(p1 - p2) / std::max(std::fabs(p1), std::fabs(p2)));
        ey = std::max(ey, std::fabs(y1 - y2) / std::max({std::fabs(y1), std::fabs(y2), plancher}));
    }
    state.counters["ecart_p"] = ep;
    state.counters["ecart_y"] = ey;
}

// The refreshes of the graph that `faire` draws and defines, with its counters.
void Rafraichir(benchmark::State& state, const std::function<std::unique_ptr<Document>(int n)>& faire) {
    Initialisation();
    malloc_trim(0);
    bench_memoire::RemiseAZeroPic();
    auto doc = faire(static_cast<int>(state.range(0)));
    const auto t0 = std::chrono::steady_clock::now();
    const bool defini = doc && doc->grapheur->DefinitionGraphe(doc->x, doc->y, doc->p);
    const double premier = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!defini || !doc->grapheur->graphe->ContientDesSeries()) {
        state.SkipWithError("no series");
        CGrapheur::fabriqueConteneur = nullptr;
        return;
    }
    for (auto _ : state) doc->grapheur->Actualisation();
    state.counters["points"] = static_cast<double>(Points(*doc->grapheur->graphe));
    state.counters["series"] = static_cast<double>(doc->grapheur->graphe->serie.size());
    state.counters["first_run_ms"] = premier;
    state.counters["pic_mib"] = bench_memoire::PicMiB();
    Ecarts(state, *doc);
    CGrapheur::fabriqueConteneur = nullptr;
}

void GrapheEchelle(benchmark::State& state, Balayage b) {
    Rafraichir(state, [b](int n) { return Echelle(n, b); });
}

void BM_GrapheEchelleCCResistance(benchmark::State& state) { GrapheEchelle(state, kResistanceCC); }
void BM_GrapheEchelleACResistance(benchmark::State& state) { GrapheEchelle(state, kResistanceAC); }
void BM_GrapheEchelleACFrequence(benchmark::State& state) { GrapheEchelle(state, kFrequenceAC); }

// What heads the ladder of several states, and what is swept.
// kAmpliACFrequence saturates past about half the frequency axis, kAmpliACSature past
// its first few pixels (the sweep's points, a thousand, all computed, a few plotted).
enum TeteEtats { kDiodeCC, kAmpliCC, kAmpliACFrequence, kAmpliACSature };

// The ladder of n sections with its head, switched on, with a graph 600 pixels wide of
// the last node's voltmeter (its modulus in AC).
std::unique_ptr<Document> EchelleEtats(int n, TeteEtats t) {
    auto doc = std::make_unique<Document>();
    const bool ac = t == kAmpliACFrequence || t == kAmpliACSature;
    std::shared_ptr<CSchema> schema = ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
    doc->schema = schema;
    const auto e = echelle_etats::Dessiner(*schema, n, t == kDiodeCC ? echelle_etats::Tete::Diode
                                                                     : echelle_etats::Tete::Ampli, ac);
    if (e.rf) e.rf->GetLitteral()->valeur = 1000;
    if (e.rg) Module(e.rg->GetLitteral())->valeur = t == kAmpliACSature ? 1e-6 : ac ? 1e-9 : 1000;
    if (!Allumer(*doc, ac)) return nullptr;
    const auto lecture = Module(e.voltmetre->GetLitteral());
    if (t == kDiodeCC) doc->x = Axe(e.serie[0]->GetLitteral(), ModuleCourbes::Horizontal, 10, 10000);
    else if (t == kAmpliCC) doc->x = Axe(e.rf->GetLitteral(), ModuleCourbes::Horizontal, 10, 10000);
    else doc->x = Axe(std::dynamic_pointer_cast<CSchemaAC>(schema)->GetFrequence(), ModuleCourbes::Horizontal, 10, 100000);
    // Up to the amplifier's saturation, either sign in DC (the voltmeter's terminal).
    doc->y = Axe(lecture, ModuleCourbes::Vertical, ac ? 0 : -16, 16);
    doc->p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
    return doc;
}

// The strip of 2 x n resistors (in AC a capacitor from the opposite corner to the
// ground), switched on, its far corner read against R1 or the frequency.
std::unique_ptr<Document> Bande(int n, Balayage b) {
    auto doc = std::make_unique<Document>();
    const bool ac = b != kResistanceCC;
    std::shared_ptr<CSchema> schema = ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
    doc->schema = schema;
    grille_carree::Options o{2, n, ac, false, false, ac, false};
    o.serre = true;
    const auto g = grille_carree::Dessiner(*schema, o);
    if (!Allumer(*doc, ac)) return nullptr;
    const auto lecture = Module(g.voltmetre[0][static_cast<size_t>(n - 1)]->GetLitteral());
    const double e = std::fabs(Module(g.source->GetLitteral())->valeur);
    if (b == kFrequenceAC) doc->x = Axe(std::dynamic_pointer_cast<CSchemaAC>(schema)->GetFrequence(), ModuleCourbes::Horizontal, 10, 100000);
    else doc->x = Axe(g.horizontale[0][0]->GetLitteral(), ModuleCourbes::Horizontal, 10, 10000);
    doc->y = Axe(lecture, ModuleCourbes::Vertical, ac ? 0 : -1.05 * e, 1.05 * e);
    doc->p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
    return doc;
}

void GrapheBande(benchmark::State& state, Balayage b) {
    Rafraichir(state, [b](int n) { return Bande(n, b); });
}

void BM_GrapheBandeCCResistance(benchmark::State& state) { GrapheBande(state, kResistanceCC); }
void BM_GrapheBandeACResistance(benchmark::State& state) { GrapheBande(state, kResistanceAC); }
void BM_GrapheBandeACFrequence(benchmark::State& state) { GrapheBande(state, kFrequenceAC); }

void GrapheEchelleEtats(benchmark::State& state, TeteEtats t) {
    Rafraichir(state, [t](int n) { return EchelleEtats(n, t); });
}

void BM_GrapheEchelleDiodeCCResistance(benchmark::State& state) { GrapheEchelleEtats(state, kDiodeCC); }
void BM_GrapheEchelleAmpliCCResistance(benchmark::State& state) { GrapheEchelleEtats(state, kAmpliCC); }
void BM_GrapheEchelleAmpliACFrequence(benchmark::State& state) { GrapheEchelleEtats(state, kAmpliACFrequence); }
void BM_GrapheEchelleAmpliACSature(benchmark::State& state) { GrapheEchelleEtats(state, kAmpliACSature); }

} // namespace

BENCHMARK(BM_EchelleRC4SectionsFrequence)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiviseurDiodeCourantResistance)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrapheEchelleCCResistance)->DenseRange(2, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrapheEchelleACResistance)->DenseRange(2, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrapheEchelleACFrequence)->DenseRange(2, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrapheBandeCCResistance)->DenseRange(5, 9)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrapheBandeACResistance)->DenseRange(5, 9)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrapheBandeACFrequence)->DenseRange(5, 9)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrapheEchelleDiodeCCResistance)->DenseRange(2, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrapheEchelleAmpliCCResistance)->DenseRange(2, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrapheEchelleAmpliACFrequence)->DenseRange(2, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrapheEchelleAmpliACSature)->DenseRange(2, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
