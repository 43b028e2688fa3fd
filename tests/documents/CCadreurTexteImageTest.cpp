// The framer's pictures.
#include <gtest/gtest.h>

#include "MetriqueTexteTest.h"
#include "core/App.h"
#include "documents/CCadreurTexte.h"
#include "platform/Picture.h"

namespace {

// Sets the application font that the expected sizes rely on. The metrics guard is a member, so it
// is already in place when the constructor body runs.
class CadreurImage : public ::testing::Test {
protected:
    CadreurImage() {
        App::policeApplication = "System";
        App::taillePoliceApplication = 12;
    }
    testsupport::GardeMetriqueTexte metrique_;
};

// Counts pixels whose three components add up to less than 384, which is an average below 128. A
// blue ground (0, 0, 255) adds up to 255 and would count as dark, so the result measures ink only
// on a light ground.
int PixelsSombres(const platform::Picture& p) {
    int n = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            platform::Color c = p.Pixel(x, y);
            if (c.red + c.green + c.blue < 384) ++n;
        }
    return n;
}

TEST_F(CadreurImage, DrawnOncePerLayoutAndNotCopied) {
    CCadreurTexte c;
    CFormatTexte f;
    f.couleurFond = platform::Color(0, 0, 255);
    ASSERT_TRUE(c.Initialisation(200, 200, f, "Hello"));
    EXPECT_FALSE(c.GetImageTexte()->Pixel(5, 5) == f.couleurFond);   // before any layout: blank
    // Initialisation stores the text without laying it out; giving the same text again is what
    // makes the picture drawable.
    c.SetTexte("Hello");
    auto a = c.GetImageTexte();
    EXPECT_TRUE(c.imageDessinee);
    EXPECT_EQ(a->Pixel(150, 150), f.couleurFond);
    // A mark far from the text: it survives as long as the picture is handed back and goes when it
    // is drawn again.
    a->SetPixel(150, 150, platform::Color(1, 2, 3));
    auto b = c.GetImageTexte();
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->Pixel(150, 150), platform::Color(1, 2, 3));   // not drawn again
    c.SetTexte("Other");
    EXPECT_FALSE(c.imageDessinee);
    EXPECT_EQ(c.GetImageTexte()->Pixel(150, 150), f.couleurFond);
    EXPECT_NE(c.GetImageTexte()->Pixel(199, 199), platform::RGB(0x2F, 0x55, 0x7C));
}

TEST_F(CadreurImage, TransparentFormatIsNeverFilled) {
    CCadreurTexte c;
    CFormatTexte f;
    f.transparent = true;
    f.couleurFond = platform::Color(0, 0, 255);
    ASSERT_TRUE(c.Initialisation(100, 50, f, "x"));
    c.SetTexte("x");
    auto a = c.GetImageTexte();
    EXPECT_EQ(a->Transparent, 1);
    EXPECT_EQ(a->Pixel(90, 40), platform::Color(255, 255, 255));
    auto ajustee = c.GetImageTexteAjustee();
    EXPECT_EQ(ajustee->Transparent, 1);
    // Row 20 rather than 40, because the fitted picture of a single line is only 27 pixels high.
    EXPECT_EQ(ajustee->Pixel(90, 20), platform::Color(255, 255, 255));
}

TEST_F(CadreurImage, FittedPictureAndBorder) {
    CCadreurTexte c;
    CFormatTexte f;
    ASSERT_TRUE(c.Initialisation(200, 200, f, ""));
    EXPECT_EQ(c.GetImageTexteAjustee(), nullptr);   // not laid out yet
    c.SetTexte("Hello\rWorld\rAgain");
    auto simple = c.GetImageTexteAjustee();
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->Width(), 200);
    // Two margins of 6 plus three lines of 15 make 57; the width stays that of the frame.
    EXPECT_EQ(simple->Height(), 57);
    EXPECT_FALSE(c.imageDessinee);   // the framer's own picture is not touched
    f.gras = true;
    ASSERT_TRUE(c.SetFormat(f));
    auto gras = c.GetImageTexteAjustee();
    EXPECT_GT(PixelsSombres(*gras), PixelsSombres(*simple));
    f.gras = false;
    f.souligne = true;
    ASSERT_TRUE(c.SetFormat(f));
    EXPECT_GT(PixelsSombres(*c.GetImageTexteAjustee()), PixelsSombres(*simple));
    // Set while imageDessinee is still false, so the next GetImageTexte has to draw and takes the
    // frame into account.
    c.imageEncadree = true;
    auto cadre = c.GetImageTexte();
    const platform::Color bord = platform::RGB(0x2F, 0x55, 0x7C);
    EXPECT_EQ(cadre->Pixel(0, 0), bord);
    EXPECT_EQ(cadre->Pixel(0, 150), bord);
    EXPECT_EQ(cadre->Pixel(150, 0), bord);
    EXPECT_NE(cadre->Pixel(1, 1), bord);
    EXPECT_NE(cadre->Pixel(199, 199), bord);
    // The fitted picture stays without a frame even when imageEncadree is on.
    EXPECT_NE(c.GetImageTexteAjustee()->Pixel(0, 0), bord);
}

} // namespace
