// Document elements: construction, placing and scaling, the frame picture with its
// selection handles and colours, the bitmap and the element record.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "DocumentsTestSupport.h"
#include "core/CAssertion.h"
#include "geometry/CPoint.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"

using namespace doctest2d;

namespace {

// Checks that a document element keeps its frame, its drawing and its frame picture in step while
// it is moved, scaled, selected, drawn to a bitmap and written to a record. An element wraps a
// group: its frame picture becomes item 0, with a rectangle for the frame and four handles, and
// the drawing follows. Tests change the element through its own methods, then look at those shapes
// directly, or ask PlaceDessinee where a shape lands on the page once the group's placement is
// applied. The last tests read a record back and flatten nested groups, where placements have to
// be carried into the shapes.
class CElement2DTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so Installer runs before every one of them.
    void SetUp() override { Installer(); }
};

// A rectangle shape is placed by its centre, not by its corner, so expected values are frame
// corner plus half the size.
void ExpectCentre(const platform::RectShape& r, double x, double y) {
    EXPECT_DOUBLE_EQ(r.X(), x);
    EXPECT_DOUBLE_EQ(r.Y(), y);
}

bool MemesPixels(const platform::Picture& a, const platform::Picture& b) {
    // Sizes are compared first so that the loops, bounded by a, do not read outside b.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int x = 0; x < a.Width(); ++x)
        for (int y = 0; y < a.Height(); ++y)
            if (!(a.Pixel(x, y) == b.Pixel(x, y))) return false;
    return true;
}

} // namespace

TEST_F(CElement2DTest, IdsFollowCreationOrderForBothKindsAndAreNeverRead) {
    auto a = Element(0, 0, 10, 10);
    auto t = Texte("t", 0, 0);
    auto b = Element(0, 0, 10, 10);
    // Text and drawing elements draw from one counter, so the text takes the number between the
    // two drawings.
    EXPECT_EQ(t->GetID(), a->GetID() + 1);
    EXPECT_EQ(b->GetID(), a->GetID() + 2);
    auto relu = ModuleDocuments::LireElement(Enregistrement(*a));
    ASSERT_NE(relu, nullptr);
    // The element read back gets a new number instead of that of a; only a greater one is asked
    // for, not the next one.
    EXPECT_GT(relu->GetID(), b->GetID());
}

TEST_F(CElement2DTest, WrapsADrawingWithAHiddenFramePictureAndCopiesTheFrame) {
    auto groupe = std::make_shared<platform::Group2D>();
    auto forme = std::make_shared<platform::RectShape>();
    groupe->Append(forme);
    // The arguments are left, top, width and height, so the centre is 10 + 50 = 60 and 20 + 25 =
    // 45.
    CCadre cadre(10, 20, 100, 50);
    CElement2D e(groupe, cadre);
    EXPECT_EQ(e.GetRep2D(), groupe);
    // The caller's group itself is used: the frame picture goes in front of the shape, which moves
    // from item 0 to 1.
    ASSERT_EQ(groupe->Count(), 2);
    EXPECT_EQ(groupe->Item(1), forme);
    ExpectCentre(*ItemCadre(e, 0), 60, 45);
    EXPECT_DOUBLE_EQ(ItemCadre(e, 0)->Width, 100);
    EXPECT_DOUBLE_EQ(ItemCadre(e, 0)->Height, 50);
    // Handles are squares of 6 inside the corners, clockwise from the top left: 10 + 3 = 13 on the
    // left, 110 - 3 = 107 on the right, 70 - 3 = 67 at the bottom.
    const double centres[4][2] = {{13, 23}, {107, 23}, {107, 67}, {13, 67}};
    for (int i = 0; i <= 4; ++i) {
        auto r = ItemCadre(e, i);
        ASSERT_NE(r, nullptr);
        // Hidden means neither fill nor border; the shapes are there from the start and selecting
        // only changes these values.
        EXPECT_EQ(r->Fill, 0.0);
        EXPECT_EQ(r->Border, 0.0);
        if (i > 0) {
            ExpectCentre(*r, centres[i - 1][0], centres[i - 1][1]);
            EXPECT_DOUBLE_EQ(r->Width, 6);
        }
    }
    EXPECT_TRUE(e.fondTransparent());
    e.DeplacerDe(5, 5);
    // Moving the element would change this frame if the two were shared.
    EXPECT_DOUBLE_EQ(cadre.gauche(), 10);   // the caller's frame is not the element's
}

TEST_F(CElement2DTest, WrapsABitmapCentredInAFrameSixPixelsLargerOnEverySide) {
    platform::Picture source(100, 50);
    // One red pixel in the corner of the source shows exactly where the bitmap lands in the larger
    // picture.
    source.SetPixel(0, 0, platform::Color(255, 0, 0));
    CElement2D e(source);
    auto c = e.GetCadre();
    EXPECT_DOUBLE_EQ(c->gauche(), 0);
    // 100 + 2 × 6 = 112 wide and 50 + 2 × 6 = 62 high, hence the centre at (56, 31) below.
    EXPECT_DOUBLE_EQ(c->largeur(), 112);
    EXPECT_DOUBLE_EQ(c->hauteur(), 62);
    ASSERT_EQ(e.GetRep2D()->Count(), 2);
    EXPECT_DOUBLE_EQ(e.GetEchelle(), 1.0);
    auto pixmap = std::dynamic_pointer_cast<platform::PixmapShape>(e.GetRep2D()->Item(1));
    ASSERT_NE(pixmap, nullptr);
    EXPECT_DOUBLE_EQ(pixmap->X(), 56);
    EXPECT_DOUBLE_EQ(pixmap->Y(), 31);
    EXPECT_EQ(pixmap->Image->Transparent, 1);
    // The source's pixel (0, 0) moves by the margin to (6, 6), and the margin itself is white.
    EXPECT_EQ(pixmap->Image->Pixel(6, 6), platform::Color(255, 0, 0));
    EXPECT_EQ(pixmap->Image->Pixel(5, 5), platform::Color(255, 255, 255));
}

TEST_F(CElement2DTest, MovesAndScalesFrameAndPictureTogether) {
    auto e = Element(10, 20, 30, 40);
    e->PlacerAuPoint(CPoint(100, 200));
    EXPECT_DOUBLE_EQ(e->Gauche(), 100);
    EXPECT_DOUBLE_EQ(e->Haut(), 200);
    EXPECT_DOUBLE_EQ(e->Largeur(), 30);
    // The same placement again must change nothing: the point is a destination, not a distance to
    // add.
    e->PlacerAuPoint(CPoint(100, 200));
    EXPECT_DOUBLE_EQ(e->Gauche(), 100);
    // The frame rectangle is drawn on the frame wherever the element went.
    Place p = PlaceDessinee(*e->GetRep2D(), *ItemCadre(*e, 0));
    // The new corner plus half the size: 100 + 15 and 200 + 20.
    EXPECT_DOUBLE_EQ(p.x, 115);
    EXPECT_DOUBLE_EQ(p.y, 220);

    auto f = Element(10, 20, 30, 40);
    f->NouvelleEchelle(2);
    auto c = f->GetCadre();
    // The scale applies to the frame's corner as well as to its size, so 10 becomes 20: the
    // element grows away from the page origin.
    EXPECT_DOUBLE_EQ(c->gauche(), 20);
    EXPECT_DOUBLE_EQ(c->haut(), 40);
    EXPECT_DOUBLE_EQ(c->largeur(), 60);
    EXPECT_DOUBLE_EQ(c->hauteur(), 80);
    EXPECT_DOUBLE_EQ(f->GetEchelle(), 2);
    p = PlaceDessinee(*f->GetRep2D(), *ItemCadre(*f, 0));
    EXPECT_DOUBLE_EQ(p.x, 50);   // still the frame's centre
    EXPECT_DOUBLE_EQ(p.y, 80);
    // A scale of 0 is ignored; taken as given, it would reduce the frame to nothing.
    f->NouvelleEchelle(0);
    EXPECT_DOUBLE_EQ(f->GetCadre()->largeur(), 60);

    auto g = Element(0, 0, 400, 300);
    g->ChangementEchelle(0.5);
    EXPECT_DOUBLE_EQ(g->Largeur(), 200);
    EXPECT_DOUBLE_EQ(g->Hauteur(), 150);
    EXPECT_DOUBLE_EQ(g->GetEchelle(), 0.5);
}

// A schematic's picture has its origin off its frame's corner (its drawing moved so that
// the frame starts at the page origin): scaled down to a page, the drawing stays in its
// frame, as it does once placed.
TEST_F(CElement2DTest, ScaledDownItsDrawingStaysInItsFrameWhereverThePictureOriginStands) {
    for (auto [ox, oy] : {std::pair{-200.0, -100.0}, std::pair{0.0, 0.0}, std::pair{150.0, -30.0}}) {
        SCOPED_TRACE(std::to_string(ox) + ", " + std::to_string(oy));
        auto groupe = std::make_shared<platform::Group2D>();
        auto forme = std::make_shared<platform::RectShape>();
        forme->Width = 100;
        forme->Height = 50;
        // Drawn at the page's (0, 0) to (100, 50): the frame.
        forme->SetX(50 - ox);
        forme->SetY(25 - oy);
        groupe->Append(forme);
        groupe->SetX(ox);
        groupe->SetY(oy);
        CElement2D e(groupe, CCadre(0, 0, 100, 50));
        e.ChangementEchelle(0.5);
        EXPECT_DOUBLE_EQ(e.Largeur(), 50);
        EXPECT_DOUBLE_EQ(e.Hauteur(), 25);
        EXPECT_DOUBLE_EQ(e.GetEchelle(), 0.5);
        Place p = PlaceDessinee(*e.GetRep2D(), *forme);
        // Halving only the group's scale would draw the shape at -200 + 125 = -75 for the first
        // origin, outside a frame that is 50 wide. The expected centre is taken from the element's
        // own frame, wherever that stands after scaling.
        EXPECT_DOUBLE_EQ(p.x, e.Gauche() + e.Largeur() / 2);
        EXPECT_DOUBLE_EQ(p.y, e.Haut() + e.Hauteur() / 2);
        e.PlacerAuPoint(CPoint(300, 400));
        p = PlaceDessinee(*e.GetRep2D(), *forme);
        // The halved frame is 50 by 25, so its centre is at 300 + 25 and 400 + 12.5, whatever the
        // starting origin.
        EXPECT_DOUBLE_EQ(p.x, 325);
        EXPECT_DOUBLE_EQ(p.y, 412.5);
        // Its frame picture with it.
        p = PlaceDessinee(*e.GetRep2D(), *ItemCadre(e, 0));
        EXPECT_DOUBLE_EQ(p.x, 325);
        EXPECT_DOUBLE_EQ(p.y, 412.5);
    }
}

TEST_F(CElement2DTest, ContainsThePointsOfItsEdges) {
    // The frame spans x 10 to 40 and y 20 to 60; its four corners and a point on its top edge
    // count as inside.
    auto e = Element(10, 20, 30, 40);
    for (auto [x, y] : {std::pair{10.0, 20.0}, {40.0, 20.0}, {40.0, 60.0}, {10.0, 60.0}, {25.0, 20.0}})
        EXPECT_TRUE(e->ContientLePoint(CPoint(x, y))) << x << "," << y;
    EXPECT_FALSE(e->ContientLePoint(CPoint(9.99, 30)));
    EXPECT_FALSE(e->ContientLePoint(CPoint(20, 60.01)));
}

TEST_F(CElement2DTest, SelectionShowsBorderAndHandlesAsTheStateTableSays) {
    struct Cas {
        bool transparent;
        bool poignees;
        // bordApres is the border once deselected: an opaque element keeps it, a transparent one
        // loses it.
        double bordSelectionne, poigneesSelectionne, bordApres;
    };
    // The three rows are transparent with handles, transparent without them, and opaque with
    // handles.
    for (const Cas& c : {Cas{true, true, 100, 100, 0}, Cas{true, false, 100, 0, 0}, Cas{false, true, 100, 100, 100}}) {
        auto e = Element(0, 0, 50, 50);
        e->SetFondTransparent(c.transparent);
        e->Selectionner(c.poignees);
        EXPECT_TRUE(e->EstSelectionne());
        EXPECT_EQ(ItemCadre(*e, 0)->Border, c.bordSelectionne);
        // While selected, the border has this fixed colour instead of the element's own.
        EXPECT_EQ(ItemCadre(*e, 0)->BorderColor, ModuleDocuments::Couleur(0xAAAAAA));
        // The background's fill follows transparency alone, so selecting a transparent element
        // does not cover what lies behind it.
        EXPECT_EQ(ItemCadre(*e, 0)->Fill, c.transparent ? 0.0 : 100.0);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(ItemCadre(*e, i)->Fill, c.poigneesSelectionne);
        e->Deselectionner();
        EXPECT_FALSE(e->EstSelectionne());
        EXPECT_EQ(ItemCadre(*e, 0)->Border, c.bordApres);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(ItemCadre(*e, i)->Border, 0.0);
    }
    // Selecting without handles keeps handles already shown.
    auto e = Element(0, 0, 50, 50);
    e->Selectionner(true);
    e->Selectionner(false);
    // Handles stay until the element is deselected; a second selection without them does not take
    // them away.
    EXPECT_TRUE(e->PoigneesVisibles());
    EXPECT_EQ(ItemCadre(*e, 1)->Fill, 100.0);
}

TEST_F(CElement2DTest, FindsTheHandleUnderAPoint) {
    auto e = Element(10, 20, 100, 50);
    // 0 means no handle. Handles count only while shown, so the same point gives 1 further down.
    EXPECT_EQ(e->NumeroPoigneeAuPoint(CPoint(10, 20)), 0);   // not selected
    e->Selectionner(false);
    EXPECT_EQ(e->NumeroPoigneeAuPoint(CPoint(10, 20)), 0);   // handles hidden
    e->Deselectionner();
    e->Selectionner(true);
    EXPECT_EQ(e->NumeroPoigneeAuPoint(CPoint(10, 20)), 1);
    EXPECT_EQ(e->NumeroPoigneeAuPoint(CPoint(110, 20)), 2);
    EXPECT_EQ(e->NumeroPoigneeAuPoint(CPoint(110, 70)), 3);
    EXPECT_EQ(e->NumeroPoigneeAuPoint(CPoint(10, 70)), 4);
    EXPECT_EQ(e->NumeroPoigneeAuPoint(CPoint(60, 45)), 0);
    // The first handle spans x 10 to 16, so 16.5 is just outside it.
    EXPECT_EQ(e->NumeroPoigneeAuPoint(CPoint(16.5, 20)), 0);

    auto f = Element(10, 20, 100, 50);
    f->NouvelleEchelle(2);
    f->Selectionner(true);
    // At scale 2 the handle is drawn 12 wide, so a point 10 from the corner is inside it, while a
    // width left at 6 would miss it.
    EXPECT_EQ(f->NumeroPoigneeAuPoint(CPoint(f->Gauche() + 10, f->Haut() + 10)), 1);
    EXPECT_DOUBLE_EQ(PlaceDessinee(*f->GetRep2D(), *ItemCadre(*f, 1)).echelle * ItemCadre(*f, 1)->Width, 12);

    auto etroit = Element(0, 0, 8, 50);
    etroit->Selectionner(true);
    // In a frame 8 wide the top handles span 0 to 6 and 2 to 8 and overlap at x 4; the lower
    // number wins.
    EXPECT_EQ(etroit->NumeroPoigneeAuPoint(CPoint(4, 0)), 1);
}

TEST_F(CElement2DTest, FrameColoursShowOnlyWithAnOpaqueBackground) {
    auto e = Element(0, 0, 50, 50);
    e->ChangementFormatCadre(ModuleDocuments::Couleur(0xFF0000), ModuleDocuments::Couleur(0x0000FF));
    EXPECT_EQ(e->CouleurDuFond(), ModuleDocuments::Couleur(0xFF0000));
    EXPECT_EQ(e->CouleurDuBord(), ModuleDocuments::Couleur(0x0000FF));
    // The colours are stored at once but do not show while the background is transparent.
    EXPECT_EQ(ItemCadre(*e, 0)->Fill, 0.0);
    e->SetFondTransparent(false);
    EXPECT_EQ(ItemCadre(*e, 0)->Fill, 100.0);
    EXPECT_EQ(ItemCadre(*e, 0)->Border, 100.0);
    EXPECT_EQ(ItemCadre(*e, 0)->FillColor, ModuleDocuments::Couleur(0xFF0000));
    EXPECT_EQ(ItemCadre(*e, 0)->BorderColor, ModuleDocuments::Couleur(0x0000FF));
    e->Selectionner(true);
    e->SetFondTransparent(true);
    // Turning the background transparent hides the border even on a selected element, and the
    // selection itself stays.
    EXPECT_EQ(ItemCadre(*e, 0)->Border, 0.0);
    EXPECT_TRUE(e->EstSelectionne());
}

TEST_F(CElement2DTest, BitmapHasTheFrameSizeAndDrawsTheFrameCorner) {
    // Fractional sizes show that the bitmap's size is cut down, not rounded: 100.7 gives 100,
    // where rounding would give 101.
    auto e = Element(10.5, 20.5, 100.7, 50.2);
    auto image = e->ImageBitMap();
    EXPECT_EQ(image->Width(), 100);
    EXPECT_EQ(image->Height(), 50);
    EXPECT_EQ(image->Transparent, 1);
    e->SetFondTransparent(false);
    e->ChangementFormatCadre(ModuleDocuments::Couleur(0x00FF00), ModuleDocuments::Couleur(0x00FF00));
    auto opaque = e->ImageBitMap();
    // The picture's transparency follows the element's background setting.
    EXPECT_EQ(opaque->Transparent, 0);
    // The rectangle shape of the element is black and fills the frame: its middle shows.
    EXPECT_EQ(opaque->Pixel(50, 25), platform::Color(0, 0, 0));
}

TEST_F(CElement2DTest, RecordGivesBackFrameColoursAndTheDrawingOfAMovedScaledElement) {
    auto e = Element(0, 0, 40, 30);
    e->SetFondTransparent(false);
    e->ChangementFormatCadre(ModuleDocuments::Couleur(0x123456), ModuleDocuments::Couleur(0x654321));
    // Scaling comes before the move, so the frame is 60 wide at the origin and then goes to
    // exactly (17, 9).
    e->NouvelleEchelle(1.5);
    e->DeplacerDe(17, 9);
    auto relu = ModuleDocuments::LireElement(Enregistrement(*e));
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->GetClassID(), "CElement2D");
    auto c = relu->GetCadre();
    EXPECT_DOUBLE_EQ(c->gauche(), 17);
    EXPECT_DOUBLE_EQ(c->haut(), 9);
    EXPECT_DOUBLE_EQ(c->largeur(), 60);
    EXPECT_EQ(relu->CouleurDuFond(), ModuleDocuments::Couleur(0x123456));
    EXPECT_EQ(relu->CouleurDuBord(), ModuleDocuments::Couleur(0x654321));
    EXPECT_FALSE(relu->fondTransparent());
    // The scale is already in the frame and shapes that were written, so the element read back
    // starts at 1; keeping 1.5 would enlarge it twice.
    EXPECT_DOUBLE_EQ(relu->GetEchelle(), 1.0);
    EXPECT_FALSE(relu->EstSelectionne());
    // The drawing read back is the drawing written, pixel for pixel.
    EXPECT_TRUE(MemesPixels(*e->ImageBitMap(), *relu->ImageBitMap()));
    // Written again, the record is the same.
    EXPECT_EQ(Enregistrement(*relu), Enregistrement(*e));
}

TEST_F(CElement2DTest, FlattenedPictureCarriesGroupPlacementsIntoItsShapes) {
    // A fixed seed makes the same C library give the same twenty cases at each run, so a failure
    // can be repeated.
    std::srand(12345);
    // Maps a random integer to a value from a to b; the cast to double avoids an integer division,
    // which would give almost nothing but a.
    auto r = [](double a, double b) { return a + (b - a) * (std::rand() / static_cast<double>(RAND_MAX)); };
    for (int cas = 0; cas < 20; ++cas) {
        auto racine = std::make_shared<platform::Group2D>();
        auto interieur = std::make_shared<platform::Group2D>();
        auto rect = std::make_shared<platform::RectShape>();
        rect->Width = r(5, 20);
        rect->Height = r(5, 20);
        rect->SetX(r(0, 30));
        rect->SetY(r(0, 30));
        rect->FillColor = platform::Color(200, 0, 0);
        rect->Border = 0;
        interieur->Append(rect);
        interieur->SetX(r(-10, 10));
        interieur->SetY(r(-10, 10));
        // The scales stay between 0.5 and 1.5, so no case collapses a shape to nothing.
        interieur->Scale = r(0.5, 1.5);
        racine->Append(interieur);
        racine->SetX(r(0, 20));
        racine->SetY(r(0, 20));
        racine->Scale = r(0.5, 1.5);
        auto plate = ModuleDocuments::CopieAplatie(*racine);
        EXPECT_DOUBLE_EQ(plate->X(), 0);
        EXPECT_DOUBLE_EQ(plate->Scale, 1);
        // Flattening keeps the nesting: the inner group is still there but is brought to origin 0
        // and scale 1, like the root.
        auto groupe = std::dynamic_pointer_cast<platform::Group2D>(plate->Item(0));
        ASSERT_NE(groupe, nullptr);
        EXPECT_DOUBLE_EQ(groupe->X(), 0);
        EXPECT_DOUBLE_EQ(groupe->Scale, 1);
        auto feuille = std::dynamic_pointer_cast<platform::RectShape>(groupe->Item(0));
        ASSERT_NE(feuille, nullptr);
        // Closed form: the centre goes through both frames, the size takes both scales.
        const double x = racine->X() + racine->Scale * (interieur->X() + interieur->Scale * rect->X());
        // For example, a root at 10 with scale 1.5, an inner group at 4 with scale 0.5 and a
        // rectangle at 8 give 10 + 1.5 × (4 + 0.5 × 8) = 22, with a leaf scale of 0.75.
        const double y = racine->Y() + racine->Scale * (interieur->Y() + interieur->Scale * rect->Y());
        // The tolerance leaves room for rounding, as the products may be computed in another
        // order.
        EXPECT_NEAR(feuille->X(), x, 1e-9);
        EXPECT_NEAR(feuille->Y(), y, 1e-9);
        EXPECT_NEAR(feuille->Scale, racine->Scale * interieur->Scale, 1e-12);
        // The width stays as it was because the leaf's Scale carries both factors; multiplying it
        // too would count them twice.
        EXPECT_DOUBLE_EQ(feuille->Width, rect->Width);
        EXPECT_NE(feuille, rect);   // a copy
    }
}
