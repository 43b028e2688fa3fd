// The Bode graph, its curve calculator and the Bode plot instrument: the four graph
// types and their axes, limits chosen from the filter, and the curves of switched-on
// filters checked point by point against an independent complex nodal solve of the
// drawn network, on standard and seeded random RC, RLC and op-amp filters.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "FiltresTestSupport.h"
#include "common/EncreTestSupport.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/PanneauGrapheEspion.h"
#include "algebra/CPolynomeACoefficientsNumeriques.h"
#include "algebra/CLitteral.h"
#include "geometry/CCadre.h"
#include "documents/CElement2D.h"
#include "instruments/CAxeGain.h"
#include "instruments/CAxeLineaireFrequence.h"
#include "instruments/CAxeLogFrequence.h"
#include "instruments/CAxePhase.h"
#include "instruments/CAxeT.h"
#include "instruments/CCalculateurCourbeBode.h"
#include "instruments/CGrapheBode.h"
#include "instruments/CGrapheurBode.h"
#include "instruments/CLimitesAxeLogFrequence.h"
#include "instruments/CProprietesFiltre.h"

using namespace filtres_test;

namespace {

// Adds two helpers to the filter fixture: Bode() builds a refreshed grapher on the network that
// Allumer() switched on, and VerifierCourbe() compares its plotted points with HOracle. Allumer()
// has to come first, because the grapher is built on the fixture's simulator pointer and HOracle
// solves the network as drawn. In the loops the grapher is local to a pass, so it is gone before
// Recommencer() resets the simulator.
class GrapheurBodeTest : public FiltreTest {
public:
    // Every point of every series of the graph against the nodal solve.
    void VerifierCourbe(const CGrapheBode& g, int type, double& pires, int& points) {
        // An empty series list passes without a single comparison, which is why callers zero
        // points first and then require a minimum count. The points total is added to, not reset,
        // and pires is raised by gain points alone.
        for (const auto& s : g.serie) {
            for (size_t i = 0; i < s->x.size(); ++i) {
                // Types 1 and 3 plot against log10 f, so an abscissa of 3 means 1000 Hz; types 2
                // and 4 hold the frequency itself.
                const double f = (type == 1 || type == 3) ? std::pow(10.0, s->x[i]) : s->x[i];
                // A linear axis can start at 0 Hz; such points are left out of both the comparison
                // and the count.
                if (f <= 0) continue;
                const Complexe h = HOracle(2 * kPi * f);
                // Near a zero of H both solves lose digits as 1/|H| (a notch).
                const double mal = 1e-13 / std::max(std::abs(h), 1e-300);
                // With |H| = 1e-6 this allows 1e-7 more. The 1e-300 floor keeps the quotient
                // finite when H is exactly zero.
                if (type == 1) {
                    const double g20 = 20 * std::log10(std::abs(h));
                    // The tolerance is relative above 1 dB and absolute below it: 6e-8 dB at -60
                    // dB, 1e-9 dB near 0 dB, where a relative one would shrink to nothing.
                    EXPECT_NEAR(s->y[i], g20, 1e-9 * std::max(1.0, std::fabs(g20)) + mal) << f;
                    pires = std::max(pires, std::fabs(s->y[i] - g20) / std::max(1.0, std::fabs(g20)));
                } else if (type == 2) {
                    EXPECT_NEAR(s->y[i], std::abs(h), 1e-9 * std::max(1.0, std::abs(h))) << f;
                } else {
                    // Degrees on the axis: back to radians, compared on the unit circle.
                    const double phi = g.axePhase->AxeEnDegre() ? s->y[i] * kPi / 180 : s->y[i];
                    // Distance on the unit circle ignores whole turns: +180° and -180° are the
                    // same point, whereas subtracting the angles would report an error of 2π.
                    // Dividing h by its modulus leaves only its direction.
                    EXPECT_LT(std::abs(std::polar(1.0, phi) - h / std::abs(h)), 1e-9 + mal) << f;
                }
                ++points;
            }
        }
    }
    // The order matters: the graph must exist before anything is drawn in it, and Actualisation()
    // then reads the filter and fills the series. ConstructionChecks shows a type change being
    // refused when CreationGraphe() has not been called.
    std::unique_ptr<CGrapheurBode> Bode() {
        auto b = std::make_unique<CGrapheurBode>(simulateur.get());
        b->CreationGraphe(310, 250, 0);
        b->Actualisation();
        return b;
    }
};

} // namespace

// Works on a bare graph, without circuit or grapher. The steps share one object and build on each
// other: the type set by one block is the starting state of the next.
TEST_F(GrapheurBodeTest, GraphTypesShowTheirAxisPairs) {
    CGrapheBode g(310, 250);
    EXPECT_EQ(g.GetType(), 1);
    EXPECT_EQ(g.axeHorizontal, g.axeLogFrequence);
    EXPECT_EQ(g.axeVertical, g.axeGain);
    // Items 2 and 3 of the drawing are the horizontal and vertical axes in use, so a type change
    // has to replace them there as well as in axeHorizontal and axeVertical.
    EXPECT_EQ(g.graphe2D->Item(2), g.axeLogFrequence->axe2D);
    EXPECT_EQ(g.graphe2D->Item(3), g.axeGain->axe2D);
    EXPECT_EQ(g.axeGain->GetNotation(), "G");
    EXPECT_EQ(g.axeGain->unite, "dB");
    EXPECT_EQ(g.axeGain->grandeur, 34);
    EXPECT_DOUBLE_EQ(g.axeGain->GetValeurMinimum(), -20);
    EXPECT_DOUBLE_EQ(g.axeGain->GetValeurMaximum(), 20);
    EXPECT_EQ(g.axeT->GetNotation(), "H");
    EXPECT_DOUBLE_EQ(g.axeT->GetValeurMaximum(), 1);
    EXPECT_EQ(g.axeLineaireFrequence->unite, "Hz");
    EXPECT_DOUBLE_EQ(g.axeLineaireFrequence->GetValeurMaximum(), 1000);
    EXPECT_EQ(g.axePhase->unite, "°");
    EXPECT_DOUBLE_EQ(g.axePhase->GetValeurMinimum(), -180);
    for (CAxe* a : {static_cast<CAxe*>(g.axeT.get()), static_cast<CAxe*>(g.axeGain.get()),
                    static_cast<CAxe*>(g.axePhase.get()), static_cast<CAxe*>(g.axeLineaireFrequence.get())}) {
        a->Reset();
        EXPECT_TRUE(a->EstDefini());
        auto r = a->RectanglesDeSelection();
        ASSERT_EQ(r.size(), 1u);
        // The selection rectangle's reference tells the axes' directions apart: 3 for the
        // horizontal one, 4 for the vertical ones.
        EXPECT_EQ(r[0]->reference, a == g.axeLineaireFrequence.get() ? 3 : 4);
    }
    // CodeEchec runs the call and gives back the code of the assertion it raises, so these lines
    // pin down which check refuses the call, not merely that one does.
    EXPECT_EQ(CodeEchec([&] { g.axeGain->ChangementDefinition("G", 34, "dB"); }), "3003081");
    EXPECT_EQ(CodeEchec([&] { g.axeT->NotationModifiee("X"); }), "21030810");
    EXPECT_EQ(CodeEchec([&] { g.axePhase->ChangementDonnees(nullptr); }), "3003085");

    g.SetType(2);
    EXPECT_EQ(g.axeHorizontal, g.axeLineaireFrequence);
    EXPECT_EQ(g.axeVertical, g.axeT);
    // The margins are fixed: 250 - 40 = 210 for the vertical axis and 310 - 72 = 238 for the
    // horizontal one. The resize to 500 x 300 below gives 260 and 428 by the same subtraction.
    EXPECT_EQ(g.axeT->GetLongueur(), 210);
    EXPECT_EQ(g.axeLineaireFrequence->GetLongueur(), 238);
    EXPECT_EQ(g.graphe2D->Item(2), g.axeLineaireFrequence->axe2D);
    // The decades can't be changed while the linear frequency axis is the one shown, though they
    // can still be read.
    EXPECT_EQ(CodeEchec([&] { g.ChangementLimitesAxeLogFrequence(*CLimitesAxeLogFrequence::NouvellesLimitesAxeLogFrequence(1, 3, 5)); }),
              "1004083");
    // The hidden log axis still reports its decades.
    ASSERT_TRUE(g.GetLimitesAxeLogFrequence());
    // Types outside 1 to 4 are ignored without an assertion, and the graph stays at type 2.
    for (int t : {0, 5, -1}) {
        g.SetType(t);
        EXPECT_EQ(g.GetType(), 2);
    }
    // Type 2 is still shown here, so the three lengths checked next belong to hidden axes: a
    // resize must reach them too, or they would come back at the old size after a type change.
    g.ChangementDimensions(500, 300);
    EXPECT_EQ(g.axeGain->GetLongueur(), 260);
    EXPECT_EQ(g.axePhase->GetLongueur(), 260);
    EXPECT_EQ(g.axeLogFrequence->GetLongueur(), 428);
    g.SetType(3);
    EXPECT_EQ(g.axeVertical, g.axePhase);
    EXPECT_EQ(g.axeHorizontal, g.axeLogFrequence);
    // The limits come as five values: slot 0 is a filler, 1 and 2 are the horizontal minimum and
    // maximum, 3 and 4 the vertical ones. A list of four is refused.
    EXPECT_EQ(CodeEchec([&] { g.AjustementLimitesAxes({0, 1, 2, 3}); }), "0404082");
    // Phases arrive in radians; the axis in degrees takes degrees.
    g.AjustementLimitesAxes({0, 1, 4, -kPi / 2, 0});
    EXPECT_NEAR(g.axePhase->GetValeurMinimum(), -90, 1e-9);
    EXPECT_NEAR(g.axePhase->GetValeurMaximum(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(g.axeLogFrequence->GetValeurMinimum(), 1);
    // The vertical axis stands at the left end of the log axis.
    EXPECT_EQ(g.axePhase->axe2D->X(), -g.axeLogFrequence->pOrigine);
    // The angle unit reaches the hidden phase axis too.
    g.SetType(1);
    // The call returns false with the gain shown, yet the unit is changed all the same, so the
    // return value doesn't tell whether the phase axis took it.
    EXPECT_FALSE(g.ChangementUniteAngle("rad"));
    EXPECT_EQ(g.axePhase->unite, "rad");
}

// The circuit only serves to give the grapher a simulator. The limits are worked out from a
// hand-filled CProprietesFiltre, so each row can set its centre frequency, maximum and phases
// freely.
TEST_F(GrapheurBodeTest, AdjustedLimitsFollowTheFilter) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CCondensateur", 2, 0, Type::C, 1e-7);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    Allumer();
    CGrapheurBode b(simulateur.get());
    b.CreationGraphe(310, 250, 0);
    auto p = std::make_shared<CProprietesFiltre>();
    p->filtreAnalyse = true;
    // The grapher keeps sharing p, so the loop below changes what it reads by writing to p.
    // Actualisation() is not called, since it would read the drawn filter instead.
    b.proprietesFiltre = p;
    // On a log axis the decades run from two below the whole part of log10 fc to three above: 50
    // Hz gives 1, so -1 to 4. The gain's top is 20 log10 Tmax rounded up to a multiple of 10, with
    // 40 dB below it: Tmax = 2 gives 6.02, so -30 to 10. Linear axes end at 2 fc and 1.2 Tmax.
    // With fc and Tmax at zero, fixed defaults apply. Phase limits pass through in radians.
    struct Cas {
        int type;
        double fc, tmax, phiMin, phiMax;
        std::vector<double> attendu;
    } cas[] = {
        {1, 50, 2, 0, 0, {0, -1, 4, -30, 10}},
        {1, 159.15, 1, 0, 0, {0, 0, 5, -40, 0}},
        {1, 50, 0.5, 0, 0, {0, -1, 4, -40, 0}},
        {1, 0, 0, 0, 0, {0, 0, 4, -20, 20}},
        // ln 1000 / ln 10 falls just under 3 in double precision.
        {1, 1000, 100, 0, 0, {0, 0, 5, 0, 40}},
        {2, 1000, 1, 0, 0, {0, 0, 2000, 0, 1.2}},
        {2, 0, 0, 0, 0, {0, 0, 1000, 0, 1.2}},
        {3, 50, 1, -kPi / 2, 0, {0, -1, 4, -kPi / 2, 0}},
        {4, 50, 1, -kPi, kPi, {0, 0, 100, -kPi, kPi}},
    };
    for (const auto& c : cas) {
        b.Graphe()->SetType(c.type);
        p->frequenceCentrale = c.fc;
        p->Tmax = c.tmax;
        p->phiMin = c.phiMin;
        p->phiMax = c.phiMax;
        const auto l = b.ValeursLimitesAjustees();
        ASSERT_EQ(l.size(), 5u);
        for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(l[i], c.attendu[i], 1e-12) << c.type << " " << c.fc << " " << i;
    }
    p->filtreAnalyse = false;
    // Limits can't be derived from a filter that was not analysed; callers have to test
    // filtreAnalyse first.
    EXPECT_EQ(CodeEchec([&] { b.ValeursLimitesAjustees(); }), "0404081");
}

// Each drawing function adds its elements to a source already placed between nodes 0 and 1, so it
// must take its input from node 1.
TEST_F(GrapheurBodeTest, StandardFiltersDrawTheirCurvesLikeTheNodalSolve) {
    const double R = 1000, R2 = 4700, C = 1e-7, L = 0.05;
    const std::vector<std::pair<const char*, std::function<void(GrapheurBodeTest&)>>> filtres = {
        {"RC low-pass", [&](GrapheurBodeTest& t) {
             t.D("CResistance", 1, 2, Type::R, R); t.D("CCondensateur", 2, 0, Type::C, C);
             t.D("CVoltmetreSinus", 0, 2, Type::Voltmetre); }},
        {"RLC band-pass", [&](GrapheurBodeTest& t) {
             t.D("CInductance", 1, 2, Type::L, L); t.D("CCondensateur", 2, 3, Type::C, C);
             t.D("CResistance", 3, 0, Type::R, R); t.D("CVoltmetreSinus", 0, 3, Type::Voltmetre); }},
        {"RLC band-stop", [&](GrapheurBodeTest& t) {
             t.D("CResistance", 1, 2, Type::R, R); t.D("CInductance", 2, 3, Type::L, L);
             t.D("CCondensateur", 3, 0, Type::C, C); t.D("CVoltmetreSinus", 0, 2, Type::Voltmetre); }},
        {"inverting RC low-pass", [&](GrapheurBodeTest& t) {
             t.D("CResistance", 1, 2, Type::R, R); t.D("CResistance", 2, 3, Type::R, R2);
             t.D("CCondensateur", 2, 3, Type::C, C); t.AO(2, 0, 3);
             t.D("CVoltmetreSinus", 0, 3, Type::Voltmetre); }},
    };
    for (const auto& [nom, dessiner] : filtres) {
        SCOPED_TRACE(nom);
        // Drops the previous filter's simulator, circuit and network, so that node numbers can
        // start again and HOracle solves only the new drawing.
        Recommencer();
        D("CSourceTensionSinus", 0, 1, Type::E, 1);
        dessiner(*this);
        Allumer();
        auto b = Bode();
        ASSERT_TRUE(b->proprietesFiltre && b->proprietesFiltre->filtreAnalyse);
        double pire = 0;
        // One grapher goes through all four types, so the curves are also checked after switches
        // between log and linear axes.
        for (int type : {1, 3, 2, 4}) {
            SCOPED_TRACE(type);
            b->SetTypeGraphe(type);
            int points = 0;
            VerifierCourbe(*b->Graphe(), type, pire, points);
            EXPECT_GT(points, 20);
            // The default phase window holds the whole phase curve.
            double couvert = 0;
            // Adds up the widths of the series in axis units, decades for type 3 and hertz for
            // type 4, so gaps between series count as missing. For the RC low-pass the window runs
            // from 1 to 6, and more than 4.5 of its 5 decades must be drawn.
            for (const auto& s : b->Graphe()->serie) couvert += s->x.back() - s->x.front();
            const double etendue = b->Graphe()->axeHorizontal->GetValeurMaximum() - b->Graphe()->axeHorizontal->GetValeurMinimum();
            // Only phases are held to this. A gain curve may rightly leave its window: the RC
            // low-pass is near -56 dB at 1 MHz, while its axis stops at -40 dB.
            if (type == 3 || type == 4) {
                EXPECT_GT(couvert, 0.9 * etendue) << couvert << " of " << etendue;
            }
        }
        // The phase of the inverting low-pass lies in (π/2, π].
        if (std::string(nom) == "inverting RC low-pass") {
            // H = -(R2/R) / (1 + jR2Cω): the minus sign puts the phase at π at low frequency, and
            // it falls towards π/2 without reaching it. phiMin is therefore a limit, and phiMax
            // must come out as π, not as the equivalent -π.
            EXPECT_NEAR(b->proprietesFiltre->phiMin, kPi / 2, 1e-9);
            EXPECT_NEAR(b->proprietesFiltre->phiMax, kPi, 1e-9);
        }
    }
}

// The fixed seed gives the same sequence of draws on each run, and the trace prints the values of
// a failing trial.
TEST_F(GrapheurBodeTest, RandomFiltersGainAndPhaseMatchTheNodalSolve) {
    std::mt19937 gen(20261218);
    // Draws uniformly in the logarithm, so each decade is equally likely; a plain uniform draw
    // from 10 to 1e4 would almost never give a value below 100.
    auto tirage = [&](double lo, double hi) {
        return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(gen));
    };
    for (int essai = 0; essai < 8; ++essai) {
        // All four values are drawn on each pass, even those the circuit does not use. Drawing
        // fewer in some branch would shift the sequence and change every later trial.
        const double R = tirage(10, 1e4), R2 = tirage(100, 1e5), L = tirage(1e-4, 1), C = tirage(1e-9, 1e-5);
        const int lecture = essai % 4;
        SCOPED_TRACE(testing::Message() << essai << " R=" << R << " R2=" << R2 << " L=" << L << " C=" << C);
        Recommencer();
        D("CSourceTensionSinus", 0, 1, Type::E, 1);
        if (lecture == 3) {
            // Inverting op-amp low-pass.
            D("CResistance", 1, 2, Type::R, R);
            D("CResistance", 2, 3, Type::R, R2);
            D("CCondensateur", 2, 3, Type::C, C);
            AO(2, 0, 3);
            D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
        } else {
            D("CResistance", 1, 2, Type::R, R);
            D("CInductance", 2, 3, Type::L, L);
            D("CCondensateur", 3, 0, Type::C, C);
            // The same series RLC gives three filters according to where it is read: across C a
            // low-pass, across R a band-pass, across L and C together a band-stop.
            if (lecture == 0) D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
            if (lecture == 1) D("CVoltmetreSinus", 1, 2, Type::Voltmetre);
            if (lecture == 2) D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
        }
        Allumer();
        auto b = Bode();
        ASSERT_TRUE(b->proprietesFiltre->filtreAnalyse);
        double pire = 0;
        for (int type : {1, 3}) {
            b->SetTypeGraphe(type);
            int points = 0;
            VerifierCourbe(*b->Graphe(), type, pire, points);
            EXPECT_GT(points, 10) << type;
        }
    }
}

// Drives the curve calculator directly with a hand-made H, so the expected values can be worked
// out on paper.
TEST_F(GrapheurBodeTest, CalculatorEdgeCases) {
    // Coefficients go in rising powers of the frequency: {0, 0.01} is 0.01 f. The fraction takes
    // the real and imaginary parts of the numerator, then those of the denominator.
    auto poly = [](std::vector<double> c) {
        auto p = std::make_shared<CPolynomeACoefficientsNumeriques>(std::make_shared<CLitteral>("frequence", 0.0, 22, 0));
        p->a = std::move(c);
        return p;
    };
    // H = 1 / (1 + j f / 100).
    auto h = std::make_shared<CFractionComplexeNumerique>(poly({1}), poly({0}), poly({1}), poly({0, 0.01}));
    {
        // The first list is the frame, as horizontal then vertical limits, without the filler slot
        // that the graph's limits have. The last argument is the curve type; 0 draws nothing and
        // must not evaluate H even once.
        CCalculateurCourbeBode c(h, {-1, 5, -60, 10}, {50, 3}, 0);
        c.CalculerLesSeries();
        EXPECT_TRUE(c.seriesCalculees.empty());
        EXPECT_EQ(c.evaluations, 0);
    }
    {
        // The floor is -70 dB because the gain at the right end, 1e5 Hz, is a hair under -60 dB: a
        // frame stopping at -60 would cut the curve just before its end.
        CCalculateurCourbeBode c(h, {-1, 5, -70, 10}, {50, 3}, 1);
        // A thousandth of the frame's width: 6 decades give 0.006, and the 2000 Hz frame further
        // down gives 2.
        EXPECT_DOUBLE_EQ(c.deltaParametreParDefaut, 0.006);
        // The curve is already inside the frame at its left edge, so the first point is the edge
        // itself. Its slope is expected to be exactly 0, although the true one is about -2e-5 dB
        // per decade.
        auto p = c.PremierPointSerie(-1);
        ASSERT_TRUE(p);
        EXPECT_DOUBLE_EQ(p->p, -1);
        EXPECT_DOUBLE_EQ(p->yDerivee, 0);
        // The parameter is log10 f, so 2 means 100 Hz, where H = 1 / (1 + j) and the gain is -3.01
        // dB. The slope is -20 x² / (1 + x²) with x = f / 100, hence -10 at x = 1.
        auto q = c.CalculerPointEtDerivees(2);
        EXPECT_NEAR(q->y, 20 * std::log10(1 / std::sqrt(2.0)), 1e-12);
        // dG/dlog10 f at the cut-off: -10 dB per decade.
        EXPECT_NEAR(q->yDerivee, -10, 1e-9);
        c.CalculerLesSeries();
        ASSERT_EQ(c.seriesCalculees.size(), 1u);
        EXPECT_NEAR(c.seriesCalculees[0]->x.front(), -1, 1e-12);
        EXPECT_NEAR(c.seriesCalculees[0]->x.back(), 5, 1e-12);
    }
    {
        // Entering the frame later: the first point lies within 1/32 of a step after the entry.
        CCalculateurCourbeBode c(h, {-1, 5, -60, -20}, {50, 3}, 1);
        c.CalculerLesSeries();
        ASSERT_EQ(c.seriesCalculees.size(), 1u);
        const double entree = 2 + 1;  // G = -20 dB near f = 1 kHz (log10 ≈ 3)
        // The exact crossing is at f = 100 √99 ≈ 995 Hz, log10 f ≈ 2.998, which the 0.01 tolerance
        // around 3 covers.
        EXPECT_NEAR(c.seriesCalculees[0]->x.front(), entree, 0.01);
        // The first point has to lie inside the frame, never above its top. At nearly -20 dB per
        // decade, 1/32 of a 0.006 step costs about 0.004 dB, well within the 0.05 allowed.
        EXPECT_LE(c.seriesCalculees[0]->y.front(), -20);
        EXPECT_GT(c.seriesCalculees[0]->y.front(), -20.05);
    }
    {
        // H identically zero: T is the line 0, the gain has no point.
        auto zero = std::make_shared<CFractionComplexeNumerique>(poly({0}), poly({0}), poly({1}), poly({0, 1}));
        // The line lies on the frame's lower edge, which counts as inside. The denominator 1 + jf
        // never vanishes, so H is defined at 0 Hz too.
        CCalculateurCourbeBode t(zero, {0, 2000, 0, 1}, {0.1, 200}, 2);
        t.CalculerLesSeries();
        ASSERT_EQ(t.seriesCalculees.size(), 1u);
        EXPECT_DOUBLE_EQ(t.deltaParametreParDefaut, 2);
        EXPECT_DOUBLE_EQ(t.deltaParametreMinimum, 0.1);
        // The logarithm of a zero modulus is not finite, so no point qualifies and the result is
        // an empty list, not a series of infinite values.
        CCalculateurCourbeBode g(zero, {-1, 5, -60, 10}, {50, 3}, 1);
        g.CalculerLesSeries();
        EXPECT_TRUE(g.seriesCalculees.empty());
    }
}

// The circuit has no voltmeter, so there is no output to read and the analysis finds no filter.
// Refreshes and type changes must still work and leave the default axes.
TEST_F(GrapheurBodeTest, WithoutAnAnalysedFilterOnlyTheAxesShow) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CCondensateur", 2, 0, Type::C, 1e-7);
    Allumer();
    auto b = Bode();
    EXPECT_FALSE(b->proprietesFiltre->filtreAnalyse);
    EXPECT_TRUE(b->Graphe()->serie.empty());
    EXPECT_TRUE(b->NotationsTensionsEntreeSortie().empty());
    EXPECT_DOUBLE_EQ(b->Graphe()->axeGain->GetValeurMaximum(), 20);
    b->SetTypeGraphe(2);
    EXPECT_TRUE(b->Graphe()->serie.empty());
    // The end of a drag with no snapshot at all reads as not analysed.
    CGrapheurBode neuf(simulateur.get());
    neuf.CreationGraphe(310, 250, 0);
    // Unlike b, this grapher was never refreshed, so it has no filter properties at all. "none"
    // means that no assertion was raised.
    EXPECT_EQ(CodeEchec([&] { neuf.DeplacementPositionOrigine(0, 0, true); }), "none");
    EXPECT_TRUE(neuf.Graphe()->serie.empty());
    EXPECT_FALSE(neuf.ActualisationDefinitionGraphe());
    EXPECT_FALSE(neuf.LegendeDefinie());
    EXPECT_TRUE(neuf.UnitesDesNotationsXY().Count() == 0);
    CDonneesAxe d;
    // Default axis data are accepted, while an axis of zero extent, with minimum and maximum both
    // 100, is refused.
    EXPECT_TRUE(neuf.DonneesAxeCorrectes(d));
    d.valeurMinimum = d.valeurMaximum = 100;
    EXPECT_FALSE(neuf.DonneesAxeCorrectes(d));
    // A Bode plot has no legend and no selectable X and Y notations: the queries above answer
    // false or empty, and asking for the content itself is an assertion.
    EXPECT_EQ(CodeEchec([&] { neuf.NotationsXYUtilisables(); }), "2103084");
    EXPECT_EQ(CodeEchec([&] { neuf.GetLegende(); }), "2103082");
    // The export element: the picture grown by 5 on each side.
    auto e = neuf.Element2DGraphe();
    EXPECT_DOUBLE_EQ(e->Largeur(), 320);
    EXPECT_DOUBLE_EQ(e->Hauteur(), 260);
}

TEST_F(GrapheurBodeTest, ConstructionChecks) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 0, Type::R, 1000);
    Allumer();
    EXPECT_EQ(CodeEchec([&] { CGrapheurBode b(nullptr); }), "2606061");
    // The regime is set on the class, not on one instrument, so it has to be put back to 1 before
    // the valid construction below.
    CInstrument::ChangementRegime(0);
    EXPECT_EQ(CodeEchec([&] { CGrapheurBode b(simulateur.get()); }), "2103086");
    CInstrument::ChangementRegime(1);
    CGrapheurBode b(simulateur.get());
    // The graph does not exist until CreationGraphe() is called, so setting its type before that
    // is refused.
    EXPECT_EQ(CodeEchec([&] { b.SetTypeGraphe(2); }), "2703081");
    EXPECT_TRUE(b.notationAxe.empty());
}

// A refresh must not undo the decades the user chose as long as a curve is shown; only a type
// change works them out again from the filter.
TEST_F(GrapheurBodeTest, RefreshesKeepTheUsersDecadesWhileACurveIsShown) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CCondensateur", 2, 0, Type::C, 1e-7);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    Allumer();
    auto b = Bode();
    // fc ≈ 1.59 kHz: decades 1 to 6.
    EXPECT_DOUBLE_EQ(b->Graphe()->axeLogFrequence->GetValeurMinimum(), 1);
    EXPECT_DOUBLE_EQ(b->Graphe()->axeLogFrequence->GetValeurMaximum(), 6);
    auto l = b->GetLimitesAxeLogFrequence();
    ASSERT_TRUE(l);
    ASSERT_TRUE(l->ChangementDesLimites(2, 4));
    b->ChangementLimitesAxeLogFrequence(*l);
    EXPECT_DOUBLE_EQ(b->Graphe()->axeLogFrequence->GetValeurMinimum(), 2);
    b->Actualisation();
    EXPECT_DOUBLE_EQ(b->Graphe()->axeLogFrequence->GetValeurMinimum(), 2);
    EXPECT_DOUBLE_EQ(b->Graphe()->axeLogFrequence->GetValeurMaximum(), 4);
    ASSERT_FALSE(b->Graphe()->serie.empty());
    // The curve is recalculated for the narrowed window: its first point is at decade 2, not at
    // the earlier 1.
    EXPECT_NEAR(b->Graphe()->serie.front()->x.front(), 2, 1e-12);
    // A type change chooses the decades from the filter again.
    b->SetTypeGraphe(3);
    EXPECT_DOUBLE_EQ(b->Graphe()->axeLogFrequence->GetValeurMinimum(), 1);
}

TEST_F(GrapheurBodeTest, LinearAxesHaveACalibreForTheirScaleLabel) {
    CGrapheBode g(310, 250);
    g.SetType(2);
    // 3183.1 Hz is twice the 1591.55 Hz cut-off of the RC low-pass used in these tests, so this is
    // a limit an analysed filter really produces, not a round number.
    g.AjustementLimitesAxes({0, 0, 3183.1, 0, 1.2});
    EXPECT_FALSE(g.axeLineaireFrequence->calibre.empty());
    EXPECT_TRUE(g.CalibreAxe(0)) << "[" << g.axeLineaireFrequence->calibre << "]";
    EXPECT_TRUE(g.CalibreAxe(1)) << "[" << g.axeT->calibre << "]";
}

// The picture of a Bode plot shows every label it draws, the frequency and gain labels
// at the axes' ends and labels pinned at the ends of the curve included, clear of its
// edges, for every graph type.
TEST_F(GrapheurBodeTest, ThePictureHoldsTheLabelsAtTheEnds) {
    graphes_test::PanneauGrapheEspion panneau;
    // The factory hands out the address of a local panel and is itself static. The panel is
    // declared before the grapher so that it outlives it.
    CGrapheurBode::fabriqueConteneurBode = [&](CGrapheurBode&) { return &panneau; };
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CCondensateur", 2, 0, Type::C, 1e-7);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    Allumer();
    auto b = std::make_unique<CGrapheurBode>(simulateur.get());
    // Bode() is not used here because the container has to be attached before the graph is created
    // and refreshed.
    b->NouveauConteneur();
    b->CreationGraphe(310, 250, 0);
    b->Actualisation();
    ASSERT_TRUE(b->proprietesFiltre && b->proprietesFiltre->filtreAnalyse);
    for (int type : {1, 2, 3, 4}) {
        b->SetTypeGraphe(type);
        auto o = b->Graphe()->PositionOrigine();
        for (bool etiquettes : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (etiquettes ? ", labels pinned at the edges" : ""));
            // Removes the labels pinned during the previous type, so that the first pass measures
            // the plot alone.
            panneau.etiquettes = nullptr;
            if (etiquettes) {
                panneau.etiquettes = std::make_shared<platform::Group2D>();
                // One point lies on the right edge and one at the bottom left, where a label is
                // most likely to stick out of the 310 x 250 plot.
                const struct { int x, y; } points[] = {{310, 120}, {0, 248}};
                for (const auto& pt : points) {
                    CEtiquetteCoordonnees l;
                    l.SetCoordonnees(1, 1, pt.x, pt.y, "f = 15.9 kHz", "G = -3.01 dB");
                    auto dessin = l.CopieEtiq2D();
                    // The label is placed in picture coordinates, but the exported drawing is
                    // measured from the origin of the axes, hence the shift by o. The group keeps
                    // the copy after the label object l is gone.
                    dessin->SetX(dessin->X() - o->i);
                    dessin->SetY(dessin->Y() - o->j);
                    panneau.etiquettes->Append(dessin);
                }
            }
            auto e = b->Element2DGraphe();
            EXPECT_TRUE(encre_test::ElementTientSonDessin(*e));
            // The plot keeps its place: the frame only grows around it.
            auto cadre = e->GetCadre();
            // In coordinates from the origin the plot spans -i to 310 - i. With i = 50, the frame
            // must reach at least from -55 to 265; the inequalities let labels push it further
            // out.
            EXPECT_LE(cadre->gauche(), -o->i - 5);
            EXPECT_LE(cadre->haut(), -o->j - 5);
            EXPECT_GE(cadre->droit(), 310 - o->i + 5);
            EXPECT_GE(cadre->bas(), 250 - o->j + 5);
        }
    }
    // The grapher goes first, while its panel still exists. Clearing the static factory then keeps
    // later graphers from calling a function that refers to this test's local panel.
    b.reset();
    CGrapheurBode::fabriqueConteneurBode = nullptr;
}
