// Edit > Copy and Cut after a frame drawn round the whole drawing with the selection
// tool: enabled as soon as the selection is not empty, also when the Edit menu is
// reached by sliding over from another menu of the bar (the first menu's opening does
// not take the keyboard from the canvas), and Copy copies the whole selection. The
// component list's Copy keeps its state the same way.
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include "FenetreTestSupport.h"
#include "circuit/CGroupe.h"
#include "circuit/CPressePapierZandrup.h"
#include "circuit/CSegment.h"
#include "editor/CBoutonPalette.h"
#include "editor/CCanvasSchema.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"

using namespace fenetre_test;

namespace {

class SelectionCadreFenetre : public FenetreTest {
protected:
    void SetUp() override {
        CPressePapierZandrup::pressePapier = std::make_shared<CPressePapierZandrup>();
        FenetreTest::SetUp();
        fenetre->resize(1100, 760);
        QApplication::processEvents();
    }
    void TearDown() override {
        FenetreTest::TearDown();
        CPressePapierZandrup::pressePapier.reset();
    }
    CCanvasSchema* Canvas() const { return fenetre->EditeurSchema()->canvasSchema; }
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    QPoint Pixel(int i, int j) const {
        const int pas = pilote->Schema().GetPasGrille();
        return QPoint(i * pas - Canvas()->xImageCourant(), j * pas - Canvas()->yImageCourant());
    }
    // A frame dragged with the selection tool from one corner to the other.
    void Cadre(QPoint a, QPoint b) {
        QTest::mouseClick(fenetre->EditeurSchema()->palette->GetBouton(1), Qt::LeftButton);
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, a);
        for (int k = 1; k <= 6; ++k) {
            const QPoint p = a + (b - a) * k / 6;
            QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(Canvas()->mapToGlobal(p)), Qt::NoButton,
                          Qt::LeftButton, {});
            QApplication::sendEvent(Canvas(), &e);
        }
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, b);
        QApplication::processEvents();
    }
    // The item's state in the Edit menu as it shows when the user slides to it from the
    // File menu: the File menu opens first, then the Edit menu.
    bool ActifEnGlissant(const char* nom) {
        QMenu* fichier = fenetre->Item("FileMenu")->menu();
        QMenu* edition = fenetre->Item("EditMenu")->menu();
        fichier->popup(fenetre->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        edition->popup(fenetre->mapToGlobal(QPoint(60, 10)));
        QApplication::processEvents();
        const bool actif = fenetre->Item(nom)->isEnabled();
        edition->close();
        fichier->close();
        QApplication::processEvents();
        return actif;
    }
};

} // namespace

TEST_F(SelectionCadreFenetre, CopyIsEnabledForAFrameSelectionAndCopiesIt) {
    Placer("CResistance", 20, 10);
    Placer("CResistance", 20, 25);
    ASSERT_TRUE(pilote->Schema().InsertionElement(std::make_shared<CSegment>(CPosition(23, 10), CPosition(28, 10))));
    fenetre->Rafraichir();
    struct Cas {
        const char* nom;
        int de[2], a[2];
    };
    const Cas cas[] = {
        {"top left to bottom right", {10, 3}, {33, 32}},
        {"bottom right to top left", {33, 32}, {10, 3}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        pilote->Schema().ViderSelection();
        // The keyboard was in the component list, a row selected.
        QTest::mouseClick(Liste()->viewport(), Qt::LeftButton, {}, Liste()->visualItemRect(Liste()->item(1, 2)).center());
        ASSERT_TRUE(Liste()->ALeFocus());
        Cadre(Pixel(c.de[0], c.de[1]), Pixel(c.a[0], c.a[1]));
        ASSERT_EQ(pilote->Schema().NombreElementsSelectionnes(), 3);
        EXPECT_FALSE(Liste()->ALeFocus());
        for (const char* nom : {"EditCopy", "EditCut"}) {
            EXPECT_TRUE(Active(nom)) << nom;
            EXPECT_TRUE(ActifEnGlissant(nom)) << nom;
        }
        QApplication::clipboard()->clear();
        ASSERT_TRUE(Choisir("EditCopy"));
        auto groupe = CPressePapierZandrup::Application()->RestituerGroupe();
        ASSERT_NE(groupe, nullptr);
        EXPECT_EQ(groupe->Count(), 3);
        EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    }
    // An empty frame: nothing to copy.
    Cadre(Pixel(60, 40), Pixel(70, 50));
    EXPECT_EQ(pilote->Schema().NombreElementsSelectionnes(), 0);
    EXPECT_FALSE(Active("EditCopy"));
    EXPECT_FALSE(ActifEnGlissant("EditCopy"));
}

TEST_F(SelectionCadreFenetre, TheListsCopyKeepsItsStateWhenTheMenusAreSlidOver) {
    Placer("CResistance", 20, 10);
    fenetre->Rafraichir();
    QTest::mouseClick(Liste()->viewport(), Qt::LeftButton, {}, Liste()->visualItemRect(Liste()->item(0, 2)).center());
    ASSERT_EQ(Liste()->RangeeSelectionnee(), 0);
    EXPECT_TRUE(ActifEnGlissant("EditCopy"));
    // The menus closed, the keyboard is still the list's.
    EXPECT_TRUE(Liste()->ALeFocus());
    EXPECT_TRUE(Active("EditCopy"));
}
