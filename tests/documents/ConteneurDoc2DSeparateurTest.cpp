// The splitter between a report's outline and its page, dragged with the mouse
// through its real events: the list widens so that long titles can be read, the
// page area narrows by as much, the limits (list 100, page area 300, page area no
// wider than a page) refuse a move whole; the view has no horizontal splitter; the
// outline row selected for the page on display looks at the page only.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "common/ImagesEssai.h"
#include "CanvasDoc2DTestSupport.h"
#include "DocumentsTestSupport.h"
#include "documents/CDocument2D.h"
#include "documents/qt/CListBoxPlanDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"

using namespace doctest2d;
using canvastest::VueEnTest;

namespace {

class ConteneurDoc2DSeparateurTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
};

// A document of one page of that width, with one title so that the outline shows.
std::shared_ptr<CDocument2D> DocumentAvecTitre(int largeurPage, const std::string& titre = "Title") {
    auto d = std::make_shared<CDocument2D>(largeurPage, 800);
    auto e = Texte(titre, 20, 20, 300, 20);
    EXPECT_TRUE(d->AjouterElementTexte(e, 1));
    d->AjouterTitre(e, 1);
    return d;
}

// A press on the splitter, one drag step of dx and a release, as the mouse does.
void Tirer(QWidget* separateur, int dx) {
    const QPoint depart(5, 100);
    QTest::mousePress(separateur, Qt::LeftButton, {}, depart);
    const QPoint p = depart + QPoint(dx, 0);
    QMouseEvent e(QEvent::MouseMove, QPointF(p), separateur->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(separateur, &e);
    QTest::mouseRelease(separateur, Qt::LeftButton, {}, depart);
    QApplication::processEvents();
}

// Where every control of the panel stands.
struct Disposition {
    QRect liste, separateur, bande, canvas, scrollH, scrollV;
    int minL, maxL;
    bool operator==(const Disposition&) const = default;
};

Disposition Lire(const ConteneurDoc2D& c) {
    return {c.ListBoxPlan()->geometry(), c.SeparateurVerticalDoc()->geometry(), c.PaletteOutilsDoc()->geometry(),
            c.Canvas()->geometry(),      c.ScrollBarDocH()->geometry(),        c.ScrollBarDocV()->geometry(),
            c.minimumWidth(),            c.maximumWidth()};
}

// The panel after an accepted move of dx, from the panel before it.
Disposition Deplacee(Disposition d, int dx) {
    d.liste.setWidth(d.liste.width() + dx);
    d.separateur.translate(dx, 0);
    d.bande.setLeft(d.bande.left() + dx);
    d.canvas.setLeft(d.canvas.left() + dx);
    d.scrollH.setLeft(d.scrollH.left() + dx);
    d.minL += dx;
    d.maxL += dx;
    return d;
}

TEST_F(ConteneurDoc2DSeparateurTest, TheSplitterIsASplitterThatTheMouseDrags) {
    VueEnTest t(DocumentAvecTitre(1000, "A long title that the list cuts at its first width"));
    ConteneurDoc2D& c = t.Vue();
    ASSERT_TRUE(c.ListBoxPlan()->isVisible());
    QWidget* s = c.SeparateurVerticalDoc();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(s->geometry(), QRect(150, 0, 10, 700));
    const Disposition avant = Lire(c);
    Tirer(s, 120);
    const Disposition apres = Lire(c);
    EXPECT_EQ(apres, Deplacee(avant, 120));
    testsupport::GarderImage(c.grab(), "conteneur_separateur.png");
    EXPECT_EQ(c.ListBoxPlan()->width(), 270);
    EXPECT_EQ(c.Canvas()->width(), 800 - 280 - 16);
    // The scroll bar follows the narrower page area.
    EXPECT_EQ(c.ScrollBarDocH()->maximum(), 1000 - c.Canvas()->width());
    // Hidden and shown again, the outline keeps the width the splitter gave it.
    c.MasquerLePlan();
    EXPECT_EQ(c.Canvas()->x(), 0);
    c.AfficherLePlan();
    EXPECT_EQ(Lire(c), apres);
    // Back by the same amount: everything as it was.
    Tirer(s, -120);
    EXPECT_EQ(Lire(c), avant);
}

TEST_F(ConteneurDoc2DSeparateurTest, MovesBeyondTheLimitsAreRefusedWhole) {
    // View 800 wide: list 150, page area 800 - 160 - 16 = 624 at first.
    struct Cas {
        int largeurPage, dx;
        bool accepte;
    };
    const Cas cas[] = {
        {2000, -50, true},    // list exactly 100
        {2000, -51, false},   // list 99
        {2000, 324, true},    // page area exactly 300
        {2000, 325, false},   // page area 299
        {600, 24, true},      // page area exactly the page's width
        {600, 23, false},     // page area one pixel wider than the page
        {600, -10, false},    // wider still
        {2000, 0, false},     // no move asks nothing
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(testing::Message() << "page " << k.largeurPage << ", dx " << k.dx);
        VueEnTest t(DocumentAvecTitre(k.largeurPage));
        ConteneurDoc2D& c = t.Vue();
        const Disposition avant = Lire(c);
        Tirer(c.SeparateurVerticalDoc(), k.dx);
        EXPECT_EQ(Lire(c), k.accepte ? Deplacee(avant, k.dx) : avant);
    }
}

TEST_F(ConteneurDoc2DSeparateurTest, ASeededWalkOfDragsKeepsTheLimitsAndTheLayout) {
    std::mt19937 alea(16022);
    VueEnTest t(DocumentAvecTitre(900));
    ConteneurDoc2D& c = t.Vue();
    std::uniform_int_distribution<int> pas(-200, 200);
    for (int i = 0; i < 60; ++i) {
        const Disposition avant = Lire(c);
        const int dx = pas(alea);
        const int liste = avant.liste.width() + dx, page = avant.canvas.width() - dx;
        const bool attendu = dx != 0 && liste >= 100 && page >= 300 && page <= 900;
        Tirer(c.SeparateurVerticalDoc(), dx);
        ASSERT_EQ(Lire(c), attendu ? Deplacee(avant, dx) : avant) << "step " << i << ", dx " << dx;
        // The panel always spans the view: list, splitter, page area, scroll bar.
        const Disposition d = Lire(c);
        ASSERT_EQ(d.separateur.left(), d.liste.right() + 1);
        ASSERT_EQ(d.canvas.left(), d.separateur.right() + 1);
        ASSERT_EQ(d.canvas.right() + 1, d.scrollV.left());
        ASSERT_EQ(d.scrollV.right() + 1, c.width());
    }
}

TEST_F(ConteneurDoc2DSeparateurTest, AHorizontalSplitterMoveIsAlwaysRefused) {
    VueEnTest t(DocumentAvecTitre(1000));
    const Disposition avant = Lire(t.Vue());
    for (int dy : {-30, -1, 1, 30}) EXPECT_FALSE(t.Vue().DragSeparateurHorizontal(dy));
    EXPECT_EQ(Lire(t.Vue()), avant);
}

TEST_F(ConteneurDoc2DSeparateurTest, TheSelectedRowLooksAtThePageOnlyNotBelowIt) {
    // Pages 300 high in a view whose page area is taller: the band in view stops at
    // the page's bottom. A title that stands below it (a frame read from a file)
    // does not govern the page.
    auto d = std::make_shared<CDocument2D>(580, 300);
    d->NouvellePage(2);
    auto premier = Texte("First", 20, 20, 200, 20);
    ASSERT_TRUE(d->AjouterElementTexte(premier, 1));
    d->AjouterTitre(premier, 1);
    auto dessous = Texte("Below the page", 20, 200, 200, 20);
    ASSERT_TRUE(d->AjouterElementTexte(dessous, 2));
    d->AjouterTitre(dessous, 1);
    dessous->DeplacerDe(0, 150);
    VueEnTest t(d, ConteneurDoc2D::kRapport, 800, 700);
    ASSERT_GT(t.Canvas()->height(), 450);
    t.Vue().AfficherPage(2);
    auto* liste = t.Vue().ListBoxPlan();
    ASSERT_NE(liste->currentItem(), nullptr);
    EXPECT_EQ(liste->currentItem()->text(), "First");
}

} // namespace
