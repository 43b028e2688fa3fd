// Element groups: keyed by element ID, walked by position, copied, framed and moved.
#include <gtest/gtest.h>

#include "DocumentsTestSupport.h"
#include "documents/CGroupeElements2D.h"
#include "geometry/CPoint.h"

using namespace doctest2d;

namespace {
class CGroupeElements2DTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
};
} // namespace

// Adding the same element twice keeps one entry. The ID plus 1000 stands for one the group does
// not hold: lookup gives null and removal changes nothing.
TEST_F(CGroupeElements2DTest, KeepsOneEntryPerIdAndIgnoresNil) {
    CGroupeElements2D g;
    auto a = Element(0, 0, 10, 10);
    g.Ajouter(a);
    g.Ajouter(a);
    g.Ajouter(nullptr);
    EXPECT_EQ(g.Count(), 1);
    EXPECT_EQ(g.Element(a->GetID()), a);
    EXPECT_EQ(g.Element(a->GetID() + 1000), nullptr);
    g.Retirer(a->GetID() + 1000);
    EXPECT_EQ(g.Count(), 1);
    g.Retirer(a->GetID());
    EXPECT_EQ(g.Count(), 0);
}

TEST_F(CGroupeElements2DTest, WalksEveryElementOnceByPosition) {
    CGroupeElements2D g;
    std::vector<CElement2DPtr> tous = {Element(0, 0, 1, 1), Element(0, 0, 1, 1), Element(0, 0, 1, 1)};
    for (auto& e : tous) g.Ajouter(e);
    // Positions count from 1, so 0 and 4 are just outside a group of three and give null.
    EXPECT_EQ(g.ElementNumero(0), nullptr);
    EXPECT_EQ(g.ElementNumero(4), nullptr);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(g.ElementNumero(n), tous[static_cast<size_t>(n - 1)]);
}

TEST_F(CGroupeElements2DTest, FrameEnclosesEveryElement) {
    CGroupeElements2D g;
    // An empty group has no frame, so callers must test for null before using it.
    EXPECT_EQ(g.Cadre(), nullptr);
    g.Ajouter(Element(10, 20, 30, 40));
    auto un = g.Cadre();
    EXPECT_DOUBLE_EQ(un->gauche(), 10);
    EXPECT_DOUBLE_EQ(un->hauteur(), 40);
    // The union runs from x 10 to 110 and from y 5 to 60, hence 100 x 55.
    g.Ajouter(Element(100, 5, 10, 10));
    auto c = g.Cadre();
    EXPECT_DOUBLE_EQ(c->gauche(), 10);
    EXPECT_DOUBLE_EQ(c->haut(), 5);
    EXPECT_DOUBLE_EQ(c->largeur(), 100);
    EXPECT_DOUBLE_EQ(c->hauteur(), 55);
}

TEST_F(CGroupeElements2DTest, CopyHoldsTheSameElementsInAGroupOfItsOwn) {
    CGroupeElements2D vide;
    EXPECT_EQ(vide.Copie()->Count(), 0);
    CGroupeElements2D g;
    auto a = Element(0, 0, 10, 10), b = Element(5, 5, 10, 10);
    g.Ajouter(a);
    g.Ajouter(b);
    auto copie = g.Copie();
    copie->Retirer(a->GetID());
    EXPECT_EQ(g.Count(), 2);
    // The copy has its own list but shares the elements. Moving it by 3 takes b from 5 to 8 as
    // seen through g, while a, already removed from the copy, stays at 0.
    copie->DeplacerDe(CPoint(3, 4));
    EXPECT_DOUBLE_EQ(g.Element(b->GetID())->Gauche(), 8);
    EXPECT_DOUBLE_EQ(a->Gauche(), 0);
}

TEST_F(CGroupeElements2DTest, ContainsATitleOnlyWhenATextElementIsInTheOutline) {
    CGroupeElements2D g;
    EXPECT_FALSE(g.ContientUnTitre());
    g.Ajouter(Element(0, 0, 1, 1));
    auto t = Texte("a", 0, 0);
    g.Ajouter(t);
    EXPECT_FALSE(g.ContientUnTitre());
    // The title state is read from the element at the time of the call, so setting the index after
    // Ajouter is enough.
    t->indexTitre = 1;
    EXPECT_TRUE(g.ContientUnTitre());
}
