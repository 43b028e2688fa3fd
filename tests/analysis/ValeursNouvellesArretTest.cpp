// A value changed with a large circuit on: the readings are valued again on the
// resolution thread, and the user's Stop is looked at on the way (at each reading, and
// every few hundred terms of a long one), not only before and after the whole. A Stop
// asked at the first look after the valuation began ends it there: at most the reading
// in progress gets its new value, the circuit goes off with "Solving stopped", nothing
// of the results stays, the value typed is kept, and the next switch-on reads it right.
// A valuation that runs to its end reads what a fresh switch-on and an independent
// nodal solve read (OracleAC.h). Resistor grids read on every node (GrilleAleatoire.h):
// many short readings, and readings of tens of thousands of terms each; in AC, a grid
// whose nodes have capacitors to the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AllumagesTestSupport.h"
#include "GrilleAleatoire.h"
#include "OracleAC.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CSelecteurEtat.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "platform/Thread.h"

namespace {

struct Cas {
    const char* nom;
    int lignes, colonnes;
    bool shunts, ac;
};

// Short readings (a few hundred terms) and long ones (up to some 50,000 terms each,
// 1.4 million in all).
const Cas kCas[] = {
    {"2 x 5 strip", 2, 5, false, false},
    {"3 x 3 grid with shunts", 3, 3, true, false},
    {"3 x 5 grid", 3, 5, false, false},
    {"AC 3 x 3 grid with capacitors", 3, 3, true, true},
};

// A quantity's value: a complex one's modulus.
double Lu(const CLitteral& l) {
    if (const auto* c = dynamic_cast<const CLitteralComplexe*>(&l); c && c->leModule) return c->leModule->valeur;
    return l.valeur;
}

class ValeursNouvellesArret : public allumages_test::Allumages {
protected:
    void Dessiner(const Cas& c, unsigned graine) {
        ac = c.ac;
        if (ac) {
            ASSERT_NO_FATAL_FAILURE(DessinerAC(c, graine));
        } else {
            schema = std::make_shared<CSchema>();
            grille = grille_carree::DessinerAleatoire(*schema, c.lignes, c.colonnes, c.shunts, graine, oracle);
        }
        lectures.clear();
        for (int i = 0; i < c.lignes; ++i)
            for (int j = 0; j < c.colonnes; ++j)
                if (auto v = grille.voltmetre[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])
                    lectures.push_back({v->GetLitteral()->Notation(), grille_carree::NoeudOracle(c.lignes, c.colonnes, i, j)});
        ASSERT_EQ(lectures.size(), static_cast<std::size_t>(c.lignes * c.colonnes - 1));
        // The oracle's first element is the first resistor of the top row.
        r1 = grille.horizontale[0][0]->GetLitteral();
        ASSERT_EQ(oracle.elements[0].type, oracle_ac::Type::R);
        ASSERT_EQ(oracle.elements[0].valeur, r1->valeur);
    }

    // The AC grid (grille_carree::Dessiner), its values drawn from `graine`: resistors
    // from 100 Ω to 10 kΩ, capacitors from 10 nF to 1 µF, the source from 1 V to 24 V;
    // the oracle's elements in the order DessinerAleatoire gives them.
    void DessinerAC(const Cas& c, unsigned graine) {
        using oracle_ac::Type;
        auto schemaAC = std::make_shared<CSchemaAC>();
        schema = schemaAC;
        grille = grille_carree::Dessiner(*schema, grille_carree::Options{c.lignes, c.colonnes, true, c.shunts, true});
        std::mt19937 alea(graine);
        std::uniform_real_distribution<double> ohms(100.0, 10000.0), farads(1e-8, 1e-6), volts(1.0, 24.0);
        oracle = {};
        oracle.masse = 0;
        oracle.omega = schemaAC->GetPulsation()->valeur();
        auto noeud = [&](int i, int j) { return grille_carree::NoeudOracle(c.lignes, c.colonnes, i, j); };
        auto element = [&](const std::shared_ptr<CBloc>& b, Type t, double valeur, int a, int z) {
            ASSERT_NE(b, nullptr);
            b->GetLitteral()->valeur = valeur;
            oracle.Ajouter({t, a, z, valeur});
        };
        for (int i = 0; i < c.lignes; ++i)
            for (int j = 0; j < c.colonnes; ++j) {
                const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
                if (j + 1 < c.colonnes) element(grille.horizontale[ui][uj], Type::R, ohms(alea), noeud(i, j), noeud(i, j + 1));
                if (i + 1 < c.lignes) element(grille.verticale[ui][uj], Type::R, ohms(alea), noeud(i + 1, j), noeud(i, j));
                if (c.shunts && noeud(i, j) != 0) element(grille.shunt[ui][uj], Type::C, farads(alea), noeud(i, j), 0);
            }
        // The source's rms value is its modulus.
        auto source = std::dynamic_pointer_cast<CLitteralComplexe>(grille.source->GetLitteral());
        ASSERT_TRUE(source && source->leModule);
        source->leModule->valeur = volts(alea);
        oracle.Ajouter({Type::E, 0, noeud(0, 0), source->leModule->valeur});
    }

    void Allumer() {
        simulateur.reset();
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        if (ac) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement()) << simulateur->GetCircuit()->MessageErreurResolution();
        ASSERT_TRUE(simulateur->RegleValeursEnTache());
    }

    // R1's value changed as the component list changes it, in the oracle too.
    void ChangerR1(double valeur) {
        r1->valeur = valeur;
        oracle.elements[0].valeur = valeur;
        simulateur->ValeurNumeriqueModifiee(0);
    }

    // Every quantity the current state values (currents, voltages, readings), as the
    // solution's table holds them: kept alive here, so that their values can be read
    // after a stopped valuation has given the results up.
    std::vector<std::shared_ptr<CLitteral>> Quantites() const {
        std::vector<std::shared_ptr<CLitteral>> q;
        auto etat = simulateur->solution->selecteurEtat->GetEtatCourant();
        for (const auto& n : etat->notationLitteralACalculer)
            if (auto l = simulateur->solution->litteraux->GetLitteral(n)) q.push_back(l);
        return q;
    }

    // Every quantity's value, a complex one's modulus and argument.
    std::map<std::string, double> Valeurs() const {
        std::map<std::string, double> v;
        for (const auto& l : Quantites()) {
            v[l->Notation()] = Lu(*l);
            if (const auto* c = dynamic_cast<const CLitteralComplexe*>(l.get()); c && c->argument)
                v[c->argument->Notation()] = c->argument->valeur;
        }
        return v;
    }

    // Every voltmeter against the nodal solve.
    void VerifierOracle() const {
        std::vector<oracle_ac::Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        auto table = simulateur->GetCircuit()->Litteraux();
        for (const auto& [notation, noeud] : lectures) {
            auto l = table->GetLitteral(notation);
            ASSERT_NE(l, nullptr) << notation;
            const oracle_ac::Complexe u = v[static_cast<std::size_t>(noeud)] - v[0];
            if (!ac) {
                EXPECT_NEAR(l->valeur, u.real(), 1e-9 * std::max(1.0, std::fabs(u.real()))) << notation;
                continue;
            }
            auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l);
            ASSERT_TRUE(c && c->leModule && c->argument) << notation;
            EXPECT_NEAR(c->leModule->valeur, std::abs(u), 1e-9 * std::abs(u)) << notation;
            EXPECT_LT(std::abs(std::polar(1.0, c->argument->valeur) - std::polar(1.0, std::arg(u))), 1e-9) << notation;
        }
    }

    // The stop's hook: `arret` looks of the resolution thread after it was installed,
    // the stop is asked (and answered from then on).
    void ArretAuRegard(int arret) {
        regards = 0;
        const std::thread::id fenetre = std::this_thread::get_id();
        platform::SetUserCancelledHook([this, arret, fenetre] {
            if (std::this_thread::get_id() == fenetre) return false;
            return ++regards >= arret;
        });
    }

    void VerifierArretee(double valeur) {
        platform::SetUserCancelledHook(nullptr);
        auto c = simulateur->GetCircuit();
        EXPECT_FALSE(c->EstEnFonctionnement());
        EXPECT_EQ(c->MessageErreurResolution(), CSolution::kCalculsInterrompus);
        allumages_test::RienNeReste(*simulateur);
        EXPECT_EQ(r1->valeur, valeur);
    }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
    grille_carree::Grille grille;
    oracle_ac::Reseau oracle;
    std::vector<std::pair<std::string, int>> lectures;
    std::shared_ptr<CLitteral> r1;
    bool ac = false;
    int regards = 0;
};

} // namespace

// The stop asked at the first look after the valuation began (the one before it let it
// start): the valuation ends there, at most one quantity valued at the new value, where
// a valuation that ran to its end gives most of them a new value; the circuit is off
// with "Solving stopped", the value kept, and switched on again it reads that value.
TEST_F(ValeursNouvellesArret, AStopAtTheFirstLookEndsTheValuationThere) {
    for (const Cas& c : kCas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(Dessiner(c, 20261230));
        ASSERT_NO_FATAL_FAILURE(Allumer());
        const double ancienne = r1->valeur, nouvelle = 2.5 * ancienne;
        const std::vector<std::shared_ptr<CLitteral>> quantites = Quantites();
        std::vector<double> avant;
        for (const auto& l : quantites) avant.push_back(Lu(*l));
        const std::map<std::string, double> valeursAvant = Valeurs();

        ArretAuRegard(2);
        ChangerR1(nouvelle);
        EXPECT_EQ(regards, 2);
        ASSERT_NO_FATAL_FAILURE(VerifierArretee(nouvelle));
        int valuees = 0;
        for (std::size_t k = 0; k < quantites.size(); ++k)
            if (Lu(*quantites[k]) != avant[k]) ++valuees;
        EXPECT_LE(valuees, 1);

        // Switched on again, the value kept; a valuation run to its end changes most
        // quantities, and back at the old value reads what the first switch-on read.
        ASSERT_NO_FATAL_FAILURE(Allumer());
        VerifierOracle();
        const std::map<std::string, double> valeursNouvelles = Valeurs();
        int changees = 0;
        for (const auto& [notation, v] : valeursAvant)
            if (valeursNouvelles.count(notation) && valeursNouvelles.at(notation) != v) ++changees;
        EXPECT_GT(changees, 10);
        ChangerR1(ancienne);
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
        VerifierOracle();
        EXPECT_EQ(Valeurs(), valeursAvant);
    }
}

// The stop at growing depths of the valuation (1, 2, 4, ... looks): each stopped
// valuation ends off and clean, with at most as many quantities valued as looks went
// by, the value typed kept; the valuation that runs to its end looked at the stop at
// least once per quantity, and reads what a fresh switch-on at the same values reads,
// and the nodal solve. Seeded values, each depth on a new value of R1.
TEST_F(ValeursNouvellesArret, AStopAtEveryDepthOfTheValuation) {
    for (const Cas& c : kCas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(Dessiner(c, 4711));
        std::mt19937 alea(4711);
        std::uniform_real_distribution<double> ohms(100.0, 10000.0);
        int arretees = 0;
        for (int arret = 1;; arret *= 2) {
            SCOPED_TRACE("stop at look " + std::to_string(arret));
            ASSERT_LT(arret, 1 << 20);
            ASSERT_NO_FATAL_FAILURE(Allumer());
            const std::vector<std::shared_ptr<CLitteral>> quantites = Quantites();
            std::vector<double> avant;
            for (const auto& l : quantites) avant.push_back(Lu(*l));
            const double valeur = ohms(alea);
            ArretAuRegard(arret);
            ChangerR1(valeur);
            if (regards >= arret) {
                ASSERT_NO_FATAL_FAILURE(VerifierArretee(valeur));
                int valuees = 0;
                for (std::size_t k = 0; k < quantites.size(); ++k)
                    if (Lu(*quantites[k]) != avant[k]) ++valuees;
                EXPECT_LE(valuees, arret);
                ++arretees;
                continue;
            }
            platform::SetUserCancelledHook(nullptr);
            ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement())
                << simulateur->GetCircuit()->MessageErreurResolution();
            EXPECT_GE(regards, static_cast<int>(quantites.size()));
            VerifierOracle();
            const std::map<std::string, double> revaluees = Valeurs();
            ASSERT_NO_FATAL_FAILURE(Allumer());
            EXPECT_EQ(Valeurs(), revaluees);
            VerifierOracle();
            break;
        }
        EXPECT_GE(arretees, 3);
    }
}
