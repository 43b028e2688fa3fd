// The document view through its real widgets on the offscreen platform: the three
// working modes and their layout, page geometry, page navigation by buttons, field
// and wheel, pages added and removed, the outline list, the canvas's gestures
// (select, move, band, arrows, delete) and a grab of a page.
#include <QApplication>
#include <QImage>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include "common/ImagesEssai.h"
#include "documents/qt/CListBoxPlanDoc2D.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DocumentsTestSupport.h"
#include "documents/CDocument2D.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/CFormatTexte.h"
#include "documents/qt/CBoutonOutil.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "documents/qt/FenetreDoc2D.h"
#include "geometry/CPoint.h"
#include "platform/OvalShape.h"

using namespace doctest2d;

namespace {

class Hote : public FenetreDoc2D {
public:
    void DimensionsLimitesConteneurDocModifiees() override {
        ++appels;
        ordre += 'D';
    }
    void LargeurPlanModifiee(int difference) override {
        differences.push_back(difference);
        ordre += 'L';
    }
    int appels = 0;
    std::vector<int> differences;
    std::string ordre;
};

class ConteneurDoc2DTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }

    std::unique_ptr<ConteneurDoc2D> Ouvrir(int32_t mode, bool selection, int l = 700, int h = 600) {
        auto c = std::make_unique<ConteneurDoc2D>(mode, selection, &hote);
        c->resize(l, h);
        c->show();
        QApplication::processEvents();
        return c;
    }
    // A document of n pages, a picture element (60 x 40) at (100, 100) on each page.
    std::unique_ptr<CDocument2D> Document(int n) {
        auto d = std::make_unique<CDocument2D>(580, 825);
        for (int i = 2; i <= n; ++i) d->NouvellePage(i);
        for (int i = 1; i <= n; ++i) {
            CPoint p(100, 100);
            EXPECT_TRUE(d->AjouterElement(Element(0, 0, 60, 40), p, i));
        }
        return d;
    }
    // Canvas point of a page point.
    static QPoint Ecran(const ConteneurDoc2D& c, double x, double y) {
        return QPoint(static_cast<int>(x) + c.Canvas()->xImage, static_cast<int>(y) + c.Canvas()->yImage);
    }
    Hote hote;
};

TEST_F(ConteneurDoc2DTest, PaneModeShowsOnlyTheCanvasAndItsScrollBars) {
    auto c = Ouvrir(ConteneurDoc2D::kPane, true, 400, 300);
    EXPECT_FALSE(c->PaletteOutilsDoc()->isVisible());
    EXPECT_FALSE(c->ListBoxPlan()->isVisible());
    EXPECT_EQ(c->Canvas()->geometry(), QRect(0, 0, 384, 284));
    EXPECT_EQ(c->minimumSize(), QSize(116, 66));
    EXPECT_EQ(c->maximumSize(), QSize(2016, 10016));
    EXPECT_EQ(c->Canvas()->outilDocCourant(), CCanvasDoc2D::kAucun);
    EXPECT_GE(hote.appels, 1);
    // Scroll maxima follow the canvas: page 580 x 825.
    EXPECT_EQ(c->ScrollBarDocV()->maximum(), 825 - 284);
    EXPECT_EQ(c->ScrollBarDocH()->maximum(), 580 - 384);
    c->resize(700, 900);
    QApplication::processEvents();
    EXPECT_EQ(c->ScrollBarDocV()->maximum(), 0);
    EXPECT_EQ(c->ScrollBarDocH()->maximum(), 0);
    EXPECT_FALSE(c->ScrollBarDocV()->isVisible());
    // Menu enabling: nothing to copy, nothing to print, no report items.
    EXPECT_TRUE(c->Event_EnableMenuItems().empty());
    c->NouveauDocument(Document(1));
    const auto items = c->Event_EnableMenuItems();
    EXPECT_EQ(items, std::vector<std::string>{"RapportImprimer"});
}

TEST_F(ConteneurDoc2DTest, ReportAndHelpModesFitTheirControlsAndGeometry) {
    auto r = Ouvrir(ConteneurDoc2D::kRapport, true);
    EXPECT_TRUE(r->PaletteOutilsDoc()->isVisible());
    EXPECT_EQ(r->Canvas()->outilDocCourant(), CCanvasDoc2D::kSelection);
    EXPECT_TRUE(r->Canvas()->DocEditable());
    // The outline of a new report is empty: hidden, the widths lowered again.
    EXPECT_FALSE(r->ListBoxPlan()->isVisible());
    EXPECT_EQ(r->minimumSize(), QSize(116, 126));
    EXPECT_EQ(r->maximumSize(), QSize(2016, 10076));
    EXPECT_EQ(r->LargeurPage(), 596);
    EXPECT_EQ(r->LargeurPlanAffiche(), 0);
    EXPECT_EQ(r->HauteurPourPageEntiere(), 901);
    EXPECT_EQ(r->Canvas()->geometry().left(), 0);
    QTest::mouseClick(r->BoutonPlan(), Qt::LeftButton);
    EXPECT_TRUE(r->ListBoxPlan()->isVisible());
    EXPECT_EQ(r->LargeurPlanAffiche(), 160);
    EXPECT_EQ(r->LargeurTotalePourPageComplete(), 756);
    EXPECT_EQ(r->Canvas()->geometry().left(), 160);
    EXPECT_EQ(r->minimumSize(), QSize(276, 126));
    auto items = r->Event_EnableMenuItems();
    EXPECT_EQ(std::count(items.begin(), items.end(), "RapportSupprimerPage"), 0);
    EXPECT_EQ(std::count(items.begin(), items.end(), "RapportNouvellePage"), 1);

    auto a = Ouvrir(ConteneurDoc2D::kAide, false);
    EXPECT_TRUE(a->PaletteOutilsDoc()->isVisible());
    EXPECT_FALSE(a->Canvas()->DocEditable());
    EXPECT_EQ(a->Canvas()->outilDocCourant(), CCanvasDoc2D::kAucun);
    a->NouveauDocument(Document(2));
    // No selection in help: a press on the element selects nothing, Copy stays off.
    QTest::mouseClick(a->Canvas(), Qt::LeftButton, {}, Ecran(*a, 120, 120));
    EXPECT_FALSE(a->Canvas()->SelectionNonVide());
    items = a->Event_EnableMenuItems();
    EXPECT_EQ(items, std::vector<std::string>{"RapportImprimer"});
}

// The host hears of the outline's list shown or hidden, with the list's width as it
// stands, before the view's limits change and it is told of them.
TEST_F(ConteneurDoc2DTest, TheHostHearsOfTheOutlinesWidthBeforeTheLimits) {
    auto r = Ouvrir(ConteneurDoc2D::kRapport, true);
    ASSERT_FALSE(r->PlanAffiche());
    hote.differences.clear();
    hote.ordre.clear();
    QTest::mouseClick(r->BoutonPlan(), Qt::LeftButton);
    EXPECT_EQ(hote.differences, std::vector<int>{150});
    EXPECT_EQ(hote.ordre, "LD");
    ASSERT_TRUE(r->DragSeparateurVertical(30));
    QTest::mouseClick(r->BoutonPlan(), Qt::LeftButton);
    QTest::mouseClick(r->BoutonPlan(), Qt::LeftButton);
    EXPECT_EQ(hote.differences, (std::vector<int>{150, -180, 180}));
    EXPECT_EQ(hote.ordre, "LDDLDLD");
    // Asked to show what is shown, or to hide what is hidden: nothing is said.
    r->AfficherLePlan();
    EXPECT_EQ(hote.differences.size(), 3u);
    // A pane has no outline.
    auto p = Ouvrir(ConteneurDoc2D::kPane, true);
    hote.differences.clear();
    p->AfficherLePlan();
    p->MasquerLePlan();
    EXPECT_TRUE(hote.differences.empty());
}

TEST_F(ConteneurDoc2DTest, PagesByButtonsFieldAndWheel) {
    auto c = Ouvrir(ConteneurDoc2D::kRapport, true, 500, 400);
    c->NouveauDocument(Document(3));
    EXPECT_EQ(c->NumeroPageCourante(), 1);
    EXPECT_FALSE(c->BoutonPage(0)->isEnabled());
    EXPECT_TRUE(c->BoutonPage(1)->isEnabled());
    QTest::mouseClick(c->BoutonPage(1), Qt::LeftButton);
    QTest::mouseClick(c->BoutonPage(1), Qt::LeftButton);
    EXPECT_EQ(c->NumeroPageCourante(), 3);
    EXPECT_FALSE(c->BoutonPage(1)->isEnabled());
    EXPECT_EQ(c->EditFieldNumeroPage()->text(), "3");

    // The field: read-only until clicked; digits taken, letters refused; Return clamps.
    struct Cas {
        const char* touches;
        int page;
    };
    for (const Cas& cas : {Cas{"2", 2}, Cas{"9", 3}, Cas{"0", 1}, Cas{"", 1}, Cas{"2x", 2}}) {
        auto* champ = c->EditFieldNumeroPage();
        QTest::keyClicks(champ, "7");
        EXPECT_EQ(champ->text().toStdString(), std::to_string(c->NumeroPageCourante())) << "read-only";
        QTest::mouseClick(champ, Qt::LeftButton);
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Backspace);
        QTest::keyClicks(champ, cas.touches);
        QTest::keyClick(champ, Qt::Key_Up);
        QTest::keyClick(champ, Qt::Key_Return);
        EXPECT_EQ(c->NumeroPageCourante(), cas.page) << cas.touches;
        EXPECT_EQ(champ->text().toStdString(), std::to_string(cas.page));
        EXPECT_TRUE(champ->isReadOnly());
    }

    // The wheel scrolls the page; showing a page puts the scroll back to 0.
    QWheelEvent roue(QPointF(50, 50), c->Canvas()->mapToGlobal(QPointF(50, 50)), QPoint(0, -40), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(c->Canvas(), &roue);
    EXPECT_EQ(c->ScrollBarDocV()->value(), 40);
    EXPECT_EQ(c->Canvas()->yImage, -40);
    c->AfficherPage(c->NumeroPageCourante());
    EXPECT_EQ(c->ScrollBarDocV()->value(), 0);
    EXPECT_EQ(c->Canvas()->yImage, 0);
    c->AfficherPage(7);   // out of range: nothing changes
    EXPECT_EQ(c->NumeroPageCourante(), 2);
}

TEST_F(ConteneurDoc2DTest, AddingAndRemovingPagesMarksTheReportModified) {
    auto c = Ouvrir(ConteneurDoc2D::kRapport, true, 500, 400);
    int marques = 0;
    c->DonneesModifiees = [&](bool v) { marques += v ? 1 : -1; };
    c->NouveauDocument(Document(3));
    EXPECT_FALSE(c->documentModifie());
    c->AfficherPage(2);
    QTest::mouseClick(c->Canvas(), Qt::LeftButton, {}, Ecran(*c, 120, 120));
    EXPECT_TRUE(c->Canvas()->SelectionNonVide());
    c->NouvellePage();
    EXPECT_EQ(c->NumeroPageCourante(), 3);
    EXPECT_EQ(c->Document().NombreDePages(), 4);
    EXPECT_TRUE(c->Document().Page(3)->EstVide());
    EXPECT_FALSE(c->Canvas()->SelectionNonVide());
    EXPECT_TRUE(c->documentModifie());
    EXPECT_EQ(marques, 1);
    c->AfficherPage(4);
    c->SupprimerPageCourante();   // the last: the one before is shown
    EXPECT_EQ(c->NumeroPageCourante(), 3);
    c->AfficherPage(2);
    c->SupprimerPageCourante();   // the next takes its place
    EXPECT_EQ(c->NumeroPageCourante(), 2);
    EXPECT_EQ(c->Document().NombreDePages(), 2);
    EXPECT_TRUE(c->BoutonPage(0)->isEnabled());
    EXPECT_FALSE(c->BoutonPage(1)->isEnabled());
    // In a pane nothing marks the document modified.
    auto p = Ouvrir(ConteneurDoc2D::kPane, true);
    p->NouveauDocument(Document(2));
    p->NouvellePage();
    EXPECT_FALSE(p->documentModifie());
}

TEST_F(ConteneurDoc2DTest, OutlineListsTitlesAndShowsTheirPage) {
    auto d = Document(3);
    struct T {
        const char* texte;
        int page, y, niveau;
    };
    const T titres[] = {{"Intro", 1, 300, 1}, {"Detail", 1, 400, 2}, {"Mesures", 2, 600, 1}, {"Fin", 3, 20, 1}};
    for (const auto& t : titres) {
        auto e = Texte(t.texte, 50, t.y, 200, 20);
        ASSERT_TRUE(d->AjouterElementTexte(e, t.page));
        d->AjouterTitre(e, t.niveau);
    }
    auto c = Ouvrir(ConteneurDoc2D::kAide, false, 500, 400);
    c->NouveauDocument(std::move(d));
    auto* liste = c->ListBoxPlan();
    EXPECT_TRUE(liste->isVisible());
    // The top titles, the first a closed folder holding the level-2 title.
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(0)->text(), "Intro");
    EXPECT_TRUE(liste->EstUnDossier(0));
    EXPECT_FALSE(liste->EstOuvert(0));
    EXPECT_EQ(liste->item(1)->text(), "Mesures");
    liste->Event_ExpandRow(0);
    ASSERT_EQ(liste->count(), 4);
    EXPECT_EQ(liste->item(1)->text(), "Detail");
    liste->Event_CollapseRow(0);
    ASSERT_EQ(liste->count(), 3);
    // A click on a title of another page shows it, scrolled to the title.
    auto* rangee = liste->item(1);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(rangee).center());
    // Help topics by title text, case ignored; an unknown one changes nothing.
    c->AfficherLaRubrique("fin");
    EXPECT_EQ(c->NumeroPageCourante(), 3);
    c->AfficherLaRubrique("nowhere");
    EXPECT_EQ(c->NumeroPageCourante(), 3);
}

TEST_F(ConteneurDoc2DTest, GesturesSelectMoveBandArrowsAndDelete) {
    auto c = Ouvrir(ConteneurDoc2D::kRapport, true, 500, 400);
    auto d = Document(1);
    auto second = Element(0, 0, 30, 30);
    CPoint p(300, 200);
    ASSERT_TRUE(d->AjouterElement(second, p, 1));
    auto premier = d->ElementAuPoint(CPoint(120, 120), 1);
    ASSERT_TRUE(premier);
    c->NouveauDocument(std::move(d));
    c->ScrollBarDocV()->setValue(50);   // gestures work in page coordinates
    auto* canvas = c->Canvas();

    // A first press on an unselected element only selects it.
    const QPoint a0 = Ecran(*c, premier->Gauche() + 15, premier->Haut() + 15);
    QTest::mousePress(canvas, Qt::LeftButton, {}, a0);
    QMouseEvent pas(QEvent::MouseMove, QPointF(a0 + QPoint(9, 9)), canvas->mapToGlobal(QPointF(a0 + QPoint(9, 9))),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &pas);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, a0 + QPoint(9, 9));
    EXPECT_TRUE(premier->EstSelectionne());
    EXPECT_DOUBLE_EQ(premier->Gauche(), 100);
    EXPECT_FALSE(c->documentModifie());

    // Press and drag on the selected element: it follows the mouse exactly.
    std::srand(7);
    double gauche = premier->Gauche(), haut = premier->Haut();
    for (int cas = 0; cas < 5; ++cas) {
        const int dx = std::rand() % 41 - 20, dy = std::rand() % 41 - 20;
        const QPoint a = Ecran(*c, premier->Gauche() + 15, premier->Haut() + 15);
        QTest::mousePress(canvas, Qt::LeftButton, {}, a);
        QMouseEvent bouge(QEvent::MouseMove, QPointF(a + QPoint(dx, dy)), canvas->mapToGlobal(QPointF(a + QPoint(dx, dy))),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &bouge);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, a + QPoint(dx, dy));
        gauche += dx;
        haut += dy;
        EXPECT_DOUBLE_EQ(premier->Gauche(), gauche);
        EXPECT_DOUBLE_EQ(premier->Haut(), haut);
    }
    EXPECT_TRUE(c->documentModifie());
    EXPECT_TRUE(premier->EstSelectionne());
    EXPECT_FALSE(second->EstSelectionne());

    // Arrows move the selection by one pixel, with or without Shift.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(premier->Gauche(), gauche + 1);
    EXPECT_DOUBLE_EQ(premier->Haut(), haut + 1);

    // A band round both selects both; a press on empty page empties the selection.
    const QPoint b0 = Ecran(*c, 20, 60), b1 = Ecran(*c, 400, 300);
    QTest::mousePress(canvas, Qt::LeftButton, {}, b0);
    QMouseEvent bande(QEvent::MouseMove, QPointF(b1), canvas->mapToGlobal(QPointF(b1)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(canvas, &bande);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, b1);
    EXPECT_EQ(canvas->Selection().Count(), 2);
    // Shift-press on a selected element keeps the selection (it starts a move).
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, Ecran(*c, second->Gauche() + 12, second->Haut() + 12));
    EXPECT_EQ(canvas->Selection().Count(), 2);
    // A press on an empty spot empties it; a press on the first selects it alone.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, Ecran(*c, 10, 400));
    EXPECT_EQ(canvas->Selection().Count(), 0);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, Ecran(*c, premier->Gauche() + 15, premier->Haut() + 15));
    EXPECT_EQ(canvas->Selection().Count(), 1);
    // Backspace removes the selected element from the page.
    QTest::keyClick(canvas, Qt::Key_Backspace);
    EXPECT_EQ(c->Document().Elements().Count(), 1);
    EXPECT_EQ(c->Document().ElementAuPoint(CPoint(premier->Gauche() + 5, premier->Haut() + 5), 1), nullptr);
    EXPECT_TRUE(c->Document().Elements().Element(second->GetID()) != nullptr);

    // A pane with selection allowed selects but never moves.
    auto pane = Ouvrir(ConteneurDoc2D::kPane, true, 500, 400);
    pane->NouveauDocument(Document(1));
    auto el = pane->Document().ElementAuPoint(CPoint(120, 120), 1);
    const QPoint a = Ecran(*pane, 120, 120);
    QTest::mousePress(pane->Canvas(), Qt::LeftButton, {}, a);
    QMouseEvent bouge(QEvent::MouseMove, QPointF(a + QPoint(10, 10)), pane->Canvas()->mapToGlobal(QPointF(a + QPoint(10, 10))),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane->Canvas(), &bouge);
    QTest::mouseRelease(pane->Canvas(), Qt::LeftButton, {}, a + QPoint(10, 10));
    EXPECT_TRUE(el->EstSelectionne());
    EXPECT_DOUBLE_EQ(el->Gauche(), 100);
    EXPECT_EQ(pane->Event_EnableMenuItems().front(), "EditCopy");
}

TEST_F(ConteneurDoc2DTest, GrabOfAPageWithTitleTextAndPicture) {
    CEditeurTexte2D editeur;
    auto d = std::make_unique<CDocument2D>(580, 825);
    auto titre = editeur.CreerElementTexte("Measuring a divider", 400, 200, d->GetFormatTitre(1, nullptr).get());
    auto texte = editeur.CreerElementTexte("The two resistors share the source voltage in proportion to their "
                                           "values; the output is taken across the lower one.",
                                           400, 400, nullptr);
    ASSERT_TRUE(titre && texte);
    titre->DeplacerDe(40, 30);
    texte->DeplacerDe(40, 90);
    ASSERT_TRUE(d->AjouterElementTexte(titre, 1));
    d->AjouterTitre(titre, 1);
    ASSERT_TRUE(d->AjouterElementTexte(texte, 1));
    auto groupe = std::make_shared<platform::Group2D>();
    auto ovale = std::make_shared<platform::OvalShape>();
    ovale->Width = 120;
    ovale->Height = 80;
    ovale->SetX(60);
    ovale->SetY(40);
    ovale->FillColor = platform::Color(0x30, 0x60, 0xC0);
    groupe->Append(ovale);
    auto image = std::make_shared<CElement2D>(groupe, CCadre(0, 0, 120, 80));
    CPoint p(60, 200);
    ASSERT_TRUE(d->AjouterElement(image, p, 1));
    auto c = Ouvrir(ConteneurDoc2D::kRapport, true, 740, 420);
    c->NouveauDocument(std::move(d));
    QApplication::processEvents();
    const QImage g = c->grab().toImage();
    testsupport::GarderImage(g, "conteneurdoc2d_page.png");
    // Something dark is drawn inside the title and text frames, the picture is blue.
    auto encre = [&](const CElement2D& e) {
        const QPoint o = c->Canvas()->geometry().topLeft();
        int n = 0;
        for (int y = static_cast<int>(e.Haut()); y < e.Haut() + e.Hauteur(); ++y)
            for (int x = static_cast<int>(e.Gauche()); x < e.Gauche() + e.Largeur(); ++x)
                if (qGray(g.pixel(o + QPoint(x, y))) < 128) ++n;
        return n;
    };
    EXPECT_GT(encre(*titre), 20);
    EXPECT_GT(encre(*texte), 20);
    const QPoint centre = c->Canvas()->geometry().topLeft() + QPoint(static_cast<int>(image->Gauche() + 60),
                                                                     static_cast<int>(image->Haut() + 40));
    EXPECT_EQ(QColor(g.pixel(centre)), QColor(0x30, 0x60, 0xC0));
    EXPECT_TRUE(c->ListBoxPlan()->isVisible());
}

TEST_F(ConteneurDoc2DTest, PrintsOneSheetPerPageToAPdfFile) {
    auto c = Ouvrir(ConteneurDoc2D::kRapport, true, 500, 400);
    QPrinter vide;
    EXPECT_FALSE(c->ImprimerSur(vide, 1, 0));   // nothing to print
    c->NouveauDocument(Document(3));
    QTemporaryDir dossier;
    struct Cas {
        int premier, dernier, feuilles;
    };
    for (const Cas& cas : {Cas{1, 0, 3}, Cas{2, 9, 2}, Cas{0, 1, 1}, Cas{3, 2, 0}}) {
        const QString chemin = dossier.filePath(QString("p%1%2.pdf").arg(cas.premier).arg(cas.dernier));
        QPrinter imprimante;
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(chemin);
        EXPECT_EQ(c->ImprimerSur(imprimante, cas.premier, cas.dernier), cas.feuilles > 0);
        QFile f(chemin);
        if (cas.feuilles == 0) {
            EXPECT_FALSE(f.exists());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
                      pdf.count("/Type /Page "),
                  cas.feuilles);
    }
    EXPECT_EQ(c->Document().NombreDePages(), 3);
}

} // namespace
