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
#include <memory>
#include <string>
#include <thread>

#include "../formulas/SolutionTestSupport.h"
#include "ArretTenuTestSupport.h"
#include "AttenteCompteeTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"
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
    const std::string attendue = PageOuverteAvant();
    ASSERT_FALSE(attendue.empty());
    Allumer();
    const int avant = compteur->fenetres;
    ASSERT_TRUE(Choisir("MenuSolution"));
    ASSERT_NE(Panneau(), nullptr);
    EXPECT_EQ(compteur->fenetres, avant + (longs ? 1 : 0));
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(Page(), attendue);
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
