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
    // Whether the label is drawn over the picture in its rectangle.
    static bool Dessinee(CCanvasSelecteurRectangle* canvas, const CEtiquetteCoordonnees& e) {
        auto r = e.GetRectangle();
        const QRect place(r->gauche(), r->haut(), r->largeur(), r->hauteur());
        const QImage vue = canvas->grab().toImage();
        const QImage image = platform::ToQImage(*canvas->GetImage()).convertToFormat(vue.format());
        return vue.copy(place) != image.copy(place);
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
        const QImage image = platform::ToQImage(*grapheur->imageGraphe);
        // The plotted range: the pixels between those of the axes' limits.
        const auto l = grapheur->graphe->GetValeursLimites(false);
        auto hg = grapheur->PointGrapheToPixelImage(CPoint(l[0], l[3])), bd = grapheur->PointGrapheToPixelImage(CPoint(l[1], l[2]));
        ASSERT_TRUE(hg && bd);
        auto dansLePlot = [&](int x, int y) { return x > hg->i && x < bd->i && y > hg->j && y < bd->j; };
        std::vector<std::pair<int, int>> points;
        // Points of the curve: its coloured pixels, a seeded sample.
        std::vector<std::pair<int, int>> courbe;
        for (int y = 21; y < H - 20; ++y)
            for (int x = 37; x < W - 36; ++x) {
                const QColor q = image.pixelColor(x, y);
                if (std::max({q.red(), q.green(), q.blue()}) - std::min({q.red(), q.green(), q.blue()}) > 60)
                    courbe.emplace_back(x, y);
            }
        ASSERT_GE(courbe.size(), 100u);
        std::sample(courbe.begin(), courbe.end(), std::back_inserter(points), 14, alea);
        // On and beside the axis lines, and under the top graduation.
        auto o = grapheur->graphe->PositionOrigine();
        for (int k = 1; k <= 5; ++k) {
            const int x = 36 + k * (W - 72) / 6, y = 20 + k * (H - 40) / 6;
            for (int d : {-3, 0, 2}) {
                points.emplace_back(x, o->j + d);
                points.emplace_back(o->i + d, y);
            }
        }
        points.emplace_back(o->i + 2, 22);
        points.emplace_back(o->i + 6, 26);
        // Anywhere in the plotted range.
        for (int k = 0; k < 14; ++k)
            points.emplace_back(std::uniform_int_distribution<int>(hg->i + 1, bd->i - 1)(alea),
                                std::uniform_int_distribution<int>(hg->j + 1, bd->j - 1)(alea));
        int libres = 0, essais = 0;
        for (const auto& [x, y] : points) {
            if (!dansLePlot(x, y)) continue;
            ++essais;
            SCOPED_TRACE("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
            QTest::mouseMove(canvas, QPoint(x, y));
            auto e = p->EtiquetteCurseur();
            ASSERT_NE(e, nullptr);
            ASSERT_EQ(std::make_pair(e->x, e->y), std::make_pair(x, y));
            const auto verdict = etiquette_test::BienPlacee(*e, obstacles);
            EXPECT_TRUE(verdict);
            if (verdict && std::string(verdict.message()).empty()) ++libres;
        }
        // Most points have a free place near them: the check was not empty.
        EXPECT_GE(essais, 25);
        EXPECT_GE(libres, essais * 2 / 3);
        const auto& [x0, y0] = points.front();
        QTest::mouseMove(canvas, QPoint(x0, y0));
        QApplication::processEvents();
        EXPECT_TRUE(Dessinee(canvas, *p->EtiquetteCurseur()));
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
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(canvas, &sortie);
    QApplication::processEvents();
    EXPECT_FALSE(Dessinee(canvas, *e));
    // Back in (a move: the pointer's return alone shows no point), then onto the
    // margin left of the plot area: it goes again, and a click there pins nothing.
    QTest::mouseMove(canvas, ici + QPoint(1, 1));
    QApplication::processEvents();
    ASSERT_TRUE(Dessinee(canvas, *e));
    QTest::mouseMove(canvas, QPoint(20, H / 2));
    QApplication::processEvents();
    EXPECT_FALSE(Dessinee(canvas, *e));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(20, H / 2));
    EXPECT_TRUE(p->EtiquettesEpinglees().empty());
    // Inside the plot area but left of R1 = 100 Ω, where the axis runs on past its
    // limit: no point of the plotted range there either.
    const auto l = grapheur->graphe->GetValeursLimites(false);
    auto debut = grapheur->PointGrapheToPixelImage(CPoint(l[0], l[2]));
    ASSERT_TRUE(debut);
    ASSERT_GT(debut->i - 4, 36);
    QTest::mouseMove(canvas, ici + QPoint(2, 2));
    QApplication::processEvents();
    ASSERT_TRUE(Dessinee(canvas, *e));
    const QPoint marge(debut->i - 4, H / 2);
    QTest::mouseMove(canvas, marge);
    QApplication::processEvents();
    EXPECT_FALSE(Dessinee(canvas, *e));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, marge);
    EXPECT_TRUE(p->EtiquettesEpinglees().empty());
    // A seeded walk over the whole canvas, margins included, with clicks: every label
    // pinned, and the moving one whenever it is drawn, shows a point of the plot area,
    // inside the axes' limits.
    const auto& limites = l;
    // Within one pixel's worth: the pixels of the limits are whole pixels.
    const auto echelles = grapheur->graphe->GetEchelles();
    auto dedans = [&](const CEtiquetteCoordonnees& l) {
        const double ex = 1.01 / echelles[0], ey = 1.01 / echelles[1];
        return l.x > 36 && l.x < W - 36 && l.y > 20 && l.y < H - 20 && limites[0] - ex <= l.GetValeurX() &&
               l.GetValeurX() <= limites[1] + ex && limites[2] - ey <= l.GetValeurY() && l.GetValeurY() <= limites[3] + ey;
    };
    std::mt19937 alea(9);
    int dessinees = 0;
    for (int k = 0; k < 120; ++k) {
        const QPoint q(std::uniform_int_distribution<int>(0, W - 1)(alea), std::uniform_int_distribution<int>(0, H - 1)(alea));
        QTest::mouseMove(canvas, q);
        if (k % 7 == 0) QTest::mouseClick(canvas, Qt::LeftButton, {}, q);
        if (k % 5 == 0) {
            QApplication::processEvents();
            if (Dessinee(canvas, *e)) {
                ++dessinees;
                EXPECT_TRUE(dedans(*e)) << q.x() << ", " << q.y();
            }
        }
    }
    EXPECT_GT(dessinees, 0);
    EXPECT_FALSE(p->EtiquettesEpinglees().empty());
    for (const auto& l : p->EtiquettesEpinglees()) EXPECT_TRUE(dedans(*l)) << l->x << ", " << l->y;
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
