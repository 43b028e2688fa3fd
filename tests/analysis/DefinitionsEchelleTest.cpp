// A user's definition over the readings of long DC resistor ladders: the power
// P = U^2/R1 over the middle node's reading, whose quotient is far beyond the expansion
// limit of the solver's trees, against an independent nodal solve; its formula text on
// a short ladder, written out by hand; the user's stop at every depth of such a
// switch-on; and a definition deleted after a stopped run, which the next switch-on
// must no longer compute.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ArretsTestSupport.h"
#include "AllumagesTestSupport.h"
#include "EchelleGrande.h"
#include "OracleAC.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CBranche.h"
#include "analysis/CCircuit.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CBloc.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CResistance.h"
#include "circuit/CSchema.h"
#include "circuit/CircuitTestSupport.h"
#include "platform/Thread.h"

using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

// The ladder's components are E1, then R1 to R4 in the order drawn (series, shunt,
// series, shunt): the denominator is R1 times the fourteen terms of
// (R1 R2 + R1 R3 + R1 R4 + R2 R3 + R2 R4)^2.
const char* const kTexteP2Sections =
    "P = (R2^2 E1^2 (R3^2 + 2 R3 R4 + R4^2))/(R1 (R1^2 R2^2 + 2 R1^2 R2 R3 + 2 R1^2 R2 R4 + R1^2 R3^2 + "
    "2 R1^2 R3 R4 + R1^2 R4^2 + 2 R1 R2^2 R3 + 2 R1 R2^2 R4 + 2 R1 R2 R3^2 + 4 R1 R2 R3 R4 + 2 R1 R2 R4^2 + "
    "R2^2 R3^2 + 2 R2^2 R3 R4 + R2^2 R4^2))";

class DefinitionsEchelle : public allumages_test::Allumages {
protected:

    // The ladder of n sections with voltmeters on the last node and on the node of
    // section `milieu`, every resistor given a value of its own drawn from `graine`,
    // P = (middle reading)^2 / (first series resistor) defined, and the oracle of the
    // same network (section k's series resistor from node k to node k + 1, its shunt
    // from node k + 1 to the ground 0, the source between the ground and node 1).
    // With `racine`, P = U^2/R1*sqrt(R1/R2) (R2 the first shunt), which is no fraction of
    // the readings.
    void Dessiner(int n, int milieu, unsigned graine, bool racine = false) {
        schema = std::make_shared<CSchema>();
        const auto places = echelle_grande::Echelle(*schema, n, false, {milieu});
        ASSERT_EQ(places.size(), static_cast<std::size_t>(2 * n + 3));
        std::mt19937 alea(graine);
        std::uniform_real_distribution<double> r(100.0, 10000.0), e(1.0, 20.0);
        oracle = {};
        oracle.masse = 0;
        oracle.omega = 1;
        places.front()->GetLitteral()->valeur = e(alea);
        oracle.Ajouter({Type::E, 0, 1, places.front()->GetLitteral()->valeur});
        for (int k = 1; k <= n; ++k) {
            const auto& serie = places[static_cast<std::size_t>(2 * k - 1)];
            const auto& shunt = places[static_cast<std::size_t>(2 * k)];
            ASSERT_NE(std::dynamic_pointer_cast<CResistance>(serie), nullptr);
            ASSERT_NE(std::dynamic_pointer_cast<CResistance>(shunt), nullptr);
            serie->GetLitteral()->valeur = r(alea);
            shunt->GetLitteral()->valeur = r(alea);
            oracle.Ajouter({Type::R, k, k + 1, serie->GetLitteral()->valeur});
            oracle.Ajouter({Type::R, k + 1, 0, shunt->GetLitteral()->valeur});
        }
        dernier = places[static_cast<std::size_t>(2 * n + 1)]->GetLitteral()->Notation();
        milieuLu = places[static_cast<std::size_t>(2 * n + 2)]->GetLitteral()->Notation();
        noeudDernier = n + 1;
        noeudMilieu = milieu + 1;
        r1 = places[1]->GetLitteral()->valeur;
        notationR1 = places[1]->GetLitteral()->Notation();
        ASSERT_FALSE(dernier.empty());
        ASSERT_FALSE(milieuLu.empty());
        if (!racine) {
            facteurP = 1;
            Definir("P", milieuLu + "^2/" + notationR1);
            return;
        }
        const auto& r2 = places[2]->GetLitteral();
        facteurP = std::sqrt(r1 / r2->valeur);
        Definir("P", milieuLu + "^2/" + notationR1 + "*sqrt(" + notationR1 + "/" + r2->Notation() + ")");
    }

    void Definir(const std::string& notation, const std::string& texte) {
        CDonneesGrandeur d;
        d.notation = notation;
        d.texteFormule = texte;
        d.unite = "W";
        ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
        idDefinition = d.IDdefinition;
    }

    void Allumer() {
        if (!simulateur) simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
    }

    // The readings and P against the oracle, and P's formula (its tree) read and
    // evaluated too.
    void Verifier() {
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        const double um = (v[static_cast<std::size_t>(noeudMilieu)] - v[0]).real();
        const double ud = (v[static_cast<std::size_t>(noeudDernier)] - v[0]).real();
        const auto table = circuit->Litteraux();
        auto lecture = [&table](const std::string& n) {
            auto l = table->GetLitteral(n);
            EXPECT_NE(l, nullptr) << n;
            return l ? l->valeur : 0.0;
        };
        EXPECT_NEAR(std::fabs(lecture(milieuLu)), std::fabs(um), 1e-9 * std::fabs(um));
        EXPECT_NEAR(std::fabs(lecture(dernier)), std::fabs(ud), 1e-9 * std::fabs(ud));
        const double p = um * um / r1 * facteurP;
        ASSERT_GT(p, 0.0);
        auto P = table->GetLitteral("P");
        ASSERT_NE(P, nullptr);
        EXPECT_NEAR(P->valeur, p, 1e-9 * p);
        // A fraction too large to be multiplied out is left out: the formula stands alone.
        if (P->formuleFraction) {
            ModuleExpAlg::errExp = 1;
            EXPECT_NEAR(P->formuleFraction->ValeurNumerique(), p, 1e-9 * p);
        }
        int lignesP = 0;
        const auto resultats = circuit->ResultatsResolution();
        for (const std::string& f : resultats->formuleGrandeurMesuree)
            lignesP += f.rfind("P = ", 0) == 0;
        EXPECT_EQ(lignesP, 1);
        // The state's own formula of P, built from the result when it is read.
        auto etat = circuit->GetSolution()->selecteurEtat->GetEtatCourant();
        ASSERT_TRUE(etat && etat->litterauxMesures);
        auto mesure = etat->litterauxMesures->GetLitteral("P");
        ASSERT_TRUE(mesure && mesure->formule);
        ModuleExpAlg::errExp = 1;
        EXPECT_NEAR(mesure->formule->ValeurNumerique(), p, 1e-9 * p);
        EXPECT_EQ(ModuleExpAlg::errExp, 1);
    }

    // Nothing of a run that ended without solving.
    void RienNeReste() { allumages_test::RienNeReste(*simulateur); }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
    oracle_ac::Reseau oracle;
    std::string dernier, milieuLu, notationR1;
    int noeudDernier = 0, noeudMilieu = 0;
    double r1 = 0, facteurP = 1;
    int32_t idDefinition = 0;
};

} // namespace

// Six to eight sections, values drawn at random: the square of the middle reading's
// quotient is far beyond the expansion limit.
TEST_F(DefinitionsEchelle, PowerOverALargeReadingAgainstTheOracle) {
    struct Cas {
        int n, milieu;
        unsigned graine;
    };
    for (const Cas& c : {Cas{6, 3, 61u}, Cas{7, 3, 71u}, Cas{8, 4, 81u}, Cas{8, 2, 82u}}) {
        SCOPED_TRACE("sections " + std::to_string(c.n) + " seed " + std::to_string(c.graine));
        simulateur.reset();
        Dessiner(c.n, c.milieu, c.graine);
        Allumer();
        Verifier();
    }
}

// The nodes of a tree, and whether it holds a node of that operator.
std::size_t Noeuds(const CExpAlg& e, int32_t operateur, bool& tient) {
    std::size_t n = 0;
    std::vector<const CExpAlg*> pile{&e};
    while (!pile.empty()) {
        const CExpAlg* x = pile.back();
        pile.pop_back();
        ++n;
        tient = tient || (x->nature == NatureExpAlg::kOperation && x->operateur == operateur);
        for (const auto& o : x->operande)
            if (o) pile.push_back(o.get());
    }
    return n;
}

// P = U^2/R1*sqrt(R1/R2), a root beside the square of a reading far beyond the
// expansion limit: its value against the oracle, and its formula in proportion to the
// reading's, the square unexpanded and the root kept.
TEST_F(DefinitionsEchelle, RootBesideALargeReadingAgainstTheOracle) {
    struct Cas {
        int n, milieu;
        unsigned graine;
    };
    for (const Cas& c : {Cas{5, 2, 51u}, Cas{6, 3, 62u}, Cas{8, 4, 83u}, Cas{9, 4, 91u}}) {
        SCOPED_TRACE("sections " + std::to_string(c.n) + " seed " + std::to_string(c.graine));
        simulateur.reset();
        Dessiner(c.n, c.milieu, c.graine, true);
        Allumer();
        Verifier();
        auto etat = simulateur->GetCircuit()->GetSolution()->selecteurEtat->GetEtatCourant();
        ASSERT_TRUE(etat && etat->litterauxMesures);
        auto p = etat->litterauxMesures->GetLitteral("P");
        auto u = etat->litterauxMesures->GetLitteral(milieuLu);
        ASSERT_TRUE(p && p->formule && u && u->formule);
        bool racine = false, rien = false;
        const std::size_t np = Noeuds(*p->formule, OperateurExpAlg::kRacine, racine);
        const std::size_t nu = Noeuds(*u->formule, OperateurExpAlg::kRacine, rien);
        EXPECT_TRUE(racine);
        EXPECT_LT(np, 3 * nu + 50) << nu;
    }
}

// The formula of P on a two-section ladder, written out: the middle node of a ladder E,
// Ra, Rb, Rc, Rd (series, shunt, series, shunt) is at
// E Rb (Rc + Rd) / (Ra Rb + Ra Rc + Ra Rd + Rb Rc + Rb Rd), so P = U^2/Ra is
// E^2 Rb^2 (Rc + Rd)^2 over Ra times the square of that denominator: the result line
// is the expanded quotient, Ra not cancelled since it divides neither.
TEST_F(DefinitionsEchelle, FormulaTextOfAShortLadder) {
    Dessiner(2, 1, 5);
    Allumer();
    Verifier();
    auto resultats = simulateur->GetCircuit()->ResultatsResolution();
    std::string ligne;
    for (const std::string& f : resultats->formuleGrandeurMesuree)
        if (f.rfind("P = ", 0) == 0) ligne = f;
    EXPECT_EQ(ligne, kTexteP2Sections);
}

// The user's stop after a growing number of polls, up to the end of a six-section
// switch-on with P: each stopped run reads "Solving stopped", releases the engine and
// keeps no formula, fraction or state; a switch-on after the last stop computes P.
TEST_F(DefinitionsEchelle, StopAtAnyDepthLeavesNothingBehind) {
    Dessiner(6, 3, 17);
    const auto bilan = arrets_test::ArretsAChaqueProfondeur(
        3, [this] { Allumer(); }, [this] { return simulateur->GetCircuit(); }, [this] { RienNeReste(); },
        [this] { Verifier(); });
    EXPECT_GT(bilan.arrets, 4);
}

// The same with the root beside the square: the plan of the definition and its exact
// parts are left behind by no stop.
TEST_F(DefinitionsEchelle, StopAtAnyDepthWithARootLeavesNothingBehind) {
    Dessiner(6, 3, 19, true);
    const auto bilan = arrets_test::ArretsAChaqueProfondeur(
        3, [this] { Allumer(); }, [this] { return simulateur->GetCircuit(); }, [this] { RienNeReste(); },
        [this] { Verifier(); });
    EXPECT_GT(bilan.arrets, 4);
}

// A stopped run, then the definition deleted as the formulas panel deletes it: the next
// switch-on of the same simulator solves the ladder without P, and a definition added
// again is computed by the switch-on after.
TEST_F(DefinitionsEchelle, DefinitionDeletedAfterAStopIsNoLongerComputed) {
    Dessiner(6, 3, 23);
    platform::SetUserCancelledHook([] { return true; });
    Allumer();
    platform::SetUserCancelledHook(nullptr);
    ASSERT_EQ(simulateur->GetCircuit()->MessageErreurResolution(), CSolution::kCalculsInterrompus);
    RienNeReste();
    schema->SupprimerDefinitionGrandeur(idDefinition);
    Allumer();
    auto circuit = simulateur->GetCircuit();
    ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
    EXPECT_EQ(circuit->Litteraux()->GetLitteral("P"), nullptr);
    auto resultats = circuit->ResultatsResolution();
    EXPECT_EQ(resultats->formuleGrandeurMesuree.size(), 2u);
    for (const std::string& f : resultats->formuleGrandeurMesuree) EXPECT_NE(f.rfind("P = ", 0), 0u) << f;
    // Defined again: computed again.
    Definir("P", milieuLu + "^2/" + notationR1);
    Allumer();
    Verifier();
}
