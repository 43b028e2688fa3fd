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
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EchelleGrande.h"
#include "GrilleCarree.h"
#include "common/EspaceAdresses.h"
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
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "platform/Sanitizers.h"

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
// does not suffice (the process goes on), nothing of it stays, and once the memory is
// back the same circuit switches on with its right values. What it took of the
// library's memory is given back: once its simulator is gone, no block it was given is
// held but by the library's own lists, every integer it took on this thread is back in
// the library's list, and nothing stays filed.
TEST_F(MemoirePolynomes, RefusedInsideTheLibraryAtAnyDepthEndsTheRunWithItsMessage) {
    ASSERT_TRUE(ModuleMemoirePolynomes::gEntiersSuivis());
    for (const bool ac : {true, false}) {
        SCOPED_TRACE(ac ? "AC" : "DC");
        Dessiner(ac, 5, ac ? 7u : 8u);
        // The allocations of a whole run.
        memoire_polynomes_test::FournisseurRefusant fournisseur;
        Allumer();
        Verifier();
        simulateur.reset();
        const long total = fournisseur.Appels();
        ASSERT_GT(total, 200);
        const std::size_t enUsage = ModuleMemoirePolynomes::gEntiersEnUsage();
        int echecs = 0;
        for (long avant = 0; avant < total; avant += 1 + avant / 6) {
            SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
            fournisseur.Armer(avant);
            Allumer();
            const bool refuse = fournisseur.Refuse();
            fournisseur.Desarmer();
            const bool echec = refuse && !simulateur->GetCircuit()->EstEnFonctionnement();
            if (!echec) {
                // Refused where the library could do without it, or not reached.
                Verifier();
            } else {
                ++echecs;
                EchecDeMemoire();
            }
            simulateur.reset();
            // A run that ended well left its results to the schema's readings; one that
            // failed left nothing.
            if (echec) {
                EXPECT_EQ(fournisseur.OctetsPerdusDepuisArmement(), 0u);
            }
            EXPECT_EQ(ModuleMemoirePolynomes::gEntiersEnUsage(), enUsage);
            EXPECT_EQ(ModuleMemoirePolynomes::gBlocsSuivis(), 0u);
            EXPECT_EQ(ModuleMemoirePolynomes::gEntiersSuivisDuFil(), 0u);
            Allumer();
            Verifier();
        }
        EXPECT_GT(echecs, 20);
    }
}

// The system's own refusal: in a child process whose address space is limited to a
// little more than it already uses, the switch-on of a 4×4 grid with shunts (DC, then
// AC) ends with the message that the memory does not suffice, and the process goes on:
// the engine is free and a ladder then switches on with its right values. The child's
// exit code says which of these failed (0 when none did).
TEST_F(MemoirePolynomes, SystemRefusalUnderAMemoryLimitEndsTheRunWithItsMessage) {
#if defined(ZANDRUP_SANITIZER_SHADOW)
    GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
#else
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        int code = 0;
        try {
            const long limite = espace_adresses::Octets() + (long{600} << 20);
            rlimit r{static_cast<rlim_t>(limite), static_cast<rlim_t>(limite)};
            if (setrlimit(RLIMIT_AS, &r) != 0) _exit(100);
            for (const bool ac : {false, true}) {
                const int bit = ac ? 8 : 1;
                if (ac) schema = std::make_shared<CSchemaAC>();
                else schema = std::make_shared<CSchema>();
                grille_carree::Dessiner(*schema, 4, ac, true, false);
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
