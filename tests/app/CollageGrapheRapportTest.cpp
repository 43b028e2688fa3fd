// "Copy graph" of a graph or an oscilloscope panel widened past the width of a report's
// page, then Paste in a report window: the plot comes in as one element scaled down to
// the page, its proportions kept, and selected; the same plot dragged out of the panel
// and dropped on the report does the same. Copied elements that are larger than the
// page together are not pasted, and the report window says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "common/ImagesEssai.h"
#include "../analysis/DessinCircuit.h"
#include "FenetreInstrumentsTestSupport.h"
#include "FenetreRapportTestSupport.h"
#include "algebra/CLitteral.h"
#include "app/CColonneFenetre.h"
#include "app/FenetreRapport.h"
#include "circuit/CPressePapierZandrup.h"
#include "common/InterceptionDrag.h"
#include "documents/CDocument2D.h"
#include "documents/CGroupeElements2D.h"
#include "documents/ModuleDocuments.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "graphs/CGrapheur.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/ConteneurGraphe.h"
#include "instruments/COscilloscope.h"
#include "instruments/qt/ConteneurOscilloscope.h"

using namespace fenetre_test;
using namespace rapport_test;

namespace {

class CollageGrapheRapport : public AvecRapports<FenetreInstrumentsTest> {
protected:
    void TearDown() override {
        AvecRapports::TearDown();
        CGrapheur::fabriqueConteneur = nullptr;
        COscilloscope::fabriqueConteneur = nullptr;
    }

    // A source, R1 and R2 in series, a voltmeter across R2; switched on.
    void DiviseurAllume() {
        dessin_test::Dessin d(pilote->Schema());
        d.Dipole("CSourceTension", 0, 1);
        R1 = d.Dipole("CResistance", 1, 2);
        d.Dipole("CResistance", 2, 0);
        V = d.Dipole("CVoltmetre", 2, 0);
        d.Masse(0);
        d.Construire();
        Allumer();
    }

    // The instrument column made as wide as the window lets it, with the splitter
    // dragged to the left as the student does.
    void ElargirColonneInstruments() {
        QWidget* s = fenetre->SeparateurVertical();
        const int dx = 310 - fenetre->Colonne(1)->largeur;
        QTest::mousePress(s, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent mouvement(QEvent::MouseMove, QPointF(5 + dx, 5), s->mapToGlobal(QPointF(5 + dx, 5)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s, &mouvement);
        QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(5 + dx, 5));
        QApplication::processEvents();
        ASSERT_EQ(fenetre->Colonne(1)->largeur, 310);
    }

    // The message boxes the report window shows, closed once read.
    static std::vector<std::string> Avertissements(FenetreRapport* f) {
        std::vector<std::string> textes;
        for (QMessageBox* b : f->findChildren<QMessageBox*>()) {
            if (!b->isVisible()) continue;
            textes.push_back(b->text().toStdString());
            testsupport::GarderImage(b->grab(), "collage_avertissement.png");
            b->close();
        }
        QApplication::processEvents();
        return textes;
    }

    // The one element of the copied group: wider than the report's page.
    CElement2DPtr ElementCopie() {
        auto groupe = ModuleDocuments::LireGroupe(CPressePapierZandrup::pressePapier->ElementsDoc2D());
        EXPECT_NE(groupe, nullptr);
        if (!groupe) return nullptr;
        EXPECT_EQ(groupe->Count(), 1);
        return groupe->Count() == 1 ? groupe->ElementNumero(1) : nullptr;
    }

    // The report holds exactly one element, selected, inside the page, as wide as the
    // page, in the proportions of the copied one.
    static void VerifierAjuste(FenetreRapport* r, const CElement2D& copie) {
        CDocument2D& doc = r->Conteneur()->Document();
        ASSERT_EQ(doc.Elements().Count(), 1);
        auto e = doc.Elements().ElementNumero(1);
        const double W = doc.LargeurDesPages(), H = doc.HauteurDesPages();
        EXPECT_GE(e->Gauche(), 0);
        EXPECT_GE(e->Haut(), 0);
        EXPECT_LE(e->Gauche() + e->Largeur(), W);
        EXPECT_LE(e->Haut() + e->Hauteur(), H);
        EXPECT_NEAR(e->Largeur(), W, 1e-9);
        EXPECT_NEAR(e->Largeur() / e->Hauteur(), copie.Largeur() / copie.Hauteur(), 1e-9);
        EXPECT_NEAR(e->GetEchelle(), W / copie.Largeur(), 1e-9);
        EXPECT_TRUE(r->isWindowModified());
        EXPECT_TRUE(Avertissements(r).empty());
    }

    // "Copy graph" on the panel that has the focus, then Paste at (x, y) in a new report:
    // the copied plot, wider than the page, comes in fitted to the page.
    void CopierPuisCollerAjuste(int x, int y, CElement2DPtr& copie, FenetreRapport*& r) {
        ASSERT_TRUE(Choisir("EditionCopierLaCourbe"));
        copie = ElementCopie();
        ASSERT_NE(copie, nullptr);
        r = Rapport();
        ASSERT_GT(copie->Largeur(), r->Conteneur()->Document().LargeurDesPages());
        Cliquer(r, x, y);
        ASSERT_TRUE(Lancer(r, "EditPaste"));
        VerifierAjuste(r, *copie);
    }

    std::shared_ptr<CBloc> R1, V;
};

} // namespace

TEST_F(CollageGrapheRapport, AWideGraphCopiedPastesIntoAReportScaledToThePage) {
    DiviseurAllume();
    ASSERT_TRUE(Choisir("MenuCourbe"));
    auto graphes = fenetre->findChildren<ConteneurGraphe*>();
    ASSERT_EQ(graphes.size(), 1);
    ConteneurGraphe* p = graphes.front();
    p->GetGrapheur()->DefinirNotationAxe(R1->GetLitteral()->Notation(), ModuleCourbes::Horizontal);
    p->GetGrapheur()->DefinirNotationAxe(V->GetLitteral()->Notation(), ModuleCourbes::Vertical);
    ElargirColonneInstruments();
    testsupport::GarderImage(fenetre->grab(), "collage_graphe_fenetre.png");
    QTest::mouseClick(p->StaticTextTitre, Qt::LeftButton);
    CElement2DPtr copie;
    FenetreRapport* r = nullptr;
    ASSERT_NO_FATAL_FAILURE(CopierPuisCollerAjuste(300, 400, copie, r));
    auto e = r->Conteneur()->Document().Elements().ElementNumero(1);
    ASSERT_EQ(r->Conteneur()->Canvas()->Selection().Count(), 1);
    EXPECT_EQ(r->Conteneur()->Canvas()->Selection().ElementNumero(1), e);
    // Placed as any pasted element: where its unscaled frame, centred on the click, begins.
    EXPECT_NEAR(e->Haut(), 400 - copie->Hauteur() / 2, 1e-9);
    QApplication::processEvents();
    testsupport::GarderImage(r->grab(), "collage_graphe_rapport.png");

    // The same plot dragged out of the panel (Ctrl held at the press) and dropped on
    // another report.
    const QPoint a(150, 140), b(180, 160);
    const auto d = testsupport::InterceptionDrag(
        p,
        [&] {
            QTest::mousePress(p->CanvasGraphe, Qt::LeftButton, Qt::ControlModifier, a);
            QTest::mouseMove(p->CanvasGraphe, b);
            QTest::mouseRelease(p->CanvasGraphe, Qt::LeftButton, Qt::ControlModifier, b);
        },
        ModuleEchangeDoc2D::kTypeElement);
    ASSERT_EQ(d.nombre, 1);
    ASSERT_FALSE(d.donnees.isEmpty());
    QMimeData donnees;
    donnees.setData(ModuleEchangeDoc2D::kTypeElement, d.donnees);
    auto* autre = Rapport();
    auto* canvas = autre->Conteneur()->Canvas();
    const QPoint depot(40, 60);
    QDragEnterEvent entree(depot, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &entree);
    ASSERT_TRUE(entree.isAccepted());
    QDropEvent lacher(QPointF(depot), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &lacher);
    auto glisse = ModuleEchangeDoc2D::gLireElement(d.donnees.toStdString());
    ASSERT_NE(glisse, nullptr);
    VerifierAjuste(autre, *glisse);
}

TEST_F(CollageGrapheRapport, AWideOscilloscopeScreenCopiedPastesIntoAReportScaledToThePage) {
    FiltreRCAllume();
    ASSERT_TRUE(Choisir("MenuOscillo"));
    auto panneaux = fenetre->findChildren<ConteneurOscilloscope*>();
    ASSERT_EQ(panneaux.size(), 1);
    ConteneurOscilloscope* p = panneaux.front();
    ElargirColonneInstruments();
    p->setFocus();
    QApplication::processEvents();
    CElement2DPtr copie;
    FenetreRapport* r = nullptr;
    ASSERT_NO_FATAL_FAILURE(CopierPuisCollerAjuste(200, 300, copie, r));
    QApplication::processEvents();
    testsupport::GarderImage(r->grab(), "collage_oscillo_rapport.png");
}

// Two pictures copied from a report of wide pages (opened from its file) are together
// wider than an ordinary page: the paste adds nothing and the report window shows why.
TEST_F(CollageGrapheRapport, ElementsLargerThanThePageTogetherAreNotPastedAndTheWindowSaysSo) {
    // A report of pages 1000 pixels wide, saved and opened again.
    {
        FenetreRapport ecrivain;
        ASSERT_TRUE(ecrivain.Conteneur()->NouveauDocument(std::make_shared<CDocument2D>(1000, 825)));
        ASSERT_TRUE(ecrivain.EnregistrerFichierDans(Chemin("large.zqk")));
    }
    auto* large = FenetreRapport::OuvrirRapport(Chemin("large.zqk"));
    ASSERT_NE(large, nullptr);
    Garder(large);
    SansDoubleClic(large);
    // The page is wider than the window: its right part is reached with the scroll bar.
    QScrollBar* defilement = large->Conteneur()->ScrollBarDocH();
    auto voir = [&](int x) {
        defilement->setValue(x < large->Conteneur()->Canvas()->width() - 50 ? 0 : defilement->maximum());
        QApplication::processEvents();
    };
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(image);
    for (int x : {200, 800}) {
        voir(x);
        Cliquer(large, x, 150);
        ASSERT_TRUE(Lancer(large, "EditPasteImage"));
    }
    QApplication::clipboard()->clear();
    ASSERT_EQ(large->Conteneur()->Document().Elements().Count(), 2);
    ASSERT_GT(large->Conteneur()->Document().Elements().ElementNumero(2)->Gauche(), 600);
    voir(200);
    Cliquer(large, 200, 150);
    voir(800);
    Cliquer(large, 800, 150, Qt::ShiftModifier);
    ASSERT_EQ(large->Conteneur()->Canvas()->Selection().Count(), 2);
    ASSERT_TRUE(Lancer(large, "EditCopy"));

    auto* r = Rapport();
    Cliquer(r, 100, 100);
    ASSERT_TRUE(Lancer(r, "EditPaste"));
    EXPECT_EQ(r->Conteneur()->Document().Elements().Count(), 0);
    EXPECT_FALSE(r->isWindowModified());
    EXPECT_EQ(r->Conteneur()->Canvas()->Selection().Count(), 0);
    QApplication::processEvents();
    testsupport::GarderImage(r->grab(), "collage_trop_grand.png");
    EXPECT_EQ(Avertissements(r), std::vector<std::string>{ModuleEchangeDoc2D::kMessageGroupeTropGrand});
}
