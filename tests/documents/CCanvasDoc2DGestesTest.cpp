// The canvas's mouse gestures through its real events: resizing a picture element
// (proportional, opposite corner kept, page margins) and a text element's frame by
// their handles, the double press counted in ticks, the text tool, and the modified
// mark after every gesture that changes an element (and only then).
#include <QListWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include "CanvasDoc2DTestSupport.h"
#include "documents/qt/CListBoxPlanDoc2D.h"
#include "documents/CEditeurTexte2D.h"
#include "geometry/CPoint.h"

using namespace doctest2d;
using canvastest::VueEnTest;

namespace {

class CCanvasDoc2DGestesTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
    testsupport::GardeMetriqueTexte metrique;
};

// A picture element of that frame on page 1 of the view, selected by a click.
CElement2DPtr ImageSelectionnee(VueEnTest& t, double g, double h, double l, double ht) {
    auto e = Element(0, 0, l, ht);
    CPoint p(g, h);
    EXPECT_TRUE(t.Doc().AjouterElement(e, p, 1));
    t.Cliquer(g + l / 2, h + ht / 2);
    EXPECT_TRUE(e->EstSelectionne());
    return e;
}

TEST_F(CCanvasDoc2DGestesTest, BottomRightHandleScalesAPictureKeepingItsTopLeftCorner) {
    VueEnTest t;
    auto e = ImageSelectionnee(t, 100, 100, 100, 50);
    EXPECT_FALSE(t.Vue().documentModifie());
    // 50 pixels to the right in one step: scale 1.5.
    t.Tirer(198, 148, 248, 148);
    EXPECT_DOUBLE_EQ(e->Largeur(), 150);
    EXPECT_DOUBLE_EQ(e->Hauteur(), 75);
    EXPECT_DOUBLE_EQ(e->Gauche(), 100);
    EXPECT_DOUBLE_EQ(e->Haut(), 100);
    EXPECT_TRUE(t.Vue().documentModifie());
}

TEST_F(CCanvasDoc2DGestesTest, AStepBackToWidthZeroChangesNothingAndALongerOneIsRefused) {
    VueEnTest t;
    auto e = ImageSelectionnee(t, 200, 100, 100, 50);
    // 100 to the left on the bottom-right handle: factor 0, left unchanged.
    t.Tirer(298, 148, 198, 148);
    EXPECT_DOUBLE_EQ(e->Largeur(), 100);
    // 120 to the left: refused.
    t.Tirer(298, 148, 178, 148);
    EXPECT_DOUBLE_EQ(e->Largeur(), 100);
    EXPECT_FALSE(t.Vue().documentModifie());
    // The pointer within 6 x scale x factor of the right page edge: refused.
    t.Tirer(298, 148, 596, 148);
    EXPECT_DOUBLE_EQ(e->Largeur(), 100);
}

// Each handle over seeded random steps: the opposite corner stays, the proportions
// stay, and the width follows the horizontal distance travelled exactly.
TEST_F(CCanvasDoc2DGestesTest, EveryHandleKeepsTheOppositeCornerAndFollowsTheDistance) {
    std::srand(31);
    for (int poignee = 1; poignee <= 4; ++poignee) {
        VueEnTest t;
        auto e = ImageSelectionnee(t, 250, 300, 80, 40);
        const bool droite = poignee == 2 || poignee == 3, bas = poignee == 3 || poignee == 4;
        const double coinX = droite ? e->Gauche() : e->Gauche() + e->Largeur();
        const double coinY = bas ? e->Haut() : e->Haut() + e->Hauteur();
        double x = droite ? e->Gauche() + e->Largeur() - 2 : e->Gauche() + 2;
        double y = bas ? e->Haut() + e->Hauteur() - 2 : e->Haut() + 2;
        double largeur = 80;
        t.Presser(x, y);
        for (int pas = 0; pas < 12; ++pas) {
            const int dx = std::rand() % 21 - 10;
            if (dx == 0) continue;
            x += dx;
            t.Glisser(x, y);
            largeur += droite ? dx : -dx;
            ASSERT_NEAR(e->Largeur(), largeur, 1e-9) << poignee;
            EXPECT_NEAR(e->Hauteur(), largeur / 2, 1e-9);
            EXPECT_NEAR(droite ? e->Gauche() : e->Gauche() + e->Largeur(), coinX, 1e-9);
            EXPECT_NEAR(bas ? e->Haut() : e->Haut() + e->Hauteur(), coinY, 1e-9);
        }
        t.Relacher(x, y);
        EXPECT_TRUE(t.Vue().documentModifie());
    }
}

TEST_F(CCanvasDoc2DGestesTest, TextFrameResizesByItsHandlesOnlyWhileTheTextFits) {
    VueEnTest t;
    CEditeurTexte2D editeur;
    auto texte = editeur.CreerElementTexte("One two three", 150, 400, nullptr);
    ASSERT_TRUE(texte);
    texte->DeplacerDe(100, 100);
    ASSERT_TRUE(t.Doc().AjouterElementTexte(texte, 1));
    texte->AjustementCadre(150, 60);
    t.Cliquer(160, 120);
    ASSERT_TRUE(texte->EstSelectionne());
    // Bottom-right: the frame grows, its top-left corner stays.
    t.Tirer(248, 158, 278, 178);
    EXPECT_DOUBLE_EQ(texte->Largeur(), 180);
    EXPECT_DOUBLE_EQ(texte->Hauteur(), 80);
    EXPECT_DOUBLE_EQ(texte->Gauche(), 100);
    EXPECT_TRUE(t.Vue().documentModifie());
    // Top-left: grows up and left, the bottom-right corner stays.
    t.Tirer(102, 102, 92, 97);
    EXPECT_DOUBLE_EQ(texte->Gauche(), 90);
    EXPECT_DOUBLE_EQ(texte->Haut(), 95);
    EXPECT_DOUBLE_EQ(texte->Largeur(), 190);
    EXPECT_DOUBLE_EQ(texte->Hauteur(), 85);
    // Too small for the text: refused, nothing moves.
    t.Tirer(278, 178, 120, 110);
    EXPECT_DOUBLE_EQ(texte->Largeur(), 190);
    EXPECT_DOUBLE_EQ(texte->Gauche(), 90);
}

TEST_F(CCanvasDoc2DGestesTest, ResizingATitleByATopHandleUpdatesTheOutline) {
    VueEnTest t;
    CEditeurTexte2D editeur;
    auto titre = editeur.CreerElementTexte("Results", 200, 400, nullptr);
    titre->DeplacerDe(100, 300);
    ASSERT_TRUE(t.Doc().AjouterElementTexte(titre, 1));
    t.Doc().AjouterTitre(titre, 1);
    t.Vue().ReconstruirePlan();
    t.Cliquer(titre->Gauche() + 20, titre->Haut() + 10);
    const double bas = titre->Haut() + titre->Hauteur();
    t.Tirer(titre->Gauche() + 2, titre->Haut() + 2, titre->Gauche() - 8, titre->Haut() - 38);
    EXPECT_DOUBLE_EQ(titre->Haut() + titre->Hauteur(), bas);
    EXPECT_TRUE(t.Vue().documentModifie());
    ASSERT_EQ(t.Vue().ListBoxPlan()->count(), 1);
    EXPECT_EQ(t.Vue().ListBoxPlan()->item(0)->text(), "Results");
}

TEST_F(CCanvasDoc2DGestesTest, ADoublePressIsTwoPressesLessThanFifteenTicksApart) {
    struct Cas {
        int32_t ecart;
        bool edition;
    };
    for (const Cas& cas : {Cas{5, true}, Cas{14, true}, Cas{15, false}, Cas{40, false}}) {
        VueEnTest t;
        t.ticksParPression = 0;
        auto texte = Texte("Note", 100, 100, 120, 30);
        ASSERT_TRUE(t.Doc().AjouterElementTexte(texte, 1));
        t.Cliquer(130, 115);   // selects only
        EXPECT_TRUE(texte->EstSelectionne());
        EXPECT_FALSE(t.Canvas()->EditionEnCours());
        t.ticks += cas.ecart;
        t.Cliquer(130, 115);
        EXPECT_EQ(t.Canvas()->EditionEnCours(), cas.edition) << cas.ecart;
        EXPECT_EQ(t.Canvas()->outilDocCourant(), cas.edition ? CCanvasDoc2D::kTexte : CCanvasDoc2D::kSelection);
        if (cas.edition) {
            EXPECT_EQ(t.Canvas()->EditeurTexte().ElementEdite(), texte);
        }
    }
    // A third quick press on an element already selected opens nothing: the press
    // before it was on a selected element.
    VueEnTest t;
    t.ticksParPression = 0;
    auto texte = Texte("Note", 100, 100, 120, 30);
    ASSERT_TRUE(t.Doc().AjouterElementTexte(texte, 1));
    t.Cliquer(130, 115);
    t.ticks += 40;
    t.Cliquer(130, 115);
    t.ticks += 2;
    t.Cliquer(130, 115);
    EXPECT_FALSE(t.Canvas()->EditionEnCours());
}

TEST_F(CCanvasDoc2DGestesTest, BandsAndPlainSelectionsLeaveTheReportUnmodified) {
    VueEnTest t;
    auto a = Element(0, 0, 30, 30);
    auto b = Element(0, 0, 30, 30);
    CPoint pa(100, 100), pb(200, 150);
    ASSERT_TRUE(t.Doc().AjouterElement(a, pa, 1));
    ASSERT_TRUE(t.Doc().AjouterElement(b, pb, 1));
    // A band dragged up and to the left selects as one dragged down and right; an
    // element crossing the band's edge is not taken.
    t.Tirer(240, 190, 90, 90);
    EXPECT_EQ(t.Canvas()->Selection().Count(), 2);
    t.Tirer(90, 90, 229, 179);
    EXPECT_EQ(t.Canvas()->Selection().Count(), 1);
    t.Tirer(90, 90, 230, 180);
    EXPECT_EQ(t.Canvas()->Selection().Count(), 2);
    EXPECT_FALSE(t.Vue().documentModifie());
    // Moving the selection against the left edge stops at 0 while the pointer runs on.
    t.Presser(110, 110);
    t.Glisser(0, 110);
    EXPECT_DOUBLE_EQ(a->Gauche(), 0);
    EXPECT_DOUBLE_EQ(b->Gauche(), 100);
    t.Glisser(10, 110);   // back at once from there
    EXPECT_DOUBLE_EQ(a->Gauche(), 10);
    t.Relacher(10, 110);
    EXPECT_TRUE(t.Vue().documentModifie());
}

TEST_F(CCanvasDoc2DGestesTest, ArrowMovesStayInsideThePageAndMarkTheReportModified) {
    VueEnTest t;
    auto e = Element(0, 0, 50, 50);
    CPoint p(549, 0);
    ASSERT_TRUE(t.Doc().AjouterElement(e, p, 1));
    t.Cliquer(570, 20);
    t.Canvas()->setFocus();
    QTest::keyClick(t.Canvas(), Qt::Key_Up);   // at the top edge: nothing
    EXPECT_DOUBLE_EQ(e->Haut(), 0);
    EXPECT_FALSE(t.Vue().documentModifie());
    QTest::keyClick(t.Canvas(), Qt::Key_Right);   // touches the right edge
    EXPECT_DOUBLE_EQ(e->Gauche(), 550);
    EXPECT_TRUE(t.Vue().documentModifie());
    QTest::keyClick(t.Canvas(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(e->Gauche(), 550);
    // An empty selection: nothing.
    t.Canvas()->ViderLaSelection();
    QTest::keyClick(t.Canvas(), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(e->Gauche(), 550);
}

TEST_F(CCanvasDoc2DGestesTest, ReadOnlyViewsTakeNoGestureAndNoKey) {
    auto d = std::make_shared<CDocument2D>(600, 800);
    auto e = Element(0, 0, 60, 40);
    CPoint p(100, 100);
    ASSERT_TRUE(d->AjouterElement(e, p, 1));
    VueEnTest t(d, ConteneurDoc2D::kPane);
    t.Cliquer(120, 120);
    EXPECT_TRUE(e->EstSelectionne());
    EXPECT_FALSE(e->PoigneesVisibles());
    t.Tirer(120, 120, 150, 150);
    EXPECT_DOUBLE_EQ(e->Gauche(), 100);
    EXPECT_FALSE(t.Canvas()->Event_KeyDown(std::string(1, '\x1D')));
    EXPECT_DOUBLE_EQ(e->Gauche(), 100);
}

} // namespace
