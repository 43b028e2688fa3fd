// The search of the operating point among the combinations of component states, on
// cascades of inverting op-amp stages and on diodes along a ladder, switched on
// through the resolution driver: the state chosen and the readings against a search
// written for the tests (RechercheEtatsTestSupport.h), which goes through every combination in the selector's order (the
// first component varying fastest), solves each one by an exact modified nodal
// analysis and keeps the first whose values every component accepts. Then a value
// change that moves the operating point to a later combination, against a switch-on
// at the new values; and the user's stop at every depth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RechercheEtatsTestSupport.h"

using namespace recherche_etats_test;

// Seeded cascades of two to four stages: the first combination accepted, and the
// readings of every output, are the oracle's.
TEST_F(RechercheEtats, CascadesAgainstABruteForceSearch) {
    std::mt19937 gen(6502);
    std::set<std::vector<int>> points;
    for (int cas = 0; cas < 10; ++cas) {
        const Cascade c = CascadeAleatoire(gen, 2 + cas % 3);
        SCOPED_TRACE("case " + std::to_string(cas) + ", " + std::to_string(c.rin.size()) + " stages, E = " +
                     std::to_string(c.e8) + "/8");
        Dessiner(c);
        simulateur->ResolutionCircuit();
        points.insert(Comparer(c.Oracle()));
    }
    // Stages saturated and linear among the cases.
    EXPECT_GE(points.size(), 5u);
}

// Seeded chains of two to six diodes, with sources of either sign: some diodes on,
// the others off.
TEST_F(RechercheEtats, DiodeChainsAgainstABruteForceSearch) {
    std::mt19937 gen(8080);
    std::set<std::vector<int>> points;
    for (int cas = 0; cas < 12; ++cas) {
        const Chaine c = ChaineAleatoire(gen, 2 + cas % 5);
        SCOPED_TRACE("case " + std::to_string(cas) + ", " + std::to_string(c.shunt.size()) + " diodes, E = " +
                     std::to_string(c.e8) + "/8, threshold " + std::to_string(c.seuil8) + "/8");
        Dessiner(c);
        simulateur->ResolutionCircuit();
        points.insert(Comparer(c.Oracle()));
    }
    EXPECT_GE(points.size(), 5u);
}

// A value change that moves the operating point to a later combination: the search
// from the state that held finds the oracle's state and values, the same as a
// switch-on of the same circuit drawn with the new values (a search from the first),
// in the same symbolic solution; back to the first values, the first state again
// (the search wraps).
TEST_F(RechercheEtats, ValueChangeMovesToALaterStateAsAFullSearchDoes) {
    struct Cas {
        std::string nom;
        std::function<void(int e8)> dessiner;
        std::function<Modele(int e8)> oracle;
        int avant, apres;  // E, in eighths of a volt
    };
    Cascade cascade;
    cascade.rin = {1000, 2000, 1000};
    cascade.rf = {10000, 4000, 3000};
    Chaine chaine;
    chaine.shunt = {1000, 1500, 2000, 2500};
    chaine.seuil8 = 5;
    const std::vector<Cas> cas = {
        // Stage 1 saturated (E = 2 V, gain 10), then every stage linear (E = 1/8 V).
        {"cascade", [&](int e8) { cascade.e8 = e8; Dessiner(cascade); },
         [&](int e8) { cascade.e8 = e8; return cascade.Oracle(); }, 16, 1},
        // Every diode off (E > 0), then every one on (E = -20 V).
        {"diodes", [&](int e8) { chaine.e8 = e8; Dessiner(chaine); },
         [&](int e8) { chaine.e8 = e8; return chaine.Oracle(); }, 40, -160},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The switch-on at the new values: the full search.
        c.dessiner(c.apres);
        simulateur->ResolutionCircuit();
        Comparer(c.oracle(c.apres));
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
        const int32_t etatApres = simulateur->solution->selecteurEtat->GetNumeroEtatCourant();
        const int32_t nombre = simulateur->solution->selecteurEtat->NombreEtats();

        c.dessiner(c.avant);
        simulateur->ResolutionCircuit();
        Comparer(c.oracle(c.avant));
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
        const int32_t etatAvant = simulateur->solution->selecteurEtat->GetNumeroEtatCourant();
        EXPECT_LT(etatAvant, etatApres);
        EXPECT_EQ(simulateur->solution->selecteurEtat->NombreEtats(), nombre);
        const auto solution = simulateur->solution;

        source->GetLitteral()->valeur = c.apres / 8.0;
        simulateur->ValeurNumeriqueModifiee(0);
        EXPECT_EQ(simulateur->solution, solution);
        Comparer(c.oracle(c.apres));
        EXPECT_EQ(simulateur->solution->selecteurEtat->GetNumeroEtatCourant(), etatApres);

        source->GetLitteral()->valeur = c.avant / 8.0;
        simulateur->ValeurNumeriqueModifiee(0);
        EXPECT_EQ(simulateur->solution, solution);
        Comparer(c.oracle(c.avant));
        EXPECT_EQ(simulateur->solution->selecteurEtat->GetNumeroEtatCourant(), etatAvant);
    }
}

// The user's stop after a growing number of polls, up to the end of the switch-on of
// a three-stage cascade (27 combinations) and of five diodes (32): each stopped run
// reads "Solving stopped", releases the engine and keeps no formula or state; the run
// that ends finds the oracle's operating point.
TEST_F(RechercheEtats, StopAtAnyDepthLeavesNothingBehind) {
    Cascade cascade;
    cascade.rin = {1000, 1000, 2000};
    cascade.rf = {3000, 1000, 2000};
    cascade.e8 = 4;
    Chaine chaine;
    chaine.shunt = {1000, 1000, 1000, 1000, 1000};
    chaine.e8 = -30;
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "cascade" : "diodes");
        if (k == 0) Dessiner(cascade);
        else Dessiner(chaine);
        const Modele oracle = k == 0 ? cascade.Oracle() : chaine.Oracle();
        const auto bilan = arrets_test::ArretsAChaqueProfondeur(
            3, [this] { simulateur->ResolutionCircuit(); }, [this] { return simulateur->GetCircuit(); },
            [this] { allumages_test::RienNeReste(*simulateur); }, [this, &oracle] { Comparer(oracle); });
        EXPECT_GT(bilan.arrets, 5);
    }
}
