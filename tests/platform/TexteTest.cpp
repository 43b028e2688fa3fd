#include <gtest/gtest.h>

#include <cmath>

#include "platform/Dictionary.h"
#include "platform/Texte.h"

using namespace platform;

TEST(Texte, CountsCodePointsFromOne) {
    const std::string s = "a\xCE\xA9" "bc";   // "aΩbc"
    EXPECT_EQ(Len(s), 4);
    EXPECT_EQ(Mid(s, 2, 1), "\xCE\xA9");
    EXPECT_EQ(Mid(s, 3), "bc");
    EXPECT_EQ(Left(s, 2), "a\xCE\xA9");
    EXPECT_EQ(Right(s, 3), "\xCE\xA9" "bc");
    EXPECT_EQ(InStr(s, "B"), 3);
    EXPECT_EQ(InStr(4, s, "b"), 0);
    EXPECT_EQ(Asc("\xCF\x89"), 0x3C9);
    EXPECT_EQ(Chr(0x3C9), "\xCF\x89");
}

TEST(Texte, ComparesWithoutRegardToCase) {
    EXPECT_TRUE(TexteEgal("R1", "r1"));
    EXPECT_TRUE(TexteEgal("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"));   // Été / éTÉ
    EXPECT_FALSE(TexteEgal("R1", "R2"));
    EXPECT_LT(TexteCompare("abc", "ABD"), 0);
    EXPECT_GT(TexteCompare("b", "A"), 0);
    EXPECT_EQ(TexteCompare("ab", "AB"), 0);
}

TEST(Texte, ReplacesAndSplitsIgnoringCase) {
    EXPECT_EQ(ReplaceAll("aXbxc", "x", "-"), "a-b-c");
    EXPECT_EQ(Replace("aXbxc", "x", "-"), "a-bxc");
    EXPECT_EQ(ReplaceAllExact("aXbxc", "x", "-"), "aXb-c");
    auto f = Split("1,2,,3", ",");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[2], "");
    EXPECT_EQ(Split("", ",").size(), 1u);
}

TEST(Texte, DoubleTextsReadBack) {
    struct Case { double v; const char* text; } cases[] = {
        {0.0, "0"}, {1.0, "1"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {1e21, "1e+21"}, {123456.0, "123456"}};
    for (auto& c : cases) {
        EXPECT_EQ(TexteDouble(c.v), c.text);
        EXPECT_EQ(Val(TexteDouble(c.v)), c.v);
    }
    EXPECT_EQ(Val("  12.5abc"), 12.5);
    EXPECT_EQ(Val("abc"), 0.0);
    EXPECT_TRUE(std::isinf(Val("1e999")));
    EXPECT_EQ(Val("1e-999"), 0.0);
    // Out of range without an exponent, or with one that the digits outweigh.
    EXPECT_EQ(Val("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_TRUE(std::isinf(Val("1" + std::string(400, '0'))));
    EXPECT_TRUE(std::isinf(Val("-1" + std::string(400, '0') + ".5")));
    EXPECT_LT(Val("-1" + std::string(400, '0')), 0.0);
    EXPECT_EQ(Val(std::string(400, '1') + "e-800"), 0.0);
    EXPECT_TRUE(std::isinf(Val("0.00001e+400")));
}

TEST(Texte, BrokenUtf8IsTakenByteByByte) {
    const std::string s = "a\xC3";   // truncated sequence
    EXPECT_EQ(Len(s), 2);
    EXPECT_EQ(Asc(Mid(s, 2)), 0xC3);
}

TEST(Dictionary, KeysIgnoreCaseAndKeepInsertionOrder) {
    Dictionary<int> d;
    d.SetValue("R1", 1);
    d.SetValue("C1", 2);
    d.SetValue("r1", 3);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Value("R1"), 3);
    EXPECT_EQ(d.Key(0), "R1");
    EXPECT_TRUE(d.HasKey("c1"));
    d.Remove("R1");
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.Key(0), "C1");
    EXPECT_EQ(d.Value("c1"), 2);
    EXPECT_THROW(d.Value("x"), std::out_of_range);
}
