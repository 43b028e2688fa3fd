// A real long resolution switched on from the toolbar, behind the waiting window: while
// it runs the component list does not read the circuit (its refresh waits for the
// end), and Stop records "Solving stopped", leaves the circuit off and the engine free;
// switching on again solves it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "../analysis/DessinCircuit.h"
#include "ArretTenuTestSupport.h"
#include "FenetreTestSupport.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/CSolveurSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"

using namespace fenetre_test;

namespace {

class ResolutionLongue : public FenetreTest {
protected:
    void SetUp() override {
        ModuleAnalyse::EnregistrerClasses();
        IPiloteSimulateur::GetPilote = [](int32_t id) -> IPiloteSimulateur* { return CMarquot::GetPilote(id); };
        solveur = AppZandrup::NouveauSolveur();
        CMarquot::SetSolveur(solveur);
        FenetreTest::SetUp();
        attente = std::make_shared<FenetreAttenteResolution>();
        ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    }
    void TearDown() override {
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        FenetreTest::TearDown();
        CMarquot::SetSolveur(nullptr);
        IPiloteSimulateur::GetPilote = nullptr;
    }
    // An eight-section resistor ladder: long enough to be stopped.
    void DessinerEchelle() { dessin_test::EchelleLue(pilote->Schema(), 8); }
    void Allumer() {
        QAction* b = fenetre->Bouton("boutonONOFF");
        ASSERT_NE(b, nullptr);
        fenetre->Event_EnableMenuItems();
        ASSERT_TRUE(b->isEnabled());
        b->trigger();
        QApplication::processEvents();
    }
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }

    std::shared_ptr<CSolveurSimulateur> solveur;
    std::shared_ptr<FenetreAttenteResolution> attente;
};

} // namespace

TEST_F(ResolutionLongue, StopRecordsSolvingStoppedAndTheListWaitsForTheEnd) {
    DessinerEchelle();
    Liste()->MAJAffichage();
    const int rangees = Liste()->rowCount();
    ASSERT_GT(rangees, 0);
    bool enCours = false, ouverte = false;
    int rangeesPendant = -1;
    attente->surAffichage = [&](FenetreAttenteResolution& a) {
        ouverte = a.Fenetre() != nullptr && a.Fenetre()->isVisible();
        enCours = ModuleCalculSimulateur::ResolutionEnCours();
        // A refresh asked now does not read the circuit: the rows stay as they are.
        Liste()->setRowCount(0);
        Liste()->MAJAffichage();
        rangeesPendant = Liste()->rowCount();
        QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
    };
    // The solve waits at its first look at the stop until Stop has been clicked.
    ArretTenu tenu;
    tenu.Armer(true);
    Allumer();
    tenu.Armer(false);
    EXPECT_TRUE(ouverte);
    EXPECT_TRUE(enCours);
    EXPECT_EQ(rangeesPendant, 0);
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_TRUE(fenetre->TexteMessage().contains("Solving stopped")) << fenetre->TexteMessage().toStdString();
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
    EXPECT_FALSE(ModuleCalculSimulateur::ThreadCalcul());
    // The refresh put off during the resolution comes once it has ended.
    QElapsedTimer horloge;
    horloge.start();
    while (Liste()->rowCount() == 0 && horloge.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(Liste()->rowCount(), rangees);
    // Switched on again, without a stop, the ladder is solved.
    attente->surAffichage = nullptr;
    Allumer();
    EXPECT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
}

// A click that reaches the Stop button once its window has been taken down, before Qt
// deletes it, is no fault: the stop is asked for (of a run already over) and the button
// greys as any pressed Stop does.
TEST(FenetreAttente, AClickOnTheStopOfAWindowTakenDownIsHarmless) {
    FenetreAttenteResolution attente;
    int arrets = 0;
    attente.Preparer([&arrets] { ++arrets; });
    QPointer<QPushButton> bouton = attente.BoutonArret();
    ASSERT_TRUE(bouton);
    attente.SignalerFin();
    QApplication::processEvents();
    attente.Attendre();
    EXPECT_EQ(attente.BoutonArret(), nullptr);
    ASSERT_TRUE(bouton) << "deleted before the events ran";
    bouton->click();
    EXPECT_EQ(arrets, 1);
    EXPECT_FALSE(bouton->isEnabled());
}
