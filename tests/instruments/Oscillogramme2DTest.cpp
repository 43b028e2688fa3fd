// The drawing of a trace: series of samples within the grid's height, the crossing
// segments at the edges, and the pixels of the samples.
#include <gtest/gtest.h>

#include "instruments/COscillogramme2D.h"
#include "platform/CurveShape.h"

namespace {

const platform::Color kBleu(0, 0, 0xEE);

// The drawing of values at times 0, 1, 2, ... with 10 pixels a second and 1 pixel a
// unit, the range [-1, 1].
COscillogramme2D Dessin(const std::vector<double>& y) {
    std::vector<double> t;
    for (size_t k = 0; k < y.size(); ++k) t.push_back(static_cast<double>(k));
    return COscillogramme2D(7, t, y, -1, 1, 10, 1, kBleu);
}

std::shared_ptr<platform::CurveShape> Segment(const COscillogramme2D& d, int serie, int k) {
    auto g = std::dynamic_pointer_cast<platform::Group2D>(d.Item(serie));
    return g ? std::dynamic_pointer_cast<platform::CurveShape>(g->Item(k)) : nullptr;
}

int Segments(const COscillogramme2D& d, int serie) {
    return std::dynamic_pointer_cast<platform::Group2D>(d.Item(serie))->Count();
}

} // namespace

TEST(COscillogramme2D, OneSeriesWhenEverySampleIsInside) {
    auto d = Dessin({0, 0.5, 1, 0.5, 0, -0.5});
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(Segments(d, 0), 5);
    auto s = Segment(d, 0, 1);
    EXPECT_EQ(s->X(), 10);
    EXPECT_EQ(s->Y(), -0.5);
    EXPECT_EQ(s->X2, 20);
    EXPECT_EQ(s->Y2, -1);
    EXPECT_EQ(s->BorderColor, kBleu);
    EXPECT_EQ(d.GetIDoscillogramme(), 7);
}

TEST(COscillogramme2D, NothingAboveTheRange) {
    EXPECT_EQ(Dessin({2, 3, 2, 4}).Count(), 0);
    EXPECT_EQ(Dessin({0.5}).Count(), 0);
    EXPECT_EQ(Dessin({}).Count(), 0);
}

TEST(COscillogramme2D, TwoSeriesAroundAnExcursionAboveWithTheirCrossings) {
    auto d = Dessin({0, 0, 3, 3, 0, 0});
    ASSERT_EQ(d.Count(), 2);
    // The first ends with its exit up to the crossing of 1 (x = 10 + 10/3).
    EXPECT_EQ(Segments(d, 0), 2);
    auto sortie = Segment(d, 0, 1);
    EXPECT_NEAR(sortie->X2, 10 + 10.0 / 3, 1e-12);
    EXPECT_EQ(sortie->Y2, -1);
    // The second starts with its entry from the crossing of 1, x = 40 - 10/3.
    auto entree = Segment(d, 1, 0);
    EXPECT_NEAR(entree->X(), 40 - 10.0 / 3, 1e-12);
    EXPECT_EQ(entree->Y(), -1);
    EXPECT_EQ(entree->X2, 40);
    EXPECT_EQ(Segments(d, 1), 2);
}

TEST(COscillogramme2D, OneSampleSeriesIsItsExitAlone) {
    auto d = Dessin({0, 2, 2, 2});
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(Segments(d, 0), 1);
}

TEST(COscillogramme2D, TheLastTwoSamplesMakeASeriesWhateverTheLastValue) {
    auto d = Dessin({5, 0, 5});
    ASSERT_EQ(d.Count(), 1);
    // Entry from the crossing, then the segment to the last sample without a crossing.
    ASSERT_EQ(Segments(d, 0), 2);
    EXPECT_EQ(Segment(d, 0, 1)->Y2, -5);
}

TEST(COscillogramme2D, FlatTraceAndPositiveValuesUpward) {
    std::vector<double> t{0, 0.01}, y{0.5, 0.5};
    COscillogramme2D d(1, t, y, -1, 1, 100, 20, kBleu);
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(Segment(d, 0, 0)->Y(), -10);
    EXPECT_EQ(Segment(d, 0, 0)->Y2, -10);
    std::vector<double> haut{2, 2};
    EXPECT_EQ(COscillogramme2D(1, t, haut, -1, 1, 100, 20, kBleu).Count(), 0);
}
