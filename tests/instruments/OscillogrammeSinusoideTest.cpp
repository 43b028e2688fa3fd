// The sinusoidal trace: its sine table, its sampling (samples per period, the table
// points, the exact ends, the bound on the samples of a window of many periods), its
// phase and kind, its IDs and its displayed notation; every sample checked against
// A sin(2 pi t / P + phi) computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "OscilloscopeTestSupport.h"
#include "instruments/COscillogrammeSinusoide.h"

using oscillo_test::kPi;

namespace {

class OscillogrammeSinusoideTest : public oscillo_test::OscilloscopeTest {};

const platform::Color kRouge(0xEE, 0, 0);

// Samples per period read from two consecutive inner samples.
int ParPeriode(const COscillogrammeSinusoide& o) {
    const auto& t = o.T();
    return static_cast<int>(std::lround(o.GetPeriode() / (t[2] - t[1])));
}

} // namespace

TEST_F(OscillogrammeSinusoideTest, SineTable) {
    COscillogrammeSinusoide::Initialisation();
    const auto& s = COscillogrammeSinusoide::sinus;
    ASSERT_EQ(s.size(), 1025u);
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(s[512], 0.0);
    EXPECT_EQ(s[1024], 0.0);
    EXPECT_EQ(s[256], 1.0);
    EXPECT_EQ(s[768], -1.0);
    for (int i = 0; i <= 1024; i += 37) EXPECT_NEAR(s[static_cast<size_t>(i)], std::sin(2 * kPi * i / 1024), 1e-15);
}

TEST_F(OscillogrammeSinusoideTest, SamplesPerPeriodFollowThePixelsOfAPeriod) {
    // p pixels a period on a 200-pixel axis: 4 up to 2, 8 up to 4, else the largest
    // power of 2 not above p, at most 1024.
    const std::vector<std::pair<double, int>> cas = {{2, 4},   {3, 8},     {4, 8},      {5, 4},
                                                     {8, 8},   {100, 64},  {1000, 512}, {5000, 1024}};
    for (auto [p, n] : cas) {
        SCOPED_TRACE(p);
        COscillogrammeSinusoide o("U", 1, 0.3, 1, kRouge, 4);
        o.Echantillonner(200.0 / p, 200);
        ASSERT_GE(o.T().size(), 4u);
        EXPECT_EQ(ParPeriode(o), n);
    }
}

TEST_F(OscillogrammeSinusoideTest, WorkedWindows) {
    COscillogrammeSinusoide a("U", 3, 0, 50, kRouge, 4);
    a.Echantillonner(0.04, 200);
    EXPECT_EQ(a.T().front(), 0.0);
    EXPECT_EQ(a.Y().front(), 0.0);
    EXPECT_NEAR(a.T()[1], 0.0003125, 1e-15);
    EXPECT_EQ(a.T().back(), 0.04);
    EXPECT_NEAR(a.Y().back(), 3 * std::sin(4 * kPi), 1e-12);

    COscillogrammeSinusoide b("U", 2, kPi / 2, 50, kRouge, 4);
    b.Echantillonner(0.04, 200);
    EXPECT_EQ(b.T().front(), 0.0);
    EXPECT_EQ(b.Y().front(), 2.0);

    COscillogrammeSinusoide c("U", 2, 0.1, 50, kRouge, 4);
    c.Echantillonner(0.04, 200);
    EXPECT_EQ(c.T().front(), 0.0);
    EXPECT_DOUBLE_EQ(c.Y().front(), 2 * std::sin(0.1));
    EXPECT_GT(c.T()[1], 0.0);
    EXPECT_LT(c.T()[1], 0.0003125);
}

TEST_F(OscillogrammeSinusoideTest, RandomSamplesLieOnTheSinusoid) {
    std::mt19937 gen(35021);
    std::uniform_real_distribution<double> u(0, 1);
    for (int essai = 0; essai < 200; ++essai) {
        const double A = std::pow(10, -6 + 9 * u(gen)), phi = -7 + 14 * u(gen), f = std::pow(10, -2 + 8 * u(gen));
        const double P = 1 / f;
        const double T = P * std::pow(10, -1.5 + 3 * u(gen));
        const int L = 200 + static_cast<int>(500 * u(gen));
        SCOPED_TRACE(testing::Message() << "A=" << A << " phi=" << phi << " f=" << f << " T=" << T << " L=" << L);
        COscillogrammeSinusoide o("I", A, 0, f, kRouge, 1);
        o.ChangerValeurs(A, phi);
        o.Echantillonner(T, L);
        const auto& t = o.T();
        const auto& y = o.Y();
        ASSERT_EQ(t.size(), y.size());
        ASSERT_GE(t.size(), 2u);
        EXPECT_EQ(t.front(), 0.0);
        EXPECT_EQ(t.back(), T);
        // At most about two samples a pixel, whatever the window.
        EXPECT_LE(t.size(), static_cast<size_t>(4 * L + 3));
        const bool bande = (P / T) * L < 2;
        for (size_t k = 0; k < t.size(); ++k) {
            if (k) {
                ASSERT_GT(t[k], t[k - 1]);
            }
            if (bande) ASSERT_EQ(std::fabs(y[k]), A);
            else ASSERT_NEAR(y[k], A * std::sin(2 * kPi * t[k] / P + phi), 1e-9 * A) << k;
        }
    }
}

TEST_F(OscillogrammeSinusoideTest, AWindowOfManyPeriodsIsTheBandOfItsPeaks) {
    // 10^9 periods on a 200-pixel axis: 401 samples, not 4 x 10^9.
    COscillogrammeSinusoide o("U", 5, 0.2, 1e9, kRouge, 4);
    o.Echantillonner(1, 200);
    ASSERT_EQ(o.T().size(), 401u);
    EXPECT_EQ(o.Y()[0], 5.0);
    EXPECT_EQ(o.Y()[1], -5.0);
    EXPECT_EQ(o.T().back(), 1.0);
}

TEST_F(OscillogrammeSinusoideTest, ZeroFrequencyIsAFlatLine) {
    COscillogrammeSinusoide o("U", 4, 1.2, 0, kRouge, 4);
    EXPECT_FALSE(o.EstEchantillonne());
    o.Echantillonner(0.01, 200);
    EXPECT_EQ(o.T(), (std::vector<double>{0, 0.01}));
    EXPECT_EQ(o.Y(), (std::vector<double>{4, 4}));
    EXPECT_TRUE(o.EstEchantillonne());
    o.ResetEchantillonnage();
    EXPECT_FALSE(o.EstEchantillonne());
    // A later frequency makes it a sinusoid again.
    o.ChangerFrequence(100);
    o.Echantillonner(0.01, 200);
    EXPECT_GT(o.T().size(), 2u);
}

TEST_F(OscillogrammeSinusoideTest, PhaseKindAndIdentity) {
    COscillogrammeSinusoide a("U", 1, -kPi / 2, 50, kRouge, 4);
    EXPECT_NEAR(a.GetPhaseOrigine(), 3 * kPi / 2, 1e-12);
    COscillogrammeSinusoide b("U", 1, 0, 50, kRouge, 4);
    EXPECT_EQ(b.ID(), a.ID() + 1);
    b.ChangerValeurs(1, -kPi / 2);
    EXPECT_EQ(b.GetPhaseOrigine(), -kPi / 2);
    a.Echantillonner(0.04, 200);
    b.Echantillonner(0.04, 200);
    ASSERT_EQ(a.T().size(), b.T().size());
    for (size_t k = 0; k < a.T().size(); ++k) {
        EXPECT_NEAR(a.T()[k], b.T()[k], 1e-15);
        EXPECT_NEAR(a.Y()[k], b.Y()[k], 1e-12);
    }
    const std::vector<std::pair<int, bool>> genres = {{1, false}, {2, false}, {3, true}, {4, true}, {5, true}};
    for (auto [g, tension] : genres) EXPECT_EQ(COscillogrammeSinusoide("X", 1, 0, 1, kRouge, g).EstUneTension(), tension);
    for (int g : {0, 6, 24})
        EXPECT_EQ(oscillo_test::CodeEchec([&] { COscillogrammeSinusoide("X", 1, 0, 1, kRouge, g); }), "2501081");
    auto d = b.Donnees();
    EXPECT_EQ(d->ID, b.ID());
    EXPECT_EQ(d->notation, "U");
    EXPECT_EQ(d->couleur, kRouge);
}

TEST_F(OscillogrammeSinusoideTest, DisplayedNotation) {
    EXPECT_EQ(COscillogrammeSinusoide::NotationAffichee("U1"), "u1(t)");
    EXPECT_EQ(COscillogrammeSinusoide::NotationAffichee("u1"), "u1(t)");
    EXPECT_EQ(COscillogrammeSinusoide::NotationAffichee("Vs"), "vs(t)");
    EXPECT_EQ(COscillogrammeSinusoide::NotationAffichee("I"), "i(t)");
    // Any script with cases; a first character without a lower case stays.
    EXPECT_EQ(COscillogrammeSinusoide::NotationAffichee("\xCE\xA9" "1"), "\xCF\x89" "1(t)");   // Ω1
    EXPECT_EQ(COscillogrammeSinusoide::NotationAffichee("\xCE\x92" "2"), "\xCE\xB2" "2(t)");   // Β2
    EXPECT_EQ(COscillogrammeSinusoide::NotationAffichee("\xD0\xAF"), "\xD1\x8F(t)");           // Я
    EXPECT_EQ(COscillogrammeSinusoide::NotationAffichee("\xC3\x98x"), "\xC3\xB8x(t)");         // Øx
    EXPECT_EQ(COscillogrammeSinusoide::NotationAffichee("\xE2\x88\x86U"), "\xE2\x88\x86U(t)"); // ∆U
    EXPECT_EQ(COscillogrammeSinusoide::NotationAffichee(""), "(t)");
}
