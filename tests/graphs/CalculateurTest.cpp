// The curve calculator on a circuit written here: y = k p² with its formula, the
// state number changing at a threshold, and a band of p without operating point.
// Every move between accepted points stays within 2 pixels, the derivatives make the
// steps follow the drawn length, and the series end at the band, the frame and the
// change of state.
#include <cmath>

#include "GraphesTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CCircuit.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "graphs/CCalculateurCourbe.h"

namespace {

class CircuitParabole : public CCircuit {
public:
    CircuitParabole() : CCircuit(std::make_shared<CSolution>(0, std::make_shared<CStructure>(0))) {
        p = std::make_shared<CLitteral>("p", 0.0);
        y = std::make_shared<CLitteral>("y", 0.0);
        y->formule = ModuleExpAlg::ExpProduit(ModuleExpAlg::ExpNombre(k),
                                              ModuleExpAlg::ExpPuissance(ModuleExpAlg::ExpLitteral(p), ModuleExpAlg::ExpNombre(2)));
        liste = std::make_shared<CListeLitteraux>(0);
        liste->Ajouter(p, true);
        liste->Ajouter(y, true);
    }
    ~CircuitParabole() override { y->formule.reset(); }
    int32_t NouveauPointDeFonctionnement() override {
        ++points;
        if (p->valeur > trouDebut && p->valeur < trouFin) return 0;
        y->valeur = k * p->valeur * p->valeur;
        return p->valeur < seuil ? 1 : 2;
    }
    std::shared_ptr<CLitteral> p, y;
    std::shared_ptr<CListeLitteraux> liste;
    double k = 3, seuil = 1e9, trouDebut = 1e9, trouFin = 1e9;
    int points = 0;
};

class Calculateur : public graphes_test::GraphesTest {};

// Accepted moves (every pair but the closing one) within 2 pixels.
void VerifierDeuxPixels(const CSerie& s, double ex, double ey) {
    for (int i = 1; i + 1 < s.NombreDePoints(); ++i) {
        const double d = std::max(std::fabs(s.x[static_cast<size_t>(i)] - s.x[static_cast<size_t>(i - 1)]) * ex,
                                  std::fabs(s.y[static_cast<size_t>(i)] - s.y[static_cast<size_t>(i - 1)]) * ey);
        EXPECT_LE(d, 2.0) << i;
    }
}

} // namespace

TEST_F(Calculateur, StepsFollowTheDrawnLengthWithinTwoPixels) {
    auto c = std::make_shared<CircuitParabole>();
    ModuleExpAlg::UtilisationCExpAlg u(c->liste);
    ASSERT_TRUE(u.Acquise());
    // x is the parameter: 0 to 10 over 400 px; y = 3 p² up to 300 over 300 px.
    CCalculateurCourbe calc(c, {c->p, c->y, c->p}, {0, 10, 0, 300, 0, 10}, {40, 1});
    calc.CalculerLesSeries();
    ASSERT_EQ(calc.seriesCalculees.size(), 1u);
    const auto& s = *calc.seriesCalculees[0];
    VerifierDeuxPixels(s, 40, 1);
    EXPECT_EQ(s.p.front(), 0);
    EXPECT_EQ(s.p.back(), 10);
    for (int i = 0; i < s.NombreDePoints(); ++i)
        EXPECT_DOUBLE_EQ(s.y[static_cast<size_t>(i)], 3 * s.p[static_cast<size_t>(i)] * s.p[static_cast<size_t>(i)]);
    // The curve is about 500 px long: near 250 points of 2 px, far fewer than the
    // 1000 default steps, and hardly any halving (operating points per point).
    EXPECT_GT(s.NombreDePoints(), 200);
    EXPECT_LT(s.NombreDePoints(), 400);
    EXPECT_LT(c->points, 2 * s.NombreDePoints());
    EXPECT_EQ(calc.deltaParametreParDefaut, 0.01);
    EXPECT_EQ(calc.deltaParametreMinimum, 0.0005);
}

TEST_F(Calculateur, SeriesEndAtAGapAtTheFrameAndAtAChangeOfState) {
    auto c = std::make_shared<CircuitParabole>();
    c->trouDebut = 2.0;
    c->trouFin = 3.0;
    c->seuil = 6.0;
    ModuleExpAlg::UtilisationCExpAlg u(c->liste);
    // The frame stops y at 200: p at most sqrt(200 / 3) = 8.165.
    CCalculateurCourbe calc(c, {c->p, c->y, c->p}, {0, 10, 0, 200, 0, 10}, {40, 1.5});
    calc.CalculerLesSeries();
    ASSERT_EQ(calc.seriesCalculees.size(), 3u);
    const auto& a = *calc.seriesCalculees[0];
    const auto& b = *calc.seriesCalculees[1];
    const auto& d = *calc.seriesCalculees[2];
    for (const auto* s : {&a, &b, &d}) VerifierDeuxPixels(*s, 40, 1.5);
    EXPECT_EQ(a.GetReference(), 1);
    EXPECT_EQ(b.GetReference(), 1);
    EXPECT_EQ(d.GetReference(), 2);
    // The gap, the change of state and the frame, each found by 5 bisections.
    EXPECT_LE(a.p.back(), 2.0);
    EXPECT_GT(a.p.back(), 2.0 - 0.01);
    EXPECT_GE(b.p.front(), 3.0);
    EXPECT_LT(b.p.front(), 3.0 + 0.02);
    EXPECT_LT(b.p.back(), 6.0);
    EXPECT_GT(b.p.back(), 6.0 - 0.01);
    EXPECT_NEAR(d.p.front(), b.p.back() + calc.deltaParametreParDefaut, 1e-12);
    const double bord = std::sqrt(200.0 / 3);
    EXPECT_LE(d.p.back(), bord);
    EXPECT_GT(d.p.back(), bord - 0.01);
}

TEST_F(Calculateur, NothingToDrawGivesNoSeries) {
    auto c = std::make_shared<CircuitParabole>();
    ModuleExpAlg::UtilisationCExpAlg u(c->liste);
    CCalculateurCourbe vide(c, {c->p, c->y, c->p}, {0, 10, 0, 300, 5, 5}, {40, 1});
    vide.CalculerLesSeries();
    EXPECT_TRUE(vide.seriesCalculees.empty());
    // The frame below every point.
    CCalculateurCourbe dehors(c, {c->p, c->y, c->p}, {0, 10, -10, -1, 0, 10}, {40, 1});
    dehors.CalculerLesSeries();
    EXPECT_TRUE(dehors.seriesCalculees.empty());
    // A scale of 0 (an axis too short to be graduated) sets no bound on the steps:
    // each first candidate lands on pMax, so each series is its first point twice,
    // one default step after the other.
    CCalculateurCourbe plat(c, {c->p, c->y, c->p}, {0, 10, 0, 300, 0, 10}, {0, 0});
    plat.CalculerLesSeries();
    ASSERT_EQ(plat.seriesCalculees.size(), 1000u);
    for (const auto& s : plat.seriesCalculees) {
        ASSERT_EQ(s->NombreDePoints(), 2);
        EXPECT_EQ(s->p[0], s->p[1]);
    }
}
