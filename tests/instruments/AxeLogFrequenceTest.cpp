// The logarithmic frequency axis and its decade limits: the worked geometry (at least
// 40 px per decade, graduations and their texts, grid positions), limit changes and
// drags, the capacity and the limits handed to the dialog, the refused operations;
// the limits object's factory and changes.
#include <gtest/gtest.h>

#include "FiltresTestSupport.h"
#include "geometry/CRectangle.h"
#include "instruments/CAxeLogFrequence.h"
#include "instruments/CLimitesAxeLogFrequence.h"

using namespace filtres_test;

namespace {
class AxeLogFrequenceTest : public FiltreTest {};
} // namespace

TEST_F(AxeLogFrequenceTest, NewAxisOf300PixelsHasFourDecadesOf75Pixels) {
    CAxeLogFrequence a(300);
    EXPECT_EQ(a.GetNotation(), "f");
    EXPECT_EQ(a.unite, "Hz");
    EXPECT_EQ(a.grandeur, 22);
    EXPECT_TRUE(a.EstDefini());
    // Limits are powers of ten: 0 stands for 1 Hz and 4 for 10 kHz. The step is the length over
    // the range, 300 / 4 = 75 px.
    EXPECT_DOUBLE_EQ(a.GetValeurMinimum(), 0);
    EXPECT_DOUBLE_EQ(a.GetValeurMaximum(), 4);
    EXPECT_EQ(a.pasEnPixels, 75);
    EXPECT_DOUBLE_EQ(a.GetEchelle(), 75);
    EXPECT_EQ(a.pOrigine, 0);
    // The graduations at the two ends, 0 and 4, are left out, so three remain: 1, 2 and 3.
    EXPECT_EQ(a.index1ereGraduation, 1);
    EXPECT_EQ(a.indexDerniereGraduation, 3);
    EXPECT_EQ(a.position1ereGraduation, 75);
    // At 40 px or more per decade, 300 / 40 = 7.5 leaves room for 7 whole decades.
    EXPECT_EQ(a.NombreMaximalDeDecades(), 7);
    // Items 0 and 1 are the line and the title; a tick and a label per decade.
    EXPECT_EQ(a.axe2D->Count(), 2 + 2 * 3);
    ASSERT_TRUE(a.etiquetteEchelle);
    EXPECT_EQ(a.etiquetteEchelle->GetPositionX(), 75);
    auto l = a.GetLimites();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->GetLimiteInf(), 0);
    EXPECT_EQ(l->GetLimiteSup(), 4);
    EXPECT_EQ(l->GetNombreDeDecadesMax(), 7);
    EXPECT_FALSE(l->modifiees);
    auto r = a.RectanglesDeSelection();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->reference, 3);
    // Reset leaves everything.
    a.Reset();
    EXPECT_DOUBLE_EQ(a.GetValeurMaximum(), 4);
    EXPECT_EQ(a.axe2D->Count(), 8);
}

TEST_F(AxeLogFrequenceTest, GraduationTexts) {
    CAxeLogFrequence a(300);
    const std::pair<int, const char*> t[] = {{-3, "1 m"}, {-2, "10 m"}, {-1, "100 m"}, {0, "1"},    {1, "10"},
                                             {2, "100"},  {3, "1 k"},   {4, "10 k"},   {5, "100 k"}, {6, "1 M"},
                                             {7, "10 M"}, {8, "100 M"}};
    // The exponent picks a prefix in steps of three and leaves 1, 10 or 100 in front: 5 gives 100
    // k, -2 gives 10 m.
    for (const auto& [k, texte] : t) EXPECT_EQ(a.TexteDeGraduation(k, ""), texte) << k;
}

TEST_F(AxeLogFrequenceTest, GridPositionsOfTheWorkedRanges) {
    CAxeLogFrequence a(300);
    a.ChangementLimites(1, 5);
    // The origin is where the value 0 falls, counted from the start of the axis: -1 * 75 px, left
    // of the visible part.
    EXPECT_EQ(a.pOrigine, -75);
    // Positions are counted from the value 0, not from the axis start, and cut to whole pixels: 2
    // * 10^1 falls at 75 * 1.301 = 97.6, so 97. The list opens and closes with the ends of the
    // axis, 75 and 375. The first end is also a decade line here, hence 75 twice.
    const std::vector<int32_t> attendu = {75,  75,  97,  110, 120, 127, 133, 138, 142, 146, 150, 172, 185,
                                          195, 202, 208, 213, 217, 221, 225, 247, 260, 270, 277, 283, 288,
                                          292, 296, 300, 322, 335, 345, 352, 358, 363, 367, 371, 375};
    EXPECT_EQ(a.PositionsDeQuadrillage(), attendu);

    CAxeLogFrequence b(300);
    // Dragging by 30 px adds 30 / 75 = 0.4 to both limits without rounding, unlike
    // ChangementLimites.
    ASSERT_TRUE(b.TranslationEtendue(30));
    EXPECT_NEAR(b.GetValeurMinimum(), 0.4, 1e-12);
    EXPECT_NEAR(b.GetValeurMaximum(), 4.4, 1e-12);
    EXPECT_EQ(b.pOrigine, -30);
    EXPECT_EQ(b.index1ereGraduation, 1);
    EXPECT_EQ(b.indexDerniereGraduation, 4);
    auto g = b.PositionsDeQuadrillage();
    ASSERT_GE(g.size(), 6u);
    // The axis starts at 0.4 * 75 = 30, which is no grid value; the lines for 3, 4 and 5 Hz follow
    // at 35, 45 and 52.
    EXPECT_EQ((std::vector<int32_t>(g.begin(), g.begin() + 4)), (std::vector<int32_t>{30, 35, 45, 52}));
    EXPECT_EQ((std::vector<int32_t>(g.end() - 2, g.end())), (std::vector<int32_t>{322, 330}));
    // A dragged range still reports whole decades that hold it.
    auto l = b.GetLimites();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->GetLimiteInf(), 0);
    EXPECT_EQ(l->GetLimiteSup(), 5);
    EXPECT_EQ(l->GetNombreDeDecadesMax(), 7);
}

TEST_F(AxeLogFrequenceTest, ShortAxisCutsItsRangeAndKeepsItWhenItGrows) {
    CAxeLogFrequence a(100);
    // Four decades on 100 px would give 25 px each, so the step is held at 40 and the upper limit
    // drops to 100 / 40 = 2.5.
    EXPECT_EQ(a.pasEnPixels, 40);
    EXPECT_DOUBLE_EQ(a.GetValeurMaximum(), 2.5);
    EXPECT_EQ(a.index1ereGraduation, 1);
    EXPECT_EQ(a.indexDerniereGraduation, 2);
    auto l = a.GetLimites();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->GetLimiteInf(), 0);
    // Rounding 2.5 outwards gives three decades, more than the capacity of 2; the factory has to
    // accept such a range.
    EXPECT_EQ(l->GetLimiteSup(), 3);
    EXPECT_EQ(l->GetNombreDeDecadesMax(), 2);
    a.SetLongueur(400);
    // The lost decades don't come back: the range stays 2.5 and the step becomes 400 / 2.5 = 160.
    EXPECT_DOUBLE_EQ(a.GetValeurMaximum(), 2.5);
    EXPECT_EQ(a.pasEnPixels, 160);
}

TEST_F(AxeLogFrequenceTest, LimitChangesRoundClampAndRefuse) {
    CAxeLogFrequence a(300);
    a.ChangementLimites(-3.4, 8.6);
    EXPECT_DOUBLE_EQ(a.GetValeurMinimum(), -3);
    // From -3 up to the end of the scale at 8 would need 11 * 40 = 440 px, so the upper limit is
    // cut to -3 + 300 / 40 = 4.5.
    EXPECT_DOUBLE_EQ(a.GetValeurMaximum(), 4.5);
    EXPECT_EQ(a.pasEnPixels, 40);
    EXPECT_EQ(a.pOrigine, 120);
    EXPECT_EQ(a.index1ereGraduation, -2);
    EXPECT_EQ(a.indexDerniereGraduation, 4);
    a.ChangementLimites(2.4, 2.6);
    EXPECT_DOUBLE_EQ(a.GetValeurMinimum(), 2);
    EXPECT_DOUBLE_EQ(a.GetValeurMaximum(), 3);
    EXPECT_EQ(a.pasEnPixels, 300);
    // A one-decade range has no graduation strictly inside it, so the one at its upper limit is
    // kept.
    EXPECT_EQ(a.index1ereGraduation, 3);
    EXPECT_EQ(a.indexDerniereGraduation, 3);
    // Both pairs are empty once rounded and held to the scale (8.4 and 9.0 both end at 8), so the
    // limits of the call before stay.
    for (auto [mn, mx] : {std::pair{5.0, 5.0}, std::pair{8.4, 9.0}}) {
        a.ChangementLimites(mn, mx);
        EXPECT_DOUBLE_EQ(a.GetValeurMinimum(), 2);
        EXPECT_DOUBLE_EQ(a.GetValeurMaximum(), 3);
    }
}

TEST_F(AxeLogFrequenceTest, DragsStopAtTheEndsOfTheScale) {
    CAxeLogFrequence a(300);
    EXPECT_FALSE(a.TranslationEtendue(0));
    ASSERT_TRUE(a.TranslationEtendue(150));
    EXPECT_DOUBLE_EQ(a.GetValeurMinimum(), 2);
    EXPECT_DOUBLE_EQ(a.GetValeurMaximum(), 6);
    // -750 px would move the range by -10 decades; it stops with its minimum at -3 and keeps its
    // width of 4.
    ASSERT_TRUE(a.TranslationEtendue(-600 - 150));
    EXPECT_DOUBLE_EQ(a.GetValeurMinimum(), -3);
    EXPECT_DOUBLE_EQ(a.GetValeurMaximum(), 1);
}

TEST_F(AxeLogFrequenceTest, CapacityIsAtMostElevenSoTheDialogAlwaysOpens) {
    // 479 / 40 gives 11 and 480 / 40 would give 12, but the scale from -3 to 8 has 11 decades and
    // the limits factory refuses a larger capacity.
    for (auto [L, n] : {std::pair{428, 10}, std::pair{479, 11}, std::pair{480, 11}, std::pair{1200, 11}}) {
        CAxeLogFrequence a(L);
        EXPECT_EQ(a.NombreMaximalDeDecades(), n) << L;
        // Every length that holds a decade gives limits for the dialog, dragged or not.
        EXPECT_TRUE(a.GetLimites()) << L;
        a.TranslationEtendue(17);
        EXPECT_TRUE(a.GetLimites()) << L;
    }
    // A one-decade range dragged across a whole decade.
    CAxeLogFrequence b(300);
    b.ChangementLimites(0, 1);
    // One decade fills 300 px, so -210 px shifts the range by -0.7 to -0.7..0.3, which the whole
    // decades -1..1 enclose.
    b.TranslationEtendue(-210);
    EXPECT_NEAR(b.GetValeurMinimum(), -0.7, 1e-12);
    auto l = b.GetLimites();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->GetLimiteInf(), -1);
    EXPECT_EQ(l->GetLimiteSup(), 1);
}

TEST_F(AxeLogFrequenceTest, CoordinateTextIsTheFrequencyWithItsUnit) {
    CAxeLogFrequence a(300);
    // The argument is the power of ten, not the frequency: 3 means 1000 Hz.
    EXPECT_EQ(a.TexteCoordonnee(3), "f = 1.00 kHz");
    EXPECT_EQ(a.TexteCoordonnee(0), "f = 1.00 Hz");
}

TEST_F(AxeLogFrequenceTest, RefusedOperations) {
    CAxeLogFrequence a(300);
    EXPECT_EQ(CodeEchec([&] { a.CalibreAxe(); }), "2803081");
    // Refused even with the notation, quantity and unit the axis already has.
    EXPECT_EQ(CodeEchec([&] { a.ChangementDefinition("f", 22, "Hz"); }), "2803083");
    EXPECT_EQ(CodeEchec([&] { a.ChangementDonnees(nullptr); }), "2803084");
}

TEST_F(AxeLogFrequenceTest, LimitsFactoryAndChanges) {
    auto l = CLimitesAxeLogFrequence::NouvellesLimitesAxeLogFrequence(-3, 8, 11);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->GetLimiteInf(), -3);
    EXPECT_EQ(l->GetLimiteSup(), 8);
    EXPECT_EQ(l->GetNombreDeDecadesMax(), 11);
    EXPECT_FALSE(l->modifiees);
    // In turn: below -3, above 8, empty, reversed, then a capacity outside 1 to 11.
    for (auto [i, s, n] : {std::tuple{-4, 2, 5}, {0, 9, 5}, {3, 3, 5}, {4, 3, 5}, {0, 4, 0}, {0, 4, 12}})
        EXPECT_FALSE(CLimitesAxeLogFrequence::NouvellesLimitesAxeLogFrequence(i, s, n)) << i << " " << s << " " << n;
    // Eight decades with a capacity of 1 pass here, as a shortened or dragged axis may report more
    // decades than it can hold.
    EXPECT_TRUE(CLimitesAxeLogFrequence::NouvellesLimitesAxeLogFrequence(0, 8, 1));
    auto c = CLimitesAxeLogFrequence::NouvellesLimitesAxeLogFrequence(0, 4, 5);
    EXPECT_TRUE(c->ChangementDesLimites(-3, 2));
    // A change, unlike the factory, does check the capacity: -3..3 is six decades for a capacity
    // of 5, while -3..2 just fits. A refusal leaves both limits as they were.
    for (auto [i, s] : {std::pair{-3, 3}, {8, 8}, {0, -3}, {5, 3}, {4, 4}}) {
        EXPECT_FALSE(c->ChangementDesLimites(i, s)) << i << " " << s;
        EXPECT_EQ(c->GetLimiteInf(), -3);
        EXPECT_EQ(c->GetLimiteSup(), 2);
    }
    // Changing the limits doesn't raise this flag; it is set from outside.
    EXPECT_FALSE(c->modifiees);
    auto d = c->Clone();
    c->modifiees = true;
    // The clone predates the flag, so the two differ in modifiees alone, which the comparison
    // ignores; the capacity does count, as the next check shows.
    EXPECT_TRUE(d->IdentiquesA(*c));
    EXPECT_FALSE(CLimitesAxeLogFrequence::NouvellesLimitesAxeLogFrequence(-3, 2, 6)->IdentiquesA(*c));
}
