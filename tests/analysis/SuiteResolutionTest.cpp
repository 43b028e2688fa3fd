// What follows a solve in the same run (the driver's suiteResolution: what the window's
// instruments will show), on the resolution thread for a grid that goes there and
// inline for a small divider: it runs once the circuit is on, on the thread the solve
// ran on, never after a failed solve; stopped by the user it ends the run as a stopped
// solve, without memory as one the memory could not hold, and on any other failure with
// the solver's message for it; the results are then given up, the engine is free, and
// the next switch-on solves again to the values of an independent solve.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "DessinCircuit.h"
#include "GrilleCarree.h"
#include "OracleAC.h"
#include "algebra/CDepassementPile.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CircuitTestSupport.h"
#include "platform/Thread.h"

namespace {

enum class Suite { Finit, Arretee, SansMemoire, TropComplexe };

struct Montage {
    std::shared_ptr<CSchema> schema;
    std::string lu;        // the voltmeter's notation
    double attendu = 0;    // its reading by a nodal solve
};

// The 3 x 3 grid of resistors read on its far corner, a 10 V source.
Montage Grille() {
    Montage m;
    m.schema = std::make_shared<CSchema>();
    const auto g = grille_carree::Dessiner(*m.schema, 3, false, false, false);
    g.source->GetLitteral()->valeur = 10;
    oracle_ac::Reseau oracle;
    oracle.masse = 0;
    oracle.omega = 1;
    auto noeud = [](int i, int j) { return i == 2 && j == 2 ? 0 : 1 + 3 * i + j; };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
            if (j + 1 < 3)
                oracle.Ajouter({oracle_ac::Type::R, noeud(i, j), noeud(i, j + 1), g.horizontale[ui][uj]->GetLitteral()->valeur});
            if (i + 1 < 3)
                oracle.Ajouter({oracle_ac::Type::R, noeud(i + 1, j), noeud(i, j), g.verticale[ui][uj]->GetLitteral()->valeur});
        }
    oracle.Ajouter({oracle_ac::Type::E, 0, noeud(0, 0), 10});
    std::vector<oracle_ac::Complexe> v, i;
    if (!oracle.Resoudre(v, i)) return m;
    m.lu = g.voltmetre[0][2]->GetLitteral()->Notation();
    m.attendu = (v[static_cast<std::size_t>(noeud(0, 2))] - v[0]).real();
    return m;
}

// A source of 10 V across two resistors of 1 kΩ and 3 kΩ, the voltmeter across the
// second: 7.5 V.
Montage Diviseur() {
    Montage m;
    m.schema = std::make_shared<CSchema>();
    std::shared_ptr<CBloc> e, r1, r2, u;
    dessin_test::Dessin d(*m.schema);
    e = d.Dipole("CSourceTension", 0, 1);
    r1 = d.Dipole("CResistance", 1, 2);
    r2 = d.Dipole("CResistance", 2, 0);
    u = d.Dipole("CVoltmetre", 2, 0);
    d.Masse(0);
    d.Construire();
    e->GetLitteral()->valeur = 10;
    r1->GetLitteral()->valeur = 1000;
    r2->GetLitteral()->valeur = 3000;
    m.lu = u->GetLitteral()->Notation();
    m.attendu = 7.5;
    return m;
}

} // namespace

TEST(SuiteResolution, TheSuiteRunsAfterTheSolveOnItsThreadAndItsFailureEndsTheRunAsTheSolvesWould) {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    for (const bool grille : {true, false}) {
        SCOPED_TRACE(grille ? "the grid, on the resolution thread" : "the divider, inline");
        const Montage m = grille ? Grille() : Diviseur();
        ASSERT_FALSE(m.lu.empty());
        auto simulateur = std::make_shared<CSimulateur>(m.schema, 1);
        auto lecture = [&] {
            auto l = simulateur->GetCircuit()->Litteraux()->GetLitteral(m.lu);
            return l ? l->valeur : std::nan("");
        };
        for (const Suite suite : {Suite::Finit, Suite::Arretee, Suite::SansMemoire, Suite::TropComplexe}) {
            SCOPED_TRACE(static_cast<int>(suite));
            int appels = 0;
            bool allumeDansLaSuite = false, surUnAutreFil = false;
            const auto fil = std::this_thread::get_id();
            simulateur->suiteResolution = [&] {
                ++appels;
                allumeDansLaSuite = simulateur->GetCircuit()->EstEnFonctionnement() &&
                                    std::fabs(lecture() - m.attendu) < 1e-9 * std::fabs(m.attendu);
                surUnAutreFil = std::this_thread::get_id() != fil;
                switch (suite) {
                case Suite::Finit: return;
                case Suite::Arretee:
                    // The user's stop, which the next looks at it find.
                    platform::SetUserCancelledHook([] { return true; });
                    for (int k = 0; k < 1000000; ++k) platform::CederOuArreter();
                    return;
                case Suite::SansMemoire: throw std::bad_alloc();
                case Suite::TropComplexe: throw CDepassementPile();
                }
            };
            simulateur->ResolutionCircuit();
            platform::SetUserCancelledHook(nullptr);
            simulateur->suiteResolution = nullptr;
            EXPECT_EQ(appels, 1);
            EXPECT_TRUE(allumeDansLaSuite) << "the suite runs on the solved circuit";
            EXPECT_EQ(surUnAutreFil, grille);
            EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
            auto circuit = simulateur->GetCircuit();
            const char* message = suite == Suite::Finit         ? ""
                                  : suite == Suite::Arretee     ? CSolution::kCalculsInterrompus
                                  : suite == Suite::SansMemoire ? CSolveur::kMemoireInsuffisante
                                                                : "Too complex circuit, analysis abandoned";
            EXPECT_EQ(circuit->EstEnFonctionnement(), suite == Suite::Finit);
            EXPECT_EQ(circuit->MessageErreurResolution(), message);
            if (suite == Suite::Finit) {
                EXPECT_NEAR(lecture(), m.attendu, 1e-9 * std::fabs(m.attendu));
                simulateur->solution->Reset();
                simulateur->laStructure->Reset();
                continue;
            }
            // The results went with it, and the next switch-on solves again.
            simulateur->solution->Reset();
            simulateur->laStructure->Reset();
            simulateur->ResolutionCircuit();
            ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement()) << simulateur->GetCircuit()->MessageErreurResolution();
            EXPECT_NEAR(lecture(), m.attendu, 1e-9 * std::fabs(m.attendu));
            simulateur->solution->Reset();
            simulateur->laStructure->Reset();
        }
    }
}

TEST(SuiteResolution, AFailedSolveHasNoSuite) {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    // A source whose terminals are on one net: no solve.
    auto schema = std::make_shared<CSchema>();
    dessin_test::Dessin d(*schema);
    d.Dipole("CSourceTension", 0, 0);
    d.Dipole("CResistance", 0, 1);
    d.Masse(0);
    d.Construire();
    auto simulateur = std::make_shared<CSimulateur>(schema, 1);
    int appels = 0;
    simulateur->suiteResolution = [&appels] { ++appels; };
    simulateur->ResolutionCircuit();
    EXPECT_FALSE(simulateur->GetCircuit()->EstEnFonctionnement());
    EXPECT_FALSE(simulateur->GetCircuit()->MessageErreurResolution().empty());
    EXPECT_EQ(appels, 0);
}

// The solve's own search of values (every reading of a state evaluated: on a mesh a
// long polynomial each) answers the user's stop inside the resolution's zone, for a
// stop that comes while it runs as for one before; the window's own searches, outside
// any zone, go on to the values of the solve.
TEST(SuiteResolution, TheSolvesSearchOfValuesAnswersTheStop) {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    const Montage m = Diviseur();
    auto simulateur = std::make_shared<CSimulateur>(m.schema, 1);
    simulateur->ResolutionCircuit();
    ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement()) << simulateur->GetCircuit()->MessageErreurResolution();
    auto lecture = [&] { return simulateur->GetCircuit()->Litteraux()->GetLitteral(m.lu)->valeur; };
    // The stop asked once the first reading is being looked at.
    int regards = 0;
    platform::SetUserCancelledHook([&regards] { return ++regards > 1; });
    {
        platform::ZoneArretable zone;
        EXPECT_THROW(simulateur->solution->MiseEnFonctionnement(), platform::ArretDemande);
    }
    EXPECT_EQ(regards, 2) << "stopped at the reading after the stop";
    EXPECT_TRUE(simulateur->solution->MiseEnFonctionnement());
    platform::SetUserCancelledHook(nullptr);
    EXPECT_NEAR(lecture(), m.attendu, 1e-9 * m.attendu);
    // A stopped run behind the solve ends as a stopped solve.
    simulateur->solution->Reset();
    simulateur->laStructure->Reset();
    platform::SetUserCancelledHook([] { return true; });
    simulateur->ResolutionCircuit();
    platform::SetUserCancelledHook(nullptr);
    EXPECT_FALSE(simulateur->GetCircuit()->EstEnFonctionnement());
    EXPECT_EQ(simulateur->GetCircuit()->MessageErreurResolution(), CSolution::kCalculsInterrompus);
}
