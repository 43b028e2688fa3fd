// The transfer function of a filter made from the reading's own complex parts, against
// the same function made from the reading's fraction again: equal part by part (terms,
// coefficients, variables), in every text and in value, and equal to U / E from a
// complex nodal solve written in the test, on seeded random RLC filters.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "OracleAC.h"
#include "ReseauACTestSupport.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/ModuleFonctionTransfert.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"

using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

// Equal forms: the same variables (by ID), terms, coefficients, degrees and factors.
void FormesEgales(const PFormePolynomialePartagee& a, const PFormePolynomialePartagee& b, const char* partie) {
    SCOPED_TRACE(partie);
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    ASSERT_EQ(a->NombreVariables(), b->NombreVariables()) << a->Texte() << " | " << b->Texte();
    for (int i = 1; i <= a->NombreVariables(); ++i) EXPECT_EQ(a->Variable(i)->ID, b->Variable(i)->ID);
    EXPECT_EQ(a->d, b->d);
    ASSERT_EQ(a->NombreTermes(), b->NombreTermes());
    for (int k = 1; k <= a->NombreTermes(); ++k) {
        EXPECT_EQ(a->Terme(k).v, b->Terme(k).v) << k;
        for (int i = 1; i <= a->NombreVariables(); ++i) EXPECT_EQ(a->Terme(k).P(i), b->Terme(k).P(i)) << k;
    }
    ASSERT_EQ(a->NombreFacteurs(), b->NombreFacteurs());
    for (int k = 0; k < a->NombreFacteurs(); ++k) EXPECT_EQ(a->facteur[k]->ID, b->facteur[k]->ID);
    EXPECT_EQ(a->exposantFacteur, b->exposantFacteur);
    EXPECT_EQ(a->Texte(), b->Texte());
}

void FractionsEgales(const CFractionComplexe& a, const CFractionComplexe& b) {
    ASSERT_EQ(a.GetTypeFraction(), b.GetTypeFraction());
    FormesEgales(a.fpa, b.fpa, "fpa");
    FormesEgales(a.fpb, b.fpb, "fpb");
    FormesEgales(a.fpc, b.fpc, "fpc");
    FormesEgales(a.fpd, b.fpd, "fpd");
    FormesEgales(a.fpaMod, b.fpaMod, "fpaMod");
    FormesEgales(a.fpbMod, b.fpbMod, "fpbMod");
    FormesEgales(a.fpcMod, b.fpcMod, "fpcMod");
    FormesEgales(a.fpdMod, b.fpdMod, "fpdMod");
    EXPECT_EQ(a.TextesFormules(), b.TextesFormules());
}

class FonctionTransfertTest : public reseau_ac_test::ReseauACTest {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        NouveauSchema();
    }
    void TearDown() override {
        simulateur.reset();
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    void Allumer() {
        Construire();
        DonnerValeurs();
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
    }

    // Switches on and checks the filter data read between nets ua and ub: counts the
    // filters that took the short way or the long one.
    void Verifier(int ua, int ub, double emf, int& parLesParties, int& parLaFraction) {
        Allumer();
        auto circuit = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
        ASSERT_TRUE(circuit && circuit->EstEnFonctionnement());
        const auto& donnees = circuit->DonneesFiltre();
        if (!donnees.filtreDefini) {
            // Only a reading that no current reaches has no transfer function.
            oracle.omega = schema->GetPulsation()->valeur();
            std::vector<Complexe> v, i;
            ASSERT_TRUE(oracle.Resoudre(v, i));
            EXPECT_LT(std::abs(v[static_cast<std::size_t>(ua)] - v[static_cast<std::size_t>(ub)]), 1e-9 * emf);
            return;
        }
        auto u = std::dynamic_pointer_cast<CLitteralComplexe>(
            circuit->Litteraux()->GetLitteral(donnees.notationTensionSortie));
        ASSERT_TRUE(u && u->fractionComplexe);
        // The reading's engine's fraction and fraction of forms (a reading keeps its
        // result exact: both are made when read).
        const auto fraction = u->FractionResultat();
        ASSERT_TRUE(fraction && fraction->num);
        const auto formes = CFractionComplexe::EnFormes(u->fractionComplexe);
        // The emf as the reading's forms hold it.
        std::shared_ptr<CLitteral> e;
        for (const auto& x : fraction->num->x)
            if (x->Notation() == donnees.notationTensionEntree) e = x;
        for (const auto& x : fraction->num->facteur)
            if (x->Notation() == donnees.notationTensionEntree) e = x;
        ASSERT_NE(e, nullptr) << fraction->num->Texte() << " E " << donnees.notationTensionEntree;

        const auto parFraction = ModuleFonctionTransfert::ParLaFraction(*fraction, e.get());
        ASSERT_NE(parFraction, nullptr);
        ASSERT_TRUE(donnees.formuleFonctionTransfertComplexe);
        FractionsEgales(*donnees.formuleFonctionTransfertComplexe, *parFraction);
        if (const auto parParties = ModuleFonctionTransfert::ParLesParties(*u, e.get())) {
            ++parLesParties;
            FractionsEgales(*parParties, *parFraction);
            // Over the reading's own denominator parts.
            EXPECT_EQ(parParties->fpc, formes->fpc);
            EXPECT_EQ(parParties->fpdMod, formes->fpdMod);
        } else {
            ++parLaFraction;
        }
        // Neither divides by a literal the reading is not proportional to.
        for (const auto& x : fraction->num->x) {
            if (x == e) continue;
            int32_t exposant = 0;
            const int i = fraction->num->IndexDeVariable(x.get());
            if (fraction->num->VariableFactorisable(i, exposant)) continue;
            EXPECT_EQ(ModuleFonctionTransfert::ParLesParties(*u, x.get()), nullptr) << x->Notation();
            EXPECT_EQ(ModuleFonctionTransfert::ParLaFraction(*fraction, x.get()), nullptr) << x->Notation();
        }

        // U / E at several frequencies, against the oracle.
        const auto& h = *donnees.formuleFonctionTransfertComplexe;
        for (double w : {30.0, 2000.0, 9e4}) {
            schema->GetPulsation()->SetValeur(w);
            oracle.omega = w;
            std::vector<Complexe> v, i;
            ASSERT_TRUE(oracle.Resoudre(v, i));
            const Complexe attendu = (v[static_cast<std::size_t>(std::min(ua, ub))] -
                                      v[static_cast<std::size_t>(std::max(ua, ub))]) / emf;
            const auto ma = h.CalculNumeriqueModuleEtArgument();
            const Complexe calcule = std::polar(ma[0], ma[1]);
            // The voltmeter's turn sets the sign of H.
            EXPECT_LT(std::min(std::abs(calcule - attendu), std::abs(calcule + attendu)),
                      1e-9 * (1 + std::abs(attendu)))
                << w;
        }
    }

    std::unique_ptr<CSimulateur> simulateur;
};

} // namespace

// Seeded random filters: an emf between nets 0 and 1, a random RLC network, one
// voltmeter. The filter data, the function from the parts and the one from the
// fraction are the same function, and U / E of the oracle.
TEST_F(FonctionTransfertTest, FromThePartsAsFromTheFraction) {
    int parLesParties = 0, parLaFraction = 0;
    for (unsigned graine = 1; graine <= 60; ++graine) {
        SCOPED_TRACE(graine);
        TearDown();
        SetUp();
        OublierReseau();
        std::mt19937 g(graine);
        auto uniforme = [&g](double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); };
        auto entier = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
        auto passif = [&](int a, int b) {
            reseau_ac_test::PassifAleatoire(g, a, b, [this](auto&&... x) { D(x...); });
        };
        const int nets = entier(3, 6);
        const double emf = uniforme(1, 20);
        D("CSourceTensionSinus", 0, 1, Type::E, emf);
        for (int k = 2; k < nets; ++k) passif(entier(0, k - 1), k);
        for (int n = entier(1, 3); n > 0; --n) {
            const int a = entier(0, nets - 1);
            int b = entier(0, nets - 2);
            if (b >= a) ++b;
            passif(a, b);
        }
        // Mostly an output against the ground, as filters are drawn.
        int ua = entier(2, nets - 1), ub = 0;
        if (entier(0, 3) == 0) {
            ua = entier(0, nets - 1);
            ub = entier(0, nets - 2);
            if (ub >= ua) ++ub;
        }
        D("CVoltmetreSinus", ua, ub, Type::Voltmetre);
        Verifier(ua, ub, emf, parLesParties, parLaFraction);
    }
    // Both ways are taken (a j dividing the output sends it the long way), most filters
    // the short one: a test where either were never taken would prove nothing of it.
    EXPECT_GT(parLesParties, 20);
    EXPECT_GT(parLaFraction, 0);
}

// The RC high-pass: j divides its output's numerator, so its function is made the long
// way, and is H = j R C w / (1 + j R C w).
TEST_F(FonctionTransfertTest, HighPassTakesTheLongWay) {
    const double r = 820, c = 4.7e-7;
    D("CSourceTensionSinus", 0, 1, Type::E, 2);
    D("CCondensateur", 1, 2, Type::C, c);
    D("CResistance", 2, 0, Type::R, r);
    D("CVoltmetreSinus", 2, 0, Type::Voltmetre);
    int parLesParties = 0, parLaFraction = 0;
    Verifier(2, 0, 2, parLesParties, parLaFraction);
    EXPECT_EQ(parLesParties, 0);
    EXPECT_EQ(parLaFraction, 1);
    auto circuit = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
    const auto& h = *circuit->DonneesFiltre().formuleFonctionTransfertComplexe;
    for (double w : {100.0, 1 / (r * c), 1e6}) {
        schema->GetPulsation()->SetValeur(w);
        const Complexe jrcw(0, r * c * w);
        const auto ma = h.CalculNumeriqueModuleEtArgument();
        const Complexe calcule = std::polar(ma[0], ma[1]), attendu = jrcw / (1.0 + jrcw);
        EXPECT_LT(std::min(std::abs(calcule - attendu), std::abs(calcule + attendu)), 1e-9) << w;
    }
}
