// A result given up in the background through the circuit window: the switch-off, a
// Stop (in the solve and in the run that makes what the Solution shows), a switch-on
// that replaces the analysis of a stopped run and the closing of the window each hand
// what the result held to the thread that gives results up. Held there, every object
// of the result is still alive once the window has answered (the window's thread
// destroyed none of it) and the window already shows the circuit off; let go, every one
// is gone (nothing else kept it). What follows is right: switched on again, the
// readings equal an independent exact nodal solve of the same ladder, its values
// seeded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../analysis/OracleNodalExact.h"
#include "ArretTenuTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "SolutionFenetreTestSupport.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "common/ImagesEssai.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/FenetreMessage.h"
#include "formulas/qt/ConteneurSolution.h"
#include "platform/Tas.h"
#include "platform/Thread.h"

using namespace fenetre_test;
using oracle_exact::Branche;
using oracle_exact::Genre;

namespace {

// Held while it lives: what is given up waits in the queue.
struct Retenue {
    Retenue() { platform::RetenirAbandons(true); }
    ~Retenue() { platform::RetenirAbandons(false); }
};

// Objects of a result, held weakly.
struct Temoins {
    std::vector<std::weak_ptr<const void>> objets;
    std::vector<std::string> noms;
    void Ajouter(const std::shared_ptr<const void>& o, const std::string& nom = "") {
        if (!o) return;
        objets.emplace_back(o);
        noms.push_back(nom);
    }
    // A literal's result: its fractions (the formula's exact one read without building
    // its tree).
    void Formules(const CLitteral& l) {
        Ajouter(l.formuleFraction.Contenu(), l.Notation() + " fraction");
        // A fraction still to make is not made for the record.
        if (!l.formule.FractionADifferer()) Ajouter(l.formule.FractionExacte(), l.Notation() + " exact fraction");
    }
    std::string Morts() const {
        std::string m;
        for (std::size_t k = 0; k < objets.size(); ++k)
            if (objets[k].expired()) m += noms[k] + "; ";
        return m;
    }
    std::size_t Vivants() const {
        std::size_t n = 0;
        for (const auto& o : objets) n += !o.expired();
        return n;
    }
};

// Counts the paint events of a widget and its children.
class CompteurPeintures : public QObject {
public:
    explicit CompteurPeintures(QWidget* w) {
        w->installEventFilter(this);
        for (QWidget* e : w->findChildren<QWidget*>()) e->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++peintures;
        return false;
    }
    int peintures = 0;
};

class DemontageFenetre : public FenetreGraphesTest {
protected:
    void ApresFenetre() override {
        FenetreGraphesTest::ApresFenetre();
        attente = std::make_shared<FenetreAttenteResolution>();
        ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        platform::RetenirAbandons(false);
        platform::AttendreAbandons();
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        // The message windows opened when the window had no room for the message panel.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreMessage*>(w); f && f->isVisible()) f->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FenetreGraphesTest::TearDown();
    }

    // A ladder of seven sections (long enough for the resolution thread), voltmeters on
    // a middle node and on the last one; its values seeded.
    void Dessiner(unsigned graine) {
        std::mt19937 gen(graine);
        // Standard values, whose exact solve stays within the oracle's integers.
        static const int valeurs[] = {100, 150, 220, 330, 470, 680, 1000, 1500, 2200, 4700};
        auto r = [](std::mt19937& g) { return valeurs[g() % 10]; };
        std::uniform_int_distribution<int> e(1, 20);
        branches.clear();
        nets = 0;
        auto ajouter = [this](Genre g, int a, int b, int valeur) {
            branches.push_back({g, std::min(a, b), std::max(a, b), valeur, nullptr});
            nets = std::max({nets, a + 1, b + 1});
        };
        ajouter(Genre::E, 0, 1, e(gen));
        // The series resistors every other one first, so that the drawing puts them
        // on two rows of the board, the ground beside the first ones.
        for (int premier : {2, 1})
            for (int k = premier; k <= 7; k += 2) ajouter(Genre::R, k, k + 1, r(gen));
        for (int k = 2; k <= 8; ++k) ajouter(Genre::R, k, 0, r(gen));
        ajouter(Genre::V, 4, 0, 0);
        ajouter(Genre::V, 8, 0, 0);
        {
            dessin_test::Dessin d(pilote->Schema());
            for (std::size_t k = 0; k < branches.size(); ++k) {
                Branche& b = branches[k];
                b.bloc = d.Dipole(oracle_exact::Classe(b.genre), b.a, b.b);
                if (k == 0) d.Masse(0);
            }
            d.Construire();
        }
        for (auto& b : branches)
            if (b.genre == Genre::R || b.genre == Genre::E) b.bloc->GetLitteral()->valeur = b.valeur;
        fenetre->EditeurNomenclature()->MAJAffichage();
    }

    // The circuit on, its readings those of the exact nodal solve.
    void Verifier() {
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
        std::vector<oracle_exact::Q> v, i;
        rationnels_exacts::gDebordement = false;
        ASSERT_TRUE(oracle_exact::ResoudreDC(nets, branches, v, i));
        ASSERT_FALSE(rationnels_exacts::gDebordement);
        auto table = pilote->Simulateur()->GetCircuit()->Litteraux();
        int lues = 0;
        for (std::size_t k = 0; k < branches.size(); ++k) {
            const Branche& b = branches[k];
            if (b.genre != Genre::A && b.genre != Genre::V) continue;
            auto l = table->GetLitteral(b.bloc->GetLitteral()->Notation());
            ASSERT_TRUE(l) << b.bloc->GetLitteral()->Notation();
            const double attendue = oracle_exact::Lecture(b, k, v, i).Double();
            EXPECT_NEAR(l->valeur, attendue, 1e-9 * std::fabs(attendue)) << l->Notation();
            ++lues;
        }
        EXPECT_EQ(lues, 2);
    }

    void Presser() {
        fenetre->Event_EnableMenuItems();
        fenetre->Bouton("boutonONOFF")->trigger();
        QApplication::processEvents();
    }

    // Every object of the driver's present result: the solution's literals' fractions,
    // its state selector and states with their own copies' fractions, the branches' and
    // nodes' unknowns with theirs; with the analysis, its branches, nodes, meshes and
    // models too.
    Temoins Resultat(bool avecAnalyse = true) const {
        Temoins t;
        CSimulateur* s = pilote->Simulateur();
        const auto& solution = s->solution;
        for (int32_t k = 1; k <= solution->litteraux->Count(); ++k)
            if (auto l = solution->litteraux->LitteralNumero(k)) t.Formules(*l);
        if (auto selecteur = solution->selecteurEtat) {
            t.Ajouter(selecteur, "selector");
            for (int32_t n = 1; n <= selecteur->NombreEtats(); ++n) {
                auto e = selecteur->EtatNumero(n);
                t.Ajouter(e, "state " + std::to_string(n));
                for (const auto& liste : {e->litterauxCalcules, e->litterauxMesures})
                    for (int32_t k = 1; k <= liste->Count(); ++k) t.Formules(*liste->LitteralNumero(k));
            }
        }
        const auto& structure = pilote->Simulateur()->laStructure;
        for (const auto& b : structure->branche)
            for (const auto& l : {b->intensite, b->tension})
                if (l) t.Ajouter(l, l->Notation()), t.Formules(*l);
        for (const auto& e : structure->equipotentielle)
            if (e->potentiel) t.Ajouter(e->potentiel, e->potentiel->Notation()), t.Formules(*e->potentiel);
        if (avecAnalyse) Analyse(t);
        return t;
    }
    // The analysis's records.
    void Analyse(Temoins& t) const {
        const auto& structure = pilote->Simulateur()->laStructure;
        for (const auto& b : structure->branche) t.Ajouter(b);
        for (const auto& e : structure->equipotentielle) t.Ajouter(e);
        for (const auto& m : structure->maille) t.Ajouter(m);
        for (int n = 1; n <= structure->dipoles->Count(); ++n) t.Ajouter(structure->dipoles->DipoleNumero(n));
    }

    // Held, then let go: every witness alive while held (none destroyed on the window's
    // thread), each destroyed once let go.
    void Lacher(std::unique_ptr<Retenue>& retenue, const Temoins& t) {
        EXPECT_EQ(t.Vivants(), t.objets.size()) << t.Morts();
        EXPECT_TRUE(platform::DestructionsEnCours());
        retenue.reset();
        platform::AttendreAbandons();
        EXPECT_FALSE(platform::DestructionsEnCours());
        EXPECT_EQ(t.Vivants(), 0u);
    }

    std::shared_ptr<FenetreAttenteResolution> attente;
    std::vector<Branche> branches;
    int nets = 0;
};

} // namespace

TEST_F(DemontageFenetre, TheSwitchOffGivesTheResultUpAndShowsTheCircuitOffAtOnce) {
    Dessiner(20270301);
    ASSERT_TRUE(Choisir("MenuSolution"));
    ASSERT_NO_FATAL_FAILURE(Verifier());
    auto panneaux = fenetre->findChildren<ConteneurSolution*>();
    ASSERT_EQ(panneaux.size(), 1);
    auto document = [&panneaux] { return panneaux.front()->ConteneurDocSolution2D->DocumentPartage(); };
    ASSERT_GT(solution_test::Elements(*document()).size(), 1u);
    const Temoins t = Resultat();
    ASSERT_GT(t.objets.size(), 100u);
    auto retenue = std::make_unique<Retenue>();
    CompteurPeintures compteur(panneaux.front());
    Presser();
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(fenetre->Bouton("boutonONOFF")->text(), "Switch on");
    // The Solution shows the circuit off, and is painted so, while the result goes.
    const std::string entete = EnTeteSolution(*fenetre);
    EXPECT_EQ(entete.rfind("Circuit not solved", 0), 0u) << entete;
    EXPECT_EQ(solution_test::Elements(*document()).size(), 1u);
    EXPECT_GT(compteur.peintures, 0);
    testsupport::GarderImage(fenetre->grab(), "demontage_extinction.png");
    ASSERT_NO_FATAL_FAILURE(Lacher(retenue, t));
    Presser();
    ASSERT_NO_FATAL_FAILURE(Verifier());
}

// Stop pressed while the solve has its unknowns' formulas (the resolution thread's own
// work given up), and once the solve has ended, while its run makes what the Solution
// will show (the whole result given up on the window's thread).
TEST_F(DemontageFenetre, AStopGivesWhatTheRunHeldUp) {
    struct Cas {
        const char* nom;
        // On the resolution thread, paused in its look at the stop: the moment.
        std::function<bool(CSimulateur&)> moment;
    };
    const std::vector<Cas> cas = {
        {"in the solve",
         [](CSimulateur& s) {
             int resolues = 0;
             for (const auto& b : s.laStructure->branche)
                 for (const auto& l : {b->intensite, b->tension}) resolues += l && l->formuleFraction;
             return resolues >= 10 && !s.solution->CircuitEnFonctionnement();
         }},
        {"in the run after the solve", [](CSimulateur& s) { return s.solution->CircuitEnFonctionnement(); }},
    };
    Dessiner(20270302);
    ASSERT_TRUE(Choisir("MenuSolution"));
    ASSERT_NO_FATAL_FAILURE(Verifier());
    Presser();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    platform::AttendreAbandons();
    const auto fenetreDuTest = QThread::currentThread();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Temoins t;
        std::atomic<bool> pris{false}, appuye{false};
        platform::SetUserCancelledHook([&] {
            if (QThread::currentThread() == fenetreDuTest) return false;
            CSimulateur& s = *pilote->Simulateur();
            if (!pris && c.moment(s)) {
                // The analysis stays after a Stop: the run's own objects alone.
                if (s.solution->CircuitEnFonctionnement()) {
                    t = Resultat(false);
                } else {
                    for (const auto& b : s.laStructure->branche)
                        for (const auto& l : {b->intensite, b->tension})
                            if (l) t.Formules(*l);
                    for (const auto& e : s.laStructure->equipotentielle)
                        if (e->potentiel) t.Formules(*e->potentiel);
                }
                pris = true;
            }
            while (pris && !appuye) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        });
        QTimer cliqueur;
        QObject::connect(&cliqueur, &QTimer::timeout, [&] {
            if (!pris || appuye || !attente->BoutonArret()) return;
            QTest::mouseClick(attente->BoutonArret(), Qt::LeftButton);
            appuye = true;
        });
        cliqueur.start(1);
        auto retenue = std::make_unique<Retenue>();
        Presser();
        cliqueur.stop();
        platform::SetUserCancelledHook(nullptr);
        ASSERT_TRUE(appuye);
        EXPECT_FALSE(pilote->LeCircuitEstAllume());
        EXPECT_EQ(pilote->Simulateur()->GetCircuit()->MessageErreurResolution(), CSolution::kCalculsInterrompus);
        EXPECT_EQ(EnTeteSolution(*fenetre).rfind("Circuit not solved", 0), 0u);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        ASSERT_GT(t.objets.size(), 10u);
        ASSERT_NO_FATAL_FAILURE(Lacher(retenue, t));
        Presser();
        ASSERT_NO_FATAL_FAILURE(Verifier());
        Presser();
        platform::AttendreAbandons();
    }
}

// After a stopped run the analysis stays; the next switch-on analyses again, and the
// old analysis goes to the background: the switch-on ends, right, while it is held.
// The solve waits at its first look at the stop until Stop has been clicked.
TEST_F(DemontageFenetre, ASwitchOnGivesTheAnalysisItReplacesUpWithoutWaitingForIt) {
    Dessiner(20270305);
    ASSERT_TRUE(Choisir("MenuSolution"));
    Presser();
    {
        ArretTenu tenu;
        tenu.Armer(true);
        attente->surAffichage = [](FenetreAttenteResolution& a) {
            if (a.BoutonArret()) QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
        };
        Presser();
        attente->surAffichage = nullptr;
    }
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    ASSERT_EQ(pilote->Simulateur()->GetCircuit()->MessageErreurResolution(), CSolution::kCalculsInterrompus);
    ASSERT_TRUE(pilote->Simulateur()->laStructure->analysee);
    platform::AttendreAbandons();
    Temoins t;
    Analyse(t);
    ASSERT_GT(t.objets.size(), 30u);
    auto retenue = std::make_unique<Retenue>();
    Presser();
    ASSERT_NO_FATAL_FAILURE(Verifier());
    ASSERT_NO_FATAL_FAILURE(Lacher(retenue, t));
}

// The window closed while the circuit is on: the result goes to the background; a new
// document's window then switches the same ladder on, right.
TEST_F(DemontageFenetre, ClosingTheWindowGivesTheResultUp) {
    Dessiner(20270304);
    ASSERT_TRUE(Choisir("MenuSolution"));
    ASSERT_NO_FATAL_FAILURE(Verifier());
    const Temoins t = Resultat();
    ASSERT_GT(t.objets.size(), 100u);
    fenetre->DonneesSynchroniseesAvecFichier();
    auto retenue = std::make_unique<Retenue>();
    EXPECT_TRUE(fenetre->close());
    EXPECT_EQ(pilote->Fenetre(), nullptr);
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    ASSERT_NO_FATAL_FAILURE(Lacher(retenue, t));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pilote.reset();
    pilote = std::make_unique<CMarquot>();
    fenetre = pilote->Fenetre();
    ASSERT_NE(fenetre, nullptr);
    fenetre->show();
    QApplication::processEvents();
    Dessiner(20270304);
    Presser();
    ASSERT_NO_FATAL_FAILURE(Verifier());
}


// The result given up is destroyed while the window goes on: a series resistor and the
// last voltmeter renamed (a rename re-keys the tables it reaches), a value changed, and
// the next switch-on solving while the thread that gives results up destroys the one
// before (let go from the resolution thread as it starts), then at once switched off
// and on again with nothing held, and the window closed while on. Each switch-on reads as the exact nodal solve of the
// values then; under the thread sanitizer, nothing of the two threads' work races.
TEST_F(DemontageFenetre, TheResultGoesWhileTheWindowRenamesAndSolvesAgain) {
    for (const unsigned graine : {20270306u, 20270307u, 20270309u}) {
        SCOPED_TRACE(graine);
        Dessiner(graine);
        ASSERT_TRUE(Choisir("MenuSolution"));
        ASSERT_NO_FATAL_FAILURE(Verifier());
        const Temoins t = Resultat();
        auto retenue = std::make_unique<Retenue>();
        Presser();
        ASSERT_FALSE(pilote->LeCircuitEstAllume());
        CSchema& schema = pilote->Schema();
        const std::string suffixe = std::to_string(graine % 100);
        auto resistance = branches[1].bloc->GetLitteral();
        ASSERT_TRUE(schema.ChangementNotationLitteral(resistance, "Rz" + suffixe));
        auto voltmetre = branches.back().bloc->GetLitteral();
        ASSERT_TRUE(schema.ChangementNotationLitteral(voltmetre, "Uz" + suffixe));
        branches[2].valeur = 3300;
        branches[2].bloc->GetLitteral()->valeur = 3300;
        fenetre->EditeurNomenclature()->MAJAffichage();
        // Nothing of the old result destroyed yet: all of it goes while the next one is
        // solved.
        EXPECT_EQ(t.Vivants(), t.objets.size()) << t.Morts();
        std::atomic<bool> lache{false};
        const auto fenetreDuTest = QThread::currentThread();
        platform::SetUserCancelledHook([&] {
            if (QThread::currentThread() != fenetreDuTest && !lache.exchange(true)) platform::RetenirAbandons(false);
            return false;
        });
        Presser();
        platform::SetUserCancelledHook(nullptr);
        EXPECT_TRUE(lache);
        ASSERT_NO_FATAL_FAILURE(Verifier());
        EXPECT_TRUE(pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral("Uz" + suffixe));
        retenue.reset();
        // Off and at once on again, the destruction free to run beside the solve.
        Presser();
        Presser();
        ASSERT_NO_FATAL_FAILURE(Verifier());
        platform::AttendreAbandons();
        EXPECT_EQ(t.Vivants(), 0u);
        // The next ladder on a new document's window, this one closed while on.
        fenetre->DonneesSynchroniseesAvecFichier();
        ASSERT_TRUE(fenetre->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pilote.reset();
        pilote = std::make_unique<CMarquot>();
        fenetre = pilote->Fenetre();
        ASSERT_NE(fenetre, nullptr);
        fenetre->show();
        QApplication::processEvents();
    }
}
