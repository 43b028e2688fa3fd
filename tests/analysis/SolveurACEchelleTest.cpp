// RC ladders of many sections switched on in AC: the voltmeter on the last node against
// a complex nodal analysis written in the test; the user's stop at every depth of such a
// switch-on, and an allocation refused at every depth of one, which must both end the
// run with their message and leave nothing of it behind.
//
// This file replaces the program's operator new (for the whole test program): an
// allocation can be made to fail once, on the thread that armed the failure.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <complex>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ArretsTestSupport.h"
#include "AllumagesTestSupport.h"
#include "EchelleAleatoireAC.h"
#include "EchelleGrande.h"
#include "OracleAC.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CBranche.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CBloc.h"
#include "circuit/CCondensateur.h"
#include "circuit/CResistance.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "platform/Thread.h"

// This program's operator new refuses an allocation on demand.
#include "common/NouveauRefusableOperateurs.h"

using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

class EchelleAC : public allumages_test::Allumages {
protected:

    // A new simulator of the ladder of n sections: in AC the one Dessiner draws from
    // `graine`, in its regime; in DC the large ladder with its own values.
    void NouveauSimulateur(bool ac, int n, unsigned graine) {
        std::shared_ptr<CSchema> dessin;
        if (ac) {
            Dessiner(n, graine);
            dessin = schema;
        } else {
            dessin = std::make_shared<CSchema>();
            echelle_grande::Echelle(*dessin, n, false);
        }
        simulateur = std::make_unique<CSimulateur>(dessin, 1);
        if (ac) simulateur->NouveauRegime(1, dessin);
    }

    // The ladder of n sections drawn (echelle_grande: section k's series resistor from
    // node k to node k + 1, its capacitor from node k + 1 to the ground 0, the source's
    // terminal 1 on the ground and terminal 2 on node 1, a voltmeter from node n + 1
    // and one from the node of each section of `milieux` to the ground), each resistor
    // and capacitor given a value of its own drawn from `graine`, and the oracle of the
    // same network.
    void Dessiner(int n, unsigned graine, const std::vector<int>& milieux = {}, std::pair<int, int> entre = {0, 0}) {
        schema = std::make_shared<CSchemaAC>();
        const auto places = echelle_grande::Echelle(*schema, n, true, milieux, entre);
        const std::size_t lus = milieux.size() + (entre.first > 0 ? 1 : 0);
        ASSERT_EQ(places.size(), static_cast<std::size_t>(2 * n + 2) + lus);
        ASSERT_NO_FATAL_FAILURE(echelle_aleatoire_ac::Valeurs(places, n, graine, oracle));
        voltmetres.clear();
        noeudsLus.clear();
        voltmetres.push_back(places[static_cast<std::size_t>(2 * n + 1)]->GetLitteral()->Notation());
        noeudsLus.push_back({n + 1, 0});
        for (size_t k = 0; k < milieux.size(); ++k) {
            voltmetres.push_back(places[static_cast<std::size_t>(2 * n + 2) + k]->GetLitteral()->Notation());
            noeudsLus.push_back({milieux[k] + 1, 0});
        }
        if (entre.first > 0) {
            voltmetres.push_back(places.back()->GetLitteral()->Notation());
            noeudsLus.push_back(entre);
        }
        for (auto [a, b] : noeudsLus) oracle.Ajouter({Type::Voltmetre, a, b, 0});
        ASSERT_EQ(oracle.elements.size(), static_cast<std::size_t>(2 * n + 2) + lus);
        for (const auto& v : voltmetres) ASSERT_FALSE(v.empty());
    }

    // Nothing of a run that ended without solving.
    void RienNeReste() { allumages_test::RienNeReste(*simulateur); }

    void Allumer() {
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
    }

    // Each voltmeter's rms value and phase against the oracle's potential of its node.
    void Verifier() {
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        oracle.omega = schema->GetPulsation()->valeur();
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        for (size_t k = 0; k < voltmetres.size(); ++k) {
            const auto [a, b] = noeudsLus[k];
            SCOPED_TRACE("voltmeter across nodes " + std::to_string(a) + " and " + std::to_string(b));
            const Complexe u = v[static_cast<std::size_t>(a)] - v[static_cast<std::size_t>(b)];
            auto l = std::dynamic_pointer_cast<CLitteralComplexe>(circuit->Litteraux()->GetLitteral(voltmetres[k]));
            ASSERT_NE(l, nullptr);
            const double m = std::abs(u);
            ASSERT_GT(m, 0.0);
            EXPECT_NEAR(l->leModule->valeur, m, 1e-9 * m);
            EXPECT_LT(std::abs(std::polar(1.0, l->argument->valeur) - std::polar(1.0, std::arg(u))), 1e-9);
        }
    }

    std::shared_ptr<CSchemaAC> schema;
    std::unique_ptr<CSimulateur> simulateur;
    oracle_ac::Reseau oracle;
    // The voltmeters' notations and the oracle's nodes they read (node, then the node
    // it is read against, 0 for the ground).
    std::vector<std::string> voltmetres;
    std::vector<std::pair<int, int>> noeudsLus;
};

} // namespace

// Eight and ten sections, values drawn at random: the quotients of these are far
// beyond the expansion limit of the solver's trees.
TEST_F(EchelleAC, LongLaddersAgainstTheOracle) {
    for (const auto& [n, graine] : {std::pair{8, 11u}, std::pair{8, 12u}, std::pair{10, 13u}}) {
        SCOPED_TRACE("sections " + std::to_string(n) + " seed " + std::to_string(graine));
        Dessiner(n, graine);
        Allumer();
        Verifier();
    }
}

// Voltmeters on middle nodes, then on every node, of eight- and ten-section ladders:
// the potential of a middle node is a quotient beyond the expansion limit too, whose
// numerator is a sum of many terms.
TEST_F(EchelleAC, MiddleAndEveryNodeAgainstTheOracle) {
    struct Cas {
        int n;
        unsigned graine;
        std::vector<int> milieux;
    };
    const std::vector<Cas> cas = {{8, 31u, {4}}, {10, 32u, {5}}, {10, 33u, {3, 7}},
                                  {8, 34u, {1, 2, 3, 4, 5, 6, 7}}, {8, 36u, {1, 2, 3, 4, 5, 6, 7}},
                                  {8, 37u, {1, 2, 3, 4, 5, 6, 7}}, {10, 35u, {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const auto& c : cas) {
        SCOPED_TRACE("sections " + std::to_string(c.n) + " seed " + std::to_string(c.graine) + " voltmeters " +
                     std::to_string(c.milieux.size() + 1));
        Dessiner(c.n, c.graine, c.milieux);
        Allumer();
        Verifier();
    }
}

// A voltmeter across two nodes of a long ladder, neither of them the ground, beside
// voltmeters on other nodes (every node in the first case): each reading against the
// oracle. Switching on builds no reading's formula (each is built when first read), and
// the tree of the voltmeter across the nodes, built here, has the oracle's value too.
TEST_F(EchelleAC, VoltmeterAcrossTwoNodesAgainstTheOracle) {
    struct Cas {
        int n;
        unsigned graine;
        std::vector<int> milieux;
        std::pair<int, int> entre;
    };
    const std::vector<Cas> cas = {{8, 51u, {1, 2, 3, 4, 5, 6, 7}, {2, 7}},
                                  {8, 52u, {}, {3, 9}},
                                  {6, 53u, {2}, {1, 5}},
                                  {10, 54u, {5}, {4, 10}}};
    for (const auto& c : cas) {
        SCOPED_TRACE("sections " + std::to_string(c.n) + " seed " + std::to_string(c.graine) + " across " +
                     std::to_string(c.entre.first) + "-" + std::to_string(c.entre.second));
        Dessiner(c.n, c.graine, c.milieux, c.entre);
        Allumer();
        auto table = simulateur->GetCircuit()->Litteraux();
        for (const auto& v : voltmetres) {
            auto l = table->GetLitteral(v);
            ASSERT_NE(l, nullptr) << v;
            EXPECT_TRUE(l->formule.EstDifferee()) << v;
        }
        Verifier();
        if (c.n > 8) continue;
        // The formula of the voltmeter across the nodes, through the fraction of its tree.
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        auto l = table->GetLitteral(voltmetres.back());
        auto f = std::make_shared<CFractionFP>(*l->formule);
        ASSERT_TRUE(f->num);
        const auto ma = CFractionComplexe(f).CalculNumeriqueModuleEtArgument();
        const Complexe u = v[static_cast<std::size_t>(c.entre.first)] - v[static_cast<std::size_t>(c.entre.second)];
        EXPECT_LT(std::abs(std::polar(ma[0], ma[1]) - u), 1e-9 * std::abs(u));
    }
}

// The user's stop after a growing number of polls (doubling), up to the end of a
// ten-section switch-on: each stopped run reads "Solving stopped", releases the engine
// and keeps no formula, fraction or state; the run polls often enough to be stopped
// inside the replacement of the impedances and the readings (many polls per run), and
// a switch-on after the last stop solves the ladder.
TEST_F(EchelleAC, StopAtAnyDepthLeavesNothingBehind) {
    Dessiner(10, 21);
    const auto bilan = arrets_test::ArretsAChaqueProfondeur(
        2, [this] { Allumer(); }, [this] { return simulateur->GetCircuit(); }, [this] { RienNeReste(); },
        [this] { Verifier(); });
    EXPECT_GT(bilan.arrets, 8);
    // The substitution and the readings poll inside their loops, not once per formula.
    EXPECT_GT(bilan.appelsDUnTour, 1000);
}

// One allocation refused after a growing number of allocations of the run, up to its
// end, in AC and in DC: the switch-on ends with the message that the memory does not
// suffice (never the fatal error), nothing of the run stays, and once the memory is
// back the circuit switches on; or, where the allocation was one the library can do
// without, the circuit is on with its right values.
TEST_F(EchelleAC, AllocationRefusedAtAnyDepthEndsTheRunWithItsMessage) {
    for (const bool ac : {true, false}) {
        SCOPED_TRACE(ac ? "AC" : "DC");
        int echecs = 0;
        for (long avant = 0;; avant = avant * 2 + 1) {
            SCOPED_TRACE("allocations before the failure " + std::to_string(avant));
            NouveauSimulateur(ac, 3, 5);
            // Armed by the first poll of the solver, on the thread that solves.
            bool arme = false;
            nouveau_refusable::gRefusFait = false;
            platform::SetUserCancelledHook([&arme, avant] {
                if (!arme) {
                    arme = true;
                    nouveau_refusable::Armer(avant);
                }
                return false;
            });
            simulateur->ResolutionCircuit();
            platform::SetUserCancelledHook(nullptr);
            nouveau_refusable::Desarmer();
            ASSERT_TRUE(arme);
            auto circuit = simulateur->GetCircuit();
            if (!nouveau_refusable::gRefusFait) {  // the run needed fewer allocations
                if (ac) Verifier();
                else EXPECT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
                break;
            }
            if (circuit->EstEnFonctionnement()) {
                // An allocation the library could do without (a sort's spare buffer).
                if (ac) Verifier();
                continue;
            }
            ++echecs;
            EXPECT_EQ(circuit->MessageErreurResolution(), CSolveur::kMemoireInsuffisante);
            RienNeReste();
            // Switched off and on again with the memory back.
            simulateur->StructureModifiee(false);
            simulateur->ResolutionCircuit();
            circuit = simulateur->GetCircuit();
            EXPECT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        }
        EXPECT_GT(echecs, 8);
    }
}

// One allocation refused from the very start of a switch-on, in the circuit's analysis
// as well as in its resolution: the run ends with the message that the memory does not
// suffice, never with an exception out of the switch-on, and once the memory is back
// the circuit switches on.
TEST_F(EchelleAC, AllocationRefusedInTheAnalysisEndsTheRunWithItsMessage) {
    for (const bool ac : {true, false}) {
        SCOPED_TRACE(ac ? "AC" : "DC");
        int echecs = 0;
        for (long avant = 0; avant < 4096; avant = avant * 2 + 1) {
            SCOPED_TRACE("allocations before the failure " + std::to_string(avant));
            NouveauSimulateur(ac, 2, 9);
            nouveau_refusable::Armer(avant);
            EXPECT_NO_THROW(simulateur->ResolutionCircuit());
            nouveau_refusable::Desarmer();
            auto circuit = simulateur->GetCircuit();
            if (!nouveau_refusable::gRefusFait) break;
            if (circuit->EstEnFonctionnement()) continue;
            ++echecs;
            EXPECT_EQ(circuit->MessageErreurResolution(), CSolveur::kMemoireInsuffisante);
            EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
            simulateur->StructureModifiee(false);
            simulateur->ResolutionCircuit();
            circuit = simulateur->GetCircuit();
            EXPECT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
            if (ac) Verifier();
        }
        EXPECT_GT(echecs, 4);
    }
}

// The user's stop at every one of the looks of a four-section switch-on, the last ones
// included (after a state has given the circuit its transfer function): each stopped
// run leaves nothing behind, no filter data either.
TEST_F(EchelleAC, StopAtEveryPollLeavesNoFilterDataBehind) {
    Dessiner(4, 21);
    int total = 0;
    platform::SetUserCancelledHook([&total] {
        ++total;
        return false;
    });
    Allumer();
    platform::SetUserCancelledHook(nullptr);
    Verifier();
    ASSERT_GT(total, 20);
    for (int arret = 1; arret <= total; ++arret) {
        SCOPED_TRACE("stop at poll " + std::to_string(arret));
        int appels = 0;
        platform::SetUserCancelledHook([&appels, arret] { return ++appels >= arret; });
        Allumer();
        platform::SetUserCancelledHook(nullptr);
        ASSERT_EQ(simulateur->GetCircuit()->MessageErreurResolution(), CSolution::kCalculsInterrompus);
        RienNeReste();
    }
}
