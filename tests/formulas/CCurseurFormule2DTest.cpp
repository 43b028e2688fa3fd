// The caret shape, the selection highlight and the caret timer.
#include <gtest/gtest.h>

#include "FormulesTestSupport.h"
#include "formulas/CCurseurFormule2D.h"
#include "formulas/CRectSelection2D.h"
#include "formulas/CTimerCurseur2D.h"

using namespace formules_test;

TEST(CCurseurFormule2D, PlacementBarAndUnderline) {
    CCurseurFormule2D c;
    EXPECT_FALSE(c.Visible());
    EXPECT_FALSE(c.actif);
    EXPECT_EQ(c.TraitVertical()->BorderColor, platform::RGB(0x9E, 0xA8, 0xC8));
    // The arguments are left, top, width and height. The bar stands on the right edge, x = 10 + 7
    // = 17, from y = 20 to 20 + 15 = 35, and the underline runs along y = 35 from 10 to 17.
    c.Placement(CRectangle(10, 20, 7, 15));
    auto v = c.TraitVertical();
    auto h = c.TraitHorizontal();
    EXPECT_EQ(v->X(), 17);
    EXPECT_EQ(v->Y(), 20);
    EXPECT_EQ(v->X2, 17);
    EXPECT_EQ(v->Y2, 35);
    EXPECT_EQ(h->X(), 10);
    EXPECT_EQ(h->Y(), 35);
    EXPECT_EQ(h->X2, 17);
    auto r = c.Rectangle();
    EXPECT_EQ(r->gauche(), 10);
    EXPECT_EQ(r->haut(), 20);
    EXPECT_EQ(r->largeur(), 7);
    EXPECT_EQ(r->hauteur(), 15);
    // Showing and hiding act on the border of the same two lines fetched above, 100 when shown and
    // 0 when hidden.
    c.SetVisible(true);
    EXPECT_TRUE(c.Visible());
    EXPECT_EQ(v->Border, 100);
    c.SetVisible(false);
    EXPECT_EQ(v->Border, 0);
    EXPECT_EQ(h->Border, 0);
}

TEST(CRectSelection2D, PlacedByItsCentre) {
    CRectSelection2D s;
    EXPECT_FALSE(s.Visible());
    s.Placement(CRectangle(3, 4, 5, 6));
    // The drawing is placed by its centre, 3 + 5/2 = 5.5 and 4 + 6/2 = 7, so the half must
    // survive; Rectangle() gives back the corner.
    EXPECT_EQ(s.rep2D->X(), 5.5);
    EXPECT_EQ(s.rep2D->Y(), 7);
    auto r = s.Rectangle();
    EXPECT_EQ(r->gauche(), 3);
    EXPECT_EQ(r->haut(), 4);
    EXPECT_EQ(r->largeur(), 5);
    EXPECT_EQ(r->hauteur(), 6);
    s.SetVisible(true);
    EXPECT_EQ(s.rep2D->Fill, 100);
}

TEST(CTimerCurseur2D, TicksOnlyWhileRunning) {
    int tops = 0;
    struct Compteur : ControleEspion {
        int* n;
        void TopTimer() override { ++*n; }
    } compteur;
    compteur.n = &tops;
    CTimerCurseur2D t(&compteur);
    EXPECT_EQ(t.Period(), 500);
    EXPECT_EQ(t.Mode(), 0);
    // The tick is called by hand, so no real time passes; in mode 0 it must not reach the control.
    t.Event_Action();
    EXPECT_EQ(tops, 0);
    t.Marche();
    EXPECT_EQ(t.Mode(), 2);
    t.Event_Action();
    EXPECT_EQ(tops, 1);
    t.Arret();
    t.Event_Action();
    EXPECT_EQ(tops, 1);
    // Restarted first, so that the mode 0 below comes from Menage itself and not from the earlier
    // Arret.
    t.Marche();
    t.Menage();
    EXPECT_EQ(t.Mode(), 0);
    EXPECT_EQ(t.canvasEditeur, nullptr);
    t.Event_Action();
    EXPECT_EQ(tops, 1);
    EXPECT_THROW(CTimerCurseur2D(nullptr), AssertionEchouee);
}
