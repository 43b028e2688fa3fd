// The Solution panel on its own, hosted by a stand-in window: its design (caption,
// document pane, resizing), the height it asks for a page, the refused height it
// ignores, the pane's menu items, and input refused while its instrument rebuilds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "SolutionTestSupport.h"
#include "common/EncreTestSupport.h"
#include "documents/CElementTexte2D.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QDrag>
#include <QMimeData>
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

// A formula dragged out of the pane (Ctrl held at the press on it) carries a picture
// of the whole formula: its image data shows every pixel the formula inks, none of
// them on its edges; the pixmap that follows the pointer has the picture's size.
TEST_F(ConteneurSolutionTest, AFormulaDraggedOutIsPicturedWhole) {
    afficheur->Actualisation();
    auto doc = panneau->ConteneurDocSolution2D->DocumentPartage();
    CCanvasDoc2D* canvas = panneau->ConteneurDocSolution2D->Canvas();
    std::vector<QImage> pixmaps, images;
    canvas->executerDrag = [&](QDrag& d) {
        pixmaps.push_back(d.pixmap().toImage());
        images.push_back(qvariant_cast<QImage>(d.mimeData()->imageData()));
    };
    // The ink of a Qt image: pixels neither transparent nor white.
    auto encre = [](const QImage& q, int x0, int y0, int x1, int y1) {
        const QImage i = q.convertToFormat(QImage::Format_ARGB32);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const QRgb p = i.pixel(x, y);
                if (qAlpha(p) != 0 && (p & 0xFFFFFFu) != 0xFFFFFFu) ++n;
            }
        return n;
    };
    int formules = 0;
    for (const CElement2DPtr& e : Elements(*doc)) {
        if (std::dynamic_pointer_cast<CElementTexte2D>(e)) continue;
        SCOPED_TRACE(formules);
        ++formules;
        const QPoint centre(static_cast<int>(e->Gauche() + e->Largeur() / 2),
                            static_cast<int>(e->Haut() + e->Hauteur() / 2));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, centre);
        ASSERT_TRUE(e->EstSelectionne());
        const size_t avant = pixmaps.size();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::ControlModifier, centre);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ControlModifier, centre);
        ASSERT_EQ(pixmaps.size(), avant + 1);
        auto c = e->GetCadre();
        const int w = static_cast<int>(c->largeur()), h = static_cast<int>(c->hauteur());
        // The formula drawn in full, far from every edge.
        e->Deselectionner();
        const int marge = 60;
        auto grand = platform::Picture::NewPicture(w + 2 * marge, h + 2 * marge, 32);
        grand->NewGraphics()->DrawObject(*e->GetRep2D(), marge - static_cast<int>(c->gauche()),
                                         marge - static_cast<int>(c->haut()));
        const int toute = encre_test::EncreDe(*grand, 0, 0, grand->Width(), grand->Height()).pixels;
        ASSERT_GT(toute, 0);
        EXPECT_EQ(pixmaps.back().size(), QSize(w, h));
        const QImage& q = images.back();
        ASSERT_EQ(q.width(), w);
        ASSERT_EQ(q.height(), h);
        EXPECT_EQ(encre(q, 0, 0, w, h), toute);
        EXPECT_EQ(encre(q, 1, 1, w - 1, h - 1), toute);
    }
    EXPECT_GE(formules, 2);
}
