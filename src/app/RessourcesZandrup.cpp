/*
 * Makes the program's pictures, application icon and tool cursors by drawing them with QPainter.
 * Each picture has a small function that draws in its own fixed coordinates; Dessins() ties the
 * picture's name to that function and its size, while Images() gives the size in pixels wanted.
 * Image() joins the two by name, has Dessiner scale and draw the result, and keeps the pixmap in
 * Faites() for later calls. The application icon goes through Dessiner too but is not kept there,
 * and cursors are drawn directly at 16 x 16. Button and application icons are handed out through
 * an icon engine that calls back for the drawing when it needs it.
 */
#include "app/RessourcesZandrup.h"

#include "app/CMoteurIconeDifferee.h"
#include "app/DessinRessources.h"
#include "app/SymbolesRessources.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace RessourcesZandrup {

namespace {

using namespace DessinRessources;
using namespace SymbolesRessources;

// ---------------------------------------------------------------------------
// The circuit window's toolbar, in 24 x 24.

void BoutonON(QPainter& p) {
    // The gradient's centre lies up and to the left of the disc's centre (12, 12), which makes the
    // button look lit from that side.
    QRadialGradient g(P(9, 8), 14);
    g.setColorAt(0, QColor(120, 225, 120));
    g.setColorAt(1, QColor(35, 145, 55));
    p.setBrush(g);
    p.setPen(QPen(QColor(25, 95, 35), 1.5));
    Cercle(p, P(12, 12), 9.5);
    Plume(p, kBlanc, 2.4);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
    // Starting at 125 and spanning 290 degrees, the arc ends at 415, that is 55, which leaves a 70
    // degree gap centred on the top where the bar of the power sign goes.
    p.drawArc(QRectF(7, 7.5, 10, 10), 125 * 16, 290 * 16);
    Trait(p, P(12, 5.5), P(12, 12));
}

// Same geometry as BoutonON in red; a change to the arc or the bar belongs in both, or the sign
// would seem to jump when the button changes state.
void BoutonOFF(QPainter& p) {
    QRadialGradient g(P(9, 8), 14);
    g.setColorAt(0, QColor(235, 120, 110));
    g.setColorAt(1, QColor(170, 40, 35));
    p.setBrush(g);
    p.setPen(QPen(QColor(110, 25, 20), 1.5));
    Cercle(p, P(12, 12), 9.5);
    Plume(p, QColor(255, 215, 210), 2.4);
    p.drawArc(QRectF(7, 7.5, 10, 10), 125 * 16, 290 * 16);
    Trait(p, P(12, 5.5), P(12, 12));
}

void BoutonDC(QPainter& p) {
    Plume(p, kBleu, 2.5);
    Trait(p, P(3, 9), P(21, 9));
    Plume(p, kBleu, 2);
    // Four dashes start at x 3, 8, 13 and 18, each 3 long with a gap of 2, so the last ends at 21
    // exactly under the end of the full line.
    for (int x = 3; x < 21; x += 5) Trait(p, P(x, 15), P(x + 3, 15));
}

void BoutonAC(QPainter& p) {
    Plume(p, QColor(160, 40, 120), 2.5);
    QPainterPath c;
    c.moveTo(2, 12);
    // One period made of two Bezier curves. With both control points at y 0 and both ends at 12,
    // the first crests at y 3, since (12 + 12) / 8 = 3; the second mirrors it down to 21. The
    // control points around (12, 12) are in line with it, so the join shows no corner.
    c.cubicTo(6, 0, 8, 0, 12, 12);
    c.cubicTo(16, 24, 18, 24, 22, 12);
    p.drawPath(c);
}

void BoutonSolution(QPainter& p) {
    Remplir(p, kGris, QColor(255, 250, 220), 1.2);
    p.drawRect(QRectF(4, 2.5, 16, 19));
    Texte(p, QRectF(4.5, 3, 8, 9), "x", 9, kBleu, kGras | kItalique | kSerif);
    Plume(p, kBleu, 1.5);
    Trait(p, P(12, 8), P(18, 8));
    Trait(p, P(7, 13.5), P(18, 13.5));
    Trait(p, P(7, 18), P(18, 18));
}

void BoutonEquation(QPainter& p) {
    Texte(p, QRectF(0, 0, 24, 16), "a=b", 10, kEncre, kGras | kItalique | kSerif);
    Plume(p, kVert, 2.2);
    Ligne(p, {P(9, 18), P(12, 21.5), P(19, 14)});
}

void BoutonFormule(QPainter& p) {
    Plume(p, QColor(30, 30, 120), 2);
    QPainterPath f;
    f.moveTo(15, 3);
    f.cubicTo(11, 3, 12, 8, 11, 12);
    f.cubicTo(10, 17, 10, 21, 6, 21);
    p.drawPath(f);
    Trait(p, P(7, 10), P(16, 10));
    Texte(p, QRectF(13, 11, 11, 12), "x", 11, QColor(30, 30, 120), kItalique | kSerif);
}

void BoutonCourbe(QPainter& p) {
    Axes(p, P(3, 21), 18, 18, QColor(60, 60, 60), 1.5);
    Plume(p, kRouge, 2);
    QPainterPath c;
    c.moveTo(4, 19);
    c.cubicTo(9, 19, 11, 5, 20, 5);
    p.drawPath(c);
}

void BoutonDipole(QPainter& p) {
    Plume(p, kEncre, 1.6);
    Trait(p, P(2, 12), P(6, 12));
    // The wires stop at the box's edges, x 6 and 18, because the box is not filled here and would
    // let them show through behind the question mark.
    p.drawRect(QRectF(6, 7, 12, 10));
    Trait(p, P(18, 12), P(22, 12));
    Texte(p, QRectF(6, 7, 12, 10), "?", 8, kBleu);
    Plume(p, kEncre, 1);
    Disque(p, P(2.5, 12), 1.8);
    Disque(p, P(21.5, 12), 1.8);
}

void BoutonOscillo(QPainter& p) {
    p.setBrush(QColor(20, 40, 30));
    p.setPen(QPen(QColor(80, 80, 80), 1.5));
    p.drawRoundedRect(QRectF(2, 4, 20, 16), 3, 3);
    p.setPen(QPen(QColor(60, 100, 70), 0.6));
    // The vertical grid lines fall at x 7, 12 and 17; 22 is excluded because it is the edge of the
    // screen.
    for (int x = 7; x < 22; x += 5) Trait(p, P(x, 5), P(x, 19));
    Trait(p, P(3, 12), P(21, 12));
    Plume(p, QColor(80, 255, 120), 1.5);
    QPainterPath c;
    c.moveTo(4, 12);
    // The trace peaks at y 6.75 and dips to 17.25, which keeps it inside the screen that spans y 4
    // to 20.
    c.cubicTo(7, 5, 9, 5, 12, 12);
    c.cubicTo(15, 19, 17, 19, 20, 12);
    p.drawPath(c);
}

void BoutonFiltre(QPainter& p) {
    Plume(p, kEncre, 1.5);
    p.drawRect(QRectF(6, 5, 12, 14));
    Trait(p, P(2, 12), P(6, 12));
    Trait(p, P(18, 12), P(22, 12));
    Plume(p, kBleu, 1.5);
    QPainterPath c;
    c.moveTo(8, 9);
    c.cubicTo(11, 9, 12, 16, 16, 16);
    p.drawPath(c);
    Plume(p, kEncre, 0.8);
    Trait(p, P(8, 17), P(16, 17));
}

void BoutonReponse(QPainter& p) {
    Axes(p, P(3, 21), 18, 18, QColor(60, 60, 60), 1.5);
    Plume(p, kBleu, 2);
    Ligne(p, {P(4, 7), P(11, 7), P(20, 19)});
    // The dashed line stands at x 11, the very point where the flat part of the curve turns down;
    // the two must move together.
    p.setPen(QPen(kRouge, 1, Qt::DashLine));
    Trait(p, P(11, 4), P(11, 20));
}

void BoutonPrefSchema(QPainter& p) {
    Plume(p, kEncre, 1.5);
    Fils(p, 7, 7, 17, 24);
    p.drawRect(QRectF(7, 4, 10, 6));
    Fils(p, 17, 7, 17, 24);
    ZigZag(p, QRectF(7, 14, 10, 6), true);
}

void BoutonPrefValeurs(QPainter& p) {
    Remplir(p, kGris, QColor(250, 250, 240), 1);
    p.drawRect(QRectF(1.5, 5, 21, 14));
    Texte(p, QRectF(1.5, 5, 21, 14), "1.23", 8, kBleu);
}

// ---------------------------------------------------------------------------
// Panel buttons, in 20 x 20.

void BoutonRond(QPainter& p, const QColor& fond, bool plus) {
    // The gradient's centre is 5 units from the disc's centre, so the far edge of the disc, 13.5
    // away, is beyond the radius of 13 and takes the plain base colour. The highlight and the rim
    // are derived from that colour, so a new button needs just one.
    QRadialGradient g(P(7, 6), 13);
    g.setColorAt(0, fond.lighter(140));
    g.setColorAt(1, fond);
    p.setBrush(g);
    p.setPen(QPen(fond.darker(160), 1));
    Cercle(p, P(10, 10), 8.5);
    Plume(p, kBlanc, 2.6);
    if (plus) Plus(p, P(10, 10), 4.5);
    else Moins(p, P(10, 10), 4.5);
}

void BoutonMoinsFormule(QPainter& p) { BoutonRond(p, kRouge, false); }
void BoutonPlusFormule(QPainter& p) { BoutonRond(p, kVert, true); }

// The two directions are mirror images about x 10, the middle of the 20 unit width: the page at
// 2.5 to 13.5 becomes 6.5 to 17.5, and the arrow's tip at 19 becomes 1. Change one side and the
// other needs the matching value.
void BoutonPageVoisine(QPainter& p, bool suivante) {
    Page(p, suivante ? QRectF(2.5, 2.5, 11, 15) : QRectF(6.5, 2.5, 11, 15));
    p.setPen(QPen(kBleu, 1));
    p.setBrush(kBleu);
    if (suivante) p.drawPolygon(QPolygonF({P(19, 10), P(12, 5), P(12, 15)}));
    else p.drawPolygon(QPolygonF({P(1, 10), P(8, 5), P(8, 15)}));
}

void BoutonPagePrecedente(QPainter& p) { BoutonPageVoisine(p, false); }
void BoutonPageSuivante(QPainter& p) { BoutonPageVoisine(p, true); }

void BoutonPlan(QPainter& p) {
    // Row 0 is the heading, in stronger colours and at x 2; the other three are indented to x 6.
    // The rows fall at y 3.5, 7.8, 12.1 and 16.4, which fills the 20 units without touching the
    // border.
    for (int k = 0; k < 4; ++k) {
        const double y = 3.5 + 4.3 * k;
        const double x = k == 0 ? 2 : 6;
        p.setPen(Qt::NoPen);
        p.setBrush(k == 0 ? kBleu : kGris);
        p.drawRect(QRectF(x, y - 1.2, 2.4, 2.4));
        Plume(p, k == 0 ? kEncre : kGris, k == 0 ? 1.8 : 1.3);
        Trait(p, P(x + 4, y), P(18, y));
    }
}

void BoutonFormat(QPainter& p) {
    Texte(p, QRectF(0, -1, 16, 16), "A", 15, kEncre, kGras | kSerif);
    p.setPen(Qt::NoPen);
    p.setBrush(kRouge);
    p.drawRect(QRectF(2, 15, 12, 3));
    Crayon(p, P(13, 13), 9, 3.4, 60);
}

void BoutonSelectionRapport(QPainter& p) { SelectionEtPointeur(p, Qt::DotLine, QRectF(1.5, 1.5, 11, 9), 6.5, 3.5, 16); }

void BoutonTexte(QPainter& p) {
    Texte(p, QRectF(0, 0, 14, 20), "T", 17, kEncre, kGras | kSerif);
    Plume(p, kBleu, 1.2);
    Trait(p, P(16, 4), P(16, 16));
    Trait(p, P(14, 4), P(18, 4));
    Trait(p, P(14, 16), P(18, 16));
}

void BoutonGommeEquation(QPainter& p) {
    Plume(p, kEncre, 1.5);
    Trait(p, P(2, 15), P(9, 15));
    Trait(p, P(2, 18.5), P(9, 18.5));
    Gomme(p, P(12.5, 7.5), 15, 7, 35);
}

void BoutonVerificationEquation(QPainter& p) {
    Plume(p, kVert, 3);
    Ligne(p, {P(3, 10.5), P(8, 16), P(17, 4)});
}

void BoutonAide(QPainter& p) {
    QRadialGradient g(P(7, 6), 13);
    g.setColorAt(0, QColor(110, 160, 235));
    g.setColorAt(1, kBleu);
    p.setBrush(g);
    p.setPen(QPen(kBleu.darker(150), 1));
    Cercle(p, P(10, 10), 8.5);
    Texte(p, QRectF(1, 1, 18, 18), "?", 13, kBlanc);
}

void BoutonCurseurCourbe(QPainter& p) {
    Axes(p, P(2, 18), 16, 16, kGris);
    Plume(p, kBleu, 1.5);
    QPainterPath c;
    c.moveTo(3, 16);
    c.cubicTo(8, 16, 9, 4, 17, 4);
    p.drawPath(c);
    Plume(p, kRouge, 0.9);
    // The four hairs stop 2.5 units from the centre (10, 10), the radius of the circle drawn last,
    // so they meet its edge and leave the inside open on the curve.
    Trait(p, P(10, 3), P(10, 7.5));
    Trait(p, P(10, 12.5), P(10, 17));
    Trait(p, P(3, 10), P(7.5, 10));
    Trait(p, P(12.5, 10), P(17, 10));
    Cercle(p, P(10, 10), 2.5);
}

void BoutonDefinitionGraphe(QPainter& p) {
    Axes(p, P(2, 18), 16, 16, kGris);
    Plume(p, kBleu, 1.5);
    QPainterPath c;
    c.moveTo(3, 15);
    c.cubicTo(6, 5, 8, 5, 11, 12);
    p.drawPath(c);
    Crayon(p, P(10, 13), 11, 3.6, 45);
}

void BoutonLegendeCourbe(QPainter& p) {
    Remplir(p, kGris, QColor(252, 252, 246), 1);
    p.drawRect(QRectF(1.5, 3.5, 17, 13));
    // Two entries at y 7.5 and 12.5, each a coloured sample followed by a grey stroke that stands
    // for its text.
    for (int k = 0; k < 2; ++k) {
        const double y = 7.5 + 5 * k;
        Plume(p, k == 0 ? kRouge : kBleu, 2);
        Trait(p, P(3.5, y), P(8, y));
        Plume(p, kGris, 1);
        Trait(p, P(10, y), P(16.5, y));
    }
}

void BoutonTypeEchelle(QPainter& p) {
    // One decade of a logarithmic axis, under a gain curve.
    Plume(p, kEncre, 1.2);
    Trait(p, P(1.5, 16.5), P(18.5, 16.5));
    for (int k = 1; k <= 10; ++k) {
        // Spreads a decade over 16 units: k = 1 gives 2.5, k = 2 gives 2 + 4.82, rounded to 7,
        // hence 7.5, and k = 10 gives 18.5. Rounding and then adding a half centres each stroke on
        // a pixel column when a unit is one pixel, so the graduations stay sharp.
        const double x = std::round(2 + 16 * std::log10(k)) + 0.5;
        const bool principale = k == 1 || k == 10;
        Plume(p, kEncre, principale ? 1.2 : 0.8);
        Trait(p, P(x, 16.5), P(x, principale ? 11 : 13.5));
    }
    Plume(p, kBleu, 1.6);
    Ligne(p, {P(2, 4), P(9.5, 4), P(18, 9)});
}

// The equivalent schematic: a page holding a source and a resistor in a loop.
void BoutonSchemaEquivalent(QPainter& p) {
    Page(p, QRectF(1.5, 1, 16, 18));
    Plume(p, kEncre, 1);
    p.drawRect(QRectF(5, 7, 8.5, 8.5));
    // The brush set here fills the circle and the resistor's box, hiding the loop drawn beneath
    // them; this is why the loop comes first.
    p.setBrush(QColor(252, 252, 246));
    Cercle(p, P(5, 11.25), 2.6);
    Trait(p, P(5, 8.65), P(5, 13.85));
    p.drawRect(QRectF(7.2, 5.6, 4.2, 2.8));
    Disque(p, P(13.5, 7), 1.3);
    Disque(p, P(13.5, 15.5), 1.3);
}

// The Norton model (current source beside a resistor) and the Thevenin model (voltage source in series), in 25 x 25.
void ModeleEquivalent(QPainter& p, bool norton) {
    Plume(p, kEncre, 1.4);
    // The loop is left open on the right, where the two terminals are added at the end. The source
    // and the resistor are filled in white over the wires, so the wires have to be drawn before
    // them.
    Ligne(p, {P(20, 4), P(6, 4), P(6, 21), P(20, 21)});
    p.setBrush(kBlanc);
    Cercle(p, P(6, 12.5), 4);
    if (norton) {
        // The current source crossed across its wire, its arrow on the wire, and the resistor beside it.
        Trait(p, P(13.5, 4), P(13.5, 21));
        p.drawRect(QRectF(11.5, 8.5, 4, 8));
        Trait(p, P(2, 12.5), P(10, 12.5));
        Pointe(p, P(6, 6.5), 0, -1, 3.5);
    } else {
        // The voltage source crossed along its wire, the resistor in series.
        p.drawRect(QRectF(10, 2, 7, 4));
        Trait(p, P(6, 8.5), P(6, 16.5));
    }
    // The terminals come last in both models and at the same place, so that the two pictures can
    // be compared at a glance.
    Remplir(p, kEncre, kBlanc, 1.1);
    Cercle(p, P(21.5, 4), 1.8);
    Cercle(p, P(21.5, 21), 1.8);
}

void ImageMEN(QPainter& p) { ModeleEquivalent(p, true); }
void ImageMET(QPainter& p) { ModeleEquivalent(p, false); }

// The quantity letters of the Bode panel's curve button.
void Lettre(QPainter& p, const QString& l) { Texte(p, QRectF(0, 0, 20, 20), l, 16, kBleu, kGras | kItalique | kSerif); }
void BoutonG(QPainter& p) { Lettre(p, "G"); }
void BoutonT(QPainter& p) { Lettre(p, "T"); }
void BoutonH(QPainter& p) { Lettre(p, "H"); }
// The Greek letters are written as escapes, so that they do not depend on the encoding of this
// source file.
void BoutonPhi(QPainter& p) { Lettre(p, QString::fromUtf8("\u03C6")); }
void BoutonTheta(QPainter& p) { Lettre(p, QString::fromUtf8("\u03B8")); }

// ---------------------------------------------------------------------------
// The frequency control: its knob (11 x 16) and its strip, drawn at (1, 1) in a
// control 20 pixels high: the divide-by-10 zone over x 15 to 68, the multiply-by-10
// zone over x 85 to 138, both y 2 to 18, the track over x 160 to 250 at y 10.

void CurseurFrequence(QPainter& p) {
    QLinearGradient g(P(0, 0), P(11, 0));
    g.setColorAt(0, QColor(235, 237, 242));
    g.setColorAt(1, QColor(150, 155, 170));
    p.setBrush(g);
    p.setPen(QPen(QColor(60, 65, 80), 1));
    // The knob's lower tip is at x 5.5, the middle of its 11 unit width, so it points at the value
    // on the track below.
    p.drawPolygon(QPolygonF({P(0.5, 0.5), P(10.5, 0.5), P(10.5, 10), P(5.5, 15.5), P(0.5, 10)}));
    Plume(p, QColor(60, 65, 80), 1);
    Trait(p, P(5.5, 3), P(5.5, 10));
}

// The sign of a zone: divide or multiply, then "10", in strokes.
void SigneZone(QPainter& p, const QRectF& r, bool multiplier, const QColor& c) {
    // Everything is placed from the middle of the zone: the operator 8 units to its left, the 1
    // just right of it and the 0 from 3 to 8 units right. The same code thus serves both zones
    // wherever they lie.
    const P o = r.center();
    Plume(p, c, 1.5);
    const P s(o.x() - 8, o.y());
    if (multiplier) {
        Croix(p, s, 3);
    } else {
        // A division sign is a minus with a dot 3 units above and another 3 units below.
        Moins(p, s, 3.5);
        Disque(p, P(s.x(), s.y() - 3), 0.9);
        Disque(p, P(s.x(), s.y() + 3), 0.9);
    }
    Trait(p, P(o.x() + 0.5, o.y() - 4.5), P(o.x() + 0.5, o.y() + 4.5));
    Trait(p, P(o.x() - 1, o.y() - 3), P(o.x() + 0.5, o.y() - 4.5));
    p.drawEllipse(QRectF(o.x() + 3, o.y() - 4.5, 5, 9));
}

// The value of zoneFoncee is 0 for no dark zone, 1 for dividing and 2 for multiplying, as the
// three functions below pass it. The sign turns white on the dark face so that it stays readable.
void BandeFrequence(QPainter& p, int zoneFoncee) {
    for (int zone = 1; zone <= 2; ++zone) {
        // These coordinates are the strip's own, one unit less than the control's, since the strip
        // is drawn at (1, 1) there. The left edge 84.5 therefore shows at 85.5 in the control;
        // moving a zone here means moving the area that answers the mouse as well.
        const QRectF r(zone == 1 ? 14.5 : 84.5, 1.5, 53, 15);
        FaceBouton(p, r, zone == zoneFoncee);
        SigneZone(p, r, zone == 2, zone == zoneFoncee ? kBlanc : kEncre);
    }
    p.setPen(QPen(QColor(120, 125, 140), 1));
    p.setBrush(QColor(190, 195, 208));
    p.drawRoundedRect(QRectF(158, 7.5, 92, 3), 1.5, 1.5);
    for (int k = 0; k <= 10; ++k) {
        // The eleven graduations run from x 159 to 249, that is 160 to 250 in the control, the two
        // ends of the track. Those at k 0, 5 and 10 are longer and thicker.
        const double x = 159 + 9 * k;
        Plume(p, kGris, k % 5 == 0 ? 1.2 : 0.8);
        Trait(p, P(x, 12.5), P(x, k % 5 == 0 ? 16.5 : 14.5));
    }
}

void ControlesFrequence(QPainter& p) { BandeFrequence(p, 0); }
void ControleSur10Fonce(QPainter& p) { BandeFrequence(p, 1); }
void ControleFois10Fonce(QPainter& p) { BandeFrequence(p, 2); }

// ---------------------------------------------------------------------------
// Lamps, messages and the panels' close box.

void Voyant(QPainter& p, bool marche) {
    // Both lamps share one geometry and differ in their three gradient colours alone, so switching
    // from one to the other changes nothing but the light.
    QRadialGradient g(P(6, 5.5), 9);
    g.setColorAt(0, marche ? QColor(190, 255, 170) : QColor(170, 120, 115));
    g.setColorAt(0.6, marche ? QColor(50, 205, 60) : QColor(110, 50, 45));
    g.setColorAt(1, marche ? QColor(20, 130, 30) : QColor(70, 30, 30));
    p.setBrush(g);
    p.setPen(QPen(QColor(50, 50, 55), 1));
    Cercle(p, P(8, 8), 6.5);
}

void VoyantArret(QPainter& p) { Voyant(p, false); }
void VoyantMarche(QPainter& p) { Voyant(p, true); }

void Attention(QPainter& p) {
    p.setPen(QPen(QColor(120, 90, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 205, 40));
    p.drawPolygon(QPolygonF({P(10, 1.5), P(19, 18), P(1, 18)}));
    Plume(p, Qt::black, 2.2);
    Trait(p, P(10, 7), P(10, 12.5));
    Disque(p, P(10, 15.3), 1.2);
}

void Information(QPainter& p) {
    p.setPen(QPen(QColor(20, 60, 140), 1.2));
    p.setBrush(QColor(70, 130, 220));
    Cercle(p, P(10, 10), 8.8);
    Plume(p, Qt::white, 2.4);
    Trait(p, P(10, 9), P(10, 15));
    Disque(p, P(10, 5.6), 1.4);
}

void CaseFermeture(QPainter& p, bool enfonce) {
    p.setPen(QPen(enfonce ? QColor(70, 70, 75) : QColor(140, 140, 148), 1));
    p.setBrush(enfonce ? QColor(165, 165, 172) : QColor(236, 236, 240));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
    // When pressed, the cross moves half a unit right and down along with the darker face, which
    // gives the impression of a button pushed in.
    const double d = enfonce ? 0.5 : 0;
    Plume(p, enfonce ? Qt::black : QColor(80, 80, 88), 1.8);
    Croix(p, P(8 + d, 8 + d), 3.5);
}

void CaseFermetureNormale(QPainter& p) { CaseFermeture(p, false); }
void CaseFermetureEnfonce(QPainter& p) { CaseFermeture(p, true); }

// The About picture, 184 x 117: a circuit of a source, a resistor and a capacitor
// around the program's name.
void APropos(QPainter& p) {
    QLinearGradient fond(0, 0, 0, 117);
    fond.setColorAt(0, QColor(236, 243, 253));
    fond.setColorAt(1, QColor(196, 212, 240));
    p.fillRect(QRectF(0, 0, 184, 117), fond);
    Plume(p, QColor(30, 40, 90), 2);
    // The whole loop is drawn as one rectangle, from x 18 to 166 and y 22 to 96. The source, the
    // resistor and the capacitor are centred on its sides and painted over it, each first covering
    // the stretch of wire beneath; drawn before the loop, they would be crossed by it.
    p.drawRect(QRectF(18, 22, 148, 74));
    const QColor dedans(226, 235, 250);
    // The source on the left side.
    p.setBrush(dedans);
    Cercle(p, P(18, 59), 11);
    p.setBrush(Qt::NoBrush);
    Trait(p, P(18, 48), P(18, 70));
    Fleche(p, P(4, 70), P(4, 48), 5);
    // The resistor on the top side.
    p.fillRect(QRectF(74, 15, 36, 14), dedans);
    p.drawRect(QRectF(74, 15, 36, 14));
    // The capacitor on the right side.
    p.fillRect(QRectF(155, 55, 22, 8), QColor(210, 222, 244));
    Plume(p, QColor(30, 40, 90), 2.6);
    Trait(p, P(155, 55), P(177, 55));
    Trait(p, P(155, 63), P(177, 63));
    // A junction and a ground on the bottom side.
    Plume(p, QColor(30, 40, 90), 2);
    Trait(p, P(92, 96), P(92, 104));
    Trait(p, P(82, 104), P(102, 104));
    // The four hatches start at x 87, 92, 97 and 102 on the ground line and slant 4 units to the
    // left, so the last begins at the line's right end.
    for (int k = 1; k <= 4; ++k) Trait(p, P(82 + 5 * k, 104), P(78 + 5 * k, 109));
    p.setPen(QPen(QColor(30, 40, 90)));
    Disque(p, P(92, 96), 3);
    Texte(p, QRectF(34, 36, 116, 34), "Zandrup", 23, QColor(20, 50, 130), kGras);
    Plume(p, kRouge, 2);
    QPainterPath onde;
    onde.moveTo(50, 78);
    // Four periods of 21 units lead from x 50 to 134. Each curve leaves upwards and arrives
    // upwards in the same direction as the next one sets off, so the joins are smooth.
    for (int k = 0; k < 4; ++k) onde.cubicTo(50 + 21 * k + 7, 70, 50 + 21 * k + 14, 86, 50 + 21 * (k + 1), 78);
    p.drawPath(onde);
}

// The application's icon, 32 x 32: the circuit of the About picture (its source,
// resistor, capacitor and ground, in its colours) squared around its red wave, on a
// rounded square of its blue ground; outside the square stays transparent. Drawn at
// any size: its straight strokes are whole pixels wide and laid between pixels, so
// that they stay sharp, and below 40 pixels the ground, too small to read, is left out.
void IconeZandrup(QPainter& p) {
    // The horizontal scale that Dessiner has set, in pixels per drawing unit: 0.5 for a 16 pixel
    // icon, 1 for 32 and 8 for 256. All the fitting to pixels below rests on it, and it assumes a
    // square picture without rotation.
    const double echelle = p.transform().m11();
    // The width of a stroke of l, in whole pixels, and a coordinate that puts its edges
    // between pixels.
    const auto largeur = [echelle](double l) { return std::max(1.0, std::round(l * echelle)) / echelle; };
    // Worked at 16 pixels for u = 6 and l = 1.5: the stroke is one pixel wide, demi is 0.5, and 6
    // x 0.5 - 0.5 = 2.5 rounds to 3. The centre lies at pixel 3.5, unit 7, with edges on 3 and 4.
    // At 32 pixels the stroke is two pixels wide and stays at 6, with edges on 5 and 7.
    const auto cale = [echelle, &largeur](double u, double l) {
        const double demi = largeur(l) * echelle / 2;
        return (std::round(u * echelle - demi) + demi) / echelle;
    };
    const QColor trait(30, 40, 90), dedans(226, 235, 250);
    QLinearGradient fond(0, 1, 0, 31);
    fond.setColorAt(0, QColor(236, 243, 253));
    fond.setColorAt(1, QColor(196, 212, 240));
    // The outline is 0.7 units wide but at least one pixel, since 1 / echelle is the width of a
    // pixel in drawing units.
    p.setPen(QPen(QColor(80, 95, 150), std::max(0.7, 1 / echelle)));
    p.setBrush(fond);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    constexpr double fil = 1.5;
    // The sides are fitted once and reused by the components below, which keeps the source on the
    // left wire and the capacitor on the right one at every size. Taking the raw numbers again
    // would shift them by up to a pixel at small sizes.
    const double gauche = cale(6, fil), droite = cale(26, fil), haut = cale(8, fil), bas = cale(24, fil);
    const double milieu = cale(16, fil);
    p.setPen(QPen(trait, largeur(fil), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(P(gauche, haut), P(droite, bas)));
    // The source on the left side.
    p.setBrush(dedans);
    Cercle(p, P(gauche, milieu), 3.4);
    Trait(p, P(gauche, milieu - 3.4), P(gauche, milieu + 3.4));
    // The resistor on the top side.
    p.drawRect(QRectF(P(cale(11.5, fil), cale(6, fil)), P(cale(20.5, fil), cale(10, fil))));
    // The capacitor on the right side.
    constexpr double plaque = 1.9;
    const double h1 = cale(14.5, plaque), h2 = cale(17.5, plaque);
    // Hides the wire between the plates with a tint close to the ground's, so that the circuit
    // looks interrupted there. It has to come after the loop and before the plates, which would
    // otherwise be half covered.
    p.fillRect(QRectF(P(droite - 3, h1), P(droite + 3, h2)), QColor(210, 222, 244));
    p.setPen(QPen(trait, largeur(plaque), Qt::SolidLine, Qt::FlatCap));
    Trait(p, P(droite - 3.5, h1), P(droite + 3.5, h1));
    Trait(p, P(droite - 3.5, h2), P(droite + 3.5, h2));
    // A junction and a ground on the bottom side.
    if (echelle * 32 >= 40) {
        const double x = cale(16, 1.2);
        p.setPen(QPen(trait, largeur(1.2), Qt::SolidLine, Qt::FlatCap));
        Trait(p, P(x, bas), P(x, cale(26.5, 1.2)));
        Plume(p, trait, largeur(1.2));
        Trait(p, P(12.5, cale(26.5, 1.2)), P(19.5, cale(26.5, 1.2)));
        for (int k = 1; k <= 4; ++k) Trait(p, P(12.5 + 1.75 * k, 26.5), P(11 + 1.75 * k, 28.5));
        p.setPen(QPen(trait));
        Disque(p, P(x, bas), 1.5);
    }
    // The wave inside the circuit, from the source to the capacitor.
    Plume(p, kRouge, std::max(1.6, 1 / echelle));
    QPainterPath onde;
    onde.moveTo(10, milieu);
    // Two periods of 6 units, from x 10 to 22, centred on the fitted middle so that the wave stays
    // level with the source.
    for (int k = 0; k < 2; ++k) {
        const double x = 10 + 6 * k;
        onde.cubicTo(x + 2, milieu - 6, x + 4, milieu + 6, x + 6, milieu);
    }
    p.drawPath(onde);
}

// ---------------------------------------------------------------------------

struct Dessin {
    // A plain function pointer: the table below can hold named functions and lambdas, but the
    // lambdas must not capture anything.
    void (*trace)(QPainter&);
    double largeur; // the size the drawing is made in; it is scaled to the picture's
    double hauteur;
};

// The keys must be spelt exactly as the names in Images(), since Image() looks a picture up in
// both. An entry missing here gives a blank picture of the right size rather than an error; an
// entry unknown to Images() is not reached by Image().
const QHash<QString, Dessin>& Dessins() {
    static const QHash<QString, Dessin> d = {
        {"iconeCaseFermetureEnfonce", {CaseFermetureEnfonce, 16, 16}},
        {"iconeCaseFermeture", {CaseFermetureNormale, 16, 16}},
        {"cautionIconeMessage", {Attention, 20, 20}},
        {"infoIconeMessage", {Information, 20, 20}},
        {"ImageFenetreAProposDe", {APropos, 184, 117}},
        {"ImageBoutonInterrupteur", {SymboleInterrupteur, 32, 32}},
        {"ImageBoutonTransistor", {SymboleTransistor, 32, 32}},
        {"ImageBoutonVoltmetre", {[](QPainter& p) { SymboleAppareil(p, true); }, 32, 32}},
        {"ImageBoutonAmperemetre", {[](QPainter& p) { SymboleAppareil(p, false); }, 32, 32}},
        {"ImageBoutonPoint", {SymbolePoint, 32, 32}},
        {"ImageBoutonPotentiel", {SymbolePotentiel, 32, 32}},
        {"ImageBoutonCablage", {OutilCablage, 32, 32}},
        {"ImageBoutonGomme", {OutilGomme, 32, 32}},
        {"ImageBoutonPastille", {OutilPastille, 32, 32}},
        {"ImageBoutonPermutation", {OutilPermutation, 32, 32}},
        {"ImageBoutonRotation", {OutilRotation, 32, 32}},
        {"ImageBoutonSelection", {OutilSelection, 32, 32}},
        {"ImageBoutonZoomMoins", {[](QPainter& p) { Loupe(p, false); }, 32, 32}},
        {"ImageBoutonZoomPlus", {[](QPainter& p) { Loupe(p, true); }, 32, 32}},
        {"imageBoutonCourbe", {BoutonCourbe, 24, 24}},
        {"imageBoutonEquation", {BoutonEquation, 24, 24}},
        {"imageBoutonFormule", {BoutonFormule, 24, 24}},
        {"imageBoutonON", {BoutonON, 24, 24}},
        {"imageBoutonOFF", {BoutonOFF, 24, 24}},
        {"imageBoutonSolution", {BoutonSolution, 24, 24}},
        {"imageBoutonDipoleEquivalent", {BoutonDipole, 24, 24}},
        {"imageBoutonMoinsFormule", {BoutonMoinsFormule, 20, 20}},
        {"imageBoutonPlusFormule", {BoutonPlusFormule, 20, 20}},
        {"imageBoutonPagePrecedente", {BoutonPagePrecedente, 20, 20}},
        {"imageBoutonPageSuivante", {BoutonPageSuivante, 20, 20}},
        {"imageBoutonPlan", {BoutonPlan, 20, 20}},
        {"imageBoutonFormat", {BoutonFormat, 20, 20}},
        {"ImageBoutonSelectionRapport", {BoutonSelectionRapport, 20, 20}},
        {"imageBoutonTexte", {BoutonTexte, 20, 20}},
        {"ImageBoutonGommeEquation", {BoutonGommeEquation, 20, 20}},
        {"imageVerificationEquation", {BoutonVerificationEquation, 20, 20}},
        {"imageBoutonAideEquation", {BoutonAide, 20, 20}},
        {"imageBoutonCurseurCourbe", {BoutonCurseurCourbe, 20, 20}},
        {"imageBoutonDefinitionGraphe", {BoutonDefinitionGraphe, 20, 20}},
        {"imageBoutonLegendeCourbe", {BoutonLegendeCourbe, 20, 20}},
        {"ImageBoutonResistanceEU", {[](QPainter& p) { SymboleResistance(p, true); }, 32, 32}},
        {"ImageBoutonDiodeEU", {[](QPainter& p) { SymboleDiode(p, true); }, 32, 32}},
        {"ImageBoutonLEDEU", {[](QPainter& p) { SymboleLED(p, true); }, 32, 32}},
        {"ImageBoutonSourceTensionEU", {[](QPainter& p) { SymboleSourceTension(p, true, false); }, 32, 32}},
        {"ImageBoutonSourceCourantEU", {[](QPainter& p) { SymboleSourceCourant(p, true, false); }, 32, 32}},
        {"ImageBoutonAOEU", {[](QPainter& p) { SymboleAO(p, true); }, 32, 32}},
        {"ImageBoutonMasseEU", {[](QPainter& p) { SymboleMasse(p, true); }, 32, 32}},
        {"ImageBoutonSourceCourantCommandeeEU", {[](QPainter& p) { SymboleSourceCourant(p, true, true); }, 32, 32}},
        {"ImageBoutonSourceTensionCommandeeEU", {[](QPainter& p) { SymboleSourceTension(p, true, true); }, 32, 32}},
        {"ImageBoutonPotentiometreEU", {[](QPainter& p) { SymbolePotentiometre(p, true); }, 32, 32}},
        {"ImageBoutonAOUS", {[](QPainter& p) { SymboleAO(p, false); }, 32, 32}},
        {"ImageBoutonDiodeUS", {[](QPainter& p) { SymboleDiode(p, false); }, 32, 32}},
        {"ImageBoutonLEDUS", {[](QPainter& p) { SymboleLED(p, false); }, 32, 32}},
        {"ImageBoutonResistanceUS", {[](QPainter& p) { SymboleResistance(p, false); }, 32, 32}},
        {"ImageBoutonSourceCourantUS", {[](QPainter& p) { SymboleSourceCourant(p, false, false); }, 32, 32}},
        {"ImageBoutonSourceTensionUS", {[](QPainter& p) { SymboleSourceTension(p, false, false); }, 32, 32}},
        {"ImageBoutonSourceTensionCommandeeUS", {[](QPainter& p) { SymboleSourceTension(p, false, true); }, 32, 32}},
        {"ImageBoutonSourceCourantCommandeeUS", {[](QPainter& p) { SymboleSourceCourant(p, false, true); }, 32, 32}},
        {"ImageBoutonPotentiometreUS", {[](QPainter& p) { SymbolePotentiometre(p, false); }, 32, 32}},
        {"NewImageBoutonMasseUS", {[](QPainter& p) { SymboleMasse(p, false); }, 32, 32}},
        {"imageBoutonTypeEchelle", {BoutonTypeEchelle, 20, 20}},
        {"imageSchemaEquivalent", {BoutonSchemaEquivalent, 20, 20}},
        {"imageMEN", {ImageMEN, 25, 25}},
        {"imageMET", {ImageMET, 25, 25}},
        {"imageBoutonAC", {BoutonAC, 24, 24}},
        {"imageBoutonDC", {BoutonDC, 24, 24}},
        {"imageBoutonCondensateur", {SymboleCondensateur, 32, 32}},
        {"imageBoutonInductance", {SymboleInductance, 32, 32}},
        {"imageBoutonOscillo", {BoutonOscillo, 24, 24}},
        {"imageVoyantArret", {VoyantArret, 16, 16}},
        {"imageVoyantMarche", {VoyantMarche, 16, 16}},
        {"imageBoutonDescriptionFiltre", {BoutonFiltre, 24, 24}},
        {"imageBoutonReponseEnFrequence", {BoutonReponse, 24, 24}},
        {"imageBoutonG", {BoutonG, 20, 20}},
        {"imageBoutonT", {BoutonT, 20, 20}},
        {"imageBoutonH", {BoutonH, 20, 20}},
        {"imageBoutonPhi", {BoutonPhi, 20, 20}},
        {"imageBoutonTheta", {BoutonTheta, 20, 20}},
        {"imageBoutonSliderFrequence", {CurseurFrequence, 11, 16}},
        {"imageControlesFrequence", {ControlesFrequence, 258, 18}},
        {"imageControleFois10Fonce", {ControleFois10Fonce, 258, 18}},
        {"imageControleSur10Fonce", {ControleSur10Fonce, 258, 18}},
        {"imageBoutonPrefSchema", {BoutonPrefSchema, 24, 24}},
        {"imageBoutonPrefValeurs", {BoutonPrefValeurs, 24, 24}},
    };
    return d;
}

// Holds the pictures already made, by name. Entries are added by Image() and stay for the life of
// the process, so a picture's drawing must not depend on anything that changes while the program
// runs.
QHash<QString, QPixmap>& Faites() {
    static QHash<QString, QPixmap> faites;
    return faites;
}

// A drawing made at l x h pixels, smoothed; a transparent picture loses its white, so
// that the background shows through it. No drawing: a blank picture. It is drawn in
// the premultiplied format, the one the painter draws into fastest and pixmaps hold.
QImage Dessiner(const Dessin* dessin, int l, int h, bool transparente) {
    QImage image(l, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The painter lives in this block alone, so it has finished with the image before the pixels
    // are changed below or the image is returned.
    if (dessin != nullptr) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The two directions are scaled separately, so a picture whose proportions differ from its
        // drawing's is stretched to fill. A 24 x 24 drawing made at 48 x 48 has a scale of 2 both
        // ways, and its strokes double too.
        p.scale(l / dessin->largeur, h / dessin->hauteur);
        dessin->trace(p);
    }
    if (transparente) {
        // The comparison is with fully opaque pure white. A pixel that smoothing has mixed with
        // another colour keeps its value, as does a near white such as (252, 252, 246). Zero is
        // the transparent pixel of this format.
        for (int y = 0; y < image.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (ligne[x] == 0xFFFFFFFFu) ligne[x] = 0;
        }
    }
    return image;
}

} // namespace

// The list file is a series of ZANDRUP_IMAGE lines, and the macro defined just before the include
// decides what each becomes: a table entry here, a function returning the picture further down.
// One line added to the list thus feeds both; its drawing still has to be added to Dessins().
const std::vector<DefImage>& Images() {
    static const std::vector<DefImage> images = {
#define ZANDRUP_IMAGE(nom, id, transparente, l, h) {#nom, id, transparente, l, h},
#include "app/ImagesZandrupListe.h"
#undef ZANDRUP_IMAGE
    };
    return images;
}

// Counts the pictures Image() has made so far, not those it could make: asking twice for the same
// name adds one.
int NombreImagesDessinees() { return static_cast<int>(Faites().size()); }

// A name absent from Images() gives a null pixmap and is not remembered, whereas a listed name
// without a drawing gives a transparent picture that is. The pixmap returned shares its pixels
// with the kept one until either is modified, so returning it by value is cheap.
QPixmap Image(const QString& nom) {
    auto it = Faites().find(nom);
    if (it != Faites().end()) return *it;
    const DefImage* def = nullptr;
    for (const DefImage& d : Images())
        if (nom == d.nom) def = &d;
    if (def == nullptr) return QPixmap();
    const auto dessin = Dessins().find(nom);
    QPixmap pixmap = QPixmap::fromImage(
        Dessiner(dessin != Dessins().end() ? &*dessin : nullptr, def->largeur, def->hauteur, def->transparente));
    Faites().insert(nom, pixmap);
    return pixmap;
}

const std::vector<int>& TaillesIcone() {
    static const std::vector<int> tailles = {16, 24, 32, 48, 64, 128, 256};
    return tailles;
}

// A size below 1 gives a null image. The drawing is vectorial, so each size is drawn afresh rather
// than enlarged from another, and white is kept because transparency by colour is switched off.
// The result is converted to the format whose colours are not multiplied by alpha.
QImage IconeApplication(int taille) {
    if (taille < 1) return QImage();
    static const Dessin icone = {IconeZandrup, 32, 32};
    return Dessiner(&icone, taille, taille, false).convertToFormat(QImage::Format_ARGB32);
}

QIcon IconeApplication() {
    QList<QSize> tailles;
    for (int t : TaillesIcone()) tailles.append(QSize(t, t));
    // The icon takes ownership of the engine, so nothing deletes it here. The width alone is
    // passed on because the sizes offered are square.
    return QIcon(new CMoteurIconeDifferee(
        tailles, [](const QSize& t) { return QPixmap::fromImage(IconeApplication(t.width())); }));
}

// Second use of the list: each line now defines a function named after its picture, which asks
// Image() for it by that same name and so shares the kept pixmap. The other columns of the line
// are not used here.
#define ZANDRUP_IMAGE(nom, id, transparente, l, h) \
    QPixmap nom() { return Image(QStringLiteral(#nom)); }
#include "app/ImagesZandrupListe.h"
#undef ZANDRUP_IMAGE

namespace {

// A 16 x 16 cursor drawn in black over a smoothed white outline, hot spot given.
QCursor Curseur(void (*dessin)(QPainter&), int x, int y) {
    // The same drawing runs twice, first with a white pen 3.4 wide, then with a black one 1.4
    // wide, which leaves a white border of one pixel on each side and keeps the cursor visible on
    // dark and light grounds. A drawing passed here must therefore use the pen it finds; setting
    // its own would lose the outline.
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates name pixel centres, so that one-pixel strokes stay sharp.
    p.translate(0.5, 0.5);
    p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    dessin(p);
    // The black drawing is not smoothed, so that it stays black.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    dessin(p);
    // Ends the painting before the cursor is built from the pixmap. The hot spot is counted in
    // pixels from the top left corner.
    p.end();
    return QCursor(image, x, y);
}

// The cross hair of the tools that aim at a grid point, open at its centre.
void Viseur(QPainter& p) {
    // The hairs stop 2.5 units short of (8, 8), the hot spot of the cursors that use this cross,
    // so the grid point aimed at stays visible.
    Trait(p, P(8, 1), P(8, 5.5));
    Trait(p, P(8, 10.5), P(8, 15));
    Trait(p, P(1, 8), P(5.5, 8));
    Trait(p, P(10.5, 8), P(15, 8));
}

} // namespace

QCursor CurseurCablage() {
    return Curseur([](QPainter& p) {
        Viseur(p);
        // The small corner of wire sits in the lower right quarter, clear of the hairs and of the
        // hot spot.
        Ligne(p, {P(11, 15), P(11, 11.5), P(15, 11.5)});
    }, 8, 8);
}

QCursor CurseurPastille() {
    return Curseur([](QPainter& p) {
        Viseur(p);
        // The pen's width tells the two passes of Curseur apart: the white pass (3.4) draws a
        // radius of 3.2 and the black one (1.4) a radius of 2.2, leaving a white ring of one unit.
        // With one radius for both, the black disc would cover the white. Changing the pen widths
        // in Curseur must keep the limit of 2 between them.
        Disque(p, P(8, 8), p.pen().widthF() > 2 ? 3.2 : 2.2);
    }, 8, 8);
}

QCursor CurseurPermutation() {
    return Curseur([](QPainter& p) {
        // Two opposite arrows, one above and one below the hot spot at y 8, so that neither covers
        // the point clicked.
        Fleche(p, P(2, 5), P(14.5, 5), 4);
        Fleche(p, P(14, 11), P(1.5, 11), 4);
    }, 8, 8);
}

QCursor CurseurPince() {
    return Curseur([](QPainter& p) {
        // Two arms crossing at the pivot: jaws closed on the tip, handles apart.
        Ligne(p, {P(1, 1), P(6.5, 4.5), P(10, 15)});
        // Each arm is the other with x and y exchanged, a mirror image about the diagonal. Both
        // start at (1, 1), which is also the hot spot, so the tool acts where the jaws close.
        Ligne(p, {P(1, 1), P(4.5, 6.5), P(15, 10)});
        Disque(p, P(7, 7), 1.2);
    }, 1, 1);
}

QCursor CurseurRotation() {
    return Curseur([](QPainter& p) {
        ArcFleche(p, P(8, 8), 5.5, 90, 270, 4);
        Disque(p, P(8, 8), 1);
    }, 8, 8);
}

// The help document's bytes, written at build time (AideZandrupGeneree.cpp).
std::string TexteAideZandrupGenere();

std::string AideZandrup() {
    // The text is generated at the first call and kept; each call then returns its own copy, which
    // the caller may change freely.
    static const std::string texte = TexteAideZandrupGenere();
    return texte;
}

// The button's name chooses the picture, and for two buttons the legend decides between two
// states. The others come from the fixed table. A name found in neither place gives a null icon.
QIcon ImageDuBouton(const QString& nom, const QString& legende) {
    static const QHash<QString, QString> fixes = {
        {"boutonSolution", "imageBoutonSolution"},
        {"boutonVerificationEquation", "imageBoutonEquation"},
        {"boutonEditionFormules", "imageBoutonFormule"},
        {"boutonCourbes", "imageBoutonCourbe"},
        {"boutonDipoleEquivalent", "imageBoutonDipoleEquivalent"},
        {"boutonOscillo", "imageBoutonOscillo"},
        {"boutonFonctionTransfert", "imageBoutonDescriptionFiltre"},
        {"boutonReponseEnFrequence", "imageBoutonReponseEnFrequence"},
    };
    QString image;
    // The legend names what a click will do while the picture shows the present state: "Switch
    // off" means that the circuit is on, hence the ON picture. The comparison is with the exact
    // text, so a reworded legend has to be changed here too, or the button would keep its OFF
    // picture.
    if (nom == "boutonONOFF") image = legende == "Switch off" ? "imageBoutonON" : "imageBoutonOFF";
    else if (nom == "boutonRegime") image = legende == "Alternating current" ? "imageBoutonAC" : "imageBoutonDC";
    else image = fixes.value(nom);
    if (image.isEmpty()) return QIcon();
    // The picture is drawn when the tool bar first paints the button.
    const DefImage* def = nullptr;
    for (const DefImage& d : Images())
        if (image == d.nom) def = &d;
    if (def == nullptr) return QIcon();
    // The name is captured by value because the engine calls the function after this one has
    // returned. It goes through Image(), so the icon and other users of the picture share one
    // drawing, and the size requested is ignored in favour of the listed one.
    return QIcon(new CMoteurIconeDifferee({QSize(def->largeur, def->hauteur)},
                                          [image](const QSize&) { return Image(image); }));
}

} // namespace RessourcesZandrup
