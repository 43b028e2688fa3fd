// The polynomial library's memory refused during a switch-on: by a provider that
// refuses one allocation after a growing number of them, in AC and in DC, and by the
// system itself, in a child process under a memory limit, on a grid whose switch-on
// needs more. Either way the switch-on ends with the message that the memory does not
// suffice, the engine is free, and the next switch-on is right.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "EchelleGrande.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "OracleAC.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CSegment.h"
#include "circuit/CircuitTestSupport.h"
#include "geometry/CAngle.h"
#include "geometry/CPosition.h"

using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

class MemoirePolynomes : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
    }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // The ladder of n sections (series resistors, shunt capacitors in AC and resistors
    // in DC), values drawn from `graine`, its voltmeter on the last node, and the oracle.
    void Dessiner(bool ac, int n, unsigned graine) {
        if (ac) schema = std::make_shared<CSchemaAC>();
        else schema = std::make_shared<CSchema>();
        const auto places = echelle_grande::Echelle(*schema, n, ac);
        std::mt19937 alea(graine);
        std::uniform_real_distribution<double> r(100.0, 10000.0), c(1e-8, 1e-6);
        oracle = {};
        oracle.Ajouter({Type::E, 0, 1, ac ? std::dynamic_pointer_cast<CLitteralComplexe>(places.front()->GetLitteral())
                                                 ->leModule->valeur
                                           : places.front()->GetLitteral()->valeur});
        for (int k = 1; k <= n; ++k) {
            const auto& serie = places[static_cast<std::size_t>(2 * k - 1)];
            const auto& shunt = places[static_cast<std::size_t>(2 * k)];
            serie->GetLitteral()->valeur = r(alea);
            shunt->GetLitteral()->valeur = ac ? c(alea) : r(alea);
            oracle.Ajouter({Type::R, k, k + 1, serie->GetLitteral()->valeur});
            oracle.Ajouter({ac ? Type::C : Type::R, 0, k + 1, shunt->GetLitteral()->valeur});
        }
        noeudLu = n + 1;
        voltmetre = places.back()->GetLitteral()->Notation();
        ac_ = ac;
    }

    void Allumer() {
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        if (ac_) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
    }

    // The voltmeter against the oracle.
    void Verifier() {
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        if (ac_) oracle.omega = std::dynamic_pointer_cast<CSchemaAC>(schema)->GetPulsation()->valeur();
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        const Complexe u = v[static_cast<std::size_t>(noeudLu)];
        auto l = circuit->Litteraux()->GetLitteral(voltmetre);
        ASSERT_NE(l, nullptr);
        if (ac_) {
            auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l);
            ASSERT_NE(c, nullptr);
            EXPECT_NEAR(c->leModule->valeur, std::abs(u), 1e-9 * std::abs(u));
            EXPECT_LT(std::abs(std::polar(1.0, c->argument->valeur) - std::polar(1.0, std::arg(u))), 1e-9);
        } else {
            EXPECT_NEAR(l->valeur, u.real(), 1e-9 * std::abs(u));
        }
    }

    // What a run that ended for want of memory leaves: its message, the circuit off,
    // the engine free, no formula on any literal of the solution.
    void EchecDeMemoire() {
        auto circuit = simulateur->GetCircuit();
        EXPECT_FALSE(circuit->EstEnFonctionnement());
        EXPECT_EQ(circuit->MessageErreurResolution(), CSolveur::kMemoireInsuffisante);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        const auto& table = *simulateur->solution->litteraux;
        for (int32_t k = 1; k <= table.Count(); ++k)
            if (auto l = table.LitteralNumero(k)) {
                EXPECT_FALSE(l->formule) << l->Notation();
                EXPECT_FALSE(l->formuleFraction) << l->Notation();
            }
    }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
    oracle_ac::Reseau oracle;
    int noeudLu = 0;
    std::string voltmetre;
    bool ac_ = false;
};

} // namespace

// One allocation of the polynomial library refused after a growing number of them, up
// to the end of the run, in AC and in DC: the run ends with the message that the memory
// does not suffice (the process goes on), nothing of it stays, what it leaves of the
// library's blocks is small beside what it had, and once the memory is back the same
// circuit switches on with its right values.
TEST_F(MemoirePolynomes, RefusedInsideTheLibraryAtAnyDepthEndsTheRunWithItsMessage) {
    for (const bool ac : {true, false}) {
        SCOPED_TRACE(ac ? "AC" : "DC");
        Dessiner(ac, 5, ac ? 7u : 8u);
        // The allocations of a whole run, and the most that it holds at once.
        memoire_polynomes_test::FournisseurRefusant fournisseur;
        Allumer();
        Verifier();
        const long total = fournisseur.Appels();
        const std::size_t pic = fournisseur.Pic();
        ASSERT_GT(total, 200);
        int echecs = 0;
        for (long avant = 0; avant < total; avant += 1 + avant / 6) {
            SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
            fournisseur.Armer(avant);
            Allumer();
            const bool refuse = fournisseur.Refuse();
            fournisseur.Desarmer();
            if (!refuse || simulateur->GetCircuit()->EstEnFonctionnement()) {
                // Refused where the library could do without it, or not reached.
                Verifier();
                continue;
            }
            ++echecs;
            EchecDeMemoire();
            simulateur.reset();
            // What the refused run still holds of the library's memory (the blocks it
            // gave up and the library's lost temporaries): small beside its peak.
            EXPECT_LT(fournisseur.OctetsDepuisArmement(), pic / 4 + 4096);
            Allumer();
            Verifier();
        }
        EXPECT_GT(echecs, 20);
    }
}

namespace {

// A k×k grid of resistors with a shunt resistor from every node to the ground (a
// capacitor in AC), fed at a corner, read at the opposite one: its exact switch-on
// grows far beyond a few hundred megabytes. Drawn by hand, nodes 20 points apart across and 14 down: the
// link to the right neighbour lies on the node's row, the link to the one below stands
// upright on its column, and the shunt stands upright 4 points right of the node, on
// the wire to the right, over a ground of its own.
std::shared_ptr<CSchema> Grille(bool ac, int k) {
    std::shared_ptr<CSchema> schema;
    if (ac) schema = std::make_shared<CSchemaAC>();
    else schema = std::make_shared<CSchema>();
    auto placer = [&schema](const std::string& classe, int x, int y, bool debout) {
        auto bloc = std::dynamic_pointer_cast<CBloc>(schema->NouvelElementSchema(classe));
        bloc->InitialisationLitterauxParDefaut(*schema);
        bloc->DeplacerALaPosition(CPosition(x, y));
        if (debout) {
            CAngle quart(1);
            bloc->Rotation(quart);
        }
        if (!schema->InsertionElement(bloc)) throw std::runtime_error(classe + " not placed at " + std::to_string(x) + "," + std::to_string(y));
    };
    auto fil = [&schema](int x1, int y1, int x2, int y2) {
        if (!schema->InsertionElement(std::make_shared<CSegment>(CPosition(x1, y1), CPosition(x2, y2))))
            throw std::runtime_error("wire not placed");
    };
    const int x0 = 10, y0 = 6;
    const std::string shunt = ac ? "CCondensateur" : "CResistance";
    placer(ac ? "CSourceTensionSinus" : "CSourceTension", x0 - 3, y0, false);
    fil(x0 - 6, y0, x0 - 6, y0 + 4);
    placer("CMasse", x0 - 6, y0 + 4, false);
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j) {
            const int x = x0 + 20 * j, y = y0 + 14 * i;
            fil(x, y, x + 4, y);
            placer(shunt, x + 4, y + 3, true);
            placer("CMasse", x + 4, y + 6, false);
            if (j + 1 < k) {
                fil(x + 4, y, x + 8, y);
                placer("CResistance", x + 11, y, false);
                fil(x + 14, y, x + 20, y);
            }
            if (i + 1 < k) {
                fil(x, y, x, y + 4);
                placer("CResistance", x, y + 7, true);
                fil(x, y + 10, x, y + 14);
            }
        }
    const int x = x0 + 20 * (k - 1), y = y0 + 14 * (k - 1);
    fil(x + 4, y, x + 8, y);
    placer(ac ? "CVoltmetreSinus" : "CVoltmetre", x + 11, y, false);
    fil(x + 14, y, x + 14, y + 4);
    placer("CMasse", x + 14, y + 4, false);
    return schema;
}

// The process's address space in bytes, from /proc.
long EspaceAdresses() {
    std::ifstream f("/proc/self/statm");
    long pages = 0;
    f >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

} // namespace

// The system's own refusal: in a child process whose address space is limited to a
// little more than it already uses, the switch-on of a 4×4 grid with shunts (DC, then
// AC) ends with the message that the memory does not suffice, and the process goes on:
// the engine is free and a ladder then switches on with its right values. The child's
// exit code says which of these failed (0 when none did).
TEST_F(MemoirePolynomes, SystemRefusalUnderAMemoryLimitEndsTheRunWithItsMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#else
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        int code = 0;
        try {
            const long limite = EspaceAdresses() + (long{600} << 20);
            rlimit r{static_cast<rlim_t>(limite), static_cast<rlim_t>(limite)};
            if (setrlimit(RLIMIT_AS, &r) != 0) _exit(100);
            for (const bool ac : {false, true}) {
                const int bit = ac ? 8 : 1;
                schema = Grille(ac, 4);
                ac_ = ac;
                Allumer();
                auto circuit = simulateur->GetCircuit();
                if (circuit->EstEnFonctionnement() || circuit->MessageErreurResolution() != CSolveur::kMemoireInsuffisante)
                    code |= bit;
                if (ModuleExpAlg::utilisationCExpAlgEnCours) code |= 2 * bit;
                simulateur.reset();
                schema.reset();
                Dessiner(ac, 4, 3);
                Allumer();
                circuit = simulateur->GetCircuit();
                if (!circuit->EstEnFonctionnement()) code |= 4 * bit;
                else {
                    Verifier();
                    if (::testing::Test::HasFailure()) code |= 4 * bit;
                }
                simulateur.reset();
            }
        } catch (...) {
            code |= 64;
        }
        _exit(code);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat)) << "the child ended on signal " << (WIFSIGNALED(etat) ? WTERMSIG(etat) : 0);
    EXPECT_EQ(WEXITSTATUS(etat), 0) << "1/8: no memory message (DC/AC), 2/16: the engine held, 4/32: the next "
                                       "switch-on wrong, 64: an exception";
#endif
}
