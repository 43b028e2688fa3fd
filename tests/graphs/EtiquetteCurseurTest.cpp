// The graph panel's cursor label through the real panel, on curves of the divider:
// wherever the pointer stands in the plot area (on the curve, on or beside an axis
// line, under the top graduation, anywhere at random) the label's lines cover none of
// the plot's lines and texts and stand as near their point as a free place allows;
// the label goes when the pointer leaves the plotted range (the plot area within the
// axes' limits) or the canvas, and a click there pins nothing, so no label ever shows
// a point beyond the plotted range.
#include <QEvent>
#include <QImage>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PanneauGrapheTestSupport.h"
#include "common/EtiquetteCurseurTestSupport.h"
#include "common/EtiquetteTestSupport.h"
#include "common/ImagesEssai.h"
#include "editor/CBoutonPalette.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "platform/Picture.h"
#include "platform/qt/QtGraphics.h"

using etiquette_test::Dessinee;
using graphes_test::PanneauGrapheTest;

namespace {

class EtiquetteCurseur : public PanneauGrapheTest {
protected:
    // A graph of the quantity `y` against R1 from 100 Ω to 30 kΩ, y between ymin and
    // ymax, defined through the instrument as the definition dialog hands it over.
    void Definir(const std::string& y, double ymin, double ymax) {
        auto grandeurs = grapheur->GrandeursDesNotationsXY();
        auto unites = grapheur->UnitesDesNotationsXY();
        auto dx = grapheur->GetDonneesAxe(ModuleCourbes::Horizontal);
        auto dy = grapheur->GetDonneesAxe(ModuleCourbes::Vertical);
        auto dp = grapheur->GetDonneesAxe(ModuleCourbes::Parametre);
        ASSERT_TRUE(dx && dy && dp);
        const std::string r1 = circuit->N(circuit->r1);
        for (auto [d, n, a, b] : {std::tuple{dx, r1, 100.0, 30000.0}, std::tuple{dy, y, ymin, ymax}}) {
            d->notation = n;
            d->grandeur = grandeurs.Lookup(n, 0);
            d->unite = unites.Lookup(n, std::string());
            d->valeurMinimum = a;
            d->valeurMaximum = b;
            d->modifiees = true;
        }
        ASSERT_TRUE(grapheur->DefinitionGraphe(*dx, *dy, *dp));
        QApplication::processEvents();
        ASSERT_TRUE(grapheur->GrapheDefini());
    }
    // The plot's obstacles as the student sees them on the panel's picture.
    etiquette_test::Carte Obstacles() const {
        auto o = grapheur->graphe->PositionOrigine();
        return etiquette_test::Obstacles(*grapheur->imageGraphe, grapheur->graphe->quadrillage->couleur(),
                                         grapheur->graphe->graphe2D, o->i, o->j);
    }
};

} // namespace

TEST_F(EtiquetteCurseur, LabelCoversNoLineOfThePlotAndStandsNearItsPoint) {
    ConteneurGraphe* p = Ouvrir();
    const struct Cas {
        std::string notation;
        double ymin, ymax;
    } cas[] = {
        // The diode's voltage: flat, then falling, with a graduation at the top end.
        {circuit->N(circuit->voltmetre), 0, 1.2},
        // The same about a centred horizontal axis.
        {circuit->N(circuit->voltmetre), -1.2, 1.2},
        // The current: steep near the vertical axis, then along the horizontal one.
        {circuit->N(circuit->amperemetre), 0, 0.1},
    };
    std::mt19937 alea(52);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.notation + " from " + std::to_string(c.ymin) + " to " + std::to_string(c.ymax));
        Definir(c.notation, c.ymin, c.ymax);
        if (!p->boutonCurseur->Value()) p->boutonCurseur->Clic();
        ASSERT_TRUE(p->boutonCurseur->Value());
        CCanvasSelecteurRectangle* canvas = p->CanvasGraphe;
        const int W = canvas->width(), H = canvas->height();
        ASSERT_EQ(grapheur->imageGraphe->Width(), W);
        const auto obstacles = Obstacles();
        // The plotted range: the pixels between those of the axes' limits.
        const auto l = grapheur->graphe->GetValeursLimites(false);
        auto hg = grapheur->PointGrapheToPixelImage(CPoint(l[0], l[3])), bd = grapheur->PointGrapheToPixelImage(CPoint(l[1], l[2]));
        ASSERT_TRUE(hg && bd);
        const etiquette_test::Plage plage{*hg, *bd};
        // Points of the curve, on and beside the axis lines, under the top graduation
        // and anywhere in the plotted range.
        auto o = grapheur->graphe->PositionOrigine();
        std::vector<QPoint> points;
        const std::vector<QPoint> sousLaGraduation = {QPoint(o->i + 2, 22), QPoint(o->i + 6, 26)};
        ASSERT_NO_FATAL_FAILURE(
            etiquette_test::PointsDEssai(*grapheur->imageGraphe, W, H, *o, plage, sousLaGraduation, alea, points));
        ASSERT_NO_FATAL_FAILURE(etiquette_test::EtiquettesBienPlacees(p, canvas, points, plage, obstacles));
        testsupport::GarderImage(p->grab().toImage().scaled(2 * p->width(), 2 * p->height()),
                                 QString("graphe_etiquette_courbe_%1.png").arg(&c - cas));
    }
}

TEST_F(EtiquetteCurseur, LabelGoesOffThePlotAreaAndNeverShowsAPointBeyondIt) {
    ConteneurGraphe* p = Ouvrir();
    Definir(circuit->N(circuit->voltmetre), 0, 1.2);
    p->boutonCurseur->Clic();
    CCanvasSelecteurRectangle* canvas = p->CanvasGraphe;
    const int W = canvas->width(), H = canvas->height();
    const QPoint ici(W / 2, H / 2);
    QTest::mouseMove(canvas, ici);
    QApplication::processEvents();
    auto e = p->EtiquetteCurseur();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(std::make_pair(e->x, e->y), std::make_pair(ici.x(), ici.y()));
    ASSERT_TRUE(Dessinee(canvas, *e));
    // The pointer leaves the canvas: the label goes.
    etiquette_test::Sortir(canvas);
    EXPECT_FALSE(Dessinee(canvas, *e));
    // Back in (a move: the pointer's return alone shows no point), then onto the
    // margin left of the plot area: it goes again, and a click there pins nothing.
    ASSERT_NO_FATAL_FAILURE(etiquette_test::SansEtiquetteEn(p, canvas, *e, ici + QPoint(1, 1), QPoint(20, H / 2)));
    // Inside the plot area but left of R1 = 100 Ω, where the axis runs on past its
    // limit: no point of the plotted range there either.
    const auto l = grapheur->graphe->GetValeursLimites(false);
    auto debut = grapheur->PointGrapheToPixelImage(CPoint(l[0], l[2]));
    ASSERT_TRUE(debut);
    ASSERT_GT(debut->i - 4, 36);
    ASSERT_NO_FATAL_FAILURE(
        etiquette_test::SansEtiquetteEn(p, canvas, *e, ici + QPoint(2, 2), QPoint(debut->i - 4, H / 2)));
    // A seeded walk over the whole canvas, margins included, with clicks: every label
    // pinned, and the moving one whenever it is drawn, shows a point of the plot area,
    // inside the axes' limits.
    etiquette_test::MarcheSansPointAuDela(p, canvas, *e, l, grapheur->graphe->GetEchelles(), 9);
}

// A resize moves the pinned labels with their points: each keeps its values and its
// lines, stands on its point's new pixel and is placed again, clear of the plot's
// lines at their new places; the cursor stays on, and the moving label reads the new
// scales at its next move.
TEST_F(EtiquetteCurseur, PinnedLabelsFollowTheirPointsThroughResizes) {
    ConteneurGraphe* p = Ouvrir();
    Definir(circuit->N(circuit->amperemetre), 0, 0.1);
    p->boutonCurseur->Clic();
    CCanvasSelecteurRectangle* canvas = p->CanvasGraphe;
    // Four points far apart (a click on a pinned label would take it away).
    for (const auto& [r, i] : {std::pair{2000.0, 0.08}, std::pair{10000.0, 0.03}, std::pair{18000.0, 0.06},
                              std::pair{26000.0, 0.015}}) {
        auto ici = grapheur->PointGrapheToPixelImage(CPoint(r, i));
        ASSERT_TRUE(ici);
        QTest::mouseMove(canvas, QPoint(ici->i, ici->j));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(ici->i, ici->j));
    }
    ASSERT_EQ(p->EtiquettesEpinglees().size(), 4u);
    struct Avant {
        double x, y;
        std::string texte;
    };
    std::vector<Avant> avant;
    for (const auto& e : p->EtiquettesEpinglees()) avant.push_back({e->GetValeurX(), e->GetValeurY(), e->texte});
    for (const QSize t : {QSize(520, 460), QSize(360, 300), QSize(420, 400)}) {
        SCOPED_TRACE(std::to_string(t.width()) + " x " + std::to_string(t.height()));
        p->resize(t);
        QApplication::processEvents();
        ASSERT_EQ(grapheur->imageGraphe->Width(), canvas->width());
        ASSERT_TRUE(p->boutonCurseur->Value());
        const auto& epinglees = p->EtiquettesEpinglees();
        ASSERT_EQ(epinglees.size(), avant.size());
        const auto obstacles = Obstacles();
        for (size_t k = 0; k < epinglees.size(); ++k) {
            const auto& e = *epinglees[k];
            EXPECT_EQ(e.GetValeurX(), avant[k].x);
            EXPECT_EQ(e.GetValeurY(), avant[k].y);
            EXPECT_EQ(e.texte, avant[k].texte);
            auto pixel = grapheur->PointGrapheToPixelImage(CPoint(e.GetValeurX(), e.GetValeurY()));
            ASSERT_TRUE(pixel);
            EXPECT_EQ(std::make_pair(e.x, e.y), std::make_pair(pixel->i, pixel->j));
            EXPECT_TRUE(etiquette_test::BienPlacee(e, obstacles));
            EXPECT_TRUE(Dessinee(canvas, e));
        }
        // The moving label, at its next move, reads the pixel on the new scales.
        const QPoint ici(canvas->width() / 2 + 3, canvas->height() / 3);
        QTest::mouseMove(canvas, ici);
        auto e = p->EtiquetteCurseur();
        ASSERT_NE(e, nullptr);
        auto point = grapheur->PixelImageToPointGraphe(CPosition(ici.x(), ici.y()));
        ASSERT_TRUE(point);
        EXPECT_EQ(e->GetValeurX(), point->x);
        EXPECT_EQ(e->GetValeurY(), point->y);
        std::string texte = grapheur->TexteCoordonneesDuPixelDansImage(CPosition(ici.x(), ici.y()));
        texte.erase(std::remove(texte.begin(), texte.end(), '\r'), texte.end());
        EXPECT_EQ(e->texte, texte);
    }
}
