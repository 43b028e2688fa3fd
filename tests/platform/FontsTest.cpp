/*
 * Checks font lookup and text measures, mostly through relations between results, since exact
 * widths depend on the fonts installed. A FontSpec goes to the free measuring functions, and one
 * test also goes through a picture's Graphics, which must obey the same replacement metric. The
 * application font and that metric are shared by the whole process, so the tests that change them
 * put them back at the end. Liberation Sans must be installed for the family list test to pass.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>

#include <algorithm>

#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

using platform::FontSpec;

TEST(Fonts, ArialExistsThroughItsMetricSubstitute) {
    EXPECT_TRUE(platform::FontExists("Arial"));
    EXPECT_TRUE(platform::FontExists("arial"));
    EXPECT_TRUE(platform::FontExists("System"));
    EXPECT_FALSE(platform::FontExists("No Such Font Family 1234"));
}

TEST(Fonts, VerdanaIsNotTakenForItsLookAlike) {
    // Verdana only exists when it is really installed; a fallback family does not count.
    auto names = platform::FontNames();
    // Taken from the installed list, so the test holds on machines with Verdana and on those
    // without.
    bool installed = std::any_of(names.begin(), names.end(), [](const std::string& n) { return n == "Verdana"; });
    EXPECT_EQ(platform::FontExists("Verdana"), installed);
}

TEST(Fonts, FontNamesListsInstalledFamilies) {
    auto names = platform::FontNames();
    EXPECT_FALSE(names.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), "Liberation Sans"), names.end());
}

TEST(Fonts, WidthGrowsWithPixelSize) {
    FontSpec f{"Arial", 10.0};
    double w10 = platform::StringWidth("Resistance", f);
    f.size = 20.0;
    double w20 = platform::StringWidth("Resistance", f);
    EXPECT_GT(w10, 20.0);
    // Pixel sizes: twice the size gives about twice the width.
    EXPECT_NEAR(w20 / w10, 2.0, 0.15);
    // An empty text measures exactly zero, with no margin added.
    EXPECT_DOUBLE_EQ(platform::StringWidth("", f), 0.0);
}

TEST(Fonts, BoldIsAtLeastAsWide) {
    FontSpec f{"Arial", 12.0};
    double plain = platform::StringWidth("Impedance 123", f);
    f.bold = true;
    // Equality is allowed: bold must only never be narrower.
    EXPECT_GE(platform::StringWidth("Impedance 123", f), plain);
}

TEST(Fonts, VerticalMeasuresFollowThePixelSize) {
    FontSpec f{"Arial", 12.0};
    double a = platform::TextAscent(f), d = platform::TextDescent(f), h = platform::TextHeight(f);
    EXPECT_GT(a, 8.0);
    EXPECT_LT(a, 14.0);
    EXPECT_GT(d, 1.0);
    // The height may include line spacing beyond ascent and descent, but never less than their
    // sum; 1e-9 only absorbs floating-point error.
    EXPECT_GE(h, a + d - 1e-9);
    f.size = 24.0;
    // If the ascent is rounded to whole pixels, half a pixel at size 12 doubles to one, and size
    // 24 may add another half: 1.5, within the 2 allowed.
    EXPECT_NEAR(platform::TextAscent(f), 2 * a, 2.0);
}

TEST(Fonts, FractionalSizesRoundToWholePixels) {
    // 12.4 must measure as 12 and 12.6 as 13, so widths move in steps and not in proportion to the
    // size asked.
    FontSpec a{"Arial", 12.4}, b{"Arial", 12.0}, c{"Arial", 12.6}, d{"Arial", 13.0};
    EXPECT_DOUBLE_EQ(platform::StringWidth("Wave", a), platform::StringWidth("Wave", b));
    EXPECT_DOUBLE_EQ(platform::StringWidth("Wave", c), platform::StringWidth("Wave", d));
}

TEST(Fonts, SystemFontMeasures) {
    FontSpec f{"System", 12.0};
    EXPECT_GT(platform::StringWidth("abc", f), 0.0);
    FontSpec zero{"System", 0.0};   // 0: the default size
    EXPECT_DOUBLE_EQ(platform::StringWidth("abc", zero), platform::StringWidth("abc", f));
}

TEST(Fonts, SystemFollowsTheApplicationFont) {
    QFont saved = QGuiApplication::font();
    FontSpec sys{"System", 14.0};
    QGuiApplication::setFont(QFont("Liberation Mono"));
    double mono = platform::StringWidth("iiii", sys);
    // Only the family comes from the application font; the size stays the 14 of the FontSpec.
    EXPECT_DOUBLE_EQ(mono, platform::StringWidth("iiii", FontSpec{"Liberation Mono", 14.0}));
    QGuiApplication::setFont(QFont("Liberation Sans"));
    // The same FontSpec is measured again after the change, so a font kept from the first call
    // would fail here. A proportional "i" is narrower than a fixed-pitch one.
    EXPECT_LT(platform::StringWidth("iiii", sys), mono);
    QGuiApplication::setFont(saved);
}

TEST(Fonts, AStringWidthMetricReplacesEveryMeasureUntilRemoved) {
    auto image = platform::Picture::NewPicture(10, 10);
    platform::Graphics& g = *image->Graphics();
    const double propre = platform::StringWidth("abc", FontSpec{});
    // Setting a metric returns the previous one, here empty because none was set. Handing that
    // empty one back later restores the real measures.
    auto avant = platform::SetStringWidthMetric(
        [](const std::string& t, const FontSpec& f) { return 100.0 * static_cast<double>(t.size()) + f.size; });
    EXPECT_FALSE(avant);
    // Three characters at 100 each plus the default size of 12 make 312.
    EXPECT_EQ(platform::StringWidth("abc", FontSpec{}), 312.0);
    g.TextSize = 20;
    // The Graphics passes its current TextSize to the metric: 2 x 100 + 20.
    EXPECT_EQ(g.StringWidth("ab"), 220.0);
    platform::SetStringWidthMetric(std::move(avant));
    EXPECT_EQ(platform::StringWidth("abc", FontSpec{}), propre);
    EXPECT_LT(g.StringWidth("ab"), 100.0);
}
