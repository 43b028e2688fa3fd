#include <gtest/gtest.h>

#include <cmath>

#include "platform/Dictionary.h"
#include "platform/LowerCase.h"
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

TEST(Texte, TellsUtf8FromOtherBytes) {
    const struct {
        std::string texte;
        bool valide;
    } cas[] = {
        {"", true},
        {"R1", true},
        {"\xCE\xB2", true},           // beta
        {"\xE2\x86\x92", true},       // right arrow
        {"\xF0\x9F\x98\x80", true},   // a four-byte code point
        {"k\x80" "1", false},          // a stray continuation byte
        {"a\xC3", false},              // a truncated sequence
        {"\xC0\xAF", false},           // an overlong form
        {"\xE0\x80\xAF", false},       // an overlong three-byte form
        {"\xED\xA0\x80", false},       // a surrogate
        {"\xF4\x90\x80\x80", false},   // beyond U+10FFFF
        {"\xC3(", false},              // a lead byte followed by ASCII
    };
    for (const auto& c : cas) EXPECT_EQ(TexteUtf8Valide(c.texte), c.valide) << testing::PrintToString(c.texte);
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

TEST(Texte, LowerCaseFollowsTheUnicodeMappingsOfEveryScript) {
    struct Cas { char32_t lettre, minuscule; };
    const Cas cas[] = {
        // ASCII and Latin-1; the multiplication sign, sharp s, y diaeresis and micro sign have no lower case.
        {U'A', U'a'}, {U'Z', U'z'}, {U'a', U'a'}, {U'1', U'1'}, {U'(', U'('},
        {0xC0, 0xE0}, {0xC9, 0xE9}, {0xD6, 0xF6}, {0xD8, 0xF8}, {0xDE, 0xFE},
        {0xD7, 0xD7}, {0xDF, 0xDF}, {0xFF, 0xFF}, {0xB5, 0xB5}, {0xE9, 0xE9},
        // Latin Extended-A and -B: pairs, Y diaeresis, dotted and dotless i, the DŽ titlecase.
        {0x141, 0x142}, {0x178, 0xFF}, {0x130, U'i'}, {0x131, 0x131}, {0x181, 0x253}, {0x1C4, 0x1C6},
        {0x1C5, 0x1C6}, {0x1C6, 0x1C6}, {0x1E00, 0x1E01}, {0x1E9E, 0xDF},
        // Greek, accented capitals and symbols included; final sigma stays.
        {0x3A9, 0x3C9}, {0x392, 0x3B2}, {0x3A6, 0x3C6}, {0x3A3, 0x3C3}, {0x3C2, 0x3C2}, {0x386, 0x3AC},
        {0x388, 0x3AD}, {0x38C, 0x3CC}, {0x38F, 0x3CE}, {0x3AA, 0x3CA}, {0x3F4, 0x3B8}, {0x3C9, 0x3C9},
        {0x1F08, 0x1F00},
        // Cyrillic, its extensions, Armenian, Georgian, Cherokee, Deseret.
        {0x416, 0x436}, {0x401, 0x451}, {0x400, 0x450}, {0x462, 0x463}, {0x490, 0x491}, {0x4C0, 0x4CF},
        {0x436, 0x436}, {0x531, 0x561}, {0x10A0, 0x2D00}, {0x13A0, 0xAB70}, {0x10400, 0x10428},
        // Letter-like symbols that do have lower-case forms.
        {0x2126, 0x3C9}, {0x212A, U'k'}, {0x212B, 0xE5}, {0x2160, 0x2170}, {0x24B6, 0x24D0}, {0xFF21, 0xFF41},
        // No lower case: increment, n-ary sum, h-bar, euro, a CJK ideograph, an emoji.
        {0x2206, 0x2206}, {0x2211, 0x2211}, {0x210F, 0x210F}, {0x20AC, 0x20AC}, {0x4E2D, 0x4E2D},
        {0x1F600, 0x1F600}, {0x10FFFF, 0x10FFFF},
    };
    for (const auto& c : cas)
        EXPECT_EQ(static_cast<uint32_t>(ToLower(c.lettre)), static_cast<uint32_t>(c.minuscule))
            << std::hex << "U+" << static_cast<uint32_t>(c.lettre);
    // A lower-case form has no lower case of its own, and every capital of the Greek and
    // Cyrillic blocks lower-cases to the letter its case folding gives.
    for (char32_t c = 0; c < 0x110000; ++c) {
        const char32_t l = ToLower(c);
        if (l != c) {
            ASSERT_EQ(static_cast<uint32_t>(ToLower(l)), static_cast<uint32_t>(l)) << std::hex << static_cast<uint32_t>(c);
        }
    }
    for (char32_t c = 0x391; c <= 0x3A9; ++c) {
        if (c != 0x3A2) {
            EXPECT_EQ(static_cast<uint32_t>(ToLower(c)), static_cast<uint32_t>(FoldCase(c)));
        }
    }
    for (char32_t c = 0x400; c <= 0x42F; ++c) EXPECT_EQ(static_cast<uint32_t>(ToLower(c)), static_cast<uint32_t>(FoldCase(c)));
}

TEST(Texte, LowerCasesOnlyTheFirstCharacter) {
    const std::pair<std::string, std::string> cas[] = {
        {"", ""},
        {"U1", "u1"},
        {"u1", "u1"},
        {"Vs", "vs"},
        {"\xCE\xA9" "1", "\xCF\x89" "1"},                                 // Ω1 → ω1
        {"\xCE\x92" "2", "\xCE\xB2" "2"},                                 // Β2 → β2
        {"\xCE\xA6" "AB", "\xCF\x86" "AB"},                               // ΦAB → φAB
        {"\xC3\x89T\xC3\x89", "\xC3\xA9T\xC3\x89"},                       // ÉTÉ → éTÉ
        {"\xD0\x96" "1", "\xD0\xB6" "1"},                                 // Ж1 → ж1
        {"\xE2\x88\x86U", "\xE2\x88\x86U"},                               // ∆U unchanged
        {"\xF0\x9F\x98\x80" "X", "\xF0\x9F\x98\x80" "X"},                 // an emoji, then X unchanged
        {"1A", "1A"},
        {"\xC3" "A", "\xC3" "A"},                                         // a stray byte stays
    };
    for (const auto& [texte, attendu] : cas) EXPECT_EQ(LowercaseFirst(texte), attendu) << texte;
}
