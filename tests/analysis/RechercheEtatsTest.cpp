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
#include "analysis/CSolveur.h"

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

// Cascades of gains 30 to 100: every stage saturated, or the first ones linear, and in
// the states tried, chains of linear stages whose values grow a hundredfold a stage
// (their systems leave the sieve pivots far under their largest coefficient). The
// operating point and its readings are the oracle's; six stages of gain 100 all
// saturated have every state but a few told by the sieve, unsolved; seeded cascades of
// five stages choose the state of a switch-on that solves every state, with the same
// readings to the bit.
TEST_F(RechercheEtats, HighGainCascadesAgainstABruteForceSearch) {
    std::mt19937 gen(1789);
    std::uniform_int_distribution<int> r(1, 5), gain(30, 100), e(-40, 40);
    std::set<std::vector<int>> points;
    for (int cas = 0; cas < 6; ++cas) {
        Cascade c;
        const int etages = cas == 0 ? 6 : 5;
        for (int k = 0; k < etages; ++k) {
            c.rin.push_back(1000 * r(gen));
            c.rf.push_back(c.rin.back() * (cas == 0 ? 100 : gain(gen)));
        }
        // An eighth of a volt leaves the first stage linear.
        c.e8 = cas == 0 ? 8 : cas % 2 == 1 ? (cas % 4 == 1 ? 1 : -1) : e(gen);
        if (c.e8 == 0) c.e8 = 5;
        SCOPED_TRACE("case " + std::to_string(cas) + ", " + std::to_string(etages) + " stages, E = " +
                     std::to_string(c.e8) + "/8");
        Dessiner(c);
        simulateur->ResolutionCircuit();
        const std::vector<int> etats = Comparer(c.Oracle());
        points.insert(etats);
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
        auto& selecteur = *simulateur->solution->selecteurEtat;
        const int32_t numero = selecteur.GetNumeroEtatCourant(), nombre = selecteur.NombreEtats();
        if (cas == 0) {
            // Saturated high, low, high ... (1 and 2 in the oracle's numbering).
            std::vector<int> alternes;
            for (int k = 0; k < etages; ++k) alternes.push_back(k % 2 == 0 ? 1 : 2);
            EXPECT_EQ(etats, alternes);
            int differes = 0;
            for (int32_t n = 1; n <= nombre; ++n) differes += selecteur.EtatDiffere(n) ? 1 : 0;
            EXPECT_GE(differes, nombre - 3);
            continue;
        }
        std::vector<double> lectures;
        for (const auto& [bloc, net] : lus)
            lectures.push_back(simulateur->GetCircuit()->Litteraux()->GetLitteral(bloc->GetLitteral()->Notation())->valeur);
        // Every state solved.
        Dessiner(c);
        simulateur->solveur->differerEtatsRefuses = false;
        simulateur->ResolutionCircuit();
        Comparer(c.Oracle());
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
        EXPECT_EQ(simulateur->solution->selecteurEtat->GetNumeroEtatCourant(), numero);
        EXPECT_EQ(simulateur->solution->selecteurEtat->NombreEtats(), nombre);
        for (size_t k = 0; k < lus.size(); ++k) {
            const auto l = simulateur->GetCircuit()->Litteraux()->GetLitteral(lus[k].first->GetLitteral()->Notation());
            EXPECT_EQ(l->valeur, lectures[k]) << l->Notation();
        }
    }
    EXPECT_GE(points.size(), 3u);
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

// Chains of two to ten unit-gain stages fed by 20 V: the first stage would give 20 V
// and stays at its high saturation voltage; each later one gives its input back,
// -15 V or 15 V, exactly at a saturation voltage: linear, on the edge of its range,
// while its saturated state of that sign leaves its input at exactly 0 V. The oracle
// follows the stages one after the other (the output of an ideal stage does not
// depend on what follows it): each stage's output is the saturation voltage of the
// sign opposite to its input's, in the one state that its test accepts at these exact
// values, which an exact nodal solve of the whole chain, and of the chain with any one
// stage in another state, confirms. The switch-on finds that state and those readings.
TEST_F(RechercheEtats, UnitGainStagesFedBeyondSaturationAgainstTheStageByStageOracle) {
    for (int etages = 2; etages <= 10; ++etages) {
        SCOPED_TRACE(std::to_string(etages) + " stages");
        Cascade c;
        c.rin.assign(static_cast<size_t>(etages), 1000);
        c.rf.assign(static_cast<size_t>(etages), 1000);
        c.e8 = 160;
        // Stage by stage: the input (the source's node at -E for the first), the
        // state its test accepts, the output.
        Verdict attendu;
        attendu.trouve = true;
        Q entree(-c.e8, 8);
        std::vector<Q> sorties;
        for (int k = 0; k < etages; ++k) {
            const Q lineaire = Q(0) - entree;  // -Rf / Rin times the input
            int etat = 3;
            Q sortie = lineaire;
            if (Positif(lineaire - Q(c.vsatH))) etat = 1, sortie = Q(c.vsatH);
            else if (Negatif(lineaire - Q(c.vsatL))) etat = 2, sortie = Q(c.vsatL);
            // The saturation voltage of the sign opposite to the input's, every time.
            EXPECT_EQ(sortie.Double(), Positif(entree) ? c.vsatL : c.vsatH) << "stage " << k + 1;
            EXPECT_EQ(etat, k == 0 ? 1 : 3) << "stage " << k + 1;
            attendu.etats.push_back(etat);
            sorties.push_back(sortie);
            entree = sortie;
        }
        // The exact nodal solve of the chain in those states agrees, and every stage
        // accepts; with any one stage in another state, some stage refuses.
        const Modele oracle = c.Oracle();
        std::vector<Q> v, i;
        rationnels_exacts::gDebordement = false;
        ASSERT_TRUE(oracle.reseau(attendu.etats).Resoudre(v, i));
        EXPECT_TRUE(oracle.accepte(attendu.etats, v, i));
        for (int k = 0; k < etages; ++k)
            EXPECT_EQ(v[static_cast<size_t>(Cascade::Sortie(static_cast<size_t>(k)))].Double(),
                      sorties[static_cast<size_t>(k)].Double())
                << "stage " << k + 1;
        for (int k = 0; k < etages; ++k)
            for (int autre = 1; autre <= 3; ++autre) {
                if (autre == attendu.etats[static_cast<size_t>(k)]) continue;
                std::vector<int> etats = attendu.etats;
                etats[static_cast<size_t>(k)] = autre;
                std::vector<Q> w, j;
                ASSERT_TRUE(oracle.reseau(etats).Resoudre(w, j));
                EXPECT_FALSE(oracle.accepte(etats, w, j)) << "stage " << k + 1 << " in state " << autre;
            }
        EXPECT_FALSE(rationnels_exacts::gDebordement);
        attendu.v = v;
        Dessiner(c);
        simulateur->ResolutionCircuit();
        Verifier(attendu);
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
        // Every combination kept; of the 2^(n - 1) whose values sit on the edge of some
        // stage's test (the first stage saturated high, each later one linear or
        // saturated at the sign of its output), none but one or two is solved whole
        // from three stages on: a saturated input left at exactly 0 V is refused from
        // its own branch voltage alone.
        const auto& selecteur = *simulateur->solution->selecteurEtat;
        const int32_t numero = selecteur.GetNumeroEtatCourant(), nombre = selecteur.NombreEtats();
        EXPECT_EQ(nombre, static_cast<int32_t>(std::pow(3, etages)));
        int resolus = 0;
        for (int32_t n = 1; n <= nombre; ++n) resolus += selecteur.EtatDiffere(n) ? 0 : 1;
        EXPECT_GE(resolus, 1);
        if (etages >= 3) {
            EXPECT_LE(resolus, 2);
        }
        if (etages % 2 == 1 || etages > 6) continue;
        // The same state and readings, to the bit, as a switch-on that solves every state.
        std::vector<double> lectures;
        for (const auto& [bloc, net] : lus)
            lectures.push_back(simulateur->GetCircuit()->Litteraux()->GetLitteral(bloc->GetLitteral()->Notation())->valeur);
        Dessiner(c);
        simulateur->solveur->differerEtatsRefuses = false;
        simulateur->ResolutionCircuit();
        Verifier(attendu);
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
        EXPECT_EQ(simulateur->solution->selecteurEtat->GetNumeroEtatCourant(), numero);
        EXPECT_EQ(simulateur->solution->selecteurEtat->NombreEtats(), nombre);
        for (size_t k = 0; k < lus.size(); ++k) {
            const auto l = simulateur->GetCircuit()->Litteraux()->GetLitteral(lus[k].first->GetLitteral()->Notation());
            EXPECT_EQ(l->valeur, lectures[k]) << l->Notation();
        }
    }
}
