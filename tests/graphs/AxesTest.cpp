// Axis graduation, limits, calibres, pans, grid positions and the drawn axes.
#include <cmath>
#include <random>

#include "GraphesTestSupport.h"
#include "core/ConstantesApp.h"
#include "geometry/CRectangle.h"
#include "graphs/CAxeHorizontal.h"
#include "graphs/CAxeParametre.h"
#include "graphs/CAxeVertical.h"
#include "graphs/CGrandeurCalibree.h"
#include "platform/Beep.h"
#include "platform/StringShape.h"

namespace {

class Axes : public graphes_test::GraphesTest {};

// Builds a defined axis with limits. The definition comes first because a change of unit replaces
// the limits with that unit's defaults. If a and b are refused, the axis keeps those defaults, -20
// to 20 for volts of kind 3.
template <typename A>
std::unique_ptr<A> Axe(int32_t L, const std::string& unite, double a, double b, int32_t g = 3) {
    auto axe = std::make_unique<A>(L);
    axe->ChangementDefinition("U1", g, unite);
    axe->ChangementLimites(a, b);
    return axe;
}

std::vector<std::string> TextesGraduation(const CAxe& a) {
    std::vector<std::string> t;
    // Starts at 2 because the first two children are not graduations; item 1 is the copy of the
    // title. Children that are not texts are skipped.
    for (int i = 2; i < a.axe2D->Count(); ++i)
        if (auto s = std::dynamic_pointer_cast<platform::StringShape>(a.axe2D->Item(i))) t.push_back(s->Text);
    return t;
}

} // namespace

TEST_F(Axes, GraduationWorkedExamples) {
    // The step pas is in the prefixed unit and echelle in pixels per plain unit: 2 mA at 15000
    // px/A is 30 px. The first position is the first index times the step, negated on a vertical
    // axis, where y grows downwards. The placement is 0 when zero lies within the limits, ends
    // included, 1 when they are all above it and 2 when they are all below.
    struct Cas {
        bool horizontal;
        const char* unite;
        double a, b;
        int32_t L;
        const char* prefixe;
        double pas;
        int32_t pasPx;
        double echelle;
        const char* calibre;
        int32_t origine, premier, dernier, position, placement;
    } cas[] = {
        {true, "V", -20, 20, 400, "", 5, 50, 10, "5 ", 200, -4, 3, -200, 0},
        {true, "V", 0, 20, 400, "", 2, 40, 20, "2 ", 0, 1, 10, 40, 0},
        {false, "A", 0, 0.02, 300, "m", 2, 30, 15000, "2 m", 300, 1, 10, -30, 0},
        {true, "V", 0, 1, 400, "", 0.1, 40, 400, "100 m", 0, 1, 10, 40, 0},
        {true, "V", 5, 25, 400, "", 2, 40, 20, "2 ", -100, 3, 12, 120, 1},
        {true, "V", -25, -5, 400, "", 2, 40, 20, "2 ", 500, -12, -3, -480, 2},
        {true, "V", 0, 5, 400, "", 0.5, 40, 80, "500 m", 0, 1, 10, 40, 0},
        // A step of 0.2 µ written with the next smaller prefix: 200 n, not 199 n.
        {true, "V", 0, 2e-6, 400, "\u00B5", 0.2, 40, 4e7 * 5, "200 n", 0, 1, 10, 40, 0},
    };
    // In these rows the step is the smallest of the 1, 2, 5 series that takes at least 30 px. From
    // -20 to 20 on 400 px the scale is 10 px/V, so 2 V would give 20 px and 5 V gives 50. The
    // origin is then 20 * 10 = 200, and with limits 5 to 25 it falls outside the axis, at -5 * 20
    // = -100.
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        std::unique_ptr<CAxe> axe;
        if (c.horizontal) axe = Axe<CAxeHorizontal>(c.L, c.unite, c.a, c.b, 3);
        else axe = Axe<CAxeVertical>(c.L, c.unite, c.a, c.b, 1);
        EXPECT_EQ(axe->prefixeUnite, c.prefixe);
        EXPECT_NEAR(axe->valeurPas, c.pas, 1e-12);
        EXPECT_EQ(axe->pasEnPixels, c.pasPx);
        // The tolerance is relative because the scales in the table run from 10 to 2e8.
        EXPECT_NEAR(axe->echelle, c.echelle, c.echelle * 1e-12);
        EXPECT_EQ(axe->calibre, c.calibre);
        // Number 0 means that the calibre is not in the table, so the text built from the step
        // must match an entry exactly.
        EXPECT_NE(CGrandeurCalibree::NumeroDuCalibre(axe->calibre), 0);
        EXPECT_EQ(axe->pOrigine, c.origine);
        EXPECT_EQ(axe->index1ereGraduation, c.premier);
        EXPECT_EQ(axe->indexDerniereGraduation, c.dernier);
        EXPECT_EQ(axe->position1ereGraduation, c.position);
        EXPECT_EQ(axe->placement, c.placement);
    }
}

TEST_F(Axes, GraduationTextsAndScaleLabel) {
    auto a = Axe<CAxeHorizontal>(400, "V", -20, 20);
    EXPECT_EQ(TextesGraduation(*a), (std::vector<std::string>{"-20", "-15", "-10", "-5", "5", "10", "15"}));
    EXPECT_EQ(a->etiquetteEchelle->texte, "5");
    auto b = Axe<CAxeHorizontal>(400, "V", -20, 0);
    // With no positive side the scale label takes the first graduation below zero, so it reads -2
    // rather than 2.
    EXPECT_EQ(b->etiquetteEchelle->texte, "-2");
    EXPECT_EQ(TextesGraduation(*b).front(), "-20");
    auto c = Axe<CAxeVertical>(400, "V", 0, 5);
    // Values below 1 lose their leading zero, while the next graduation keeps its decimal as 1.0.
    EXPECT_EQ(TextesGraduation(*c).front(), ".5");
    EXPECT_EQ(TextesGraduation(*c)[1], "1.0");
    EXPECT_EQ(c->etiquetteEchelle->texte, ".5");
}

TEST_F(Axes, LimitRuleIsSymmetric) {
    // The width must reach 1 % of the larger magnitude: 9.95 to 10 spans 0.05 where 0.1 is needed.
    // The pair 9.9 and 10 sits on the limit, and its computed width falls just under 0.1, so the
    // rule needs a little slack.
    struct Cas {
        double a, b;
        bool accepte;
    } cas[] = {{1, 10, true},      {9.95, 10, false}, {-10, -9.95, false}, {-10, -9.9, true},
               {9.9, 10, true},    {3, 3, false},     {4, 3, false},       {0, 0, false},
               {-5, -5, false},    {0, 1e-300, true}, {NAN, 1, false},     {0, INFINITY, false}};
    for (const auto& c : cas) {
        // The static rule and the axis must agree: refused limits leave the previous ones
        // standing.
        EXPECT_EQ(CAxe::LimitesAcceptables(c.a, c.b), c.accepte) << c.a << " " << c.b;
        auto axe = Axe<CAxeHorizontal>(400, "V", -20, 20);
        axe->ChangementLimites(c.a, c.b);
        if (c.accepte) {
            EXPECT_EQ(axe->valeurMinimum, c.a);
            EXPECT_EQ(axe->valeurMaximum, c.b);
        } else {
            EXPECT_EQ(axe->valeurMinimum, -20);
            EXPECT_EQ(axe->valeurMaximum, 20);
        }
    }
    // A record with limits that cannot be graduated takes the defaults of its unit.
    CAxeHorizontal axe(400);
    CDonneesAxe d;
    d.notation = "U1";
    d.unite = "V";
    d.grandeur = 3;
    // Equal limits have no width. Unlike ChangementLimites, which keeps what the axis had, loading
    // a record must end with usable limits, hence the defaults.
    d.valeurMinimum = d.valeurMaximum = 2;
    axe.ChangementDonnees(&d);
    EXPECT_EQ(axe.valeurMinimum, -20);
    EXPECT_EQ(axe.valeurMaximum, 20);
}

TEST_F(Axes, DefaultLimitTablesDifferOnSecondsAndDecibels) {
    // The axis and its data record each have their own defaults. They part on seconds, 0.04
    // against 10, and on decibels, -20 to 20 against 0 to 1. The kind matters too: volts start at
    // 0 for kind 32 and at -20 for kind 3.
    struct Cas {
        const char* unite;
        int32_t g;
        double axeMin, axeMax, donneesMin, donneesMax;
    } cas[] = {{"V", 32, 0, 20, 0, 20},        {"V", 3, -20, 20, -20, 20},  {"v", 3, -20, 20, -20, 20},
               {"A", 30, 0, 0.02, 0, 0.02},    {"A", 1, -0.02, 0.02, -0.02, 0.02},
               {"s", 24, 0, 0.04, 0, 10},      {"dB", 0, -20, 20, 0, 1},    {"\u00B0", 25, -180, 180, -180, 180},
               {"F", 0, 0, 1e-5, 0, 1e-5},     {"", 0, 0, 1, 0, 1},         {"Hz", 22, 0, 1000, 0, 1000}};
    for (const auto& c : cas) {
        CAxeHorizontal axe(400);
        // The fields are set directly so that the table is tested alone, without the other effects
        // of ChangementDefinition.
        axe.unite = c.unite;
        axe.grandeur = c.g;
        axe.ChoisirValeursLimitesParDefaut();
        EXPECT_EQ(axe.valeurMinimum, c.axeMin) << c.unite;
        EXPECT_EQ(axe.valeurMaximum, c.axeMax) << c.unite;
        CDonneesAxe d;
        d.unite = c.unite;
        d.grandeur = c.g;
        d.SetValeurLimitesParDefaut();
        EXPECT_EQ(d.valeurMinimum, c.donneesMin) << c.unite;
        EXPECT_EQ(d.valeurMaximum, c.donneesMax) << c.unite;
    }
    CDonneesAxe ohm;
    ohm.unite = ConstantesApp::gOhm;
    ohm.SetValeurLimitesParDefaut();
    EXPECT_EQ(ohm.valeurMaximum, 10000);
    CDonneesAxe rad;
    rad.unite = "rad";
    rad.SetValeurLimitesParDefaut();
    EXPECT_EQ(rad.valeurMinimum, -ConstantesApp::gPi);
}

TEST_F(Axes, CalibreChangesRescaleTheSameGraduation) {
    auto a = Axe<CAxeHorizontal>(400, "V", -10, 10);
    ASSERT_EQ(a->calibre, "2 ");
    const double e = a->echelle;
    const auto premier = a->index1ereGraduation, pas = a->pasEnPixels;
    // Going from 2 to 5 V per step multiplies the limits by 2.5, giving -25 to 25, and divides the
    // scale from 20 to 8 px/V. The step stays 40 px, so the graduations keep their indices and
    // places.
    CGrandeurCalibree q("U1", 3, "V", -10, 10, "5 ");
    a->ChangementCalibre(q);
    EXPECT_EQ(a->valeurMinimum, -25);
    EXPECT_EQ(a->valeurMaximum, 25);
    EXPECT_DOUBLE_EQ(a->echelle, e / 2.5);
    EXPECT_EQ(a->valeurPas, 5);
    EXPECT_EQ(a->index1ereGraduation, premier);
    EXPECT_EQ(a->pasEnPixels, pas);
    EXPECT_EQ(a->calibre, "5 ");
    auto b = Axe<CAxeHorizontal>(400, "V", -1, 1);
    CGrandeurCalibree m("U1", 3, "V", -1, 1, "500 m");
    b->ChangementCalibre(m);
    EXPECT_DOUBLE_EQ(b->valeurPas, 0.5);
    // A calibre outside the table beeps and changes nothing.
    int bips = 0;
    // The hook holds a reference to the local counter, so it must be removed before the test ends.
    // The checks in between are EXPECT ones, which do not leave the test early.
    platform::SetBeepHook([&bips] { ++bips; });
    CGrandeurCalibree hors("U1", 3, "V", -1, 1, "500 m");
    // Written into the field after construction, so that this text reaches ChangementCalibre as it
    // stands.
    hors.calibre = "3 m";
    const double avant = b->valeurMaximum;
    b->ChangementCalibre(hors);
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(b->valeurMaximum, avant);
    platform::SetBeepHook(nullptr);
    // The calibrated quantity of an axis carries its calibre.
    auto cq = a->CalibreAxe();
    ASSERT_TRUE(cq);
    EXPECT_EQ(cq->calibre, "5 ");
    // An axis that was never defined has no calibre to hand out, and the call fails instead of
    // returning an empty one.
    EXPECT_EQ(graphes_test::CodeEchec([] { CAxeHorizontal(400).CalibreAxe(); }), "2707069");
}

TEST_F(Axes, PansStopAtTheKindsBounds) {
    auto a = Axe<CAxeHorizontal>(400, "V", -20, 20);
    // The result tells whether the limits moved, so a shift of 0 gives false.
    EXPECT_FALSE(a->TranslationEtendue(0));
    EXPECT_TRUE(a->TranslationEtendue(10));  // 10 px at 10 px/V
    EXPECT_DOUBLE_EQ(a->valeurMinimum, -19);
    EXPECT_DOUBLE_EQ(a->valeurMaximum, 21);
    // A positive-only kind (a resistance) does not go below 0.
    auto r = Axe<CAxeHorizontal>(400, ConstantesApp::gOhm, 0, 10000, 12);
    EXPECT_FALSE(r->TranslationEtendue(-10));
    r->ChangementLimites(0.001, 10000.001);
    // Checks the premise: the bound at 0 applies because kind 12 is marked as positive only.
    ASSERT_TRUE(ModuleExpAlg::gGrandeurSaisieAValeursPositivesSeulement[12]);
    // At 0.04 px per ohm, 100 px ask for 2500 ohms down, but only 0.001 is left. The pan stops at
    // 0, keeps the width, and still returns true because it moved.
    EXPECT_TRUE(r->TranslationEtendue(-100));
    EXPECT_DOUBLE_EQ(r->valeurMinimum, 0);
    EXPECT_DOUBLE_EQ(r->valeurMaximum, 10000);
    // An undefined axis does not pan.
    CAxeHorizontal u(400);
    EXPECT_FALSE(u.TranslationEtendue(5));
}

// A pan never swaps the limits for others: a range that a pan would make narrower
// than 1 % of its limits stops where it still is not, and keeps its width.
TEST_F(Axes, PansKeepTheWidthOfNarrowRanges) {
    // The width of 1 is exactly 1 % of 100, so any move upwards would break the rule for limits.
    // The scale is 300 px/V, and 40 px are worth about 0.13 V.
    auto a = Axe<CAxeVertical>(300, "V", 99, 100);
    const double echelle = a->echelle;
    EXPECT_FALSE(a->TranslationEtendue(40));  // already at 100 times its width
    EXPECT_EQ(a->valeurMinimum, 99);
    EXPECT_EQ(a->valeurMaximum, 100);
    EXPECT_TRUE(a->TranslationEtendue(-40));
    EXPECT_NEAR(a->valeurMinimum, 99 - 40 / echelle, 1e-12);
    EXPECT_NEAR(a->valeurMaximum - a->valeurMinimum, 1, 1e-12);
    EXPECT_TRUE(a->TranslationEtendue(40));
    EXPECT_NEAR(a->valeurMaximum, 100, 1e-12);
    // Far down, it stops at -100 to -99.
    for (int i = 0; i < 10 && a->TranslationEtendue(-100000); ++i) {
    }
    // One call asks for 100000 / 300, about 333 V, far past the stop. Once the stop is reached
    // nothing moves, which gives false and also ends the loop above.
    EXPECT_FALSE(a->TranslationEtendue(-100000));
    EXPECT_NEAR(a->valeurMinimum, -100, 1e-12);
    EXPECT_NEAR(a->valeurMaximum, -99, 1e-12);
    // A quantity without kind has no bound of its own: the 1 % rule stops it.
    auto sansUnite = Axe<CAxeHorizontal>(400, "", 0, 1, 0);
    // 1000000 px at 400 px per unit ask for 2500 units; the pan stops at 99 to 100, where the
    // width of 1 is 1 % of the upper limit.
    EXPECT_TRUE(sansUnite->TranslationEtendue(1000000));
    EXPECT_NEAR(sansUnite->valeurMaximum, 100, 1e-9);
    EXPECT_NEAR(sansUnite->valeurMaximum - sansUnite->valeurMinimum, 1, 1e-9);
    EXPECT_TRUE(std::isfinite(sansUnite->echelle));
}

// Limits whose span the scale cannot represent are refused wherever they come from;
// every accepted pair, on axes of any length, gives a finite positive scale, and the
// graduation numbers and offsets stay far from the integer range.
TEST_F(Axes, SpansTooSmallForTheScaleAreRefused) {
    // The ratio alone is not enough: 1e-307 to 1.5e-307 passes the 1 % rule but spans less than
    // 1e-300. At the other end, -1.7e308 to 1.7e308 overflows to infinity when subtracted, while
    // -8e307 to 8e307 spans a finite 1.6e308.
    struct Cas {
        double a, b;
        bool accepte;
    } cas[] = {{1e-307, 1.5e-307, false}, {0, 5e-301, false},     {-1e-305, 1e-305, false}, {2e-300, 4e-300, true},
               {-1.7e308, 1.7e308, false}, {-8e307, 8e307, true}, {1e300, 1.5e300, true},    {0, 1e-300, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_EQ(CAxe::LimitesAcceptables(c.a, c.b), c.accepte) << c.a << " " << c.b;
        // (Limits wrongly accepted are not applied: their graduation may not end.)
        if (CAxe::LimitesAcceptables(c.a, c.b) != c.accepte) continue;
        auto axe = Axe<CAxeHorizontal>(400, "", -20, 20, 0);
        axe->ChangementLimites(c.a, c.b);
        // Refused limits leave the -20 given above, whereas a refused record, further down, gives
        // 0, the default minimum without a unit.
        EXPECT_EQ(axe->valeurMinimum, c.accepte ? c.a : -20);
        EXPECT_TRUE(std::isfinite(axe->echelle) && axe->echelle > 0);
        // A record takes the defaults of its unit instead.
        CDonneesAxe d;
        d.notation = "U2";
        d.valeurMinimum = c.a;
        d.valeurMaximum = c.b;
        axe->ChangementDonnees(&d);
        EXPECT_EQ(axe->valeurMinimum, c.accepte ? c.a : 0);
        EXPECT_TRUE(std::isfinite(axe->echelle) && axe->echelle > 0);
    }
    // The fixed seed makes a failing draw come back on the next run with the same library.
    std::mt19937 alea(2507);
    std::uniform_real_distribution<double> mantisse(-10, 10);
    for (int essai = 0; essai < 3000; ++essai) {
        // Exponents run from -325 to 314, beyond both ends of the double range, so some draws
        // collapse to zero and others become infinite.
        const int e = static_cast<int>(alea() % 640) - 325;
        const double a = mantisse(alea) * std::pow(10.0, e);
        // The width is scaled down by up to 1000 against the limits, which puts draws on both
        // sides of the 1 % rule.
        const double b = a + std::fabs(mantisse(alea)) * std::pow(10.0, e - static_cast<int>(alea() % 4));
        const int32_t L = 50 + static_cast<int32_t>(alea() % 4000);
        // Accepted: a finite span of at least 1e-300 and 1 % of the larger magnitude.
        const double w = b - a, M = std::max(std::fabs(a), std::fabs(b));
        // Written out independently of CAxe. The comparisons are also false for NaN, which an
        // infinite a can produce in w.
        const bool attendu = a < b && std::isfinite(w) && w >= 1e-300 && w >= 0.01 * M * (1 - 1e-12);
        ASSERT_EQ(CAxe::LimitesAcceptables(a, b), attendu) << a << " " << b;
        auto axe = Axe<CAxeVertical>(L, "", -20, 20, 0);
        axe->ChangementLimites(a, b);
        if (!attendu) {
            EXPECT_EQ(axe->valeurMinimum, -20) << a << " " << b;
            continue;
        }
        EXPECT_EQ(axe->valeurMinimum, a);
        EXPECT_TRUE(std::isfinite(axe->echelle) && axe->echelle > 0) << a << " " << b << " " << L;
        // The value at the origin's pixel and the limits' pixels agree with the scale.
        const double pixelMax = b * axe->echelle;
        EXPECT_TRUE(std::isfinite(pixelMax)) << a << " " << b;
        // The 1 % rule bounds this product: the scale is the length over the width, so a limit
        // lies at most 100 axis lengths from zero, about 404900 px for the longest axis of 4049.
        EXPECT_LT(std::fabs(pixelMax), 1e7) << a << " " << b;
        EXPECT_LT(std::abs(axe->index1ereGraduation), 100000);
        EXPECT_LT(std::abs(axe->pOrigine), 10000000);
    }
}

TEST_F(Axes, ShortAxesNeverDivideByZero) {
    for (int32_t L : {0, 1, 10, 30, 49}) {
        auto a = Axe<CAxeHorizontal>(L, "V", -20, 20);
        EXPECT_GE(a->pasEnPixels, 0);
        EXPECT_TRUE(std::isfinite(a->echelle));
        // A step of 0 px marks an axis too short to carry a scale. Its pan must be refused, as
        // converting pixels to values would divide by zero.
        const bool echelle = a->pasEnPixels > 0;
        EXPECT_EQ(a->TranslationEtendue(7), echelle) << L;  // no scale: no pan
        if (!echelle) {
            // Checked without a scale, because otherwise the pan just above has moved the limits.
            EXPECT_EQ(a->valeurMinimum, -20);
        }
        EXPECT_GE(a->PositionsDeQuadrillage().size(), 2u);
    }
}

TEST_F(Axes, GridPositions) {
    CAxeHorizontal u(400);
    EXPECT_EQ(u.PositionsDeQuadrillage(), (std::vector<int32_t>{-200, 200}));
    auto a = Axe<CAxeHorizontal>(400, "V", -20, 20);
    // Both ends are in the list, while zero is left out when it falls inside the axis. Where zero
    // is itself an end, as on the vertical axis below, it is listed.
    EXPECT_EQ(a->PositionsDeQuadrillage(), (std::vector<int32_t>{-200, -150, -100, -50, 50, 100, 150, 200}));
    auto v = Axe<CAxeVertical>(300, "A", 0, 0.02, 1);
    // A step of 2 mA takes 30 px, and the positions go negative because the axis rises while y
    // grows downwards.
    EXPECT_EQ(v->PositionsDeQuadrillage(),
              (std::vector<int32_t>{0, -30, -60, -90, -120, -150, -180, -210, -240, -270, -300}));
    u.SetLongueur(600);
    EXPECT_EQ(u.pOrigine, 200);
}

TEST_F(Axes, DefinitionTitlesAndCoordinates) {
    CAxeHorizontal a(400);
    EXPECT_TRUE(a.ChangementDefinition("U1", 3, "V"));
    // Notations are compared without regard to case, so this changes nothing and gives false.
    EXPECT_FALSE(a.ChangementDefinition("u1", 3, "V"));
    EXPECT_EQ(a.etiquetteTitre->texte, "U1 (V)");
    a.ChangementLimites(-5, 5);
    EXPECT_TRUE(a.ChangementDefinition("U2", 3, "V"));  // same unit: the limits stay
    EXPECT_EQ(a.valeurMaximum, 5);
    EXPECT_TRUE(a.ChangementDefinition("I1", 1, "A"));
    // The change from volts to amperes drops the old limits for the defaults of kind 1; the title
    // then takes the prefix m that suits them.
    EXPECT_EQ(a.valeurMaximum, 0.02);
    EXPECT_EQ(a.etiquetteTitre->texte, "I1 (mA)");
    // An empty notation makes the axis undefined again: the title becomes a question mark,
    // coordinates have no text, and one hot rectangle is left instead of two.
    EXPECT_TRUE(a.ChangementDefinition("", 0, ""));
    EXPECT_EQ(a.etiquetteTitre->texte, "?");
    EXPECT_EQ(a.TexteCoordonnee(1), "");
    EXPECT_EQ(a.RectanglesDeSelection().size(), 1u);
    a.ChangementDefinition("U1", 3, "V");
    EXPECT_EQ(a.TexteCoordonnee(1.5), "U1 = 1.50 V");
    EXPECT_EQ(a.RectanglesDeSelection().size(), 2u);
    EXPECT_EQ(a.RectanglesDeSelection()[1]->reference, 3);
    // A wide title stands upright, and its hot rectangle with it.
    a.ChangementDefinition("Une notation longue", 3, "V");
    EXPECT_TRUE(a.titreVertical);
    // Compared without tolerance, so the axis must set exactly this value.
    EXPECT_EQ(a.axe2D->Item(1)->Rotation, 4.712385);
    // Angles switch unit and take the unit's defaults.
    CAxeVertical phi(300);
    phi.ChangementDefinition("phi", 25, "rad");
    EXPECT_FALSE(phi.AxeEnDegre());
    EXPECT_TRUE(phi.ChangementUniteAngle("\u00B0"));
    EXPECT_TRUE(phi.AxeEnDegre());
    EXPECT_EQ(phi.valeurMaximum, 180);
    // The unit is already degrees, so nothing changes; the voltage axis below refuses because it
    // does not carry an angle.
    EXPECT_FALSE(phi.ChangementUniteAngle("\u00B0"));
    EXPECT_FALSE(a.ChangementUniteAngle("\u00B0"));
}

TEST_F(Axes, ParameterAxisStrip) {
    CAxeParametre p;
    EXPECT_EQ(p.axe2D->Count(), 2);
    EXPECT_EQ(p.etiquetteTitre->texte, "?");
    ASSERT_EQ(p.RectanglesDeSelection().size(), 1u);
    EXPECT_EQ(p.RectanglesDeSelection()[0]->reference, 8);
    p.ChangementDefinition("E1", 2, "V");
    p.ChangementLimites(1, 20);
    // The label of the limits appears once the axis is defined and has limits, and becomes the
    // third child of the group.
    ASSERT_TRUE(p.etiquetteLimites);
    EXPECT_EQ(p.etiquetteLimites->texte, "from 1.00 V to 20.0 V");
    EXPECT_EQ(p.axe2D->Count(), 3);
    EXPECT_EQ(p.RectanglesDeSelection()[1]->reference, 9);
    // The limits are placed 8 px after the title's right end, so they follow when the title's
    // width changes.
    EXPECT_EQ(p.etiquetteLimites->GetPositionX(), p.etiquetteTitre->GetPositionX() + p.etiquetteTitre->GetLargeur() + 8);
    // The strip has no scale to move along: a pan is refused, the origin stays at 0, and asking
    // for a calibre fails.
    EXPECT_FALSE(p.TranslationEtendue(10));
    EXPECT_EQ(p.PositionOrigine(), 0);
    EXPECT_EQ(graphes_test::CodeEchec([&] { p.CalibreAxe(); }), "1808061");
    p.Reset();
    EXPECT_EQ(p.axe2D->Count(), 2);
    EXPECT_EQ(p.etiquetteTitre->texte, "?");
}

TEST_F(Axes, OffsetsAndTitlesKeptWithinTheOtherAxis) {
    auto a = Axe<CAxeHorizontal>(400, "V", -20, 20);
    a->Decalage(30);
    EXPECT_EQ(a->axe2D->Y(), 30);
    EXPECT_EQ(a->etiquetteTitre->GetPositionY(), 30);
    // The scale label hangs 2 px below the line, so it follows the offset to 32.
    EXPECT_EQ(a->etiquetteEchelle->GetPositionY(), 32);
    // The title keeps its place on the drawing: the copy in the group is not moved twice.
    EXPECT_DOUBLE_EQ(a->axe2D->Item(1)->Y() + a->axe2D->Y(), a->etiquetteTitre->rep2D->Y());
    a->ChangementLimites(-10, 10);
    // New limits cancel the offset, so Decalage has to be called again after them.
    EXPECT_EQ(a->axe2D->Y(), 0);
    // A flat title reaching below the bottom end is moved up onto it.
    a->Decalage(0);
    a->AjusterPositionTitreEntre(-100, 3);
    auto r = a->etiquetteTitre->GetRectangle();
    EXPECT_EQ(r->bas(), 3);
    // The label and its copy in the group must move together; the copy sits 2 px below the label's
    // position, and the offset is 0 here.
    EXPECT_DOUBLE_EQ(a->axe2D->Item(1)->Y(), a->etiquetteTitre->GetPositionY() + 2);
    // The vertical axis's title is moved sideways.
    auto v = Axe<CAxeVertical>(300, "V", -20, 20);
    // The title started left of 5, so its left side is brought to that bound.
    v->AjusterPositionTitreEntre(5, 400);
    EXPECT_EQ(v->etiquetteTitre->GetRectangle()->gauche(), 5);
    EXPECT_DOUBLE_EQ(v->axe2D->Item(1)->X(), v->etiquetteTitre->GetPositionX());
    // The frames of the axis lines.
    auto cadre = a->CadreAxe();
    // The frame starts at the low end of the line, measured from the origin, and is 5 px thick
    // across the axis: its height here, its width on a vertical one.
    EXPECT_EQ(cadre->gauche(), -a->pOrigine);
    EXPECT_EQ(cadre->hauteur(), 5);
    EXPECT_EQ(v->CadreAxe()->largeur(), 5);
}
