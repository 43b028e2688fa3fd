// The selection of a document canvas: it marks its elements and tells its owner of
// every change, and of nothing else.
#include <gtest/gtest.h>

#include "DocumentsTestSupport.h"
#include "documents/CSelection2D.h"

using namespace doctest2d;

namespace {

TEST(CSelection2D, RemovingTellsTheOwnerOnlyWhenSomethingWasRemoved) {
    Installer();
    CSelection2D s;
    int appels = 0;
    s.conteneurDoc = [&] { ++appels; };
    auto a = Element(0, 0, 20, 20), b = Element(40, 0, 20, 20), dehors = Element(80, 0, 20, 20);
    s.Ajouter(a, true);
    s.Ajouter(b, false);
    EXPECT_EQ(appels, 2);
    EXPECT_TRUE(a->EstSelectionne());
    EXPECT_TRUE(a->PoigneesVisibles());

    // Not selected (an element elsewhere, an ID nobody has): nothing changes, nobody is told.
    for (int32_t id : {dehors->GetID(), 0, -1, a->GetID() + 100000}) {
        s.Retirer(id);
        EXPECT_EQ(appels, 2) << id;
        EXPECT_EQ(s.Count(), 2);
    }
    EXPECT_FALSE(dehors->EstSelectionne());

    // Selected: removed, unmarked, one call.
    s.Retirer(a->GetID());
    EXPECT_EQ(appels, 3);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_FALSE(a->EstSelectionne());
    EXPECT_FALSE(a->PoigneesVisibles());
    s.Retirer(a->GetID());
    EXPECT_EQ(appels, 3);

    // Emptying: one call; emptying an empty selection: none.
    s.Vider();
    EXPECT_EQ(appels, 4);
    EXPECT_FALSE(b->EstSelectionne());
    s.Vider();
    EXPECT_EQ(appels, 4);
}

} // namespace
