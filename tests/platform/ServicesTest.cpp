#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/Color.h"
#include "platform/Format.h"

using namespace platform;

TEST(Format, PatternsOfTheGraduations) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {2, "-######", "2"},
        {4, "-######", "4"},
        {-2, "-######", "-2"},
        {0, "-######", ""},
        {12345678, "-######", "12345678"},  // every integer digit is shown
        {0.5, "-######.0#####", ".5"},
        {1.0, "-######.0#####", "1.0"},
        {1.5, "-######.0#####", "1.5"},
        {-0.5, "-######.0#####", "-.5"},
        {0.02, "-######.0#####", ".02"},
        {0.02 * 5, "-######.0#####", ".1"},
        {0.02 * 3, "-######.0#####", ".06"},
        {0.2, "-######.0#####", ".2"},
        {1.0 / 3, "-######.0#####", ".333333"},
        {0.0000004, "-######.0#####", ".0"},
        {-0.0000004, "-######.0#####", ".0"},  // rounds to zero: no minus sign
        {2.5, "#", "3"},
        {-2.5, "-#", "-3"},
        {-3.7, "#", "4"},   // no sign in the pattern: none written
        {3.25, "+#.#", "+3.3"},
        {-3.25, "+#.#", "-3.3"},
        {0.5, "0.00", "0.50"},
        {7, "000", "007"},
        {1234567, "#,###", "1,234,567"},
        {1.25, "#.# V", "1.3 V"},
        {5, "\\##", "#5"},
        {std::numeric_limits<double>::infinity(), "-#", "INF"},
        {-std::numeric_limits<double>::infinity(), "-#", "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

TEST(ColorHSV, ComponentsOfPrimaryAndGreyColours) {
    struct Case {
        Color c;
        double h, s, v;
    } cases[] = {
        {Color(255, 0, 0), 0.0, 1.0, 1.0},
        {Color(0, 255, 0), 1.0 / 3, 1.0, 1.0},
        {Color(0, 0, 255), 2.0 / 3, 1.0, 1.0},
        {Color(255, 0, 255), 5.0 / 6, 1.0, 1.0},
        {Color(255, 255, 0), 1.0 / 6, 1.0, 1.0},
        {Color(0, 0, 0), 0.0, 0.0, 0.0},
        {Color(128, 128, 128), 0.0, 0.0, 128 / 255.0},
        {Color(255, 128, 128), 0.0, 127 / 255.0, 1.0},
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(k.c.Hue(), k.h, 1e-9);
        EXPECT_NEAR(k.c.Saturation(), k.s, 1e-9);
        EXPECT_NEAR(k.c.Value(), k.v, 1e-9);
    }
}

TEST(ColorHSV, RoundTripsEveryColourOfAGrid) {
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 51) {
                Color c(r, g, b);
                EXPECT_EQ(HSV(c.Hue(), c.Saturation(), c.Value()), c);
            }
    EXPECT_EQ(HSV(1.0 / 3, 1, 1), Color(0, 255, 0));
    EXPECT_EQ(HSV(4.0 / 3, 1, 1), Color(0, 255, 0));  // the hue turns round
    EXPECT_EQ(HSV(0.5, 2, 0.5), HSV(0.5, 1, 0.5));    // clamped
    EXPECT_EQ(HSV(0.25, 0, 1), Color(255, 255, 255));
}

TEST(Beep, RunsTheInstalledHookOnly) {
    int beeps = 0;
    auto old = SetBeepHook([&] { ++beeps; });
    Beep();
    Beep();
    EXPECT_EQ(beeps, 2);
    SetBeepHook(nullptr);
    Beep();
    EXPECT_EQ(beeps, 2);
    SetBeepHook(old);
}

TEST(Clipboard, TextGoesThroughTheSystemClipboard) {
    SetClipboardText("Z = R + jX");
    EXPECT_TRUE(ClipboardTextAvailable());
    EXPECT_EQ(ClipboardText(), "Z = R + jX");
    SetClipboardText("\xCE\xA9");  // Ω survives as UTF-8
    EXPECT_EQ(ClipboardText(), "\xCE\xA9");
}

TEST(Clipboard, HooksReplaceTheSystemClipboard) {
    std::string store;
    auto old = SetClipboardHooks({[&] { return store; }, [&](const std::string& t) { store = t; }});
    EXPECT_FALSE(ClipboardTextAvailable());
    SetClipboardText("abc");
    EXPECT_EQ(store, "abc");
    EXPECT_EQ(ClipboardText(), "abc");
    EXPECT_TRUE(ClipboardTextAvailable());
    SetClipboardHooks(old);
}
