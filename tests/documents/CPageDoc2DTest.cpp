// Document pages: background, stacking order, hit test, numbering, colours and copy.
#include <gtest/gtest.h>

#include "DocumentsTestSupport.h"
#include "documents/CPageDoc2D.h"
#include "geometry/CPoint.h"

using namespace doctest2d;

namespace {
class CPageDoc2DTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
};

// The background is item 0 of the page's picture, so the elements start at item 1.
std::shared_ptr<platform::RectShape> Fond(const CPageDoc2D& p) {
    return std::dynamic_pointer_cast<platform::RectShape>(p.RepresentationVectorielle()->Item(0));
}
} // namespace

TEST_F(CPageDoc2DTest, NewPageHasAWhiteBackgroundOnePixelInside) {
    struct Cas {
        int l, h;
        double w, hh, x, y;
    };
    // The rectangle loses one pixel on each side, 400 - 2 = 398, and is centred on the page. The
    // odd size checks that the half is kept: 401 / 2 = 200.5.
    for (const Cas& c : {Cas{400, 600, 398, 598, 200, 300}, Cas{401, 601, 399, 599, 200.5, 300.5}}) {
        CPageDoc2D p(3, c.l, c.h);
        EXPECT_EQ(p.Numero(), 3);
        EXPECT_TRUE(p.EstVide());
        ASSERT_EQ(p.RepresentationVectorielle()->Count(), 1);
        auto f = Fond(p);
        ASSERT_NE(f, nullptr);
        EXPECT_DOUBLE_EQ(f->Width, c.w);
        EXPECT_DOUBLE_EQ(f->Height, c.hh);
        EXPECT_DOUBLE_EQ(f->X(), c.x);
        EXPECT_DOUBLE_EQ(f->Y(), c.y);
        EXPECT_EQ(f->FillColor, ModuleDocuments::Couleur(0xFFFFFF));
        EXPECT_EQ(f->Fill, 100.0);
    }
    CPageDoc2D a(1, 100, 100), b(1, 100, 100);
    // IDs are handed out in sequence, and a is constructed before b.
    EXPECT_EQ(b.GetID(), a.GetID() + 1);
}

TEST_F(CPageDoc2DTest, StacksElementsAndFindsTheTopmostUnderAPoint) {
    CPageDoc2D p(2, 500, 500);
    auto a = Element(0, 0, 100, 100), b = Element(50, 50, 100, 100);
    p.AjouterElement(a);
    p.AjouterElement(b);
    ASSERT_EQ(p.RepresentationVectorielle()->Count(), 3);
    EXPECT_EQ(p.RepresentationVectorielle()->Item(1), a->GetRep2D());
    EXPECT_EQ(p.RepresentationVectorielle()->Item(2), b->GetRep2D());
    // Adding an element stamps it with the number of the page.
    EXPECT_EQ(a->numeroPage, 2);
    // Both squares cover (75, 75); the one added last is drawn on top and wins.
    EXPECT_EQ(p.ElementAuPoint(CPoint(75, 75)), b);
    EXPECT_EQ(p.ElementAuPoint(CPoint(10, 10)), a);
    EXPECT_EQ(p.ElementAuPoint(CPoint(100, 20)), a);   // on a's edge, outside b
    EXPECT_EQ(p.ElementAuPoint(CPoint(300, 300)), nullptr);

    // Removal takes the element's picture out too, so b moves down to item 1.
    p.SupprimerElement(a);
    ASSERT_EQ(p.element.size(), 1u);
    EXPECT_EQ(p.RepresentationVectorielle()->Item(1), b->GetRep2D());
    // An element that is not on the page is ignored.
    p.SupprimerElement(Element(0, 0, 1, 1));
    EXPECT_EQ(p.element.size(), 1u);
    // Elements carry the page number themselves, so renumbering has to reach them as well.
    p.NouveauNumero(5);
    EXPECT_EQ(p.Numero(), 5);
    EXPECT_EQ(b->numeroPage, 5);
}

TEST_F(CPageDoc2DTest, ColoursAndCopyLeaveTheElementsAlone) {
    CPageDoc2D p(1, 300, 300);
    auto a = Element(10, 10, 20, 20);
    p.AjouterElement(a);
    p.ChangementFormat(ModuleDocuments::Couleur(0xFFFFCC), ModuleDocuments::Couleur(0x000000));
    EXPECT_EQ(Fond(p)->FillColor, ModuleDocuments::Couleur(0xFFFFCC));
    EXPECT_EQ(Fond(p)->BorderColor, ModuleDocuments::Couleur(0x000000));
    auto copie = p.CopieRepresentationVectorielle();
    ASSERT_EQ(copie->Count(), 2);
    // The copy is deep: the element pictures are duplicated too, so scaling it or resizing its
    // background leaves the page at scale 1 and 300 - 2 = 298 wide.
    EXPECT_NE(copie->Item(1), a->GetRep2D());
    copie->Scale = 0.5;
    std::dynamic_pointer_cast<platform::RectShape>(copie->Item(0))->Width = 1;
    EXPECT_DOUBLE_EQ(p.RepresentationVectorielle()->Scale, 1);
    EXPECT_DOUBLE_EQ(Fond(p)->Width, 298);
}
