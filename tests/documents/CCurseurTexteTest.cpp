/*
 * Exercises a text caret drawn as a vertical bar from (X1, Y1) to (X2, Y2) that blinks on timer
 * ticks. A small fixture gives the caret a canvas rectangle through a callback, opens it and sets
 * its height. The tests then move it and call its tick methods directly, so no real time has to
 * pass. The bar stands at the origin plus the stored position, and the canvas rectangle decides
 * whether a tick may show it.
 */
#include "documents/CCurseurTexte.h"

#include <gtest/gtest.h>

#include "documents/CTimerCurseurTexte.h"

namespace {

// A caret over a canvas at (10, 20), 100 x 50, in view coordinates.
struct Caret {
    CCurseurTexte c;
    int changements = 0;
    // The Changement callback keeps this, so a Caret has to stay where it was built and must not
    // be copied.
    Caret() {
        c.canvasDoc = [](CCurseurTexte::ZoneCanvas& z) {
            z = {10, 20, 100, 50};
            return true;
        };
        c.Changement = [this] { ++changements; };
        c.Event_Open();
        c.hauteur = 15;
    }
};

TEST(CCurseurTexte, OpensHiddenGreyWithATimerThatIsOff) {
    Caret k;
    EXPECT_FALSE(k.c.Visible);
    EXPECT_EQ(k.c.BorderColor, platform::Color(0x77, 0x77, 0x77));
    ASSERT_TRUE(k.c.monTimer);
    EXPECT_EQ(k.c.monTimer->Mode(), 0);
    EXPECT_EQ(k.c.monTimer->Period(), 250);
    EXPECT_EQ(k.c.monTimer->monCurseur, &k.c);
    EXPECT_FALSE(k.c.EstClignotant());
    k.c.Event_Close();
    EXPECT_FALSE(k.c.monTimer);
    k.c.Arreter();   // copes without a timer
    EXPECT_FALSE(k.c.EstClignotant());
}

TEST(CCurseurTexte, BarFollowsPositionAndOrigin) {
    Caret k;
    k.c.SetOrigine(30, 40);
    // Origin plus position: 30 + 7 = 37 and 40 + 21 = 61, and the height 15 puts the lower end at
    // 76.
    k.c.SetPosition(3, 2, 1, 7, 21);
    EXPECT_EQ(k.c.X1, 37);
    EXPECT_EQ(k.c.Y1, 61);
    EXPECT_EQ(k.c.X2, 37);
    EXPECT_EQ(k.c.Y2, 76);
    EXPECT_EQ(k.c.positionDansTexte, 3);
    EXPECT_EQ(k.c.numLigne, 2);
    EXPECT_EQ(k.c.numCaractere, 1);
    k.c.SetOrigine(0, 0);   // stored only
    EXPECT_EQ(k.c.X1, 37);
    // Shifts the origin stored just before, (0, 0), so Y1 becomes 0 - 20 + 21 = 1 while y stays
    // 21.
    k.c.DeplacementOrigine(0, -20);
    EXPECT_EQ(k.c.Y1, 1);
    EXPECT_EQ(k.c.x, 7);
    EXPECT_EQ(k.c.y, 21);
    CPositionCaractere p;
    p.SetPosition(9, 3, 4, 50, 36);
    k.c.SetPosition(p);
    EXPECT_EQ(k.c.X1, 50);
    EXPECT_EQ(k.c.Y1, 16);
    EXPECT_EQ(k.c.positionDansTexte, 9);
}

TEST(CCurseurTexte, BlinksOnlyStrictlyInsideTheCanvas) {
    Caret k;
    k.c.SetPosition(0, 1, 0, 20, 25);   // inside: X1 20, Y1 25, Y2 40
    k.c.Clignoter();
    EXPECT_TRUE(k.c.EstClignotant());
    EXPECT_EQ(k.c.monTimer->Mode(), 2);
    k.c.TopTimer();
    EXPECT_TRUE(k.c.Visible);
    k.c.TopTimer();
    EXPECT_FALSE(k.c.Visible);
    EXPECT_TRUE(k.c.EstClignotant());
    struct Bord {
        int x, y;
    };
    // Touching the left edge, the top edge, the bottom edge (Y2 = 70).
    for (Bord b : {Bord{10, 25}, Bord{20, 20}, Bord{20, 55}, Bord{110, 25}}) {
        k.c.SetPosition(0, 1, 0, b.x, b.y);
        // Three ticks cover both blink phases. The last case touches the right edge, 10 + 100 =
        // 110.
        for (int i = 0; i < 3; ++i) {
            k.c.TopTimer();
            EXPECT_FALSE(k.c.Visible) << b.x << "," << b.y;
        }
    }
    k.c.SetPosition(0, 1, 0, 11, 21);   // Y2 = 36
    k.c.TopTimer();
    EXPECT_TRUE(k.c.Visible);
    // Moving a blinking caret hides it at once and keeps it blinking.
    k.c.SetPosition(0, 1, 0, 30, 30);
    EXPECT_FALSE(k.c.Visible);
    EXPECT_TRUE(k.c.EstClignotant());
    k.c.Arreter();
    EXPECT_FALSE(k.c.EstClignotant());
    EXPECT_EQ(k.c.monTimer->Mode(), 0);
    // Moving a caret that does not blink starts nothing.
    k.c.SetPosition(0, 1, 0, 40, 30);
    EXPECT_FALSE(k.c.EstClignotant());
    EXPECT_EQ(k.c.monTimer->Mode(), 0);
    EXPECT_EQ(k.c.X1, 40);
}

TEST(CCurseurTexte, TimerActionStepsTheCaret) {
    Caret k;
    k.c.SetPosition(0, 1, 0, 20, 25);
    k.c.monTimer->Event_Action();
    EXPECT_TRUE(k.c.Visible);
    k.c.monTimer->Action();
    EXPECT_FALSE(k.c.Visible);
}

} // namespace
