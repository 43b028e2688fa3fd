/*
 * Checks how texts are sized and placed: a style, a single text built from it, and a notation laid
 * out as one shape per character. The style works both ways: it gives font, size and alignment to
 * the text, and receives the measured width in largeurTexte. Expected widths are measured through
 * the platform, so most checks hold whichever font is chosen. The fixture must choose that font
 * before a style is built, because the style takes its police from App::Police().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/App.h"
#include "core/ConstantesApp.h"
#include "geometry/CNotationLitteral2D.h"
#include "geometry/CStyleTexte2D.h"
#include "geometry/CTexte2D.h"
#include "platform/Fonts.h"
#include "platform/StringShape.h"

using platform::Color;
using platform::StringShape;

namespace {

const Color kNoir = platform::RGB(0, 0, 0);

class FiguresTexte : public ::testing::Test {
protected:
    void SetUp() override {
        // The interface font as the application chooses it at start-up.
        App::policeApplication = platform::FontExists("Verdana") ? "Verdana"
                                 : platform::FontExists("Arial") ? "Arial"
                                                                  : "System";
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
    }
    // The width the platform gives, fraction dropped.
    static int Largeur(const std::string& t, double taille) {
        // Each width is cut before the tests add them up: 8.67 and twice 5.56 give 8 + 5 + 5 = 18,
        // whereas cutting the sum would give 19.
        return static_cast<int>(platform::StringWidth(t, platform::FontSpec{App::Police(), taille}));
    }
    // The cast yields null for an item of another shape type, so k must designate a character of
    // the notation.
    static std::shared_ptr<StringShape> Car(const CNotationLitteral2D& n, int k) {
        return std::dynamic_pointer_cast<StringShape>(n.Item(k));
    }
};

TEST_F(FiguresTexte, StyleTakesInterfaceFontAndKeepsAlignmentInRange) {
    // Alignments run from 0 to 2; a value outside, such as 3 or -1, falls back to 0.
    struct Cas { int a; int attendu; } cas[] = {{3, 0}, {-1, 0}, {2, 2}, {1, 1}, {0, 0}};
    for (const auto& c : cas) {
        CStyleTexte2D s(12, c.a);
        EXPECT_EQ(s.alignement, c.attendu);
        EXPECT_EQ(s.police, App::Police());
        EXPECT_EQ(s.taillePolice, 12);
        EXPECT_EQ(s.largeurTexte, 0);
    }
    CStyleTexte2D s(12, 0);
    s.SetEchelle(16);
    EXPECT_EQ(s.taillePolice, 16);
}

TEST_F(FiguresTexte, TextFromFontAndSize) {
    CTexte2D t("Vout", "Arial", 15, platform::RGB(1, 2, 3));
    EXPECT_EQ(t.Text, "Vout");
    EXPECT_EQ(t.TextFont, "Arial");
    EXPECT_EQ(t.TextSize, 15);
    EXPECT_EQ(t.FillColor, platform::RGB(1, 2, 3));
    EXPECT_EQ(t.X(), 0);
}

TEST_F(FiguresTexte, TextFromStyleShiftedByHalfItsWidth) {
    CStyleTexte2D centre(12, 0);
    // A marker value: centred text needs no shift, so the constructor must leave this field as it
    // was.
    centre.largeurTexte = 99;
    CTexte2D c("Test", centre, kNoir);
    EXPECT_EQ(c.X(), 0);
    EXPECT_EQ(centre.largeurTexte, 99);
    EXPECT_EQ(c.TextFont, App::Police());
    EXPECT_EQ(c.TextSize, 12);

    const int w = Largeur("Test block", 14);
    ASSERT_GT(w, 20);
    CStyleTexte2D debut(14, 1), fin(14, 2);
    CTexte2D d("Test block", debut, kNoir);
    CTexte2D f("Test block", fin, kNoir);
    EXPECT_EQ(debut.largeurTexte, w);
    EXPECT_EQ(fin.largeurTexte, w);
    // X is the middle of the text, so starting at the origin means half a width to the right and
    // ending there half a width to the left. The halving is on integers: a width of 71 gives 35
    // and -35.
    EXPECT_EQ(d.X(), w / 2);
    EXPECT_EQ(f.X(), -(w / 2));
}

TEST_F(FiguresTexte, NotationWithSubscriptDigits) {
    const int wR = Largeur("R", 12), w1 = Largeur("1", 10), w2 = Largeur("2", 10);
    ASSERT_GT(wR, 0);
    ASSERT_GT(w1, 0);
    const int total = wR + w1 + w2;
    for (int a : {0, 1, 2}) {
        SCOPED_TRACE(a);
        CStyleTexte2D style(12, a);
        CNotationLitteral2D n("R12", style, kNoir, false);
        ASSERT_EQ(n.Count(), 3);
        EXPECT_EQ(Car(n, 0)->Text, "R");
        EXPECT_EQ(Car(n, 0)->TextSize, 12);
        EXPECT_EQ(Car(n, 0)->Y(), 0);
        EXPECT_EQ(Car(n, 1)->Text, "1");
        EXPECT_EQ(Car(n, 1)->TextSize, 10);
        EXPECT_EQ(Car(n, 1)->Y(), 2);
        EXPECT_EQ(Car(n, 2)->TextSize, 10);
        EXPECT_EQ(Car(n, 2)->Y(), 2);
        // Here the halves are kept. With widths 8, 5 and 5 the characters are centred at 4, 10.5
        // and 15.5, whatever the alignment.
        EXPECT_EQ(Car(n, 0)->X(), wR / 2.0);
        EXPECT_EQ(Car(n, 1)->X(), wR + w1 / 2.0);
        EXPECT_EQ(Car(n, 2)->X(), wR + w1 + w2 / 2.0);
        EXPECT_EQ(Car(n, 0)->TextFont, App::Police());
        EXPECT_EQ(style.largeurTexte, total);
        // Indexed by alignment. The X of a notation is its left end, unlike that of a single text:
        // for a total of 18 it is -9, 0 or -18.
        const double attendu[] = {-total / 2.0, 0.0, -static_cast<double>(total)};
        EXPECT_EQ(n.X(), attendu[a]);
    }
    if (App::Police() == "Arial") {
        // Arial's (and Liberation Sans') advances: R 8.67 at 12 px, digits 5.56 at 10 px.
        CStyleTexte2D style(12, 0);
        CNotationLitteral2D n("R12", style, kNoir, false);
        EXPECT_EQ(style.largeurTexte, 18);
        EXPECT_EQ(n.X(), -9);
    }
}

TEST_F(FiguresTexte, BoldFirstLetterOnlyWhenItIsALetter) {
    const int wU = Largeur("U", 12);
    CStyleTexte2D style(12, 1);
    CNotationLitteral2D gras("U", style, kNoir, true);
    ASSERT_EQ(gras.Count(), 1);
    EXPECT_TRUE(Car(gras, 0)->Bold);
    // Bold adds 2 to the letter's width, and the letter is centred in the widened space: 8 becomes
    // 10, centred at 5.
    EXPECT_EQ(style.largeurTexte, wU + 2);
    EXPECT_EQ(Car(gras, 0)->X(), (wU + 2) / 2.0);
    CNotationLitteral2D plain("U", style, kNoir, false);
    EXPECT_FALSE(Car(plain, 0)->Bold);
    // The reused style gets its width overwritten, not added to.
    EXPECT_EQ(style.largeurTexte, wU);

    // The leading digit uses up the bold request; it does not pass to the U behind it.
    CNotationLitteral2D deuxU("2U", style, kNoir, true);
    EXPECT_FALSE(Car(deuxU, 0)->Bold);
    EXPECT_FALSE(Car(deuxU, 1)->Bold);
    CNotationLitteral2D ux("Ux", style, kNoir, true);
    EXPECT_TRUE(Car(ux, 0)->Bold);
    EXPECT_FALSE(Car(ux, 1)->Bold);
    // Omega counts as a letter; characters are code points, not bytes.
    CNotationLitteral2D omega(ConstantesApp::gOmega + "1", style, kNoir, true);
    ASSERT_EQ(omega.Count(), 2);
    EXPECT_EQ(Car(omega, 0)->Text, ConstantesApp::gOmega);
    EXPECT_TRUE(Car(omega, 0)->Bold);
    EXPECT_EQ(Car(omega, 1)->TextSize, 10);
}

TEST_F(FiguresTexte, DigitsOnlyAndEmptyNotations) {
    CStyleTexte2D style(12, 0);
    CNotationLitteral2D chiffres("42", style, kNoir, true);
    ASSERT_EQ(chiffres.Count(), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Car(chiffres, k)->TextSize, 10);
        EXPECT_EQ(Car(chiffres, k)->Y(), 2);
        EXPECT_FALSE(Car(chiffres, k)->Bold);
    }
    // A non-zero start proves that an empty notation writes 0 itself.
    style.largeurTexte = 7;
    CNotationLitteral2D vide("", style, kNoir, false);
    EXPECT_EQ(vide.Count(), 0);
    EXPECT_EQ(style.largeurTexte, 0);
    EXPECT_EQ(vide.X(), 0);
}

} // namespace
