// The oscilloscope screen: its layout for a canvas size, its grid, its three axes
// (calibres, graduations, titles, sides, visibility, click targets), the time calibre
// chosen from a frequency and its texts, the trace drawings it holds, and the
// preferences it follows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "OscilloscopeTestSupport.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"
#include "instruments/CEcranOscilloscope.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"

namespace {

// Lays out screens of known sizes and frequencies and compares their geometry, texts and drawing
// items with worked values. Everything hangs on the size of a division in pixels: the grid is 10
// divisions wide and 8 high, and the origin stands at the middle of its left edge. An axis
// combines that size with its calibre, the value of one division, to give its scale, its maximum
// and its labels. The tests reach into the drawing groups by index, so they also fix the order of
// the items there.
class EcranOscilloscopeTest : public oscillo_test::OscilloscopeTest {};

// The texts of the graduation labels of an axis drawing (items 2 onward).
std::vector<std::string> Labels(const platform::Group2D& axe) {
    // Item 0 holds the axis's lines and item 1 its title, so the labels start at 2; items that are
    // not texts are skipped.
    std::vector<std::string> r;
    for (int i = 2; i < axe.Count(); ++i)
        if (auto s = std::dynamic_pointer_cast<platform::StringShape>(axe.Item(i))) r.push_back(s->Text);
    return r;
}

std::string Titre(const platform::Group2D& axe) {
    // A title that is missing or not a text comes back as "?", so the comparison fails with a
    // message instead of reading through a null pointer.
    auto s = std::dynamic_pointer_cast<platform::StringShape>(axe.Item(1));
    return s ? s->Text : "?";
}

} // namespace

TEST_F(EcranOscilloscopeTest, LayoutForACanvasSize) {
    struct Cas {
        int w, h, n, i, j;
    };
    // The sizes fit a division of the smaller of (w − 60) / 10 and (h − 32) / 8, rounded down. For
    // 640 by 480 these are 58 and 56, so n is 56; the grid is then 560 wide, which leaves 40 on
    // each side, and the origin is at half the height, 240.
    const std::vector<Cas> cas = {{260, 192, 20, 30, 96},  {261, 193, 20, 30, 96},  {260, 264, 20, 30, 132},
                                  {300, 192, 20, 50, 96},  {260, 500, 20, 30, 250}, {640, 480, 56, 40, 240},
                                  {700, 500, 58, 60, 250}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        auto e = CEcranOscilloscope::NouvelEcranOscillo(c.w, c.h, 50);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->nombreDePixelsParDivision, c.n);
        EXPECT_EQ(e->PositionOrigine()->i, c.i);
        EXPECT_EQ(e->PositionOrigine()->j, c.j);
        auto g = e->RectangleQuadrillageDansImage();
        EXPECT_EQ(g->gauche(), c.i);
        EXPECT_EQ(g->haut(), c.j - 4 * c.n);
        EXPECT_EQ(g->largeur(), 10 * c.n);
        EXPECT_EQ(g->hauteur(), 8 * c.n);
        EXPECT_EQ(e->HauteurEnPixels(), 8 * c.n);
        EXPECT_EQ(e->GetLongueurAxeTemps(), 10 * c.n);
        auto cadre = e->CadreEcran();
        // The frame is measured from the origin, not from the corner of the picture, so its left
        // edge is at −i.
        EXPECT_EQ(cadre->gauche(), -c.i);
        EXPECT_EQ(cadre->largeur(), c.w);
        // A resize from another size lays the screen out the same way.
        auto r = CEcranOscilloscope::NouvelEcranOscillo(400, 300, 50);
        r->ChangementDimensions(c.w, c.h);
        EXPECT_EQ(r->PositionOrigine()->i, c.i);
        EXPECT_EQ(r->PositionOrigine()->j, c.j);
        EXPECT_EQ(r->GetEchelleTemps(), e->GetEchelleTemps());
    }
    // One pixel under 260 wide or 192 high gives no screen at all, so a caller must test the
    // pointer.
    EXPECT_EQ(CEcranOscilloscope::NouvelEcranOscillo(259, 400, 50), nullptr);
    EXPECT_EQ(CEcranOscilloscope::NouvelEcranOscillo(400, 191, 50), nullptr);
}

// The screen picture is never cleared between drawings: the screen's background,
// drawn first, covers every pixel of it, edge rows and columns included, at its first
// size and after a resize.
TEST_F(EcranOscilloscopeTest, TheBackgroundCoversTheWholePicture) {
    const platform::Color ancien(0x12, 0x34, 0x56);
    // Fills the picture with a colour foreign to the screen, draws the screen at its origin and
    // lists the first four pixels that still have the old colour. An empty string means full
    // coverage.
    auto restes = [&](const CEcranOscilloscope& e, int32_t W, int32_t H) {
        auto image = platform::Picture::NewPicture(W, H, 32);
        auto* d = image->Graphics();
        d->ForeColor = ancien;
        d->FillRect(0, 0, W, H);
        const auto o = e.PositionOrigine();
        d->DrawObject(*e.ecran2D, o->i, o->j);
        std::string t;
        int n = 0;
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x)
                if (image->Pixel(x, y) == ancien && ++n <= 4) t += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
        return t;
    };
    // Odd sizes matter here, because halving them to place the origin rounds down and could leave
    // an edge row or column bare. Adding 33 and 17 turns odd sizes into even ones and the reverse.
    for (auto [W, H] : {std::pair{260, 192}, std::pair{261, 193}, std::pair{640, 480}, std::pair{301, 251}}) {
        auto e = CEcranOscilloscope::NouvelEcranOscillo(W, H, 50);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(restes(*e, W, H), "") << W << "x" << H;
        e->ChangementDimensions(W + 33, H + 17);
        EXPECT_EQ(restes(*e, W + 33, H + 17), "") << W << "x" << H << " resized";
    }
}

TEST_F(EcranOscilloscopeTest, GridOfTwentyPixelDivisions) {
    auto e = CEcranOscilloscope::NouvelEcranOscillo(260, 192, 50);
    const auto& q = *e->quadrillage->quadrillage2D;
    // One background, then 11 vertical lines (items 1 to 11) and 9 horizontal ones (items 12 to
    // 20).
    ASSERT_EQ(q.Count(), 21);
    auto fond = std::dynamic_pointer_cast<platform::RectShape>(q.Item(0));
    EXPECT_EQ(fond->Width, 200);
    EXPECT_EQ(fond->Height, 160);
    // A rectangle is placed by its centre: 200 wide from x = 0 puts it at 100, and the origin's
    // height is 0.
    EXPECT_EQ(fond->X(), 100);
    EXPECT_EQ(fond->Y(), 0);
    EXPECT_EQ(fond->BorderColor, platform::Color(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(fond->FillColor, platform::Color(0xFA, 0xFE, 0xFE));
    auto v = std::dynamic_pointer_cast<platform::CurveShape>(q.Item(11));
    EXPECT_EQ(v->X(), 200);
    EXPECT_EQ(v->Y(), -80);
    EXPECT_EQ(v->Y2, 80);
    auto h = std::dynamic_pointer_cast<platform::CurveShape>(q.Item(20));
    EXPECT_EQ(h->Y(), 80);
    EXPECT_EQ(h->X2, 200);
    // Hiding the background only stops its filling; the lines stay drawn.
    e->SetFondQuadrillageVisible(false);
    EXPECT_EQ(fond->Fill, 0);
    EXPECT_EQ(v->Border, 100);
    e->quadrillage->SetInvisible(true);
    // Colours set while the grid is hidden are kept but do not make it visible again, and the same
    // holds for the background below.
    e->quadrillage->SetCouleur(platform::Color(1, 2, 3));
    EXPECT_EQ(v->Border, 0);
    EXPECT_EQ(fond->Border, 0);
    EXPECT_EQ(v->BorderColor, platform::Color(1, 2, 3));
    e->quadrillage->SetCouleurFond(platform::Color(9, 9, 9));
    EXPECT_EQ(fond->FillColor, platform::Color(9, 9, 9));
    EXPECT_EQ(fond->Fill, 0);
}

TEST_F(EcranOscilloscopeTest, TimeCalibreRule) {
    // The value per division is about a quarter of the duration, brought to 1, 2 or 5 times a
    // power of ten. The cases stand on both sides of the bounds: 0.00159 still gives 0.2 ms but
    // 0.0016 gives 0.5 ms, and 0.0079 gives 1 ms but 0.008 gives 2 ms. The sign is ignored, and 0
    // gives the 0.2 ns calibre.
    const std::vector<std::pair<double, std::string>> cas = {
        {0.00159, "0.2e-3"}, {0.0016, "0.5e-3"}, {0.0079, "1e-3"}, {0.008, "2e-3"}, {0.004, "1e-3"},
        {-0.02, "0.5e-2"},   {0.02, "0.5e-2"},   {0.001, "0.2e-3"}, {0, "0.2e-9"}};
    for (const auto& [d, texte] : cas) EXPECT_EQ(CAxeHorizontalOscillo::CalibreAjuste(d), texte) << d;
    // 1000 s gives 200 s per division whichever decade the logarithm lands in.
    EXPECT_EQ(CAxeHorizontalOscillo::TexteCalibre(std::strtod(CAxeHorizontalOscillo::CalibreAjuste(1000).c_str(), nullptr)),
              "200 ");
}

TEST_F(EcranOscilloscopeTest, TimeCalibreTextsAreRoundedToNearest) {
    // The duration is the period: 400 Hz lasts 2.5 ms, a quarter is 0.625 ms, and the calibre is
    // 500 µs. Without a prefix the text keeps its trailing space, as in "200 ".
    const std::vector<std::pair<double, std::string>> cas = {
        {50, "5 m"},     {60, "5 m"},       {400, "500 \xC2\xB5"}, {1000, "200 \xC2\xB5"}, {1e6, "200 n"},
        {999.9999e6, "200 p"}, {1e-3, "200 "}, {110, "2 m"}};
    for (const auto& [f, texte] : cas) EXPECT_EQ(CAxeHorizontalOscillo::CalibrePourLaFrequence(f), texte) << f;
    // 0.2e-6 / 1e-6 is 0.19999999999999998 in doubles: 200 nanoseconds, not 199.
    EXPECT_EQ(CAxeHorizontalOscillo::TexteCalibre(0.2e-6), "200 n");
    // Every frequency of the accepted range gives a calibre of the table equal to the rule's value.
    for (double e = -3; e <= 8.999; e += 0.01) {
        // Steps of a hundredth of a decade bring the frequency close to both sides of every bound
        // of the rule.
        const double f = std::pow(10, e);
        const std::string t = CAxeHorizontalOscillo::CalibrePourLaFrequence(f);
        const double c = std::strtod(CAxeHorizontalOscillo::CalibreAjuste(1 / f).c_str(), nullptr);
        // A number above 0 means that the text is in the table; the value is only looked up after
        // that.
        ASSERT_GT(CGrandeurCalibree::NumeroDuCalibre(t), 0) << f;
        ASSERT_NEAR(CGrandeurCalibree::ValeurDuCalibre(t), c, 1e-12 * c) << f;
    }
    // Frequencies the entry refuses still give a calibre of the table, with no fatal check.
    for (double f : {0.0, -5.0, 1e15, 1e-9, std::nan(""), HUGE_VAL}) {
        // Zero, a negative number, NaN and infinity have no usable period, yet building a screen
        // from them must succeed too.
        const std::string t = CAxeHorizontalOscillo::CalibrePourLaFrequence(f);
        EXPECT_GT(CGrandeurCalibree::NumeroDuCalibre(t), 0) << f;
        EXPECT_NE(CEcranOscilloscope::NouvelEcranOscillo(260, 192, f), nullptr);
    }
}

TEST_F(EcranOscilloscopeTest, TimeAxisAt50HzAnd1kHz) {
    auto e = CEcranOscilloscope::NouvelEcranOscillo(260, 192, 50);
    EXPECT_EQ(e->axeTemps->calibre, "5 m");
    // Ten divisions of 5 ms make 0.05 s. Only the first and fifth divisions carry a label, hence 5
    // and 25.
    EXPECT_DOUBLE_EQ(e->GetTmax(), 0.05);
    EXPECT_EQ(Labels(*e->axeTemps->axe2D), (std::vector<std::string>{"5", "25"}));
    EXPECT_EQ(Titre(*e->axeTemps->axe2D), "t (ms)");
    auto k = CEcranOscilloscope::NouvelEcranOscillo(260, 192, 1000);
    EXPECT_DOUBLE_EQ(k->GetTmax(), 0.002);
    EXPECT_EQ(Labels(*k->axeTemps->axe2D), (std::vector<std::string>{"200", "1000"}));
    EXPECT_EQ(Titre(*k->axeTemps->axe2D), "t (\xC2\xB5s)");
    auto r = k->RectanglesDeSelection();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]->reference, 3);
    // Through a chosen calibre the axis writes the whole screen's prefix.
    k->ChangementCalibreAxe(24, CGrandeurCalibree("t", 24, "s", 0, 0.002, "200 \xC2\xB5"));
    // Ten divisions of 200 µs reach 2 ms, so the title and labels turn to milliseconds although
    // the calibre is still written in microseconds.
    EXPECT_EQ(Titre(*k->axeTemps->axe2D), "t (ms)");
    // The decimal pattern writes no leading zero, as on the graphs' axes.
    EXPECT_EQ(Labels(*k->axeTemps->axe2D), (std::vector<std::string>{".2", "1.0"}));
    k->ChangementDimensions(640, 480);
    EXPECT_EQ(k->axeTemps->calibre, "200 \xC2\xB5");
    // The resize keeps the calibre and changes only the pixels: 56 per 0.2 ms.
    EXPECT_DOUBLE_EQ(k->GetEchelleTemps(), 56 / 0.0002);
}

TEST_F(EcranOscilloscopeTest, VerticalAxes) {
    auto e = CEcranOscilloscope::NouvelEcranOscillo(260, 192, 50);
    // The axis is held by reference and read again after each change of calibre, so these changes
    // must act on the same object.
    const auto& u = *e->axeTensions;
    EXPECT_EQ(u.longueur, 160);
    // Four divisions of 1 V stand on each side of zero, at 20 pixels per volt. The labels leave
    // out zero and both ends.
    EXPECT_EQ(u.valeurMaximum, 4);
    EXPECT_EQ(e->GetEchelleTension(), 20);
    EXPECT_EQ(Titre(*u.axe2D), " (V)");
    EXPECT_EQ(Labels(*u.axe2D), (std::vector<std::string>{"-3", "-2", "-1", "1", "2", "3"}));
    // One division above the zero line, as y grows downwards.
    EXPECT_EQ(u.etiquetteEchelle->GetPositionY(), -20);
    const auto& i = *e->axeIntensites;
    EXPECT_DOUBLE_EQ(i.valeurMaximum, 0.004);
    // The currents start at 1 mA per division: 20 pixels / 0.001 A.
    EXPECT_DOUBLE_EQ(e->GetEchelleIntensite(), 20000);
    EXPECT_EQ(Titre(*i.axe2D), " (mA)");
    // An empty text hides its axis, here the currents; 200 mV over four divisions gives 0.8 V.
    e->MiseAJourAxesVerticaux("200 m", "");
    EXPECT_DOUBLE_EQ(u.valeurMaximum, 0.8);
    EXPECT_EQ(Labels(*u.axe2D), (std::vector<std::string>{"-600", "-400", "-200", "200", "400", "600"}));
    EXPECT_EQ(Titre(*u.axe2D), " (mV)");
    EXPECT_FALSE(i.visible());
    e->ChangementCalibreAxe(4, CGrandeurCalibree("U", 4, "V", -0.8, 0.8, "200 m"));
    EXPECT_EQ(Labels(*u.axe2D), (std::vector<std::string>{"-600", "-400", "-200", "200", "400", "600"}));
    // A calibre text outside the table is refused and the axis keeps its calibre.
    EXPECT_FALSE(e->axeTensions->ChangementCalibre("3 m"));
    EXPECT_DOUBLE_EQ(u.valeurMaximum, 0.8);
}

TEST_F(EcranOscilloscopeTest, PlacementAndClickTargetsOfTheVerticalAxes) {
    auto e = CEcranOscilloscope::NouvelEcranOscillo(260, 192, 50);
    // Alone, the current axis takes the left edge. When the voltages are shown too it moves to the
    // right edge of the grid, 10 × 20 = 200.
    e->PlacementAxesVerticaux(false, true);
    EXPECT_EQ(e->axeIntensites->axe2D->X(), 0);
    auto r = e->RectanglesDeSelection();
    ASSERT_EQ(r.size(), 2u);
    // The references tell which axis was clicked: 3 for time, 10 for voltages and 11 for currents.
    // A hidden axis has no rectangle.
    EXPECT_EQ(r[0]->reference, 3);
    EXPECT_EQ(r[1]->reference, 11);
    EXPECT_LT(r[1]->gauche(), 0);
    e->PlacementAxesVerticaux(true, true);
    EXPECT_EQ(e->axeIntensites->axe2D->X(), 200);
    r = e->RectanglesDeSelection();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1]->reference, 10);
    EXPECT_EQ(r[2]->reference, 11);
    // The current axis's labels stand right of its line, where its hot rectangle is.
    EXPECT_GT(r[2]->gauche() + r[2]->largeur() / 2, 204);
    e->ChangementDimensions(640, 480);
    // The axis follows the new right edge, 10 × 56.
    EXPECT_EQ(e->axeIntensites->axe2D->X(), 560);
    e->PlacementAxesVerticaux(false, false);
    EXPECT_EQ(e->RectanglesDeSelection().size(), 1u);
    e->axeTensions->SetVisible(true);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Group2D>(e->axeTensions->axe2D->Item(0))->Item(0)->Border, 100);
    // No axis answers to 2, and the look-ups give null.
    EXPECT_EQ(e->CalibreAxe(2), nullptr);
    EXPECT_EQ(e->RectangleEtiquetteEchelle(2), nullptr);
    e->MiseAJourAxesVerticaux("", "");
    EXPECT_FALSE(e->axeTensions->visible());
    EXPECT_FALSE(e->axeIntensites->visible());
}

TEST_F(EcranOscilloscopeTest, TraceDrawingsComeAndGo) {
    auto e = CEcranOscilloscope::NouvelEcranOscillo(260, 192, 50);
    std::vector<double> t{0, 1}, y{0, 0};
    // Both drawings have the same reference on purpose: removing 4 takes away the first one only.
    auto a = std::make_shared<COscillogramme2D>(4, t, y, -1, 1, 1, 1, platform::Color());
    auto b = std::make_shared<COscillogramme2D>(4, t, y, -1, 1, 1, 1, platform::Color());
    e->AjouterOscillogramme2D(a);
    e->AjouterOscillogramme2D(b);
    e->RetirerOscillogramme2D(4);
    // Five fixed items come before the traces, so b moves down to index 5.
    ASSERT_EQ(e->ecran2D->Count(), 6);
    EXPECT_EQ(e->ecran2D->Item(5), b);
    // An unknown reference changes nothing.
    e->RetirerOscillogramme2D(99);
    EXPECT_EQ(e->ecran2D->Count(), 6);
    // Switching off removes the remaining trace and leaves the fixed items in place.
    e->Eteindre();
    EXPECT_EQ(e->ecran2D->Count(), 5);
    EXPECT_LE(e->RectanglesDeSelection().size(), 1u);
}

TEST_F(EcranOscilloscopeTest, Preferences) {
    auto e = CEcranOscilloscope::NouvelEcranOscillo(260, 192, 50);
    auto fond = e->quadrillage->quadrillage2D->Item(0);
    App::preferences->SetCouleurFondOscillo(platform::Color(10, 20, 30));
    // The screen reads the new value from the preferences when it is told the name of the one that
    // changed.
    e->AppliquerPreference("couleurFondOscillo");
    EXPECT_EQ(fond->FillColor, platform::Color(10, 20, 30));
    App::preferences->SetCouleurQuadrillageOscillo(platform::Color(40, 50, 60));
    // This name is not one the oscilloscope's grid follows, so the new colour waits for its own
    // name below.
    e->AppliquerPreference("quadrillageGraphe");
    EXPECT_EQ(fond->BorderColor, platform::Color(0xC0, 0xC0, 0xC0));
    e->AppliquerPreference("couleurQuadrillageOscillo");
    EXPECT_EQ(fond->BorderColor, platform::Color(40, 50, 60));
    App::preferences->SetQuadrillageOscillo(false);
    e->AppliquerPreference("quadrillageOscillo");
    EXPECT_EQ(e->quadrillage->quadrillage2D->Item(3)->Border, 0);
    // A new layout builds its grid from the preferences: frame drawn, lines hidden.
    e->ChangementDimensions(300, 300);
    EXPECT_EQ(e->quadrillage->quadrillage2D->Item(0)->Border, 100);
    EXPECT_EQ(e->quadrillage->quadrillage2D->Item(3)->Border, 0);
}
