/*
 * Draws small pictures with a QPainter, from single strokes up to a pencil, a lens or a page built
 * out of them. The painter is the state they share: the pen and brush left by Plume or Remplir
 * stay in force for the calls that follow, so colours are set before shapes. Functions that change
 * the font or the transform save and restore the painter, whereas Loupe, Page or Axes leave their
 * last pen and brush behind. Since y grows downwards, upward offsets and counter-clockwise angles
 * appear with a minus sign.
 */
#include "app/DessinRessources.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace DessinRessources {

// The brush is cleared because ellipses, paths and polygons are filled with the current one: a
// Cercle or Bobine after Plume is an outline only.
void Plume(QPainter& p, const QColor& c, double l) {
    p.setPen(QPen(c, l, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void Remplir(QPainter& p, const QColor& contour, const QColor& fond, double l) {
    p.setPen(QPen(contour, l, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fond);
}

void Trait(QPainter& p, P a, P b) { p.drawLine(a, b); }

void Ligne(QPainter& p, std::initializer_list<P> points) {
    p.drawPolyline(points.begin(), static_cast<int>(points.size()));
}

void Cercle(QPainter& p, P c, double r) { p.drawEllipse(c, r, r); }

void Disque(QPainter& p, P c, double r) {
    p.save();
    // The colour is read before the pen is removed on the next line; the other order would lose
    // it.
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    p.restore();
}

void Pointe(QPainter& p, P b, double ux, double uy, double tete) {
    const double n = std::hypot(ux, uy);
    // A null direction gives no heading to draw along, and would divide by zero below.
    if (n == 0) return;
    ux /= n;
    uy /= n;
    // The two back corners lie tete behind the tip and half of tete to each side. With b = (10,
    // 10), direction (1, 0) and tete = 4 they are (6, 8) and (6, 12).
    const P g(b.x() - tete * ux + tete * 0.5 * uy, b.y() - tete * uy - tete * 0.5 * ux);
    const P d(b.x() - tete * ux - tete * 0.5 * uy, b.y() - tete * uy + tete * 0.5 * ux);
    p.save();
    p.setBrush(p.pen().color());
    QPen pen = p.pen();
    // A thick outline would swell the head and blunt its tip, so the pen is held to one unit at
    // most.
    pen.setWidthF(std::min(pen.widthF(), 1.0));
    p.setPen(pen);
    p.drawPolygon(QPolygonF({b, g, d}));
    p.restore();
}

void Fleche(QPainter& p, P a, P b, double tete) {
    const double ux = b.x() - a.x(), uy = b.y() - a.y();
    const double n = std::hypot(ux, uy);
    // The shaft stops 0.6 tete before b, inside the head, so a thick stroke does not show past the
    // tip. From (0, 0) to (10, 0) with tete = 5 it ends at x = 7, and the head starts at x = 5. An
    // arrow no longer than its head gets no shaft, just a point at a.
    Trait(p, a, n > tete ? P(b.x() - ux / n * tete * 0.6, b.y() - uy / n * tete * 0.6) : a);
    Pointe(p, b, ux, uy, tete);
}

void ArcFleche(QPainter& p, P c, double r, double debut, double etendue, double tete) {
    const double pi = std::acos(-1.0);
    // The same 0.6 tete, turned into degrees of arc and signed like etendue; r must not be zero.
    // With r = 10 and tete = 5 it is 0.3 radian, about 17.2 degrees. Qt takes arc angles in
    // sixteenths of a degree.
    const double retrait = tete * 0.6 / r * 180 / pi * (etendue < 0 ? -1 : 1);
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(debut * 16),
              static_cast<int>((etendue - retrait) * 16));
    const double a = (debut + etendue) * pi / 180;
    const P bout(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    const double sens = etendue < 0 ? -1 : 1;
    // The head follows the tangent at the end of the arc. From 0 over 90 degrees it sits at the
    // top of the circle and points left, (-1, 0).
    Pointe(p, bout, -std::sin(a) * sens, -std::cos(a) * sens, tete);
}

void Plus(QPainter& p, P c, double d) {
    Trait(p, P(c.x() - d, c.y()), P(c.x() + d, c.y()));
    Trait(p, P(c.x(), c.y() - d), P(c.x(), c.y() + d));
}

void Moins(QPainter& p, P c, double d) { Trait(p, P(c.x() - d, c.y()), P(c.x() + d, c.y())); }

void Croix(QPainter& p, P c, double d) {
    Trait(p, P(c.x() - d, c.y() - d), P(c.x() + d, c.y() + d));
    Trait(p, P(c.x() - d, c.y() + d), P(c.x() + d, c.y() - d));
}

void Texte(QPainter& p, const QRectF& r, const QString& t, double taille, const QColor& c, int style) {
    QFont f(style & kSerif ? "DejaVu Serif" : "DejaVu Sans");
    f.setStyleHint(style & kSerif ? QFont::Serif : QFont::SansSerif);
    // Qt refuses a pixel size of zero or less, so a tiny taille is raised to 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(taille))));
    f.setBold(style & kGras);
    f.setItalic(style & kItalique);
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, t);
    p.restore();
}

void ZigZag(QPainter& p, const QRectF& r, bool horizontal) {
    // Steps along the length in twelfths and across in halves, where 1 is the middle line: the
    // slope is constant and both ends meet the wires. In a horizontal r of 24 x 8 at the origin
    // the points start (0, 4), (2, 0), (6, 8).
    static const int douziemes[10] = {0, 1, 3, 4, 5, 7, 8, 9, 11, 12};
    static const int travers[10] = {1, 2, 0, 1, 2, 0, 1, 2, 0, 1};
    QPolygonF ligne;
    for (int k = 0; k < 10; ++k) {
        if (horizontal)
            ligne << P(r.left() + douziemes[k] * r.width() / 12, r.top() + (2 - travers[k]) * r.height() / 2);
        else
            ligne << P(r.left() + travers[k] * r.width() / 2, r.top() + douziemes[k] * r.height() / 12);
    }
    p.drawPolyline(ligne);
}

void Bobine(QPainter& p, double x0, double x1, double y, double h) {
    QPainterPath c;
    c.moveTo(x0, y);
    const double d = (x1 - x0) / 3;
    // A quadratic curve rises to half the height of its control point, hence 2 * h for a bulge of
    // h.
    for (int k = 0; k < 3; ++k) c.quadTo(x0 + (k + 0.5) * d, y - 2 * h, x0 + (k + 1) * d, y);
    p.drawPath(c);
}

void Fils(QPainter& p, double y, double a, double b, double largeur) {
    Trait(p, P(1, y), P(a, y));
    Trait(p, P(b, y), P(largeur - 1, y));
}

void Axes(QPainter& p, P o, double lx, double ly, const QColor& c, double l) {
    Plume(p, c, l);
    Trait(p, o, P(o.x() + lx, o.y()));
    Trait(p, o, P(o.x(), o.y() - ly));
}

void Crayon(QPainter& p, P t, double longueur, double epaisseur, double a) {
    p.save();
    p.translate(t);
    // Qt turns clockwise for positive angles, hence the minus. From here the tip is the origin and
    // the pencil lies along the positive x axis.
    p.rotate(-a);
    Remplir(p, kEncre, QColor(240, 190, 60), 0.8);
    const double e = epaisseur / 2;
    p.drawRect(QRectF(e * 2.2, -e, longueur - e * 2.2, 2 * e));
    p.setBrush(QColor(245, 220, 180));
    p.drawPolygon(QPolygonF({P(0, 0), P(e * 2.2, -e), P(e * 2.2, e)}));
    p.setBrush(QColor(230, 120, 140));
    p.drawRect(QRectF(longueur - e * 1.4, -e, e * 1.4, 2 * e));
    p.restore();
}

void Gomme(QPainter& p, P c, double longueur, double hauteur, double a) {
    p.save();
    p.translate(c);
    p.rotate(-a);
    const double l = longueur / 2, h = hauteur / 2;
    Remplir(p, QColor(60, 40, 60), QColor(240, 130, 150), 1.1);
    p.drawRoundedRect(QRectF(-l * 0.1, -h, l * 1.1, 2 * h), 1.5, 1.5);
    p.setBrush(QColor(70, 110, 200));
    p.drawRoundedRect(QRectF(-l, -h, l * 0.9, 2 * h), 1.5, 1.5);
    p.restore();
}

void Loupe(QPainter& p, bool plus) {
    p.setPen(QPen(QColor(70, 55, 45), 4.5, Qt::SolidLine, Qt::RoundCap));
    Trait(p, P(19.5, 19.5), P(28, 28));
    // The lens is painted after the handle, to cover the handle's round end.
    Remplir(p, kEncre, kBleuClair, 2.2);
    Cercle(p, P(13, 13), 9);
    Plume(p, kEncre, 2.4);
    if (plus) Plus(p, P(13, 13), 4.5);
    else Moins(p, P(13, 13), 4.5);
}

void Pointeur(QPainter& p, double x, double y, double h) {
    // The outline below is laid out for a height of 24 and scaled from its tip: h = 12 halves it.
    const double k = h / 24;
    QPolygonF f;
    for (P q : {P(0, 0), P(0, 19), P(4.5, 15), P(8, 23), P(11.5, 21.5), P(8, 13.8), P(14, 13.8)})
        f << P(x + q.x() * k, y + q.y() * k);
    Remplir(p, QColor(245, 245, 245), kEncre, 1.0);
    p.drawPolygon(f);
}

void SelectionEtPointeur(QPainter& p, Qt::PenStyle style, const QRectF& r, double x, double y, double h) {
    p.setPen(QPen(kBleu, 1, style));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    Pointeur(p, x, y, h);
}

void Page(QPainter& p, const QRectF& r) {
    const double c = r.width() / 3;
    Remplir(p, kGris, QColor(252, 252, 246), 1.0);
    p.drawPolygon(QPolygonF({r.topLeft(), P(r.right() - c, r.top()), P(r.right(), r.top() + c), r.bottomRight(),
                             r.bottomLeft()}));
    Ligne(p, {P(r.right() - c, r.top()), P(r.right() - c, r.top() + c), P(r.right(), r.top() + c)});
}

void FaceBouton(QPainter& p, const QRectF& r, bool fonce) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // The light face darkens downwards; the pressed one does the reverse, which makes it look
    // hollow.
    g.setColorAt(0, fonce ? QColor(105, 110, 125) : QColor(248, 249, 252));
    g.setColorAt(1, fonce ? QColor(140, 145, 160) : QColor(214, 219, 230));
    p.setPen(QPen(fonce ? QColor(70, 75, 90) : QColor(150, 155, 170), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
}

} // namespace DessinRessources
