// Panning the graph with the mouse on the graph panel: every drag step shifts both
// limits of each axis by the step's pixels over the scale, keeps the width of the
// range, stops at the bounds (the quantity's largest value, zero for positive-only
// quantities, and the magnitude beyond which the range would be less than 1 % of its
// limits), and never puts other limits in place. A table of ranges, then seeded
// random drags.
#include <QMouseEvent>

#include <cmath>
#include <random>

#include "PanneauGrapheTestSupport.h"
#include "algebra/ModuleExpAlg.h"
#include "core/ConstantesApp.h"
#include "graphs/CAxe.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CGraphe.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"

using graphes_test::PanneauGrapheTest;

namespace {

struct Limites {
    double a, b;
};

class Panoramique : public PanneauGrapheTest {
protected:
    // The graph R1 (horizontal) against the voltmeter (vertical) with these limits.
    void Definir(Limites h, Limites v) {
        CDonneesAxe x, y, p;
        x.notation = circuit->N(circuit->r1);
        x.grandeur = circuit->r1->GetLitteral()->grandeur;
        x.unite = circuit->r1->GetLitteral()->unite;
        x.valeurMinimum = h.a;
        x.valeurMaximum = h.b;
        y.typeAxe = ModuleCourbes::Vertical;
        y.notation = circuit->N(circuit->voltmetre);
        y.grandeur = circuit->voltmetre->GetLitteral()->grandeur;
        y.unite = circuit->voltmetre->GetLitteral()->unite;
        y.valeurMinimum = v.a;
        y.valeurMaximum = v.b;
        p.typeAxe = ModuleCourbes::Parametre;
        ASSERT_TRUE(grapheur->DefinitionGraphe(x, y, p));
        ASSERT_EQ(Axe(ModuleCourbes::Horizontal).valeurMinimum, h.a);
        ASSERT_EQ(Axe(ModuleCourbes::Vertical).valeurMaximum, v.b);
    }
    CAxe& Axe(int32_t type) const {
        if (type == ModuleCourbes::Horizontal) return *grapheur->graphe->axeHorizontal;
        return *grapheur->graphe->axeVertical;
    }
    // A pixel of the canvas that no hot rectangle covers, near its centre.
    QPoint PointLibre() const {
        const QSize t = panneau->CanvasGraphe->size();
        for (int k = 0; k < 200; ++k) {
            const QPoint q(t.width() / 2 + (k % 20) * 5 - 50, t.height() / 2 + (k / 20) * 5 - 25);
            bool libre = true;
            for (const auto& r : panneau->CanvasGraphe->Rectangles()) libre = libre && !r->ContientLaPosition(q.x(), q.y());
            if (libre) return q;
        }
        ADD_FAILURE() << "no free pixel";
        return {t.width() / 2, t.height() / 2};
    }

    // The limits expected after a pan of p pixels of an axis holding [a, b] with the
    // given scale, its quantity kind and unit.
    static Limites Attendu(Limites l, double p, double echelle, int32_t g, bool degres) {
        if (p == 0) return l;
        double d = p / echelle;
        const double w = l.b - l.a;
        double borne = ModuleExpAlg::gValeurMaxGrandeur[static_cast<size_t>(g)];
        if (degres) borne = borne * 180 / ConstantesApp::gPi;
        // A range narrower than 1 % of its limits is never graduated.
        borne = std::min(borne, 100 * w);
        const bool positif = ModuleExpAlg::gGrandeurSaisieAValeursPositivesSeulement[static_cast<size_t>(g)];
        if (d < 0 && positif) {
            if (l.a <= 0) return l;
            d = std::max(d, -l.a);
        } else if (d > 0) {
            if (l.b >= borne) return l;
            d = std::min(d, borne - l.b);
        } else {
            if (l.a <= -borne) return l;
            d = std::max(d, -borne - l.a);
        }
        return {l.a + d, l.b + d};
    }

    // One move of the mouse to `vers` with the button held, or the release there;
    // checks both axes against the expected limits. The canvas passes a move on once
    // it lies 10 pixels (then 5) from the last point passed on, and the release with
    // what is left.
    void Etape(QPoint vers, bool relache, const std::string& trace) {
        Limites avant[2];
        double echelle[2];
        for (int t = 0; t < 2; ++t) {
            avant[t] = {Axe(t).valeurMinimum, Axe(t).valeurMaximum};
            echelle[t] = Axe(t).GetEchelle();
        }
        if (relache) {
            QTest::mouseRelease(panneau->CanvasGraphe, Qt::LeftButton, {}, vers);
        } else {
            QMouseEvent e(QEvent::MouseMove, QPointF(vers), panneau->CanvasGraphe->mapToGlobal(QPointF(vers)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(panneau->CanvasGraphe, &e);
        }
        const QPoint d = vers - ancre;
        const int distance = std::abs(d.x()) + std::abs(d.y());
        const bool passe = relache ? enCours : distance >= (enCours ? 5 : 10);
        // Dragging right lowers the horizontal limits; dragging down raises the vertical ones.
        const double pixels[2] = {passe ? -static_cast<double>(d.x()) : 0.0, passe ? static_cast<double>(d.y()) : 0.0};
        if (passe && !relache) {
            ancre = vers;
            enCours = true;
        }
        for (int t = 0; t < 2; ++t) {
            const CAxe& axe = Axe(t);
            const Limites attendu = Attendu(avant[t], pixels[t], echelle[t], axe.grandeur, axe.AxeEnDegre());
            const double w = avant[t].b - avant[t].a;
            SCOPED_TRACE(trace + (t == 0 ? " horizontal" : " vertical"));
            EXPECT_NEAR(axe.valeurMinimum, attendu.a, 1e-9 * w) << avant[t].a << " " << avant[t].b << " by " << pixels[t];
            EXPECT_NEAR(axe.valeurMaximum, attendu.b, 1e-9 * w);
            EXPECT_NEAR(axe.valeurMaximum - axe.valeurMinimum, w, 1e-9 * w);
            EXPECT_TRUE(CAxe::LimitesAcceptables(axe.valeurMinimum, axe.valeurMaximum));
            EXPECT_TRUE(std::isfinite(axe.GetEchelle()) && axe.GetEchelle() > 0);
        }
    }
    // A whole drag: press at a free pixel, the moves by the given steps, release.
    void Drag(const std::vector<QPoint>& pas, const std::string& trace) {
        QPoint ici = PointLibre();
        QTest::mouseMove(panneau->CanvasGraphe, ici);
        QTest::mousePress(panneau->CanvasGraphe, Qt::LeftButton, {}, ici);
        ancre = ici;
        enCours = false;
        for (const QPoint& d : pas) {
            ici += d;
            Etape(ici, false, trace);
        }
        Etape(ici, true, trace);
    }

    QPoint ancre;
    bool enCours = false;
    ConteneurGraphe* panneau = nullptr;
};

const Limites kR1[] = {{100, 30000}, {990, 1000}, {0.5, 1}, {0, 50}};
const Limites kTension[] = {{99, 100}, {-100, -99}, {9.9, 10}, {0, 1e-3}, {-20, 20}, {1000, 1500}, {-1e-6, 1e-6}, {-1, 0}};

} // namespace

TEST_F(Panoramique, DragsKeepTheWidthAndStopAtTheBounds) {
    panneau = Ouvrir();
    // Each range dragged 40 pixels each way along each axis, in steps of 5 and 40.
    const std::vector<std::vector<QPoint>> drags = {
        std::vector<QPoint>(8, QPoint(0, -5)), std::vector<QPoint>(8, QPoint(0, 5)), {QPoint(0, -40)}, {QPoint(0, 40)},
        std::vector<QPoint>(8, QPoint(5, 0)),  std::vector<QPoint>(8, QPoint(-5, 0)), {QPoint(40, 0)}, {QPoint(-40, 0)}};
    for (size_t k = 0; k < std::size(kTension); ++k) {
        const Limites h = kR1[k % std::size(kR1)];
        for (size_t n = 0; n < drags.size(); ++n) {
            Definir(h, kTension[k]);
            Drag(drags[n], "range " + std::to_string(k) + " drag " + std::to_string(n));
        }
    }
}

TEST_F(Panoramique, SeededRandomDragsNeverPutOtherLimitsInPlace) {
    panneau = Ouvrir();
    std::mt19937 alea(2611);
    for (int essai = 0; essai < 12; ++essai) {
        Definir(kR1[alea() % std::size(kR1)], kTension[alea() % std::size(kTension)]);
        for (int drag = 0; drag < 3; ++drag) {
            std::vector<QPoint> pas;
            const int n = 1 + static_cast<int>(alea() % 6);
            for (int i = 0; i < n; ++i)
                pas.emplace_back(static_cast<int>(alea() % 81) - 40, static_cast<int>(alea() % 81) - 40);
            Drag(pas, "trial " + std::to_string(essai) + " drag " + std::to_string(drag));
        }
    }
}
