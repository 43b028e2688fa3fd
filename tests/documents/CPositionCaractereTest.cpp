/*
 * Checks how text positions are filled, ordered, swapped and copied, using values built by one
 * helper. Order and identity depend on line and character number alone, so the copy and swap
 * checks read the other fields directly. The betweenness check compares the class with an
 * independent integer ranking over a small grid.
 */
#include "documents/CPositionCaractere.h"

#include <gtest/gtest.h>

namespace {

// Takes line and number first and the text offset last, whereas SetPosition wants the offset
// first; swapping them would compile silently, all being int32_t.
CPositionCaractere P(int32_t ligne, int32_t numero, int32_t x = 0, int32_t y = 0, int32_t pos = 0) {
    CPositionCaractere p;
    p.SetPosition(pos, ligne, numero, x, y);
    return p;
}

TEST(CPositionCaractere, SetPositionTakesItsArgumentOrder) {
    CPositionCaractere p = P(2, 3, 40, 21, 7);
    EXPECT_EQ(p.positionDansTexte, 7);
    EXPECT_EQ(p.numLigne, 2);
    EXPECT_EQ(p.numCaractere, 3);
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 21);
    CPositionCaractere neuve;
    EXPECT_EQ(neuve.x + neuve.y + neuve.numLigne + neuve.numCaractere + neuve.positionDansTexte, 0);
}

TEST(CPositionCaractere, OnlyLineAndNumberAreCompared) {
    CPositionCaractere a = P(2, 3, 40, 21, 7);
    CPositionCaractere b = P(2, 3, 1, 2, 99);
    EXPECT_TRUE(a.IdentiqueA(b));
    EXPECT_FALSE(a.EstPlaceeAvant(b));
    EXPECT_FALSE(b.EstPlaceeAvant(a));
    EXPECT_FALSE(a.EstPlaceeAvant(a));
    // The end of a line is before every place of the next line.
    EXPECT_TRUE(P(1, 50).EstPlaceeAvant(P(2, 0)));
    EXPECT_FALSE(P(2, 0).EstPlaceeAvant(P(1, 50)));
    EXPECT_TRUE(P(2, 1).EstPlaceeAvant(P(2, 2)));
}

TEST(CPositionCaractere, CopyAndSwap) {
    CPositionCaractere a = P(1, 2, 3, 4, 5);
    CPositionCaractere b = P(6, 7, 8, 9, 10);
    a.PermuterAvec(b);
    EXPECT_EQ(a.numLigne, 6);
    EXPECT_EQ(b.positionDansTexte, 5);
    a.PermuterAvec(b);
    EXPECT_EQ(a.numLigne, 1);
    EXPECT_EQ(a.numCaractere, 2);
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(a.y, 4);
    EXPECT_EQ(a.positionDansTexte, 5);
    // IdentiqueA ignores x, y and the text offset, so these need their own expectations below.
    b.CopierPosition(a);
    EXPECT_TRUE(b.IdentiqueA(a));
    EXPECT_EQ(b.x, 3);
    EXPECT_EQ(b.y, 4);
    EXPECT_EQ(b.positionDansTexte, 5);
}

// Between, against a direct reading of "between both bounds, in text order".
TEST(CPositionCaractere, EstPlaceeEntreInEitherOrder) {
    auto rang = [](const CPositionCaractere& p) { return p.numLigne * 100 + p.numCaractere; };
    std::vector<CPositionCaractere> places;
    for (int l = 1; l <= 3; ++l)
        for (int n = 0; n <= 3; ++n) places.push_back(P(l, n));
    for (const auto& b1 : places)
        for (const auto& b2 : places)
            for (const auto& p : places) {
                // Bounds are inclusive and may coincide, in which case only that place qualifies.
                int lo = std::min(rang(b1), rang(b2));
                int hi = std::max(rang(b1), rang(b2));
                bool attendu = rang(p) >= lo && rang(p) <= hi;
                EXPECT_EQ(p.EstPlaceeEntre(b1, b2), attendu);
                EXPECT_EQ(p.EstPlaceeEntre(b2, b1), attendu);
            }
}

} // namespace
