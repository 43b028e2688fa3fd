/*
 * Keeps a Bode graph in step with the filter snapshot held in proprietesFiltre. A refresh, a
 * change of graph type or a change of decades goes through ConstructionGraphe, which sets the axis
 * limits, then computes the series, then redraws the picture; the panel is told afterwards. These
 * steps share the graph, its picture and the snapshot, so CreationGraphe has to run first: until
 * then a refresh does nothing. Dragging the origin takes the same route but computes the curve
 * again only on its last step.
 */
#include "instruments/CGrapheurBode.h"

#include <cmath>

#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleManqueDeMemoire.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"
#include "documents/CElement2D.h"
#include "geometry/CCadre.h"
#include "geometry/ModuleEncombrement2D.h"
#include "geometry/CPosition.h"
#include "graphs/IConteneurGraphe.h"
#include "instruments/CAnalyseurFiltre.h"
#include "instruments/CAxeLogFrequence.h"
#include "instruments/CCalculateurCourbeBode.h"
#include "instruments/CGrapheBode.h"
#include "instruments/CLimitesAxeLogFrequence.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/ModuleFiltres.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

// How far around the graph's frame its picture is looked at for what it shows beyond.
constexpr double kMargeEncreGraphe = 128.0;

} // namespace

CGrapheurBode::CGrapheurBode(CSimulateur* simulateur) : CGrapheur(SansNotations{}) {
    CAssertion::CodeCorrect(CInstrument::RegimeAC(), "2103086");
    CAssertion::CodeCorrect(simulateur != nullptr, "2606061");
    // The test is repeated as a plain return so that a null simulateur is not dereferenced below
    // should the assertion return.
    if (simulateur == nullptr) return;
    circuit = simulateur->GetCircuit();
    circuitAC = std::dynamic_pointer_cast<CCircuitAC>(circuit);
    CAssertion::CodeCorrect(circuitAC != nullptr, "2103087");
    schema = simulateur->GetSchema();
}

// The cast is unchecked: it relies on graphe holding the CGrapheBode that CreationGraphe stores. A
// null graphe gives a null result, which callers have to rule out first.
CGrapheBode* CGrapheurBode::Graphe() const { return static_cast<CGrapheBode*>(graphe.get()); }

CConteneurInstrument* CGrapheurBode::NouveauConteneur() {
    IConteneurGraphe* c = fabriqueConteneurBode ? fabriqueConteneurBode(*this) : nullptr;
    CAssertion::ObjetExistant(c, "0000002");
    panneau = c;
    AttacherConteneur(c);
    return c->Panneau();
}

// A true answer also proves that proprietesFiltre is not null, which is why callers read its
// fields right after this test.
bool CGrapheurBode::FiltreAnalyse() const { return proprietesFiltre && proprietesFiltre->filtreAnalyse; }

void CGrapheurBode::Actualisation() {
    if (!graphe) return;
    proprietesFiltre = ModuleFiltres::gProprietesFiltre(*circuitAC);
    // An analysis that waits for the algebra engine (or for a switching on to end)
    // comes again a moment later, with the curve it brings.
    calculReporte = ModuleFiltres::gAnalyseEnAttente(*circuitAC);
    if (calculReporte) Relancer();
    // An analysis that the user stopped says so on the plot, as a stopped graph does,
    // until it is asked for again.
    // An analysis beyond the memory says so in the message panel instead.
    const CAnalyseurFiltre& analyseur = ModuleFiltres::gAnalyseurFiltre(*circuitAC);
    calculArrete = !calculReporte && analyseur.analyseArretee && analyseur.arretParUtilisateur;
    // The test for existing series is evaluated before ConstructionGraphe clears them; made later,
    // it would find none and the user's limits would be replaced at each refresh.
    ConstructionGraphe(FiltreAnalyse() && !graphe->ContientDesSeries(), true);
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->GrapheModifie(); });
}

void CGrapheurBode::ActualisationDemandee() {
    // Asked again after the user stopped the analysis of its transfer function: the
    // plot asks for it anew.
    ModuleFiltres::gAnalyseurFiltre(*circuitAC).analyseArretee = false;
    Actualisation();
}

void CGrapheurBode::NotationModifiee(const std::string&, const std::string&) { Actualisation(); }

void CGrapheurBode::ConstructionGraphe(bool ajusterLimites, bool calculerSeries) {
    if (!graphe) return;
    // Limits come first because CalculDesSeries reads both limits and scales back from the graph;
    // a curve computed earlier would be for the old window.
    if (ajusterLimites) Graphe()->AjustementLimitesAxes(ValeursLimitesAjustees());
    if (calculerSeries) {
        // No snapshot yet (every switching on failed) reads as not analysed.
        if (FiltreAnalyse() && proprietesFiltre->fonctionTransfertNumerique && graphe->EstDefini()) {
            if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->DebutCalculsGraphe(); });
            // Beyond the memory: no curve rather than part of one.
            if (!ModuleManqueDeMemoire::gCalculSansManqueDeMemoire([this] { CalculDesSeries(); }, manqueDeMemoireSignale))
                ResetDesSeries();
        } else {
            // Without an analysed filter, a numeric transfer function or a defined graph, the
            // previous curve is removed so that it is not taken for a current one.
            ResetDesSeries();
        }
    }
    RedessinerLesImages();
}

void CGrapheurBode::CalculDesSeries() {
    ResetDesSeries();
    auto limites = graphe->GetValeursLimites(true);
    // Both scales are in pixels per axis unit, horizontal then vertical. A vertical scale of 2
    // pixels per degree becomes 2 * 180 / pi, about 114.6 pixels per radian.
    auto echelles = graphe->GetEchelles();
    // An axis shown in degrees is computed in radians: pixels per radian.
    if (graphe->axeVertical->AxeEnDegre()) echelles[1] *= 180 / ConstantesApp::gPi;
    CCalculateurCourbeBode calculateur(proprietesFiltre->fonctionTransfertNumerique,
                                       {limites[0], limites[1], limites[2], limites[3]}, echelles, GetTypeGraphe());
    if (echelles[0] > 0 && echelles[1] > 0) calculateur.CalculerLesSeries();
    evaluations = calculateur.evaluations;
    graphe->AjouterSeries(calculateur.seriesCalculees);
}

int32_t CGrapheurBode::GetTypeGraphe() const {
    CAssertion::ObjetExistant(graphe, "2703081");
    return graphe ? Graphe()->GetType() : 0;
}

void CGrapheurBode::SetTypeGraphe(int32_t type) {
    CAssertion::CodeCorrect(graphe != nullptr, "2703081");
    if (!graphe) return;
    graphe->ResetDesSeries();
    Graphe()->SetType(type);
    // An existing snapshot is reused, since the type changes the view of the filter and not the
    // filter itself.
    if (!proprietesFiltre) proprietesFiltre = ModuleFiltres::gProprietesFiltre(*circuitAC);
    // Unlike a refresh, a change of type picks new limits whenever the filter is analysed: a range
    // in decibels means nothing for a phase.
    ConstructionGraphe(FiltreAnalyse(), true);
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->GrapheModifie(); });
}

std::vector<double> CGrapheurBode::ValeursLimitesAjustees() const {
    CAssertion::CodeCorrect(FiltreAnalyse(), "0404081");
    // Entry 0 is unused and stays 0. Types 1 and 3 have a horizontal axis in powers of ten, 2 and
    // 4 a linear one; 1 and 2 show the gain, 3 and 4 the phase.
    std::vector<double> l(5, 0.0);
    if (!FiltreAnalyse()) return l;
    const double fc = proprietesFiltre->frequenceCentrale, tmax = proprietesFiltre->Tmax;
    // A zero (or unusable) frequency never reaches the logarithm.
    const bool avecFc = std::isfinite(fc) && fc > 0;
    const bool avecTmax = std::isfinite(tmax) && tmax > 0;
    const int32_t type = GetTypeGraphe();
    if (type == 1 || type == 3) {
        if (!avecFc) {
            l[1] = 0;
            l[2] = 4;
        } else {
            // The range covers the decade of fc with two more on each side: fc = 1500 gives q =
            // 3.18, so limits 3 - 2 = 1 and 4 + 2 = 6, that is 10 Hz to 1 MHz.
            const double q = std::log(fc) / std::log(10.0);
            l[1] = std::floor(q) - 2;
            l[2] = std::ceil(q) + 2;
        }
    } else if (type == 2 || type == 4) {
        l[1] = 0;
        l[2] = avecFc ? 2 * fc : 1000;
    }
    if (type == 1) {
        if (!avecTmax) {
            l[3] = -20;
            l[4] = 20;
        } else {
            // The top is the gain in decibels rounded up to a multiple of 10: Tmax = 5 is 13.98
            // dB, so the axis runs from -20 to 20.
            l[4] = 10 * std::ceil(((20 * std::log(tmax)) / std::log(10.0)) / 10);
            l[3] = l[4] - 40;
        }
    } else if (type == 2) {
        l[3] = 0;
        l[4] = avecTmax ? 1.2 * tmax : 1.2;
    } else if (type == 3 || type == 4) {
        l[3] = proprietesFiltre->phiMin;
        l[4] = proprietesFiltre->phiMax;
    }
    return l;
}

std::shared_ptr<CLimitesAxeLogFrequence> CGrapheurBode::GetLimitesAxeLogFrequence() const {
    CAssertion::ObjetExistant(graphe, "0000002");
    return graphe ? Graphe()->GetLimitesAxeLogFrequence() : nullptr;
}

void CGrapheurBode::ChangementLimitesAxeLogFrequence(const CLimitesAxeLogFrequence& limites) {
    // The graph takes the new limits before the build, and the build is told not to adjust them,
    // or the filter's own range would replace the user's choice.
    Graphe()->ChangementLimitesAxeLogFrequence(limites);
    proprietesFiltre = ModuleFiltres::gProprietesFiltre(*circuitAC);
    ConstructionGraphe(false, true);
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->GrapheModifie(); });
}

std::vector<std::string> CGrapheurBode::NotationsTensionsEntreeSortie() const {
    if (!FiltreAnalyse() || proprietesFiltre->notationTensionEntree.empty() ||
        proprietesFiltre->notationTensionSortie.empty())
        return {};
    return {proprietesFiltre->notationTensionEntree, proprietesFiltre->notationTensionSortie};
}

void CGrapheurBode::NouvelleImage(int32_t largeur, int32_t hauteur) {
    if (auto* p = Panneau()) {
        imageGraphe = platform::Picture::NewPicture(largeur, hauteur, 32);
        CAssertion::ObjetExistant(imageGraphe, "0000002");
        // The new picture is filled before the panel receives it. The null second picture stands
        // for the parameter strip, which this instrument does not draw.
        RedessinerLesImages();
        platform::AppelBoiteAOutils([&] { p->SetImagesGrapheEtParametre(imageGraphe, nullptr); });
    }
}

void CGrapheurBode::CreationGraphe(int32_t largeur, int32_t hauteur, int32_t) {
    graphe = std::make_shared<CGrapheBode>(largeur, hauteur);
    CAssertion::ObjetExistant(graphe, "0000002");
    NouvelleImage(largeur, hauteur);
}

void CGrapheurBode::ChangementDimensions(int32_t largeur, int32_t hauteur, int32_t) {
    if (!graphe) return;
    graphe->ChangementDimensions(largeur, hauteur);
    NouvelleImage(largeur, hauteur);
}

void CGrapheurBode::RedessinerLesImages() {
    // Dropped before the early return, so that no obstacle map from an earlier drawing survives a
    // request to redraw.
    carteObstacles.reset();
    if (!imageGraphe || !graphe) return;
    auto o = graphe->PositionOrigine();
    imageGraphe->Graphics()->DrawObject(*graphe->graphe2D, o->i, o->j);
    // Drawn last, so that the state of the calculation lies over the graph.
    DessinerEtatCalcul();
}

void CGrapheurBode::DeplacementPositionOrigine(int32_t dx, int32_t dy, bool final) {
    if (!graphe || !graphe->EstDefini()) return;
    // A drag may end without a further move, so a zero shift is still processed when final is
    // true: that last call is the one that computes the curve.
    if (dx == 0 && dy == 0 && !final) return;
    graphe->DeplacementPositionOrigine(dx, dy);
    ConstructionGraphe(false, final);
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->GrapheModifie(); });
}

std::vector<std::string> CGrapheurBode::NotationsXYUtilisables() const {
    CAssertion::CodeCorrect(false, "2103084");
    return {};
}

std::vector<std::string> CGrapheurBode::NotationsParametreUtilisables() const {
    CAssertion::CodeCorrect(false, "2103083");
    return {};
}

void CGrapheurBode::DefinirNotationAxe(const std::string&, int32_t) { CAssertion::CodeCorrect(false, "2103081"); }

std::vector<std::shared_ptr<CRectangle>> CGrapheurBode::RectanglesDeSelectionParametre() const {
    CAssertion::CodeCorrect(false, "2103085");
    return {};
}

CLegendeGraphePtr CGrapheurBode::GetLegende() const {
    CAssertion::CodeCorrect(false, "2103082");
    return nullptr;
}

platform::Dictionary<int32_t> CGrapheurBode::GrandeursDesNotationsXY() const {
    CAssertion::CodeCorrect(false, "2103083");
    return {};
}

// For a positive maximum the minimum has to lie at least 1% below it: with a maximum of 100, a
// minimum of 98 passes and 99.5 is refused.
bool CGrapheurBode::DonneesAxeCorrectes(CDonneesAxe& d) { return !(0.99 * d.valeurMaximum < d.valeurMinimum); }

std::shared_ptr<CElement2D> CGrapheurBode::Element2DGraphe() {
    auto o = graphe->PositionOrigine();
    auto cadre = graphe->CadreDuGraphe();
    cadre->Gonfler(5);
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, "0000002");
    g->Append(graphe->graphe2D);
    if (auto* p = Panneau())
        if (auto etiquettes = p->Rep2DEtiquettesCoordonnees(o->i, o->j)) g->Append(etiquettes);
    // The frequency and gain labels at the axes' ends and pinned labels may stand beyond
    // the graph's frame: the element's frame grows to hold them.
    cadre = ModuleEncombrement2D::gCadreTenantLeDessin(*g, *cadre, kMargeEncreGraphe, 1);
    CAssertion::ObjetExistant(cadre, "0000002");
    auto element = std::make_shared<CElement2D>(g, *cadre);
    CAssertion::ObjetExistant(element, "0000002");
    return element;
}
