// A long graph computation stopped by the user at every depth, an allocation refused at
// every depth of one, and a timer refused its memory while one yields: each leaves no
// curve (never half a curve), the engine free, the swept value and the operating point
// as they were, says what happened, and the next refresh draws the whole curve again.
//
// This file replaces the program's operator new (for the whole test program): an
// allocation can be made to fail once, on the thread that armed the failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GraphesTestSupport.h"
#include "PanneauGrapheEspion.h"
#include "analysis/EchelleGrande.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "common/PiloteEspion.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CGrapheur.h"
#include "platform/Cede.h"
#include "platform/Thread.h"
#include "platform/Timer.h"

// This program's operator new refuses an allocation on demand.
#include "common/NouveauRefusableOperateurs.h"

namespace {

// A graph instrument whose computation, on the calling thread, refuses `serie`
// allocations in a row after `avant` others when armed; `reste` then tells how many of
// the `avant` it left.
class GrapheurArme : public CGrapheur {
public:
    using CGrapheur::CGrapheur;
    void CalculDesSeries() override {
        if (avant >= 0) {
            nouveau_refusable::ArmerSerie(avant, serie);
        }
        CGrapheur::CalculDesSeries();
        reste = nouveau_refusable::tAvantRefus;
        nouveau_refusable::Desarmer();
        avant = -1;
    }
    long avant = -1;
    long serie = 1;
    long reste = -1;
};

// An eight-section DC ladder, values drawn at random, with the graph of its last
// node's voltmeter against R1.
class GrapheArrets : public graphes_test::GraphesTest {
protected:
    void SetUp() override {
        graphes_test::GraphesTest::SetUp();
        schema = std::make_shared<CSchema>();
        places = echelle_grande::Echelle(*schema, 8);
        std::mt19937 alea(5);
        std::uniform_real_distribution<double> r(100.0, 10000.0);
        for (size_t k = 1; k + 1 < places.size(); ++k) places[k]->GetLitteral()->valeur = r(alea);
        simulateur = std::make_shared<CSimulateur>(schema, 0);
        simulateur->ResolutionCircuit();
        ASSERT_TRUE(Circuit()->EstEnFonctionnement());
        CGrapheur::fabriqueConteneur = [this](CGrapheur&) { return &panneau; };
        grapheur = std::make_shared<GrapheurArme>(simulateur);
        grapheur->NouveauConteneur();
        grapheur->CreationGraphe(600, 400, 24);
        r1 = Solution(places[1]->GetLitteral()->Notation());
        lecture = Solution(places.back()->GetLitteral()->Notation());
        r0 = r1->valeur;
        u0 = lecture->valeur;
        CDonneesAxe x = graphes_test::Axe(r1, ModuleCourbes::Horizontal, 10, 10000);
        CDonneesAxe y = graphes_test::Axe(lecture, ModuleCourbes::Vertical, -6, 6);
        CDonneesAxe p = graphes_test::Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
        ASSERT_TRUE(grapheur->DefinitionGraphe(x, y, p)) << grapheur->RaisonRefus();
        ASSERT_TRUE(grapheur->graphe->ContientDesSeries());
        reference = Courbe();
        ASSERT_GT(reference.size(), 200u);
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        CGrapheur::fabriqueConteneur = nullptr;
        CGrapheur::termesCalculEnTache = termesEnTache;
    }
    std::shared_ptr<CCircuit> Circuit() const { return simulateur->GetCircuit(); }
    std::shared_ptr<CLitteral> Solution(const std::string& n) const { return Circuit()->Litteraux()->GetLitteral(n); }
    // Every point of every series, (p, y) in order.
    std::vector<std::pair<double, double>> Courbe() const {
        std::vector<std::pair<double, double>> c;
        for (const auto& s : grapheur->graphe->serie)
            for (int i = 0; i < s->NombreDePoints(); ++i)
                c.emplace_back(s->p[static_cast<size_t>(i)], s->y[static_cast<size_t>(i)]);
        return c;
    }
    // The circuit as before the computation: the engine free, the swept value and the
    // reading back, the circuit on.
    void CommeAvant() {
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        EXPECT_TRUE(Circuit()->EstEnFonctionnement());
        EXPECT_EQ(r1->valeur, r0);
        EXPECT_EQ(lecture->valeur, u0);
    }
    // The next refresh draws the whole curve.
    void RafraichissementComplet() {
        grapheur->Actualisation();
        EXPECT_FALSE(grapheur->CalculArrete());
        EXPECT_TRUE(grapheur->EchecCalcul().empty());
        EXPECT_EQ(Courbe(), reference);
        CommeAvant();
    }

    std::shared_ptr<CSchema> schema;
    std::vector<std::shared_ptr<CBloc>> places;
    std::shared_ptr<CSimulateur> simulateur;
    graphes_test::PanneauGrapheEspion panneau;
    std::shared_ptr<GrapheurArme> grapheur;
    std::shared_ptr<CLitteral> r1, lecture;
    double r0 = 0, u0 = 0;
    std::vector<std::pair<double, double>> reference;
    int64_t termesEnTache = CGrapheur::termesCalculEnTache;
};

} // namespace

// On the resolution thread, the user's stop after a growing number of looks, until a
// computation ends before its stop.
TEST_F(GrapheArrets, StopAtEveryDepthLeavesNoCurveAndTheNextRefreshDrawsIt) {
    CGrapheur::termesCalculEnTache = 0;
    int arrets = 0;
    for (int arret = 1;; arret *= 2) {
        SCOPED_TRACE("stop at look " + std::to_string(arret));
        int regards = 0;
        platform::SetUserCancelledHook([&regards, arret] { return ++regards >= arret; });
        grapheur->Actualisation();
        platform::SetUserCancelledHook(nullptr);
        EXPECT_TRUE(grapheur->CalculEnTache());
        CommeAvant();
        if (regards < arret) {  // ended before the stop
            EXPECT_FALSE(grapheur->CalculArrete());
            EXPECT_EQ(Courbe(), reference);
            break;
        }
        ++arrets;
        EXPECT_TRUE(grapheur->CalculArrete());
        EXPECT_FALSE(grapheur->graphe->ContientDesSeries());
        EXPECT_TRUE(grapheur->EchecCalcul().empty());
        RafraichissementComplet();
    }
    // The sweep looks at the stop between its points and inside their evaluation.
    EXPECT_GT(arrets, 5);
}

// One allocation refused after a growing number of allocations of the computation, on
// the resolution thread and inline: either the computation did not need it (the whole
// curve), or the graph holds no curve, the memory message is told in the message
// panel, and the next refresh draws the whole curve and takes the message back.
TEST_F(GrapheArrets, RefusedAllocationAtEveryDepthSaysTheCircuitIsTooLarge) {
    for (const bool enTache : {true, false}) {
        SCOPED_TRACE(enTache ? "on the thread" : "inline");
        CGrapheur::termesCalculEnTache = enTache ? 0 : termesEnTache;
        int echecs = 0;
        for (long avant = 0;; avant = avant * 2 + 1) {
            SCOPED_TRACE("allocations before the failure " + std::to_string(avant));
            testsupport::PiloteInstalle pilote;
            nouveau_refusable::gRefusFait = false;
            bool arme = false;
            if (enTache) {
                // Armed at the first look at the stop, on the thread that computes.
                platform::SetUserCancelledHook([&arme, avant] {
                    if (!arme) {
                        arme = true;
                        nouveau_refusable::Armer(avant);
                    }
                    return false;
                });
            } else {
                grapheur->avant = avant;
                arme = true;
            }
            grapheur->Actualisation();
            platform::SetUserCancelledHook(nullptr);
            nouveau_refusable::Desarmer();
            ASSERT_TRUE(arme);
            EXPECT_EQ(grapheur->CalculEnTache(), enTache);
            CommeAvant();
            if (!nouveau_refusable::gRefusFait) {  // the computation needed fewer allocations
                EXPECT_EQ(Courbe(), reference);
                break;
            }
            if (grapheur->graphe->ContientDesSeries()) {
                // An allocation the library could do without.
                EXPECT_EQ(Courbe(), reference);
                continue;
            }
            ++echecs;
            EXPECT_EQ(grapheur->EchecCalcul(), CSolveur::kMemoireInsuffisante);
            EXPECT_NE(std::find(pilote.pilote.messages.begin(), pilote.pilote.messages.end(),
                                std::string(CSolveur::kMemoireInsuffisante)),
                      pilote.pilote.messages.end());
            EXPECT_FALSE(grapheur->CalculArrete());
            EXPECT_TRUE(pilote.pilote.retires.empty());
            // The next sweep, whole, takes the message back.
            RafraichissementComplet();
            EXPECT_EQ(pilote.pilote.retires, std::vector<std::string>{CSolveur::kMemoireInsuffisante});
        }
        EXPECT_GT(echecs, 8);
    }
}

// The same circuit with every polynomial of the sweep read in the swept resistance: a
// stop at every look, one by one, from the first to the last the computation makes
// (inside the readings of its polynomials too), leaves no curve and the circuit as it
// was; the next refresh draws the whole curve.
TEST_F(GrapheArrets, StopAtEveryLookOfASweepOfReadings) {
    graphes_test::SeuilLectures seuil(0);
    CGrapheur::termesCalculEnTache = 0;
    grapheur->Actualisation();
    reference = Courbe();
    ASSERT_GT(reference.size(), 200u);
    int arrets = 0;
    for (int arret = 1;; ++arret) {
        SCOPED_TRACE("stop at look " + std::to_string(arret));
        int regards = 0;
        platform::SetUserCancelledHook([&regards, arret] { return ++regards >= arret; });
        grapheur->Actualisation();
        platform::SetUserCancelledHook(nullptr);
        CommeAvant();
        if (regards < arret) {
            EXPECT_FALSE(grapheur->CalculArrete());
            EXPECT_EQ(Courbe(), reference);
            break;
        }
        ++arrets;
        ASSERT_TRUE(grapheur->CalculArrete());
        EXPECT_FALSE(grapheur->graphe->ContientDesSeries());
        RafraichissementComplet();
    }
    EXPECT_GE(arrets, 3);
}

// One allocation refused after every number of allocations of such a computation, one
// by one, on the resolution thread: the whole curve, or no curve and the memory
// message, and the next refresh draws the whole curve.
TEST_F(GrapheArrets, RefusedAllocationAtEveryDepthOfASweepOfReadings) {
    graphes_test::SeuilLectures seuil(0);
    CGrapheur::termesCalculEnTache = 0;
    grapheur->Actualisation();
    reference = Courbe();
    int echecs = 0;
    for (long avant = 0;; ++avant) {
        SCOPED_TRACE("allocations before the failure " + std::to_string(avant));
        testsupport::PiloteInstalle pilote;
        nouveau_refusable::gRefusFait = false;
        bool arme = false;
        platform::SetUserCancelledHook([&arme, avant] {
            if (!arme) {
                arme = true;
                nouveau_refusable::Armer(avant);
            }
            return false;
        });
        grapheur->Actualisation();
        platform::SetUserCancelledHook(nullptr);
        nouveau_refusable::Desarmer();
        ASSERT_TRUE(arme);
        CommeAvant();
        if (!nouveau_refusable::gRefusFait) {
            EXPECT_EQ(Courbe(), reference);
            break;
        }
        if (grapheur->graphe->ContientDesSeries()) {
            EXPECT_EQ(Courbe(), reference);
            continue;
        }
        ++echecs;
        EXPECT_EQ(grapheur->EchecCalcul(), CSolveur::kMemoireInsuffisante);
        EXPECT_FALSE(grapheur->CalculArrete());
        RafraichissementComplet();
    }
    EXPECT_GT(echecs, 100);
}

// A timer that the memory refuses, run by a yield of the computation (inline, on the
// window's thread, and behind the waiting window while the resolution thread sweeps):
// the sweep fails as when its own memory runs out (no curve, the memory message told),
// and the next refresh draws the whole curve and takes the message back.
TEST_F(GrapheArrets, ATimerRefusedWhileTheSweepYieldsFailsIt) {
    for (const bool enTache : {false, true}) {
        SCOPED_TRACE(enTache ? "on the thread" : "inline");
        CGrapheur::termesCalculEnTache = enTache ? 0 : termesEnTache;
        testsupport::PiloteInstalle pilote;
        platform::Timer timer;
        int refus = 0;
        timer.Action = [&refus] {
            ++refus;
            throw std::bad_alloc();
        };
        timer.SetPeriod(0);
        // The first yield of the sweep runs the events.
        std::this_thread::sleep_for(std::chrono::milliseconds(platform::kCedeIntervalMs + 10));
        timer.SetMode(platform::Timer::ModeSingle);
        grapheur->Actualisation();
        ASSERT_EQ(refus, 1) << "the sweep let no event run";
        EXPECT_EQ(grapheur->CalculEnTache(), enTache);
        EXPECT_FALSE(grapheur->graphe->ContientDesSeries());
        EXPECT_EQ(grapheur->EchecCalcul(), CSolveur::kMemoireInsuffisante);
        EXPECT_EQ(pilote.pilote.messages, std::vector<std::string>{CSolveur::kMemoireInsuffisante});
        CommeAvant();
        RafraichissementComplet();
        EXPECT_EQ(pilote.pilote.retires, std::vector<std::string>{CSolveur::kMemoireInsuffisante});
    }
}

// The requests of a computation of the series that sweeps on the window's thread
// counted, then one to eight of them refused in a row from growing depths (the sweep, its giving up, the
// failure's message and the graph's legend): the refresh never throws; it draws the
// whole curve, or none and says that the memory does not suffice, in the graph and in
// the message panel; the engine is free, and the next refresh draws the whole curve.
TEST_F(GrapheArrets, RequestsRefusedInARowFromAnyRequestOfARefreshSayTheMemoryDoesNotSuffice) {
    grapheur->Actualisation();
    reference = Courbe();
    grapheur->avant = LONG_MAX;
    grapheur->Actualisation();
    const long total = LONG_MAX - grapheur->reste;
    ASSERT_EQ(Courbe(), reference);
    ASSERT_GT(total, 1000);
    int echecs = 0, echecsEnSerie = 0;
    for (long avant = 0; avant < total; avant += 1 + avant / 3) {
        for (const long n : {1L, 2L, 3L, 4L, 5L, 6L, 8L}) {
            SCOPED_TRACE(std::to_string(n) + " refused in a row after " + std::to_string(avant) + " requests");
            testsupport::PiloteInstalle pilote;
            bool echappee = false;
            grapheur->avant = avant;
            grapheur->serie = n;
            try {
                grapheur->Actualisation();
            } catch (const std::bad_alloc&) {
                echappee = true;
            }
            grapheur->serie = 1;
            nouveau_refusable::Desarmer();
            EXPECT_FALSE(echappee) << "the refusal escaped the refresh";
            EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
            if (!nouveau_refusable::Refusee() || grapheur->graphe->ContientDesSeries()) {
                EXPECT_EQ(Courbe(), reference);
            } else {
                ++echecs;
                if (n > 1) ++echecsEnSerie;
                EXPECT_EQ(grapheur->EchecCalcul(), CSolveur::kMemoireInsuffisante);
                EXPECT_NE(std::find(pilote.pilote.messages.begin(), pilote.pilote.messages.end(),
                                    std::string(CSolveur::kMemoireInsuffisante)),
                          pilote.pilote.messages.end());
            }
            RafraichissementComplet();
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(echecs, 20);
    EXPECT_GT(echecsEnSerie, 15);
}
