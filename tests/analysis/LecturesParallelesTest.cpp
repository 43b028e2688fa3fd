// The readings of an AC switch-on made side by side on worker threads: the same texts,
// values and order as one after the other, on seeded random ladders and grids (the
// ladders against the complex nodal oracle too); the user's stop during them stops every
// worker; an allocation refused on a worker ends the switch-on with the memory message.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AllumagesTestSupport.h"
#include "EchelleAleatoireAC.h"
#include "EchelleGrande.h"
#include "GrilleCarree.h"
#include "OracleAC.h"
#include "ReglageLecturesParalleles.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CLecturesParalleles.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "circuit/CBloc.h"
#include "circuit/CCondensateur.h"
#include "circuit/CResistance.h"
#include "circuit/CSchemaAC.h"
#include "common/NouveauRefusable.h"
#include "platform/Thread.h"

using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

// What a switch-on shows of its readings: the Solution's lines of them (unbounded and
// under a bound of the sums' terms), and each reading's notation, rms value and phase
// (bit for bit), in the order of the readings' list.
struct Releve {
    std::vector<std::string> lignes;
    std::vector<std::string> notations;
    std::vector<uint64_t> bits;
};

uint64_t Bits(double x) {
    uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

class LecturesParalleles : public allumages_test::Allumages {
protected:
    // The ladder of n sections (echelle_grande), every middle node read, its resistors and
    // capacitors drawn from `graine`, and its oracle.
    // With `entre` = {a, b}, one more voltmeter reads node a against node b (its
    // reading the difference of two potentials that other readings read too).
    void Echelle(int n, unsigned graine, std::pair<int, int> entre = {0, 0}) {
        schema = std::make_shared<CSchemaAC>();
        std::vector<int> milieux;
        for (int k = 1; k < n; ++k) milieux.push_back(k);
        const auto places = echelle_grande::Echelle(*schema, n, true, milieux, entre);
        ASSERT_EQ(places.size(), static_cast<std::size_t>(2 * n + 2) + milieux.size() + (entre.first > 0 ? 1 : 0));
        ASSERT_NO_FATAL_FAILURE(echelle_aleatoire_ac::Valeurs(places, n, graine, oracle));
        lus.clear();
        lus.push_back({places[static_cast<std::size_t>(2 * n + 1)]->GetLitteral()->Notation(), n + 1});
        for (std::size_t k = 0; k < milieux.size(); ++k)
            lus.push_back({places[static_cast<std::size_t>(2 * n + 2) + k]->GetLitteral()->Notation(), milieux[k] + 1});
        entre_ = entre;
        if (entre.first > 0) entreNotation_ = places.back()->GetLitteral()->Notation();
    }

    // A grid of resistors read on every node, a capacitor in the far corner, its
    // resistors drawn from `graine` (no oracle: the sequential run is the reference).
    void Grille(int lignes, int colonnes, unsigned graine) {
        schema = std::make_shared<CSchemaAC>();
        grille_carree::Options o{lignes, colonnes, true, true, true};
        o.coinCondensateur = true;
        const auto g = grille_carree::Dessiner(*schema, o);
        std::mt19937 alea(graine);
        std::uniform_real_distribution<double> r(100.0, 10000.0);
        for (const auto* lignesDe : {&g.horizontale, &g.verticale, &g.shunt})
            for (const auto& ligne : *lignesDe)
                for (const auto& b : ligne)
                    if (std::dynamic_pointer_cast<CResistance>(b)) b->GetLitteral()->valeur = r(alea);
        lus.clear();
        entre_ = {0, 0};
    }

    void Allumer() {
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
    }

    Releve Relever() {
        Releve r;
        auto circuit = simulateur->GetCircuit();
        EXPECT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        for (int borne : {0, 3}) {
            auto res = std::dynamic_pointer_cast<CResultatsResolutionAC>(circuit->ResultatsResolution(borne));
            EXPECT_NE(res, nullptr);
            if (!res) return r;
            for (const auto* v : {&res->formuleGrandeurComplexeMesuree, &res->formuleModuleGrandeurMesuree,
                                  &res->valeurModuleGrandeurMesuree, &res->valeurArgumentGrandeurMesuree})
                r.lignes.insert(r.lignes.end(), v->begin(), v->end());
        }
        auto etat = simulateur->solution->selecteurEtat->GetEtatCourant();
        EXPECT_TRUE(etat && etat->litterauxMesures);
        if (!etat || !etat->litterauxMesures) return r;
        const auto& mesures = *etat->litterauxMesures;
        for (int32_t k = 1; k <= mesures.Count(); ++k) {
            auto l = mesures.LitteralNumero(k);
            r.notations.push_back(l->Notation());
            auto c = circuit->Litteraux()->GetLitteral(l->Notation());
            auto lc = std::dynamic_pointer_cast<CLitteralComplexe>(c);
            EXPECT_NE(lc, nullptr) << l->Notation();
            if (!lc) continue;
            r.bits.push_back(Bits(lc->leModule->valeur));
            r.bits.push_back(Bits(lc->argument->valeur));
            EXPECT_NE(lc->fractionComplexe, nullptr) << l->Notation();
        }
        return r;
    }

    // Each ladder reading against the oracle's potential of its node.
    void VerifierOracle() {
        if (lus.empty()) return;
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        oracle.omega = schema->GetPulsation()->valeur();
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        for (const auto& [notation, noeud] : lus) {
            SCOPED_TRACE(notation);
            const Complexe u = v[static_cast<std::size_t>(noeud)];
            auto l = std::dynamic_pointer_cast<CLitteralComplexe>(circuit->Litteraux()->GetLitteral(notation));
            ASSERT_NE(l, nullptr);
            const double m = std::abs(u);
            EXPECT_NEAR(l->leModule->valeur, m, 1e-9 * m);
            EXPECT_LT(std::abs(std::polar(1.0, l->argument->valeur) - std::polar(1.0, std::arg(u))), 1e-9);
        }
        if (entre_.first > 0) {
            SCOPED_TRACE(entreNotation_);
            const Complexe u = v[static_cast<std::size_t>(entre_.first)] - v[static_cast<std::size_t>(entre_.second)];
            auto l = std::dynamic_pointer_cast<CLitteralComplexe>(circuit->Litteraux()->GetLitteral(entreNotation_));
            ASSERT_NE(l, nullptr);
            const double m = std::abs(u);
            EXPECT_NEAR(l->leModule->valeur, m, 1e-9 * m);
            EXPECT_LT(std::abs(std::polar(1.0, l->argument->valeur) - std::polar(1.0, std::arg(u))), 1e-9);
        }
    }

    std::shared_ptr<CSchemaAC> schema;
    std::unique_ptr<CSimulateur> simulateur;
    oracle_ac::Reseau oracle;
    std::vector<std::pair<std::string, int>> lus;
    std::pair<int, int> entre_{0, 0};
    std::string entreNotation_;
};

} // namespace

// Seeded random ladders read on every node (two of them across two nodes too) and grids
// read on every node: the readings
// made by three workers (forced, whatever their size) give the sequential run's lines
// of the Solution, its readings in its order and their values to the last bit; the
// workers did run (their tasks counted on threads other than the solving one).
TEST_F(LecturesParalleles, SameTextsValuesAndOrderAsOneAfterTheOther) {
    struct Cas {
        bool echelle;
        int a, b;
        unsigned graine;
        std::pair<int, int> entre{0, 0};
    };
    const std::vector<Cas> cas = {{true, 6, 0, 71u},         {true, 8, 0, 72u, {3, 7}}, {true, 9, 0, 73u, {2, 9}},
                                  {false, 2, 4, 74u},        {false, 3, 3, 75u},        {false, 2, 5, 76u}};
    for (const auto& c : cas) {
        SCOPED_TRACE((c.echelle ? "ladder " + std::to_string(c.a) : "grid " + std::to_string(c.a) + "x" + std::to_string(c.b)) +
                     " seed " + std::to_string(c.graine));
        auto dessiner = [&] {
            if (c.echelle) Echelle(c.a, c.graine, c.entre);
            else Grille(c.a, c.b, c.graine);
        };
        // The tasks of each run counted where they ran: on the solving thread alone, then
        // on the workers alone.
        auto allumer = [&](int fils, Releve& releve) {
            ReglageLecturesParalleles r(fils, 0);
            std::mutex verrou;
            int ici = 0, ailleurs = 0;
            CLecturesParalleles::avantUneTache = [&](std::size_t, bool ouvrier) {
                std::lock_guard<std::mutex> g(verrou);
                ++(ouvrier ? ailleurs : ici);
            };
            dessiner();
            Allumer();
            VerifierOracle();
            releve = Relever();
            CLecturesParalleles::avantUneTache = nullptr;
            EXPECT_GT(ici + ailleurs, 0);
            EXPECT_EQ(fils == 1 ? ailleurs : ici, 0);
        };
        Releve seul, ensemble;
        allumer(1, seul);
        allumer(3, ensemble);
        ASSERT_FALSE(seul.notations.empty());
        EXPECT_EQ(ensemble.notations, seul.notations);
        EXPECT_EQ(ensemble.lignes, seul.lignes);
        EXPECT_EQ(ensemble.bits, seul.bits);
    }
}

// The user's stop while the workers make the readings: the first task asks the stop
// (the hook the solving thread looks at), and every task begun waits until its own
// worker is told to stop, which only the waiting thread's hand-over tells it. The run
// ends as "Solving stopped", with nothing of it left and not every reading made; the
// same circuit then switches on.
TEST_F(LecturesParalleles, StopDuringTheReadingsStopsEveryWorker) {
    ReglageLecturesParalleles reglage(3, 0);
    Echelle(8, 81u);
    std::atomic<bool> arret{false};
    std::atomic<int> debuts{0}, arretsVus{0};
    platform::SetUserCancelledHook([&arret] { return arret.load(); });
    CLecturesParalleles::avantUneTache = [&](std::size_t, bool) {
        ++debuts;
        arret = true;
        // Bounded, so that a missing hand-over fails the test instead of holding it.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!platform::StopRequested() && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (platform::StopRequested()) ++arretsVus;
    };
    Allumer();
    platform::SetUserCancelledHook(nullptr);
    CLecturesParalleles::avantUneTache = nullptr;
    auto circuit = simulateur->GetCircuit();
    EXPECT_EQ(circuit->MessageErreurResolution(), CSolution::kCalculsInterrompus);
    EXPECT_FALSE(circuit->EstEnFonctionnement());
    EXPECT_GT(debuts.load(), 0);
    EXPECT_EQ(arretsVus.load(), debuts.load());
    // Each worker begins one task at most: once stopped it takes no other.
    EXPECT_LE(debuts.load(), 3);
    allumages_test::RienNeReste(*simulateur);
    Allumer();
    VerifierOracle();
}

// One allocation refused on a worker after a growing number of its allocations (its
// first task's), until a run needs fewer: each refused run ends with the memory
// message (never the fatal error, nor an exception out of the switch-on), leaves
// nothing behind, and the circuit switches on once the memory is back; or, where the
// allocation was one the library could do without, the circuit is on with the
// oracle's values.
TEST_F(LecturesParalleles, AllocationRefusedOnAWorkerEndsWithTheMemoryMessage) {
    ReglageLecturesParalleles reglage(3, 0);
    int echecs = 0;
    for (long avant = 0;; avant = avant * 2 + 1) {
        SCOPED_TRACE("allocations before the failure " + std::to_string(avant));
        Echelle(6, 91u);
        std::atomic<bool> arme{false};
        nouveau_refusable::gRefusFait = false;
        CLecturesParalleles::avantUneTache = [&arme, avant](std::size_t, bool ouvrier) {
            if (!ouvrier) return;
            if (!arme.exchange(true)) nouveau_refusable::Armer(avant);
        };
        EXPECT_NO_THROW(Allumer());
        CLecturesParalleles::avantUneTache = nullptr;
        nouveau_refusable::Desarmer();
        ASSERT_TRUE(arme.load());
        auto circuit = simulateur->GetCircuit();
        if (!nouveau_refusable::gRefusFait) {
            VerifierOracle();
            break;
        }
        if (circuit->EstEnFonctionnement()) {
            VerifierOracle();
            continue;
        }
        ++echecs;
        EXPECT_EQ(circuit->MessageErreurResolution(), CSolveur::kMemoireInsuffisante);
        allumages_test::RienNeReste(*simulateur);
        simulateur->StructureModifiee(false);
        simulateur->ResolutionCircuit();
        VerifierOracle();
    }
    EXPECT_GT(echecs, 4);
}
