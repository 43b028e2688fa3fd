#pragma once
// Driving a graph panel's cursor label through its real canvas, for the graph panel and
// the Bode panel alike: the points a label is tried at, the check of its place at each
// of them, and a seeded walk with clicks over the whole canvas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/EtiquetteTestSupport.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "platform/Picture.h"
#include "platform/qt/QtGraphics.h"

namespace etiquette_test {

// Whether the label is drawn over the picture in its rectangle.
inline bool Dessinee(CCanvasSelecteurRectangle* canvas, const CEtiquetteCoordonnees& e) {
    auto r = e.GetRectangle();
    const QRect place(r->gauche(), r->haut(), r->largeur(), r->hauteur());
    const QImage vue = canvas->grab().toImage();
    const QImage image = platform::ToQImage(*canvas->GetImage()).convertToFormat(vue.format());
    return vue.copy(place) != image.copy(place);
}

// The plotted range: the pixels strictly between those of the axes' limits, from the
// top left one `hg` to the bottom right one `bd`.
struct Plage {
    CPosition hg, bd;
    bool Contient(const QPoint& q) const { return q.x() > hg.i && q.x() < bd.i && q.y() > hg.j && q.y() < bd.j; }
};

// The points where a label is tried on a graph picture shown on a W × H canvas, with
// its origin at `o`: a seeded sample of the curve's coloured pixels, points on and beside the axis
// lines, the `autres` points, then points anywhere in the plotted range.
inline void PointsDEssai(const platform::Picture& picture, int W, int H, const CPosition& o, const Plage& plage,
                         const std::vector<QPoint>& autres, std::mt19937& alea, std::vector<QPoint>& points) {
    const QImage image = platform::ToQImage(picture);
    std::vector<QPoint> courbe;
    for (int y = 21; y < H - 20; ++y)
        for (int x = 37; x < W - 36; ++x) {
            const QColor q = image.pixelColor(x, y);
            if (std::max({q.red(), q.green(), q.blue()}) - std::min({q.red(), q.green(), q.blue()}) > 60)
                courbe.emplace_back(x, y);
        }
    ASSERT_GE(courbe.size(), 100u);
    std::sample(courbe.begin(), courbe.end(), std::back_inserter(points), 14, alea);
    for (int k = 1; k <= 5; ++k) {
        const int x = 36 + k * (W - 72) / 6, y = 20 + k * (H - 40) / 6;
        for (int d : {-3, 0, 2}) {
            points.emplace_back(x, o.j + d);
            points.emplace_back(o.i + d, y);
        }
    }
    points.insert(points.end(), autres.begin(), autres.end());
    for (int k = 0; k < 14; ++k)
        points.emplace_back(std::uniform_int_distribution<int>(plage.hg.i + 1, plage.bd.i - 1)(alea),
                            std::uniform_int_distribution<int>(plage.hg.j + 1, plage.bd.j - 1)(alea));
}

// The pointer on each of the points inside the plotted range: the moving label shows
// that point and stands well placed among the obstacles; most points have a free place
// near them (the check was not empty); back on the first point, the label is drawn.
template <class Panneau>
void EtiquettesBienPlacees(Panneau* p, CCanvasSelecteurRectangle* canvas, const std::vector<QPoint>& points,
                           const Plage& plage, const Carte& obstacles) {
    int libres = 0, essais = 0;
    for (const QPoint& q : points) {
        if (!plage.Contient(q)) continue;
        ++essais;
        SCOPED_TRACE("(" + std::to_string(q.x()) + ", " + std::to_string(q.y()) + ")");
        QTest::mouseMove(canvas, q);
        auto e = p->EtiquetteCurseur();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(std::make_pair(e->x, e->y), std::make_pair(q.x(), q.y()));
        const auto verdict = BienPlacee(*e, obstacles);
        EXPECT_TRUE(verdict);
        if (verdict && std::string(verdict.message()).empty()) ++libres;
    }
    EXPECT_GE(essais, 25);
    EXPECT_GE(libres, essais * 2 / 3);
    QTest::mouseMove(canvas, points.front());
    QApplication::processEvents();
    EXPECT_TRUE(Dessinee(canvas, *p->EtiquetteCurseur()));
}

// The pointer leaves the canvas.
inline void Sortir(CCanvasSelecteurRectangle* canvas) {
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(canvas, &sortie);
    QApplication::processEvents();
}

// The pointer back on `dedans`, a point of the plotted range, where the moving label
// `e` is drawn, then on `dehors`: the label goes, and a click there pins nothing.
template <class Panneau>
void SansEtiquetteEn(Panneau* p, CCanvasSelecteurRectangle* canvas, const CEtiquetteCoordonnees& e,
                     const QPoint& dedans, const QPoint& dehors) {
    QTest::mouseMove(canvas, dedans);
    QApplication::processEvents();
    ASSERT_TRUE(Dessinee(canvas, e));
    QTest::mouseMove(canvas, dehors);
    QApplication::processEvents();
    EXPECT_FALSE(Dessinee(canvas, e));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, dehors);
    EXPECT_TRUE(p->EtiquettesEpinglees().empty());
}

// A seeded walk over the whole canvas, margins included, with clicks: every label
// pinned, and the moving one `e` whenever it is drawn, shows a point of the plot area
// inside the axes' `limites` (within one pixel's worth at the `echelles`: the pixels of
// the limits are whole pixels).
template <class Panneau>
void MarcheSansPointAuDela(Panneau* p, CCanvasSelecteurRectangle* canvas, const CEtiquetteCoordonnees& e,
                           const std::vector<double>& limites, const std::vector<double>& echelles, unsigned graine) {
    const int W = canvas->width(), H = canvas->height();
    auto dedans = [&](const CEtiquetteCoordonnees& l) {
        const double ex = 1.01 / echelles[0], ey = 1.01 / echelles[1];
        return l.x > 36 && l.x < W - 36 && l.y > 20 && l.y < H - 20 && limites[0] - ex <= l.GetValeurX() &&
               l.GetValeurX() <= limites[1] + ex && limites[2] - ey <= l.GetValeurY() && l.GetValeurY() <= limites[3] + ey;
    };
    std::mt19937 alea(graine);
    int dessinees = 0;
    for (int k = 0; k < 120; ++k) {
        const QPoint q(std::uniform_int_distribution<int>(0, W - 1)(alea), std::uniform_int_distribution<int>(0, H - 1)(alea));
        QTest::mouseMove(canvas, q);
        if (k % 7 == 0) QTest::mouseClick(canvas, Qt::LeftButton, {}, q);
        if (k % 5 == 0) {
            QApplication::processEvents();
            if (Dessinee(canvas, e)) {
                ++dessinees;
                EXPECT_TRUE(dedans(e)) << q.x() << ", " << q.y();
            }
        }
    }
    EXPECT_GT(dessinees, 0);
    EXPECT_FALSE(p->EtiquettesEpinglees().empty());
    for (const auto& l : p->EtiquettesEpinglees()) EXPECT_TRUE(dedans(*l)) << l->x << ", " << l->y;
}

} // namespace etiquette_test
