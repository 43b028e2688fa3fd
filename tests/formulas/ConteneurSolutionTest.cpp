// The Solution panel on its own, hosted by a stand-in window: its design (caption,
// document pane, resizing), the height it asks for a page, the refused height it
// ignores, the pane's menu items, and input refused while its instrument rebuilds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "SolutionTestSupport.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinCircuit.h"
#include "analysis/ModuleAnalyse.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/IFenetreInstruments.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/qt/ConteneurSolution.h"

using namespace solution_test;

namespace {

// A window that records the height changes it is asked for and applies them when it
// has room.
class FenetreEssai : public QWidget, public IFenetreInstruments {
public:
    bool InstallerConteneur(CConteneurInstrument*) override { return true; }
    void SuppressionConteneur(CConteneurInstrument* p) override { supprimes.push_back(p); }
    bool AjustementHauteurConteneur(CConteneurInstrument* p, int difference) override {
        demandes.push_back(difference);
        if (p->height() + difference > place) return false;
        p->resize(p->width(), p->height() + difference);
        return true;
    }
    void DonneesModifiees() override {}
    std::vector<int> demandes;
    std::vector<CConteneurInstrument*> supprimes;
    int place = 2000;
};

class ConteneurSolutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        formules_test::InitialiserFormules();
        ConteneurSolution::Installer();
        schema = std::make_shared<CSchema>();
        dessin_test::Dessin d(*schema);
        d.Dipole("CSourceTension", 0, 1)->GetLitteral()->valeur = 6;
        d.Dipole("CResistance", 1, 2);
        d.Dipole("CResistance", 2, 0);
        d.Dipole("CVoltmetre", 2, 0);
        d.Masse(0);
        d.Construire();
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        afficheur = std::make_shared<CAfficheurSolution>(simulateur->GetCircuit());
        fenetre.resize(700, 900);
        panneau = dynamic_cast<ConteneurSolution*>(afficheur->NouveauConteneur());
        ASSERT_NE(panneau, nullptr);
        panneau->setParent(&fenetre);
        panneau->setGeometry(0, 0, 500, 300);
        fenetre.show();
        panneau->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        delete panneau;
        CAfficheurSolution::fabriqueConteneur = nullptr;
    }

    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CAfficheurSolution> afficheur;
    FenetreEssai fenetre;
    ConteneurSolution* panneau = nullptr;
};

} // namespace

TEST_F(ConteneurSolutionTest, DesignFollowsThePanelsResizes) {
    EXPECT_EQ(panneau->HauteurMinimum(), 95);
    EXPECT_TRUE(panneau->aUneBarreDeTitre);
    EXPECT_TRUE(panneau->caseFermetureVisible);
    EXPECT_EQ(panneau->instrument, afficheur.get());
    EXPECT_EQ(panneau->StaticTextSolution->text().toStdString(), "Solution");
    EXPECT_EQ(panneau->StaticTextSolution->font().pixelSize(), 12);
    EXPECT_EQ(panneau->StaticTextSolution->geometry(), QRect(108, 3, 285, 20));
    ConteneurDoc2D* vue = panneau->ConteneurDocSolution2D;
    EXPECT_EQ(vue->Mode(), ConteneurDoc2D::kPane);
    EXPECT_TRUE(vue->isVisible());
    EXPECT_FALSE(vue->Canvas()->DocEditable());
    EXPECT_FALSE(vue->PaletteOutilsDoc()->isVisible());
    EXPECT_EQ(vue->geometry(), QRect(5, 26, 490, 269));
    // The pane's least size fits in the panel's least height.
    EXPECT_LT(vue->minimumHeight() + 26, 95);
    panneau->resize(640, 400);
    EXPECT_EQ(vue->geometry(), QRect(5, 26, 630, 369));
    EXPECT_EQ(panneau->StaticTextSolution->geometry(), QRect(108, 3, 425, 20));
}

TEST_F(ConteneurSolutionTest, HeightAskedForThePageWithinTheRoomOfTheColumn) {
    // The smallest page asks for 26 + 95 + 16.
    ASSERT_TRUE(panneau->NouveauDocumentSolution(std::make_shared<CDocument2D>(100, 50)));
    panneau->AjustementHauteur();
    EXPECT_EQ(panneau->height(), 137);
    // A 600-pixel page asks for 26 + 616 + 16; refused, the panel stays as it was.
    fenetre.place = 400;
    ASSERT_TRUE(panneau->NouveauDocumentSolution(std::make_shared<CDocument2D>(300, 600)));
    panneau->AjustementHauteur();
    EXPECT_EQ(fenetre.demandes.back(), 658 - 137);
    EXPECT_EQ(panneau->height(), 137);
    fenetre.place = 2000;
    panneau->AjustementHauteur();
    EXPECT_EQ(panneau->height(), 658);
    // A refresh installs the circuit's document and fits the panel to it.
    afficheur->Actualisation();
    auto doc = panneau->ConteneurDocSolution2D->DocumentPartage();
    EXPECT_EQ(Elements(*doc).size(), 3u);
    EXPECT_EQ(panneau->height(), 26 + std::max(95, doc->HauteurDesPages() + 16) + 16);
    EXPECT_TRUE(panneau->ConteneurDocSolution2D->isEnabled());
}

TEST_F(ConteneurSolutionTest, PaneEnablesCopyForASelectionAndPrintForAnyElement) {
    ASSERT_TRUE(panneau->NouveauDocumentSolution(std::make_shared<CDocument2D>(100, 50)));
    EXPECT_TRUE(panneau->Event_EnableMenuItems().empty());
    afficheur->Actualisation();
    auto items = panneau->Event_EnableMenuItems();
    EXPECT_EQ(items, std::vector<std::string>{"RapportImprimer"});
    // A click on the header selects it: Copy joins; nothing else of the report menu.
    CCanvasDoc2D* canvas = panneau->ConteneurDocSolution2D->Canvas();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(20, 18));
    items = panneau->Event_EnableMenuItems();
    EXPECT_NE(std::find(items.begin(), items.end(), "EditCopy"), items.end());
    for (const char* nom : {"EditPaste", "RapportNouvellePage", "RapportEnregistrer"})
        EXPECT_EQ(std::find(items.begin(), items.end(), nom), items.end()) << nom;
}

TEST_F(ConteneurSolutionTest, ClosingDuringARebuildWaitsForItsEnd) {
    panneau->DebutConstruction();
    EXPECT_FALSE(panneau->ConteneurDocSolution2D->isEnabled());
    EXPECT_FALSE(panneau->close());
    EXPECT_TRUE(fenetre.supprimes.empty());
    panneau->FinConstruction();
    EXPECT_TRUE(panneau->ConteneurDocSolution2D->isEnabled());
    QApplication::processEvents();
    ASSERT_EQ(fenetre.supprimes.size(), 1u);
    EXPECT_EQ(fenetre.supprimes[0], panneau);
    // The instrument forgot its panel: a refresh does nothing.
    EXPECT_FALSE(afficheur->ConteneurExistant());
    afficheur->Actualisation();
}
