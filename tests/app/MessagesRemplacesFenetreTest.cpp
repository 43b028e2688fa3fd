// Each end of a switching on replaces the message of the one before: after a Stop
// ("Solving stopped" in the message panel), a switch-on that the memory cannot hold,
// asked for by the Solution, shows its reason in the Solution with nothing of the stop
// left in the message panel beside it; without the Solution, the panel says the new
// reason alone; and a stop with the Solution open says so there, the panel empty.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "../analysis/DessinCircuit.h"
#include "../formulas/SolutionTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "SolutionFenetreTestSupport.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/qt/ConteneurSolution.h"
#include "platform/Thread.h"

using namespace fenetre_test;

namespace {

class MessagesRemplacesFenetre : public FenetreGraphesTest {
protected:
    void ApresFenetre() override {
        FenetreGraphesTest::ApresFenetre();
        attente = std::make_shared<FenetreAttenteResolution>();
        ModuleCalculSimulateur::InstallerFenetreAttente(attente);
        attente->surAffichage = [this](FenetreAttenteResolution& a) {
            if (arreter && a.BoutonArret()) {
                QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
                appuye = true;
            }
        };
        // A run to be stopped waits at its first look at the stop until Stop has been
        // pressed, so that a loaded machine cannot finish it first.
        platform::SetUserCancelledHook([this] {
            while (arreter && !appuye) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        });
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        FenetreGraphesTest::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
    }
    // An eight-section resistor ladder: solved on the resolution thread, behind the
    // waiting window whose Stop the test presses when `arreter` is set.
    void DessinerEchelle() { dessin_test::EchelleLue(pilote->Schema(), 8); }
    std::shared_ptr<FenetreAttenteResolution> attente;
    std::atomic<bool> arreter{false};
    std::atomic<bool> appuye{false};
};

} // namespace

TEST_F(MessagesRemplacesFenetre, AFailedSwitchOnLeavesNoMessageOfTheStopBeforeIt) {
    const std::string arret = CSolution::kCalculsInterrompus;
    const std::string trop = CSolveur::kMemoireInsuffisante;
    DessinerEchelle();
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    // A whole switch-on first, for the count of the library's allocations.
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    const long total = fournisseur.Appels();
    ASSERT_GT(total, 10);
    Presser();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    int refus = 0;
    for (long avant = 0; avant < total; avant += 1 + avant / 3) {
        SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
        for (bool parLaSolution : {false, true}) {
            SCOPED_TRACE(parLaSolution ? "switched on by the Solution" : "switched on by the button");
            // Stopped: the panel says so.
            appuye = false;
            arreter = true;
            Presser();
            arreter = false;
            ASSERT_FALSE(pilote->LeCircuitEstAllume());
            ASSERT_EQ(fenetre->TexteMessage().toStdString(), arret);
            // Switched on again, one allocation refused.
            fournisseur.Armer(avant);
            if (parLaSolution) ASSERT_TRUE(Choisir("MenuSolution"));
            else Presser();
            const bool refuse = fournisseur.Refuse();
            fournisseur.Desarmer();
            if (!refuse || pilote->LeCircuitEstAllume()) {
                // Not refused, or refused where it did not matter: on, and said so.
                ASSERT_TRUE(pilote->LeCircuitEstAllume());
                EXPECT_EQ(fenetre->TexteMessage().toStdString(), "The circuit is on and is correct.");
            } else {
                ++refus;
                if (parLaSolution) {
                    const std::string entete = EnTeteSolution(*fenetre);
                    EXPECT_NE(entete.find(trop), std::string::npos) << entete;
                    EXPECT_EQ(entete.find(arret), std::string::npos) << entete;
                    EXPECT_TRUE(fenetre->TexteMessage().isEmpty()) << fenetre->TexteMessage().toStdString();
                } else {
                    EXPECT_EQ(fenetre->TexteMessage().toStdString(), trop);
                }
            }
            if (pilote->LeCircuitEstAllume()) Presser();
            if (auto* s = fenetre->findChild<ConteneurSolution*>()) {
                // Stopped with the Solution open: the Solution says so, the panel is empty.
                appuye = false;
                arreter = true;
                Presser();
                arreter = false;
                const std::string entete = EnTeteSolution(*fenetre);
                EXPECT_NE(entete.find(arret), std::string::npos) << entete;
                EXPECT_EQ(entete.find(trop), std::string::npos) << entete;
                EXPECT_TRUE(fenetre->TexteMessage().isEmpty()) << fenetre->TexteMessage().toStdString();
                ASSERT_TRUE(s->Fermeture());
                QApplication::processEvents();
            }
        }
    }
    EXPECT_GT(refus, 4);
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
}
