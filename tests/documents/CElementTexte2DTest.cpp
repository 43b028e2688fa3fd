// Text elements: construction, line shapes following the text engine's lines, the
// frame and its handles, and the selection highlight of the edited text.
#include <gtest/gtest.h>

#include "DocumentsTestSupport.h"
#include "documents/CFormatTexte.h"
#include "documents/CPositionCaractere.h"
#include "geometry/CPoint.h"
#include "platform/StringShape.h"

using namespace doctest2d;

namespace {

// Installer() runs before each test, so elements are built and records read with the module set
// up.
class CElementTexte2DTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
};

// n lines of the default layout: line k at the margin, baseline margin + size + (k - 1) x 15.
std::vector<CLigneTexte> Lignes(int n, const std::string& prefixe = "l") {
    std::vector<CLigneTexte> r;
    for (int k = 1; k <= n; ++k) {
        CLigneTexte l;
        l.texte = prefixe + std::to_string(k);
        l.x = 6;
        l.y = 6 + 12 + (k - 1) * 15;
        l.largeurEnPixels = 10 * k;
        r.push_back(l);
    }
    return r;
}

// Item 0 of the picture is the frame group, so line k, counted from 1, is simply item k. The cast
// gives null for an item of another kind.
std::shared_ptr<platform::StringShape> Ligne(const CElementTexte2D& e, int k) {
    return std::dynamic_pointer_cast<platform::StringShape>(e.GetRep2D()->Item(k));
}

// Sets line and x alone; x counts from the frame's left edge, margin included.
CPositionCaractere Position(int ligne, int x) {
    CPositionCaractere p;
    p.numLigne = ligne;
    p.x = x;
    return p;
}

// Band 0 lies on the first selected line, band 1 over the whole lines between, band 2 on the last
// line.
std::shared_ptr<platform::RectShape> Bande(const CElementTexte2D& e, int i) {
    return std::dynamic_pointer_cast<platform::RectShape>(e.ZoneSelectionTexte2D()->Item(i));
}

} // namespace

TEST_F(CElementTexte2DTest, ANewTextStartsOnItsBaselineAtTheClickedPoint) {
    CElementTexte2D e(100, 200, 0, 0);
    // The left edge is 100 - 6 (margin). The top is 200 - 12 - 6 = 182, so the first baseline,
    // margin plus font size lower, falls back on the clicked 200. The zero width and height passed
    // in give the default 250 x 50.
    EXPECT_DOUBLE_EQ(e.Gauche(), 94);
    EXPECT_DOUBLE_EQ(e.Haut(), 200 - 12 - 6);
    EXPECT_DOUBLE_EQ(e.Largeur(), 250);
    EXPECT_DOUBLE_EQ(e.Hauteur(), 50);
    EXPECT_EQ(e.GetTexte(), "");
    EXPECT_EQ(e.GetRep2D()->Count(), 1);
    // The six items are the frame rectangle (0), four corner handles (1 to 4) and the highlight
    // group (5).
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Group2D>(e.GetRep2D()->Item(0))->Count(), 6);
    EXPECT_FALSE(e.EstUnTitre());
    EXPECT_EQ(e.GetClassID(), "CElementTexte2D");
}

TEST_F(CElementTexte2DTest, LineShapesStandOnTheLinesBaselinesCentredOnTheirWidth) {
    CFormatTexte f;
    f.couleurTexte = ModuleDocuments::Couleur(0x123456);
    f.gras = true;
    CElementTexte2D e("text", Lignes(2), &f, CCadre(50, 100, 200, 60));
    ASSERT_EQ(e.GetRep2D()->Count(), 3);
    auto l2 = Ligne(e, 2);
    EXPECT_EQ(l2->Text, "l2");
    // A line shape is placed by its centre: 50 + 6 + 10 = 66. Its y is the baseline, 100 + (6 + 12
    // + 15) = 133.
    EXPECT_DOUBLE_EQ(l2->X(), 50 + 6 + 20 / 2.0);
    EXPECT_DOUBLE_EQ(l2->Y(), 100 + 33);
    EXPECT_EQ(l2->FillColor, ModuleDocuments::Couleur(0x123456));
    EXPECT_TRUE(l2->Bold);
    EXPECT_DOUBLE_EQ(l2->TextSize, 12);
    // The element keeps its own copy of the format, so changing f after construction has no
    // effect. The getter hands out a copy as well, so neither end can alter the element behind its
    // shapes.
    f.taillePolice = 30;
    EXPECT_EQ(e.GetFormatTexte()->taillePolice, 12);
    auto copie = e.GetFormatTexte();
    copie->police = "Other";
    EXPECT_EQ(e.GetFormatTexte()->police, "Arial");
}

TEST_F(CElementTexte2DTest, ChangedTextKeepsShapesOfUnchangedLinesAndTheirBaselines) {
    CElementTexte2D e("t", Lignes(5), nullptr, CCadre(0, 0, 200, 100));
    auto l1 = Ligne(e, 1), l2 = Ligne(e, 2);
    e.ChangementTexte("u", Lignes(7, "m"), 3);
    EXPECT_EQ(e.GetRep2D()->Count(), 8);
    EXPECT_EQ(Ligne(e, 1), l1);
    EXPECT_EQ(l1->Text, "l1");   // lines before the first changed one are untouched
    EXPECT_EQ(Ligne(e, 3)->Text, "m3");
    EXPECT_EQ(Ligne(e, 7)->Text, "m7");
    EXPECT_EQ(e.GetTexte(), "u");

    auto y2 = l2->Y();
    // Going from seven lines to three drops the surplus shapes, leaving 1 + 3 items.
    auto autres = Lignes(3, "n");
    autres[1].y = 999;   // a shape kept keeps its baseline
    autres[1].x = 50;
    e.ChangementTexte("v", autres, 1);
    EXPECT_EQ(e.GetRep2D()->Count(), 4);
    EXPECT_EQ(Ligne(e, 2), l2);
    EXPECT_EQ(l2->Text, "n2");
    EXPECT_DOUBLE_EQ(l2->Y(), y2);
    // The x of a kept shape does follow the new line: 50 + 20 / 2 = 60, while the y of 999 is
    // ignored.
    EXPECT_DOUBLE_EQ(l2->X(), 50 + 10);
}

TEST_F(CElementTexte2DTest, ChangedFormatMakesEveryShapeAgain) {
    CElementTexte2D e("t", Lignes(2), nullptr, CCadre(0, 0, 200, 100));
    auto avant = Ligne(e, 1);
    CFormatTexte f;
    f.taillePolice = 20;
    auto lignes = Lignes(2);
    // 26 is margin 6 plus the new size 20. Unlike a text change, a format change must take the new
    // baselines, which is why the shapes are replaced instead of reused.
    lignes[0].y = 26;
    e.ChangementFormat(f, lignes);
    EXPECT_NE(Ligne(e, 1), avant);
    EXPECT_DOUBLE_EQ(Ligne(e, 1)->TextSize, 20);
    EXPECT_DOUBLE_EQ(Ligne(e, 1)->Y(), 26);
    EXPECT_EQ(e.GetFormatTexte()->taillePolice, 20);
}

TEST_F(CElementTexte2DTest, FrameSizeHasMinimumsAndHandlesFollowItsCorners) {
    CElementTexte2D e("t", {}, nullptr, CCadre(10, 20, 100, 50));
    // 5 x 5 is raised to the minimum of 20 x 12. Rectangles are placed by their centre, so the
    // frame's x is 10 + 20 / 2 = 20.
    e.AjustementCadre(5, 5);
    EXPECT_DOUBLE_EQ(e.Largeur(), 20);
    EXPECT_DOUBLE_EQ(e.Hauteur(), 12);
    EXPECT_DOUBLE_EQ(ItemCadre(e, 0)->Width, 20);
    EXPECT_DOUBLE_EQ(ItemCadre(e, 0)->X(), 20);
    // Handle centres sit 3 inside the corners, clockwise from the top left: the left one is at 10
    // + 3 = 13, the right ones at 10 + 20 - 3 = 27, the bottom ones at 20 + 12 - 3 = 29.
    EXPECT_DOUBLE_EQ(ItemCadre(e, 1)->X(), 13);
    EXPECT_DOUBLE_EQ(ItemCadre(e, 1)->Y(), 23);
    EXPECT_DOUBLE_EQ(ItemCadre(e, 2)->X(), 27);
    EXPECT_DOUBLE_EQ(ItemCadre(e, 3)->X(), 27);
    EXPECT_DOUBLE_EQ(ItemCadre(e, 3)->Y(), 29);
    EXPECT_DOUBLE_EQ(ItemCadre(e, 4)->Y(), 29);
    // This call has larger minimums than AjustementCadre, 50 x 20, and also replaces the lines, so
    // the picture holds the frame group and one line.
    e.ChangementCadre(30, 8, Lignes(1));
    EXPECT_DOUBLE_EQ(e.Largeur(), 50);
    EXPECT_DOUBLE_EQ(e.Hauteur(), 20);
    EXPECT_DOUBLE_EQ(ItemCadre(e, 3)->X(), 57);
    EXPECT_EQ(e.GetRep2D()->Count(), 2);
    e.AffichageCadre(true);
    EXPECT_EQ(ItemCadre(e, 0)->Border, 100.0);
    e.AffichageCadre(false);
    EXPECT_EQ(ItemCadre(e, 0)->Border, 0.0);
}

TEST_F(CElementTexte2DTest, IsNeverScaled) {
    CElementTexte2D e("t", Lignes(1), nullptr, CCadre(10, 20, 100, 50));
    // Both scale calls leave size, position and scale alone, whether they shrink or enlarge.
    e.ChangementEchelle(0.5);
    e.NouvelleEchelle(3);
    EXPECT_DOUBLE_EQ(e.Largeur(), 100);
    EXPECT_DOUBLE_EQ(e.Gauche(), 10);
    EXPECT_DOUBLE_EQ(e.GetEchelle(), 1);
    e.indexTitre = 1;
    EXPECT_TRUE(e.EstUnTitre());
}

TEST_F(CElementTexte2DTest, HighlightCoversTheSelectionInAtMostThreeRectangles) {
    CFormatTexte f;
    f.taillePolice = 16;
    f.interligne = 4;   // line height 20
    CElementTexte2D e("t", {}, &f, CCadre(100, 50, 200, 200));
    // l and x give the two ends of the selection, r the bands expected to show. w0, x0 and y0 are
    // the width and centre of band 0, h1 the height of band 1 and w2 the width of band 2.
    struct Cas {
        int l1, x1, l2, x2;
        bool r0, r1, r2;
        double w0, x0, y0, h1, w2;
    };
    const Cas cas[] = {
        {2, 30, 2, 80, true, false, false, 50, 155, 86, 0, 0},      // inside line 2
        {2, 30, 3, 40, true, false, true, 164, 212, 86, 0, 34},     // lines 2 and 3
        {1, 30, 5, 40, true, true, true, 164, 212, 66, 60, 34},     // lines 1 to 5
        {1, 30, 2, 6, true, false, true, 164, 212, 66, 0, 0},       // ends at a line's start
    };
    // The same element serves all rows, so each call must also hide what the one before showed:
    // row 4 has no middle band although row 3 did.
    for (const Cas& c : cas) {
        e.AfficherSelectionTexte(Position(c.l1, c.x1), Position(c.l2, c.x2));
        EXPECT_EQ(Bande(e, 0)->Fill, c.r0 ? 100.0 : 0.0);
        EXPECT_EQ(Bande(e, 1)->Fill, c.r1 ? 100.0 : 0.0);
        EXPECT_EQ(Bande(e, 2)->Fill, c.r2 ? 100.0 : 0.0);
        EXPECT_DOUBLE_EQ(Bande(e, 0)->Width, c.w0);
        EXPECT_DOUBLE_EQ(Bande(e, 0)->Height, 20);
        EXPECT_DOUBLE_EQ(Bande(e, 0)->X(), c.x0);
        EXPECT_DOUBLE_EQ(Bande(e, 0)->Y(), c.y0);
        // The geometry of a hidden band is not compared; the zeros in those rows are fillers.
        if (c.r1) {
            EXPECT_DOUBLE_EQ(Bande(e, 1)->Height, c.h1);
            EXPECT_DOUBLE_EQ(Bande(e, 1)->Y(), 50 + 6 + 20 + c.h1 / 2);
        }
        if (c.r2) {
            EXPECT_DOUBLE_EQ(Bande(e, 2)->Width, c.w2);
            EXPECT_DOUBLE_EQ(Bande(e, 2)->X(), 100 + 6 + c.w2 / 2);
        }
        EXPECT_EQ(Bande(e, 0)->Border, 0.0);
    }
    e.MasquerSelectionTexte();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bande(e, i)->Fill, 0.0);
}

TEST_F(CElementTexte2DTest, ShapesAddedAfterAMoveLandOnTheMovedFrame) {
    CElementTexte2D e("t", Lignes(1), nullptr, CCadre(0, 0, 200, 100));
    // The move comes first, so that shapes made or resized afterwards have to take the shifted
    // origin into account.
    e.DeplacerDe(CPoint(40, 70));
    e.ChangementTexte("u", Lignes(2), 1);
    const auto& g = *e.GetRep2D();
    Place p = PlaceDessinee(g, *Ligne(e, 2));
    EXPECT_DOUBLE_EQ(p.x, 40 + 6 + 10);
    EXPECT_DOUBLE_EQ(p.y, 70 + 33);
    e.AjustementCadre(80, 40);
    p = PlaceDessinee(g, *ItemCadre(e, 3));
    EXPECT_DOUBLE_EQ(p.x, 40 + 80 - 3);
    e.AfficherSelectionTexte(Position(1, 6), Position(1, 16));
    p = PlaceDessinee(g, *Bande(e, 0));
    // The selection from 6 to 16 is centred at 11; half the line height of 15 gives the 7.5 below.
    EXPECT_DOUBLE_EQ(p.x, 40 + 11);
    EXPECT_DOUBLE_EQ(p.y, 70 + 6 + 7.5);
    // Written and read back, every shape stays where it was drawn.
    auto relu = std::dynamic_pointer_cast<CElementTexte2D>(ModuleDocuments::LireElement(Enregistrement(e)));
    ASSERT_NE(relu, nullptr);
    EXPECT_DOUBLE_EQ(Ligne(*relu, 2)->X(), 40 + 6 + 10);
    EXPECT_DOUBLE_EQ(relu->Gauche(), 40);
    relu->ChangementTexte("w", Lignes(3), 1);
    EXPECT_DOUBLE_EQ(Ligne(*relu, 3)->Y(), 70 + 48);
}

TEST_F(CElementTexte2DTest, ARecordWithoutHighlightGetsOneBuiltAndOneWithOtherShapesIsRefused) {
    CElementTexte2D e("t", Lignes(2), nullptr, CCadre(0, 0, 200, 100));
    auto cadre2D = std::dynamic_pointer_cast<platform::Group2D>(e.GetRep2D()->Item(0));
    // Item 5 is the highlight group. Its absence is repaired on reading, with its three bands,
    // whereas the foreign shape added below makes the whole read return null.
    cadre2D->Remove(5);
    auto relu = std::dynamic_pointer_cast<CElementTexte2D>(ModuleDocuments::LireElement(Enregistrement(e)));
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Group2D>(relu->GetRep2D()->Item(0))->Count(), 6);
    EXPECT_EQ(relu->ZoneSelectionTexte2D()->Count(), 3);
    // Beyond the frame picture a text element draws lines only.
    e.GetRep2D()->Append(std::make_shared<platform::RectShape>());
    EXPECT_EQ(ModuleDocuments::LireElement(Enregistrement(e)), nullptr);
}
