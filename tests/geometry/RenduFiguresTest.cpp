// Figures drawn offscreen, checked on the pixels that decide their shape.
#include <gtest/gtest.h>

#include <memory>

#include "core/App.h"
#include "geometry/CCroix2D.h"
#include "geometry/CDuplicateurObjetVectoriel.h"
#include "geometry/CFleche2D.h"
#include "geometry/CInductance2D.h"
#include "geometry/CNotationLitteral2D.h"
#include "geometry/CPosition.h"
#include "geometry/CRect2D.h"
#include "geometry/CRond2D.h"
#include "geometry/CSignePlus2D.h"
#include "geometry/CStyleTexte2D.h"
#include "geometry/CZigZag2D.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

using namespace platform;

namespace {

const Color kBlanc = RGB(255, 255, 255);
const Color kRouge = RGB(255, 0, 0);
const Color kBleu = RGB(0, 0, 255);

// The checks against kBlanc rely on a new picture starting out white.
std::shared_ptr<Picture> Rendu(const Object2D& o, int w = 100, int h = 80) {
    auto pic = Picture::NewPicture(w, h, 32);
    auto g = pic->NewGraphics();
    g->DrawObject(o);
    return pic;
}

// True when a pixel of the colour lies within one pixel of (x, y).
bool Encre(const Picture& p, int x, int y, Color c) {
    // The tolerance is in position, not in colour: a blended edge pixel does not count as ink.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (p.Pixel(x + dx, y + dy) == c) return true;
    return false;
}

int NombreDePixels(const Picture& p, Color c) {
    int n = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) n += p.Pixel(x, y) == c;
    return n;
}

TEST(RenduFigures, RectangleIsAnOutlineWithoutInterior) {
    auto p = Rendu(CRect2D(10, 10, 40, 20, kRouge));
    EXPECT_TRUE(Encre(*p, 30, 10, kRouge));
    EXPECT_TRUE(Encre(*p, 30, 30, kRouge));
    EXPECT_TRUE(Encre(*p, 10, 20, kRouge));
    EXPECT_TRUE(Encre(*p, 50, 20, kRouge));
    // One probe inside and one 10 pixels beyond the right side, so neither a filled shape nor a
    // box drawn too wide would pass.
    EXPECT_EQ(p->Pixel(30, 20), kBlanc);
    EXPECT_EQ(p->Pixel(60, 20), kBlanc);
}

TEST(RenduFigures, DiscAndRing) {
    auto disque = Rendu(CRond2D(30, 30, 6, kBleu, true));
    // The probes take (31, 31) as the middle: a radius of 6 puts the ring's top at 25 and its
    // right side at 37, and y = 42 lies well outside.
    EXPECT_EQ(disque->Pixel(31, 31), kBleu);
    EXPECT_EQ(disque->Pixel(31, 42), kBlanc);
    auto anneau = Rendu(CRond2D(30, 30, 6, kBleu, false));
    EXPECT_EQ(anneau->Pixel(31, 31), kBlanc);
    EXPECT_TRUE(Encre(*anneau, 31, 25, kBleu));
    EXPECT_TRUE(Encre(*anneau, 37, 31, kBleu));
}

TEST(RenduFigures, ArrowHeadReachesBack) {
    CPosition o(10, 40), t(60, 40);
    // The shaft is 50 long, so 0.2 makes the head reach 10 back from the tip and 10 to each side.
    auto p = Rendu(CFleche2D(&o, &t, kRouge, 0.2));   // head ends at (50, 30) and (50, 50)
    EXPECT_TRUE(Encre(*p, 35, 40, kRouge));
    EXPECT_TRUE(Encre(*p, 50, 30, kRouge));
    EXPECT_TRUE(Encre(*p, 50, 50, kRouge));
    EXPECT_TRUE(Encre(*p, 55, 35, kRouge));
    // At x = 50 this point lies between the shaft at 40 and the head's end at 30. It stays white
    // because the head is two open strokes, not a filled triangle.
    EXPECT_EQ(p->Pixel(50, 40 - 5), kBlanc);
}

TEST(RenduFigures, ZigzagTouchesBothSidesOfItsBox) {
    // The box spans x from 10 to 58 and y from 20 to 44, so the first two vertices touch its top
    // and bottom, and the last leaves at mid-height on its right side.
    auto p = Rendu(CZigZag2D(10, 20, 48, 24, true, kBleu));
    // Vertices (14, 20), (22, 44), (26, 32), (58, 32).
    EXPECT_TRUE(Encre(*p, 14, 20, kBleu));
    EXPECT_TRUE(Encre(*p, 22, 44, kBleu));
    EXPECT_TRUE(Encre(*p, 26, 32, kBleu));
    EXPECT_TRUE(Encre(*p, 58, 32, kBleu));
    EXPECT_EQ(p->Pixel(14, 44), kBlanc);
}

TEST(RenduFigures, CoilLoopsRiseAboveItsAxis) {
    // A length of 48 centred on x = 50 runs from 26 to 74, in three loops of 16 whose middles are
    // 34, 50 and 66.
    auto coil = std::make_shared<CInductance2D>(48, true, kRouge);
    coil->SetX(50);
    coil->SetY(50);
    auto p = Rendu(*coil);
    // Each loop peaks L/3 = 16 above the axis, midway between its ends.
    for (int x : {34, 50, 66}) EXPECT_TRUE(Encre(*p, x, 34, kRouge)) << x;
    EXPECT_TRUE(Encre(*p, 26, 50, kRouge));
    EXPECT_TRUE(Encre(*p, 74, 50, kRouge));
    EXPECT_EQ(NombreDePixels(*p, kRouge) > 0, true);
    // Nothing may show 10 pixels below the axis, which a loop turned the wrong way would cross.
    for (int x = 20; x < 80; ++x) EXPECT_NE(p->Pixel(x, 60), kRouge);
}

// A picture like a component symbol: sub-groups placed by their own X and Y.
std::shared_ptr<Group2D> Symbole() {
    auto g = std::make_shared<Group2D>();
    g->Append(std::make_shared<CCroix2D>(CPosition(20, 20), 10, kRouge));
    auto plus = std::make_shared<CSignePlus2D>(9, kBleu);
    plus->SetX(70);
    plus->SetY(20);
    g->Append(plus);
    auto coil = std::make_shared<CInductance2D>(30, false, kRouge);
    coil->SetX(50);
    coil->SetY(50);
    g->Append(coil);
    // Must come before the style, which takes its font from the application.
    App::policeApplication = FontExists("Arial") ? "Arial" : "System";
    CStyleTexte2D style(14, 0);
    auto n = std::make_shared<CNotationLitteral2D>("R1", style, kBleu, true);
    // The notation's X already holds its centring shift, so 80 is added to it; assigning 80 would
    // put the left end there instead.
    n->SetX(n->X() + 80);
    n->SetY(70);
    g->Append(n);
    return g;
}

TEST(RenduFigures, SubGroupsDrawWhereTheyArePlaced) {
    auto g = Symbole();
    auto p = Rendu(*g);
    EXPECT_TRUE(Encre(*p, 20, 20, kRouge));
    EXPECT_TRUE(Encre(*p, 25, 20, kRouge));
    EXPECT_TRUE(Encre(*p, 70, 24, kBleu));
    // A sub-group drawn without its own X and Y would leave its ink around the origin.
    EXPECT_FALSE(Encre(*p, 1, 1, kRouge));
    int texte = 0;
    // Counts whatever is not white around (80, 70), so blended pixels of the letters count too and
    // the check does not depend on one font.
    for (int y = 58; y < 78; ++y)
        for (int x = 70; x < 95; ++x) texte += p->Pixel(x, y) != kBlanc;
    EXPECT_GT(texte, 10);
}

TEST(RenduFigures, PrintedCopyDrawsLikeTheOriginal) {
    auto g = Symbole();
    // Non-zero places on the outer group make the copy carry these as well as the children's.
    g->SetX(3);
    g->SetY(-2);
    CDuplicateurObjetVectoriel d;
    auto copie = d.CopieGroupe2D(*g);
    auto a = Rendu(*g);
    auto b = Rendu(*copie);
    int differences = 0;
    for (int y = 0; y < a->Height(); ++y)
        for (int x = 0; x < a->Width(); ++x) differences += a->Pixel(x, y) != b->Pixel(x, y);
    EXPECT_EQ(differences, 0);
    // Two blank pictures would also be equal, so the copy must show some ink.
    EXPECT_GT(NombreDePixels(*b, kRouge), 20);
}

} // namespace
