// The Solution opened on an AC circuit already switched on with no panel open: on a
// ladder whose switch-on went behind the waiting window, its results are written there
// too, with its Stop, and the page is the one the Solution shows when it is open during
// the switch-on; on a small filter inline. Stop pressed while they are written leaves
// the circuit on and the page saying so; the next refresh writes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <complex>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "../analysis/OracleAC.h"
#include "../analysis/ReseauACTestSupport.h"
#include "../formulas/SolutionTestSupport.h"
#include "ArretTenuTestSupport.h"
#include "AttenteCompteeTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "circuit/CSchemaAC.h"
#include "documents/CDocument2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/qt/ConteneurSolution.h"
#include "platform/Thread.h"

using namespace fenetre_test;
using namespace solution_test;

namespace {

class SolutionApresAllumage : public FenetreInstrumentsTest {
protected:
    void AvantFenetre() override {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
    }
    void SetUp() override {
        FenetreInstrumentsTest::SetUp();
        compteur = std::make_unique<AttenteComptee>();
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        compteur.reset();
        FenetreInstrumentsTest::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
    }
    // An AC ladder of `sections` RC sections, a voltmeter on its last node.
    void Echelle(int sections) {
        pilote->ChangerRegime(1);
        ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
        dessin_test::Dessin d(pilote->Schema());
        d.Dipole("CSourceTensionSinus", 0, 1);
        for (int k = 1; k <= sections; ++k) d.Dipole("CResistance", k, k + 1);
        d.Masse(0);
        for (int k = 1; k <= sections; ++k) d.Dipole("CCondensateur", k + 1, 0);
        d.Dipole("CVoltmetreSinus", sections + 1, 0);
        d.Construire();
        fenetre->Rafraichir();
        QApplication::processEvents();
    }
    ConteneurSolution* Panneau() const {
        const auto p = fenetre->findChildren<ConteneurSolution*>();
        return p.size() == 1 ? p.front() : nullptr;
    }
    std::string Page() const {
        ConteneurSolution* p = Panneau();
        if (!p) return std::string();
        std::string t;
        for (const auto& e : Elements(*p->ConteneurDocSolution2D->DocumentPartage())) t += Caracteres(*e) + "\n";
        return t;
    }
    // The page the Solution shows when it is open during the switch-on.
    std::string PageOuverteAvant() {
        Presser();
        EXPECT_FALSE(pilote->LeCircuitEstAllume());
        EXPECT_TRUE(Choisir("MenuSolution"));
        EXPECT_TRUE(pilote->LeCircuitEstAllume());
        const std::string page = Page();
        Panneau()->Fermeture();
        QApplication::processEvents();
        EXPECT_EQ(Panneau(), nullptr);
        Presser();
        EXPECT_FALSE(pilote->LeCircuitEstAllume());
        return page;
    }

    // The circuit switched on again, the Solution opened after it shows `attendue`, the
    // page it showed when open during the switch-on, `fenetres` waiting windows shown
    // for its writing.
    void OuvrirApres(const std::string& attendue, int fenetres) {
        ASSERT_FALSE(attendue.empty());
        Allumer();
        const int avant = compteur->fenetres;
        ASSERT_TRUE(Choisir("MenuSolution"));
        ASSERT_NE(Panneau(), nullptr);
        EXPECT_EQ(compteur->fenetres, avant + fenetres);
        EXPECT_TRUE(pilote->LeCircuitEstAllume());
        EXPECT_EQ(Page(), attendue);
    }

    std::unique_ptr<AttenteComptee> compteur;
};

} // namespace

// The ladder's results, opened after its switch-on, are written behind the waiting
// window and make the page of a Solution open during the switch-on; a small filter's
// inline.
class SolutionApresAllumageTailles : public SolutionApresAllumage, public ::testing::WithParamInterface<int> {};

TEST_P(SolutionApresAllumageTailles, LongResultsAreWrittenBehindTheWaitingWindow) {
    const int sections = GetParam();
    ASSERT_NO_FATAL_FAILURE(Echelle(sections));
    Allumer();
    const bool longs = pilote->Simulateur()->GetCircuit()->ResultatsLongsAEcrire();
    EXPECT_EQ(longs, sections >= 4);
    ASSERT_NO_FATAL_FAILURE(OuvrirApres(PageOuverteAvant(), longs ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Echelles, SolutionApresAllumageTailles, ::testing::Values(1, 4));

// Stop pressed while the ladder's results are written: the circuit stays on, the page
// says the solving was stopped; the next refresh (the Solution opened again) writes them.
// The writing is held at its first look at the stop until the click has been served.
TEST_F(SolutionApresAllumage, AStoppedWritingLeavesTheCircuitOnAndThePageSaysSo) {
    ASSERT_NO_FATAL_FAILURE(Echelle(4));
    Allumer();
    const std::string attendue = PageOuverteAvant();
    Allumer();
    ArretTenu tenu;
    tenu.Armer(true);
    compteur->arreter = true;
    ASSERT_TRUE(Choisir("MenuSolution"));
    compteur->arreter = false;
    tenu.Armer(false);
    EXPECT_TRUE(compteur->appuye);
    ASSERT_NE(Panneau(), nullptr);
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_NE(Page().find(CSolution::kCalculsInterrompus), std::string::npos) << Page();
    EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
    Panneau()->Fermeture();
    QApplication::processEvents();
    ASSERT_TRUE(Choisir("MenuSolution"));
    EXPECT_EQ(Page(), attendue);
    EXPECT_TRUE(boites.empty());
}

// Seeded random AC ladders of four and five sections, each series element a resistor
// and each shunt a resistor, an inductor or a capacitor, of random values, read at their last
// node and at one node before it: the readings against a complex nodal analysis, and
// the page of the Solution opened after the switch-on (behind the waiting window, as
// the results of these ladders are long) the one it shows when it is open during the
// switch-on.
class SolutionApresAllumageAleatoire : public SolutionApresAllumage, public ::testing::WithParamInterface<unsigned> {};

TEST_P(SolutionApresAllumageAleatoire, ARandomLadderOpenedAfterShowsThePageOfTheSwitchOn) {
    const unsigned graine = GetParam();
    pilote->ChangerRegime(1);
    ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
    std::mt19937 g(graine);
    auto entier = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    const int sections = entier(4, 5);
    oracle_ac::Reseau oracle;
    std::vector<std::pair<std::shared_ptr<CBloc>, double>> valeurs;
    std::vector<std::pair<std::shared_ptr<CBloc>, int>> voltmetres;
    dessin_test::Dessin d(pilote->Schema());
    auto element = [&](const std::string& classe, int a, int b, oracle_ac::Type t, double v) {
        auto bloc = d.Dipole(classe, a, b);
        oracle_ac::Element e;
        e.type = t;
        e.a = std::min(a, b);
        e.b = std::max(a, b);
        e.valeur = v;
        oracle.Ajouter(e);
        valeurs.emplace_back(bloc, v);
        return bloc;
    };
    auto passif = [&](int a, int b) {
        reseau_ac_test::PassifAleatoire(
            g, a, b, [&](const std::string& c, int x, int y, oracle_ac::Type t, double v) { element(c, x, y, t, v); });
    };
    element("CSourceTensionSinus", 0, 1, oracle_ac::Type::E, 1 + entier(1, 9));
    for (int k = 1; k <= sections; ++k)
        element("CResistance", k, k + 1, oracle_ac::Type::R, std::uniform_real_distribution<double>(10, 1000)(g));
    d.Masse(0);
    for (int k = 1; k <= sections; ++k) passif(k + 1, 0);
    const int milieu = entier(2, sections);
    for (const int n : {sections + 1, milieu})
        voltmetres.emplace_back(element("CVoltmetreSinus", n, 0, oracle_ac::Type::Voltmetre, 0), n);
    d.Construire();
    for (auto& [bloc, v] : valeurs) {
        auto l = bloc->GetLitteral();
        if (!l || v == 0) continue;
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = v;
        else l->valeur = v;
    }
    fenetre->Rafraichir();
    QApplication::processEvents();
    Allumer();
    auto circuit = pilote->Simulateur()->GetCircuit();
    EXPECT_TRUE(circuit->ResultatsLongsAEcrire());
    oracle.masse = 0;
    oracle.omega = dynamic_cast<CSchemaAC&>(pilote->Schema()).GetPulsation()->valeur();
    std::vector<oracle_ac::Complexe> v, i;
    ASSERT_TRUE(oracle.Resoudre(v, i));
    for (const auto& [bloc, n] : voltmetres) {
        auto l = std::dynamic_pointer_cast<CLitteralComplexe>(
            circuit->Litteraux()->GetLitteral(bloc->GetLitteral()->Notation()));
        ASSERT_NE(l, nullptr);
        // The voltmeter's terminal 1 is on the ground: it reads V(0) - V(n).
        const oracle_ac::Complexe attendu = v[0] - v[static_cast<std::size_t>(n)];
        EXPECT_NEAR(l->leModule->valeur, std::abs(attendu), 1e-9 * (1 + std::abs(attendu)));
        if (std::abs(attendu) > 1e-9) {
            EXPECT_LT(std::abs(std::polar(1.0, l->argument->valeur) - std::polar(1.0, std::arg(attendu))), 1e-9);
        }
    }
    ASSERT_NO_FATAL_FAILURE(OuvrirApres(PageOuverteAvant(), 1));
}

INSTANTIATE_TEST_SUITE_P(Graines, SolutionApresAllumageAleatoire, ::testing::Values(1u, 2u, 3u, 4u, 5u));
