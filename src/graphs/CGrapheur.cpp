#include "graphs/CGrapheur.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <optional>

#include "algebra/CDepassementPile.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CPointsDeBalayage.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CSchema.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "graphs/CCalculateurCourbe.h"
#include "graphs/IConteneurGraphe.h"
#include "platform/Cede.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Tas.h"
#include "platform/Texte.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

// Interval at which a postponed computation asks for the engine again, in milliseconds.
constexpr int kRelanceMs = 200;

// The sweep is a model operation under way: no user input, no timer reading the
// document, while it runs.
class GardeBalayage {
public:
    GardeBalayage() { ModuleCalculSimulateur::DebutResolution(); }
    ~GardeBalayage() { ModuleCalculSimulateur::FinResolution(); }
    GardeBalayage(const GardeBalayage&) = delete;
    GardeBalayage& operator=(const GardeBalayage&) = delete;
};

} // namespace

CGrapheur::CGrapheur(const std::shared_ptr<CSimulateur>& simulateur) {
    CAssertion::CodeCorrect(simulateur != nullptr, "2606061");
    circuit = simulateur->GetCircuit();
    schema = simulateur->GetSchema();
    if (schema) schema->NotationsUtilisablesPourCourbes(notationAxe, notationParametre);
    Trier(notationAxe);
    Trier(notationParametre);
}

CGrapheur::CGrapheur(SansNotations) {}

CGrapheur::~CGrapheur() = default;

int32_t CGrapheur::Index(const std::vector<std::string>& liste, const std::string& n) {
    for (size_t i = 0; i < liste.size(); ++i)
        if (platform::TexteEgal(liste[i], n)) return static_cast<int32_t>(i);
    return -1;
}

void CGrapheur::Trier(std::vector<std::string>& liste) {
    std::stable_sort(liste.begin(), liste.end(),
                     [](const std::string& a, const std::string& b) { return platform::TexteCompare(a, b) < 0; });
}

IConteneurGraphe* CGrapheur::Panneau() const { return ConteneurAffiche() ? panneau : nullptr; }

CConteneurInstrument* CGrapheur::NouveauConteneur() {
    IConteneurGraphe* c = fabriqueConteneur ? fabriqueConteneur(*this) : nullptr;
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    panneau = c;
    AttacherConteneur(c);
    return c->Panneau();
}

void CGrapheur::ConteneurFerme() {
    CInstrument::ConteneurFerme();
    panneau = nullptr;
}

void CGrapheur::CreationGraphe(int32_t largeur, int32_t hauteurGraphe, int32_t hauteurParametre) {
    graphe = std::make_shared<CGraphe>(largeur, hauteurGraphe, hauteurParametre);
    CAssertion::ObjetExistant(graphe, CodeAssertion::kCreation);
    if (auto* p = Panneau()) {
        imageGraphe = platform::Picture::NewPicture(largeur, hauteurGraphe, 32);
        CAssertion::ObjetExistant(imageGraphe, CodeAssertion::kCreation);
        imageParametre = platform::Picture::NewPicture(largeur, hauteurParametre, 32);
        CAssertion::ObjetExistant(imageParametre, CodeAssertion::kCreation);
        RedessinerLesImages();
        platform::AppelBoiteAOutils([&] { p->SetImagesGrapheEtParametre(imageGraphe, imageParametre); });
    }
}

void CGrapheur::Actualisation() {
    if (!graphe) return;
    ConstructionGraphe(true);
    if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->GrapheModifie(); });
}

bool CGrapheur::ActualisationDefinitionGraphe() {
    if (!graphe) return false;
    std::vector<std::string> axes, parametres;
    if (schema) schema->NotationsUtilisablesPourCourbes(axes, parametres);
    Trier(axes);
    Trier(parametres);
    notationAxe = axes;
    notationParametre = parametres;
    const bool r = graphe->ChangementNotations(notationAxe);
    if (r) {
        graphe->DefinirParametrageGraphe(notationParametre);
        RedessinerLesImages();
        if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->GrapheModifie(); });
    }
    return r;
}

void CGrapheur::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    if (!graphe) return;
    if (circuit && circuit->EstUnNomDeComposant(nouvelle)) {
        legendeGraphe = graphe->GetLegende(circuit->TextesDesEtatsDuCircuit());
        auto* p = Panneau();
        if (p && p->LegendeAffichee() && LegendeContenueDansGraphe()) {
            auto legende = graphe->GetLegende(circuit->TextesDesEtatsDuCircuit());
            platform::AppelBoiteAOutils([&] { p->LegendeModifiee(legende); });
        }
        return;
    }
    // A complex quantity is plotted by its modulus and its argument, whose notations
    // follow its own.
    std::vector<std::pair<std::string, std::string>> renommees{{ancienne, nouvelle}};
    if (schema) {
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(schema->GetLitteralDeNotation(nouvelle))) {
            if (c->leModule)
                renommees.emplace_back(CLitteralComplexe::NotationModuleCorrespondante(ancienne, c->grandeur),
                                       c->leModule->Notation());
            if (c->argument)
                renommees.emplace_back(CLitteralComplexe::NotationArgumentCorrespondante(ancienne), c->argument->Notation());
        }
    }
    bool axe = false;
    for (const auto& [a, n] : renommees)
        if (!a.empty() && !n.empty() && !platform::TexteEgal(a, n)) axe = SuivreNotation(a, n) || axe;
    if (axe) {
        if (auto* p = Panneau()) {
            RedessinerLesImages();
            platform::AppelBoiteAOutils([&] { p->GrapheModifie(); });
        }
    }
}

bool CGrapheur::SuivreNotation(const std::string& ancienne, const std::string& nouvelle) {
    const int32_t i = Index(notationAxe, ancienne);
    if (i < 0) return false;
    notationAxe[static_cast<size_t>(i)] = nouvelle;
    Trier(notationAxe);
    const int32_t j = Index(notationParametre, ancienne);
    if (j >= 0) notationParametre[static_cast<size_t>(j)] = nouvelle;
    return graphe->NotationModifiee(ancienne, nouvelle);
}

void CGrapheur::AppliquerPreference(const std::string& cle) {
    if (!graphe || !App::preferences) return;
    if (cle == "quadrillageGraphe" || cle == "couleurQuadrillageGraphe") {
        if (cle == "quadrillageGraphe") graphe->SetQuadrillage(App::preferences->quadrillageGraphe());
        else graphe->SetCouleurQuadrillage(App::preferences->couleurQuadrillageGraphe());
        RedessinerLesImages();
        if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->RedessinerCanvasGraphe(); });
    } else if (cle == "anglesAffichesEnDegre") {
        if (graphe->ChangementUniteAngle(App::preferences->anglesAffichesEnDegre() ? "°" : "rad")) Actualisation();
    }
}

// ---------------------------------------------------------------- the computation run

void CGrapheur::ConstructionGraphe(bool recalculer) {
    if (!graphe) return;
    if (recalculer) {
        if (circuit && circuit->EstEnFonctionnement() && graphe->EstDefini()) {
            if (auto* p = Panneau()) platform::AppelBoiteAOutils([&] { p->DebutCalculsGraphe(); });
            CalculDesSeries();
        } else {
            calculReporte = false;
            calculArrete = false;
            echecCalcul.clear();
            ResetDesSeries();
        }
    }
    RedessinerLesImages();
}

void CGrapheur::Relancer() {
    if (!relance) {
        relance = std::make_unique<platform::Timer>();
        relance->Action = [this] {
            if (!calculReporte || !graphe) return;
            // A switching on (or another model operation) under way writes the circuit
            // that the computation reads, and the timers still run in its wait: the
            // computation waits for its end.
            if (ModuleCalculSimulateur::ResolutionEnCours()) {
                Relancer();
                return;
            }
            Actualisation();
        };
    }
    relance->SetPeriod(kRelanceMs);
    relance->SetMode(platform::Timer::ModeSingle);
}

void CGrapheur::ResetDesSeries() {
    graphe->ResetDesSeries();
    legendeGraphe.reset();
}

void CGrapheur::CalculDesSeries() {
    auto liste = circuit->Litteraux();
    CAssertion::ObjetExistant(liste, CodeAssertion::kCreation);
    platform::Dictionary<double> sauvegarde;
    IssueBalayage issue = IssueBalayage::Complete;
    std::string message;
    std::shared_ptr<CLitteral> parametre;
    double ecrite = std::numeric_limits<double>::quiet_NaN();
    calculEnTache = false;
    ResetDesSeries();
    // The sweep leaves the literals in the states it tried: the circuit's own operating
    // point is sought again afterwards from the state it is in now.
    const int32_t etat = circuit->NumeroEtatCourant();
    // Only what the sweep wrote goes back: a value that differs from the sweep's last
    // one was set by someone else and stays.
    auto restaurer = [&] {
        auto frequence = std::dynamic_pointer_cast<CLitteralFrequence>(parametre);
        for (const auto& [n, v] : sauvegarde) {
            auto l = liste->GetLitteral(n);
            if (!l || l->valeur == v) continue;
            if (l == parametre && l->valeur == ecrite) {
                if (frequence) frequence->SetValeur(v);
                else l->valeur = v;
            }
        }
    };
    // The values given back and the operating point sought again where the sweep ran,
    // once it has ended (a whole operating point of a mesh takes long); true once done.
    bool retabli = false;
    try {
        // A timer or a repaint that the sweep's yields let in and that the memory could
        // not hold fails the sweep as a refusal of its own.
        platform::CalculCedant cedant;
        for (const auto& n : notationParametre) {
            auto l = liste->GetLitteral(n);
            CAssertion::CodeCorrect(l != nullptr, "3008061");
            sauvegarde.SetValue(n, l->valeur);
        }
        auto limites = graphe->GetValeursLimites(true);
        auto echelles = graphe->GetEchelles();
        // On an axis shown in degrees the values are radians: pixels per radian.
        if (graphe->axeHorizontal->AxeEnDegre()) echelles[0] *= 180 / ConstantesApp::gPi;
        if (graphe->axeVertical->AxeEnDegre()) echelles[1] *= 180 / ConstantesApp::gPi;
        const auto notations = graphe->GetNotationsAxes();
        std::vector<std::shared_ptr<CLitteral>> litteraux(3);
        litteraux[0] = liste->GetLitteral(notations[0]);
        CAssertion::CodeCorrect(litteraux[0] != nullptr, "3108061");
        litteraux[1] = liste->GetLitteral(notations[1]);
        CAssertion::CodeCorrect(litteraux[1] != nullptr, "3108062");
        if (graphe->EstParametre()) {
            litteraux[2] = liste->GetLitteral(notations[2]);
            CAssertion::CodeCorrect(litteraux[2] != nullptr, "3108063");
        } else if (Index(notationParametre, notations[0]) >= 0) {
            litteraux[2] = litteraux[0];
            limites[4] = limites[0];
            limites[5] = limites[1];
        } else {
            CAssertion::CodeCorrect(Index(notationParametre, notations[1]) >= 0, "3108064");
            litteraux[2] = litteraux[1];
            limites[4] = limites[2];
            limites[5] = limites[3];
        }
        parametre = litteraux[2];
        CCalculateurCourbe calculateur(circuit, litteraux, limites, echelles);
        // A graph too small to be graduated has no scale: nothing could be drawn.
        if (echelles[0] > 0 && echelles[1] > 0) {
            // The claim of the engine yields already: no user input from here on.
            GardeBalayage garde;
            ModuleExpAlg::UtilisationCExpAlg utilisation(liste, true);
            issue = utilisation.Acquise() ? Balayer(calculateur, message,
                                                    [&] {
                                                        ecrite = calculateur.DerniereValeurParametreEcrite();
                                                        restaurer();
                                                        circuit->NouveauPointDeFonctionnementDepuis(etat);
                                                        retabli = true;
                                                    })
                                          : IssueBalayage::Reportee;
        }
        ecrite = calculateur.DerniereValeurParametreEcrite();
        if (cedant.Refusee()) throw std::bad_alloc();
        // Only a whole sweep is drawn: a stopped or failed one leaves the graph empty,
        // and the next refresh computes again.
        if (issue == IssueBalayage::Complete) graphe->AjouterSeries(calculateur.seriesCalculees);
    } catch (const std::bad_alloc&) {
        // Out of the sweep's own handling (the drawing of the series, the bracket): the
        // same as a refused allocation in the sweep.
        issue = IssueBalayage::Echec;
        message.clear();
    }
    calculReporte = issue == IssueBalayage::Reportee;
    calculArrete = issue == IssueBalayage::Arretee;
    bool restaure = retabli;
    try {
        if (issue == IssueBalayage::Echec) graphe->ResetDesSeries();
        // The engine serves another computation: the graph says so and asks again later.
        if (calculReporte) Relancer();
        if (!restaure) {
            restaurer();
            restaure = true;
        }
        if (issue == IssueBalayage::Echec) {
            // A refused allocation may have cut a change of state short, between the
            // copies of its formulas: the operating point is sought again as after any
            // sweep, every state's formulas copied whole.
            if (message.empty()) message = CSolveur::kMemoireInsuffisante;
            echecCalcul = message;
            legendeGraphe.reset();
            if (!retabli) circuit->NouveauPointDeFonctionnementDepuis(etat);
            if (CPilote* p = App::GetPiloteActif()) p->AfficherMessage(message, 2, false);
            return;
        }
        // A sweep that did not fail (whole, stopped or put off) takes back the failure
        // that the one before told in the message panel.
        if (!echecCalcul.empty())
            if (CPilote* p = App::GetPiloteActif()) p->RetirerMessage(echecCalcul);
        echecCalcul.clear();
        legendeGraphe = graphe->GetLegende(circuit->TextesDesEtatsDuCircuit());
        if (!retabli) circuit->NouveauPointDeFonctionnementDepuis(etat);
    } catch (const std::bad_alloc&) {
        // Even that finds no memory: the graph stays empty and the program goes on. The
        // circuit's own operating point is sought once more (what the sweep took is
        // given back by now); failing that, the circuit keeps what it holds.
        graphe->ResetDesSeries();
        legendeGraphe.reset();
        // The values that the sweep wrote go back whatever the memory, under a guard (a
        // refusal there is served from the memory reserve): what the sweep held is
        // given back by now.
        if (!restaure) {
            platform::GardeBoiteAOutils garde;
            restaurer();
        }
        try {
            circuit->NouveauPointDeFonctionnementDepuis(etat);
        } catch (const std::bad_alloc&) {
        }
        // The failure is said all the same, in the graph and in the message panel, under
        // a guard too.
        platform::GardeBoiteAOutils garde;
        echecCalcul = CSolveur::kMemoireInsuffisante;
        if (CPilote* p = App::GetPiloteActif()) p->AfficherMessage(echecCalcul, 2, false);
    }
}

CGrapheur::IssueBalayage CGrapheur::Balayer(CCalculateurCourbe& calculateur, std::string& message,
                                            const std::function<void()>& fin) {
    IssueBalayage issue = IssueBalayage::Complete;
    // Told from the sizes of the fractions: what a point needs is made by the sweep
    // itself, where it runs.
    const bool enTache = TermesParPoint(calculateur) >= termesCalculEnTache;
    calculEnTache = enTache;
    std::exception_ptr echec;
    auto corps = [&] {
        // What the heaps hold free goes back to the system first (a switch-on that has
        // just ended leaves its working memory there, the graphs refreshed before it is
        // given back): a long sweep takes its own on top of what is held, not of what was.
        if (enTache) platform::RendreMemoireLibre();
        try {
            std::optional<platform::ZoneArretable> zone;
            if (enTache) zone.emplace();
            calculateur.CalculerLesSeries();
        } catch (const platform::ArretDemande&) {
            issue = IssueBalayage::Arretee;
        } catch (const std::bad_alloc&) {
            issue = IssueBalayage::Echec;
            echec = std::current_exception();
        } catch (const CDepassementPile&) {
            issue = IssueBalayage::Echec;
            echec = std::current_exception();
        }
        // What the sweep made goes, where it was made (the forms of a mesh's readings
        // are long to free); the series of a whole sweep stay. When the memory ran
        // out, what follows needs it.
        if (issue != IssueBalayage::Complete) calculateur.seriesCalculees.clear();
        calculateur.point.clear();
        calculateur.deriveeX.reset();
        calculateur.deriveeY.reset();
        calculateur.balayage.reset();
        calculateur.formesDeBalayage.reset();
        // Out of the stop's reach: a stopped sweep gives the circuit back whole. Failing
        // for memory, the caller tries again.
        try {
            fin();
        } catch (const std::bad_alloc&) {
        }
        // A long sweep's memory goes back to the system here, not on the window's thread.
        if (enTache) platform::RendreMemoireLibre();
    };
    if (enTache) {
        try {
            ModuleCalculSimulateur::gLancementCalcul(corps);
        } catch (const std::bad_alloc&) {
            // No memory for the thread: the sweep fails as when its series find none.
            issue = IssueBalayage::Echec;
            echec = std::current_exception();
        }
    } else {
        corps();
    }
    if (echec) {
        // The message the solver gives for the same failure of a switching on.
        try {
            std::rethrow_exception(echec);
        } catch (...) {
            message = CSolveur::MessageEchecSurException();
        }
    }
    return issue;
}

int64_t CGrapheur::TermesParPoint(const CCalculateurCourbe& calculateur) const {
    auto termes = [](const std::shared_ptr<CFractionFP>& f) -> int64_t {
        if (!f) return 0;
        return (f->num ? f->num->NombreTermes() : 0) + (f->den ? f->den->NombreTermes() : 0);
    };
    auto termesComplexes = [](const CFractionComplexe& f) -> int64_t {
        int64_t n = 0;
        for (int k = 0; k < 4; ++k) n += f.TermesPartie(k);
        return n;
    };
    auto termesExacts = [](const std::shared_ptr<const CFractionExacte>& e) -> int64_t {
        return e ? e->NombreTermesNumerateur() + e->NombreTermesDenominateur() : 0;
    };
    auto termesDe = [&](const CLitteral& l, bool lue) -> int64_t {
        // A result fraction still to be made is told from its exact fraction: reading
        // its forms here would make them on the window's thread.
        int64_t n = l.formuleFraction.EstDifferee() ? termesExacts(l.formuleFraction.FractionExacte())
                                                    : termes(l.formuleFraction);
        // A potential's fraction still to make is made by the sweep only when read.
        if (n == 0 && l.formule && (lue || !l.formule.FractionADifferer())) n = termesExacts(l.formule.FractionExacte());
        if (const auto* c = dynamic_cast<const CLitteralComplexe*>(&l); c && c->fractionComplexe)
            n += termesComplexes(*c->fractionComplexe);
        return n;
    };
    // A point of a sweep takes what its state's search and its two quantities read;
    // without points of their own, the whole operating point. Each also takes the
    // derivatives of the two (about as much again).
    int64_t n = 0;
    for (const auto& l : {calculateur.xLitt, calculateur.yLitt})
        if (l != calculateur.pLitt) n += termesDe(*l, true);
    if (calculateur.balayage) return n + calculateur.balayage->TermesParPoint();
    auto liste = circuit->Litteraux();
    if (!liste) return 0;
    for (int32_t k = 1; k <= liste->Count(); ++k)
        if (auto l = liste->LitteralNumero(k)) n += termesDe(*l, false);
    return n;
}
