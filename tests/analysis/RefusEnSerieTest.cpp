// Switch-ons that the memory refuses several requests in a row, in DC and in AC: from
// any request of the switch-on on (its analysis, its solve, the handling of the first
// refusal), N requests in a row refused end the run with the memory message, never
// with an exception out of the switch-on nor a failed internal check, nothing of the
// run stays, the engine is free, and the next switch-on solves the circuit right. A
// solve given up (a refusal or a stop) while its state still holds its equations, and
// whose giving up is refused memory too, ends on its message and gives the engine back.
//
// The refusals are those of the program's operator new, which SolveurACEchelleTest.cpp
// replaces for the whole test program.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "AllumagesTestSupport.h"
#include "EchelleGrande.h"
#include "OracleAC.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/CSolveurAC.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "common/NouveauRefusable.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

class RefusEnSerie : public allumages_test::Allumages {
protected:
    void TearDown() override {
        nouveau_refusable::Desarmer();
        allumages_test::Allumages::TearDown();
    }

    // A source, one section (a series resistor, then a shunt to the ground: a resistor
    // in DC, a capacitor in AC), a voltmeter on the section's node; values drawn from
    // `graine`, and the oracle of the same network. Solved on the calling thread.
    void Dessiner(bool ac, unsigned graine) {
        ac_ = ac;
        if (ac) {
            schemaAC = std::make_shared<CSchemaAC>();
            schema = schemaAC;
        } else {
            schemaAC.reset();
            schema = std::make_shared<CSchema>();
        }
        const auto places = echelle_grande::Echelle(*schema, 1, ac);
        ASSERT_EQ(places.size(), 4u);
        std::mt19937 alea(graine);
        std::uniform_real_distribution<double> r(100.0, 10000.0), c(1e-8, 1e-6), e(1.0, 20.0);
        oracle = {};
        oracle.masse = 0;
        oracle.omega = 1;
        if (ac) {
            auto source = std::dynamic_pointer_cast<CLitteralComplexe>(places[0]->GetLitteral());
            ASSERT_NE(source, nullptr);
            oracle.Ajouter({Type::E, 0, 1, source->leModule->valeur});
        } else {
            places[0]->GetLitteral()->valeur = e(alea);
            oracle.Ajouter({Type::E, 0, 1, places[0]->GetLitteral()->valeur});
        }
        places[1]->GetLitteral()->valeur = r(alea);
        oracle.Ajouter({Type::R, 1, 2, places[1]->GetLitteral()->valeur});
        places[2]->GetLitteral()->valeur = ac ? c(alea) : r(alea);
        oracle.Ajouter({ac ? Type::C : Type::R, 0, 2, places[2]->GetLitteral()->valeur});
        oracle.Ajouter({Type::Voltmetre, 2, 0, 0});
        voltmetre = places[3]->GetLitteral()->Notation();
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        if (ac) simulateur->NouveauRegime(1, schema);
    }

    // The voltmeter's reading against the oracle's potential of its node: its value in
    // DC, its rms value and phase in AC.
    void Verifier() {
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        if (ac_) oracle.omega = schemaAC->GetPulsation()->valeur();
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        const Complexe u = v[2] - v[0];
        auto l = circuit->Litteraux()->GetLitteral(voltmetre);
        ASSERT_NE(l, nullptr);
        if (!ac_) {
            ASSERT_GT(std::abs(u.real()), 0.0);
            EXPECT_NEAR(l->valeur, u.real(), 1e-9 * std::abs(u.real()));
            return;
        }
        auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l);
        ASSERT_NE(c, nullptr);
        const double m = std::abs(u);
        ASSERT_GT(m, 0.0);
        EXPECT_NEAR(c->leModule->valeur, m, 1e-9 * m);
        EXPECT_LT(std::abs(std::polar(1.0, c->argument->valeur) - std::polar(1.0, std::arg(u))), 1e-9);
    }

    // A run that ended off: on its message, with nothing of it left and the engine free;
    // then switched off and on again, as after an edit, with the memory back: solved right.
    void FiniSurSonMessageEtRallume(const std::string& message) {
        auto circuit = simulateur->GetCircuit();
        EXPECT_FALSE(circuit->EstEnFonctionnement());
        EXPECT_EQ(circuit->MessageErreurResolution(), message);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        allumages_test::RienNeReste(*simulateur);
        simulateur->StructureModifiee(false);
        EXPECT_NO_THROW(simulateur->ResolutionCircuit());
        Verifier();
    }

    bool ac_ = false;
    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CSchemaAC> schemaAC;
    std::unique_ptr<CSimulateur> simulateur;
    oracle_ac::Reseau oracle;
    std::string voltmetre;
};

} // namespace

// From the switch-on's first request to its last, at growing depths, one to eight
// requests in a row refused: the switch-on never throws and never fails a check; it
// ends on the memory message with nothing left (or, where the refused requests were
// ones the run could do without, on with the right reading), and the next one solves.
TEST_F(RefusEnSerie, RequestsRefusedInARowFromAnyRequestEndOnTheMemoryMessage) {
    for (const bool ac : {false, true}) {
        SCOPED_TRACE(ac ? "AC" : "DC");
        // The switch-on's requests, counted.
        Dessiner(ac, 7);
        nouveau_refusable::Armer(LONG_MAX);
        simulateur->ResolutionCircuit();
        const long total = LONG_MAX - nouveau_refusable::tAvantRefus;
        nouveau_refusable::Desarmer();
        Verifier();
        ASSERT_GT(total, 100);
        int eteints = 0;
        int eteintsEnSerie = 0;
        for (long avant = 0; avant < total; avant += 1 + avant / 6) {
            for (const long n : {1L, 2L, 3L, 4L, 5L, 6L, 8L}) {
                SCOPED_TRACE(std::to_string(n) + " refused in a row after " + std::to_string(avant) + " requests");
                Dessiner(ac, 7);
                nouveau_refusable::ArmerSerie(avant, n);
                EXPECT_NO_THROW(simulateur->ResolutionCircuit());
                nouveau_refusable::Desarmer();
                // Past the run's last request (the first run made some once for all), or
                // requests that the run could do without: on, and right.
                if (!nouveau_refusable::Refusee() || simulateur->GetCircuit()->EstEnFonctionnement()) {
                    Verifier();
                    continue;
                }
                ++eteints;
                if (n > 1) ++eteintsEnSerie;
                FiniSurSonMessageEtRallume(CSolveur::kMemoireInsuffisante);
                if (HasFatalFailure()) return;
            }
        }
        EXPECT_GT(eteints, 20);
        EXPECT_GT(eteintsEnSerie, 15);
    }
}

namespace {

// How the run is cut short once the current state's linear system is solved and its
// branches' currents are written, its equations still held: a refusal of the memory,
// or the user's stop.
enum class Coupure { Refus, Arret };

// A solver that cuts its run short there, once, with `refus` requests in a row refused
// from the first one that follows (the giving up of the state); it notes whether the
// giving up reached the state's unknowns, and whether a request was refused before.
template <class Base>
class SolveurCoupe : public Base {
public:
    Coupure coupure = Coupure::Refus;
    long refus = 1;
    bool coupe = false;
    bool inconnuesAtteintes = false;
    bool refuseAvantLesInconnues = false;
    bool FormulesIntensiteBranches() override {
        const bool formules = Base::FormulesIntensiteBranches();
        if (coupe) return formules;
        coupe = true;
        nouveau_refusable::ArmerSerie(0, refus);
        if (coupure == Coupure::Arret) throw platform::ArretDemande{};
        throw std::bad_alloc();
    }
    void ResetLitterauxCalcules() override {
        if (coupe && !inconnuesAtteintes) {
            inconnuesAtteintes = true;
            refuseAvantLesInconnues = nouveau_refusable::Refusee();
        }
        Base::ResetLitterauxCalcules();
    }
};

} // namespace

// The giving up of a state whose equations are still held, the memory refusing its
// first request and more in a row: the equations are emptied without asking for any
// (their forms once asked for a new 0 each), the state's unknowns are reached and
// emptied, the run ends on its message (the memory's, or "Solving stopped" for a stop),
// nothing stays, the engine is free, and the next switch-on of the same driver solves
// the circuit right (it used to fail its check of a literal table the engine held).
TEST_F(RefusEnSerie, AGivingUpRefusedItsMemoryEndsOnItsMessageAndGivesTheEngineBack) {
    struct Cas {
        bool ac;
        Coupure coupure;
        long refus;
    };
    const Cas cas[] = {{true, Coupure::Refus, 1}, {true, Coupure::Refus, 4}, {true, Coupure::Arret, 1},
                       {true, Coupure::Arret, 4}, {false, Coupure::Refus, 1}, {false, Coupure::Arret, 3}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.ac ? "AC" : "DC") + (c.coupure == Coupure::Arret ? ", stopped" : ", refused") +
                     ", " + std::to_string(c.refus) + " refused in the giving up");
        Dessiner(c.ac, 11);
        std::shared_ptr<CSolveur> solveur;
        bool* atteintes = nullptr;
        bool* refuseAvant = nullptr;
        auto preparer = [&c, &atteintes, &refuseAvant](auto s) {
            s->coupure = c.coupure;
            s->refus = c.refus;
            atteintes = &s->inconnuesAtteintes;
            refuseAvant = &s->refuseAvantLesInconnues;
            return s;
        };
        if (c.ac) solveur = preparer(std::make_shared<SolveurCoupe<CSolveurAC>>());
        else solveur = preparer(std::make_shared<SolveurCoupe<CSolveur>>());
        simulateur->solveur = solveur;
        {
            // The run's yields process no events, so the requests refused are the
            // giving up's own. A yield past 50 ms (a sanitizer's slowness) could have
            // the toolkit's processing take one: a refusal served to an event, which
            // ends the run as one the memory could not hold, stopped or not.
            platform::SansCede sansCede;
            EXPECT_NO_THROW(simulateur->ResolutionCircuit());
        }
        nouveau_refusable::Desarmer();
        EXPECT_TRUE(nouveau_refusable::Refusee());
        // The giving up reached the unknowns, the equations emptied without a request.
        EXPECT_TRUE(*atteintes);
        EXPECT_FALSE(*refuseAvant);
        FiniSurSonMessageEtRallume(c.coupure == Coupure::Arret ? CSolution::kCalculsInterrompus
                                                               : CSolveur::kMemoireInsuffisante);
    }
}
