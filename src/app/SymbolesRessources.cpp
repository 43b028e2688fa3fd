/*
 * Draws the circuit symbols and tool pictures as vector shapes, at fixed coordinates in a square
 * of about 32 units with its middle at (16, 16). The functions hold no state of their own: they
 * work on the caller's QPainter, and the helpers of DessinRessources trace the strokes. The pen is
 * the state they share, so a function sets it before its strokes, changes it between parts and
 * does not restore it at the end. Where a symbol takes eu, true selects the European shape and
 * false the other one.
 */
#include "app/SymbolesRessources.h"

#include "app/DessinRessources.h"

#include <QPolygonF>

namespace SymbolesRessources {

using namespace DessinRessources;

namespace {

// The circle of a source, its wires, and for a European symbol the line that crosses it.
void CorpsSource(QPainter& p, bool eu, bool tension, P o, double r) {
    Plume(p, kTraitSymbole);
    Fils(p, o.y(), o.x() - r, o.x() + r);
    Cercle(p, o, r);
    // Without eu the circle stays empty here, and the caller adds any marks inside it.
    if (!eu) return;
    // A voltage source is crossed along its wires, joining their two ends; a current source is
    // crossed at right angles to them.
    if (tension) Trait(p, P(o.x() - r, o.y()), P(o.x() + r, o.y()));
    else Trait(p, P(o.x(), o.y() - r), P(o.x(), o.y() + r));
}

// The gain letter of a controlled source.
void MarqueCommande(QPainter& p) { Texte(p, QRectF(9, 22, 14, 10), "k", 11, kBleu, kGras | kItalique | kSerif); }

} // namespace

void SymboleResistance(QPainter& p, bool eu) {
    Plume(p, kTraitSymbole);
    Fils(p, 16, 8, 24);
    if (eu) p.drawRect(QRectF(8, 12, 16, 8));
    else ZigZag(p, QRectF(8, 11, 16, 10), true);
}

// The triangle spans 2 * demi in height and 1.7 * demi in width, centred on x = 16. With demi =
// 5.5, g is 11.325 and d is 20.675, and the wires stop at these two points.
void SymboleDiode(QPainter& p, bool eu, double y, double demi) {
    Plume(p, kTraitSymbole);
    const double g = 16 - demi * 0.85, d = 16 + demi * 0.85;
    Fils(p, y, g, d);
    if (eu) Trait(p, P(g, y), P(d, y));
    p.drawPolygon(QPolygonF({P(g, y - demi), P(g, y + demi), P(d, y)}));
    Trait(p, P(d, y - demi), P(d, y + demi));
}

void SymboleLED(QPainter& p, bool eu) {
    // Raised to y = 12, the diode ends at 17.5, which leaves room for the two arrows that start at
    // y = 20.
    SymboleDiode(p, eu, 12, 5.5);
    Plume(p, kTraitSymbole, 1.4);
    Fleche(p, P(13, 20), P(17, 29), 3.6);
    Fleche(p, P(18.5, 20), P(22.5, 29), 3.6);
}

void SymboleSourceTension(QPainter& p, bool eu, bool commandee) {
    // A controlled source moves up one unit: its circle then ends at 21.5, just above the gain
    // letter's box, which starts at 22.
    const P o(16, commandee ? 15 : 16);
    CorpsSource(p, eu, true, o, 6.5);
    Plume(p, kTraitSymbole, 1.4);
    Fleche(p, P(27, 5), P(5, 5), 3.5);
    if (commandee) {
        // The letter replaces the polarity signs, hence the return before them.
        MarqueCommande(p);
        return;
    }
    Plus(p, P(5, 23.5), 2.6);
    Moins(p, P(27, 23.5), 2.6);
}

void SymboleSourceCourant(QPainter& p, bool eu, bool commandee) {
    const P o(16, commandee ? 14 : 16);
    CorpsSource(p, eu, false, o, 6.5);
    if (eu) {
        Plume(p, kTraitSymbole);
        // The European arrowhead sits on the left wire, outside the circle whose edge is at x =
        // 9.5; the other shape has its arrow inside. Both point left.
        Pointe(p, P(4, o.y()), -1, 0, 5);
    } else {
        Plume(p, kTraitSymbole, 1.6);
        Fleche(p, P(19.5, o.y()), P(12, o.y()), 3.6);
    }
    if (commandee) MarqueCommande(p);
}

void SymboleAO(QPainter& p, bool eu) {
    Plume(p, kTraitSymbole);
    // These three wires serve both outlines, since the square and the triangle each run from x = 4
    // to x = 28.
    Trait(p, P(1, 10), P(4, 10));
    Trait(p, P(1, 22), P(4, 22));
    Trait(p, P(28, 16), P(31, 16));
    if (eu) {
        p.drawRect(QRectF(4, 4, 24, 24));
        Plume(p, kTraitSymbole, 1.2);
        p.drawPolygon(QPolygonF({P(24.5, 9), P(19.5, 6.5), P(19.5, 11.5)}));
    } else {
        p.drawPolygon(QPolygonF({P(4, 3), P(4, 29), P(28, 16)}));
    }
    Plume(p, kTraitSymbole, 1.5);
    Moins(p, P(8.5, 10), 2.2);
    Plus(p, P(8.5, 22), 2.2);
}

void SymboleMasse(QPainter& p, bool eu) {
    Plume(p, kTraitSymbole);
    Trait(p, P(16, 3), P(16, 18));
    if (eu) {
        Trait(p, P(5, 18), P(27, 18));
        // Four slanted strokes, each ending 5.5 to the left of its start: k = 1 goes from (10.5,
        // 18) to (5, 25), k = 4 from (27, 18) to (21.5, 25).
        for (int k = 1; k <= 4; ++k) Trait(p, P(5 + 5.5 * k, 18), P(5 + 5.5 * k - 5.5, 25));
    } else {
        p.drawPolygon(QPolygonF({P(9, 18), P(23, 18), P(16, 27)}));
    }
}

void SymbolePotentiometre(QPainter& p, bool eu) {
    Plume(p, kTraitSymbole);
    Trait(p, P(12, 1), P(12, 8));
    Trait(p, P(12, 24), P(12, 31));
    if (eu) p.drawRect(QRectF(8, 8, 8, 16));
    else ZigZag(p, QRectF(8, 8, 8, 16), false);
    Trait(p, P(29, 16), P(20, 16));
    // The wiper's head is placed one unit from the body, whose right edge is at x = 16.
    Pointe(p, P(17, 16), -1, 0, 5);
}

void SymboleInterrupteur(QPainter& p) {
    Plume(p, kTraitSymbole);
    Fils(p, 18, 9, 23);
    // The blade ends 8.5 above the right contact, so the switch is shown open.
    Trait(p, P(9, 18), P(23, 9.5));
    Disque(p, P(9, 18), 2.2);
    Disque(p, P(23, 18), 2.2);
}

void SymboleTransistor(QPainter& p) {
    Plume(p, kTraitSymbole);
    const P o(14, 16);
    // Scale of the branches: with e = 4 they leave the bar's middle at 45 degrees, reach x = 22 at
    // y = 8 and y = 24, then run vertically.
    const double e = 4;
    Trait(p, P(1, 16), o);
    Trait(p, P(o.x(), o.y() - 2 * e), P(o.x(), o.y() + 2 * e));
    Ligne(p, {o, P(o.x() + 2 * e, o.y() - 2 * e), P(o.x() + 2 * e, 1)});
    Ligne(p, {o, P(o.x() + 2 * e, o.y() + 2 * e), P(o.x() + 2 * e, 31)});
    // An offset of 1.7 * e on both axes keeps the arrowhead on the lower diagonal, at (20.8,
    // 22.8).
    Pointe(p, P(o.x() + 1.7 * e, o.y() + 1.7 * e), 1, 1, 5);
}

void SymboleAppareil(QPainter& p, bool voltmetre) {
    Plume(p, kTraitSymbole);
    Fils(p, 16, 8, 24);
    Cercle(p, P(16, 16), 8);
    Plume(p, kTraitSymbole, 1.7);
    if (voltmetre) {
        Ligne(p, {P(12.3, 11.5), P(16, 20.5), P(19.7, 11.5)});
    } else {
        Ligne(p, {P(12.3, 20.5), P(16, 11.5), P(19.7, 20.5)});
        Trait(p, P(13.8, 17.3), P(18.2, 17.3));
    }
    // Disque takes no colour argument, so the pen is changed before each terminal.
    p.setPen(QPen(kRouge));
    Disque(p, P(5, 16), 2.3);
    p.setPen(QPen(kBleu));
    Disque(p, P(27, 16), 2.3);
}

void SymbolePoint(QPainter& p) {
    Plume(p, kTraitSymbole);
    Croix(p, P(9, 23), 4);
    Texte(p, QRectF(12, 1, 20, 20), "A", 17, kTraitSymbole, kGras | kItalique | kSerif);
}

void SymbolePotentiel(QPainter& p) {
    Plume(p, kTraitSymbole);
    Croix(p, P(7, 25), 4);
    Plume(p, QColor(150, 150, 155), 1.8);
    const P p1(15, 17);
    Trait(p, P(7, 25), p1);
    Trait(p, p1, P(15, 11));
    Trait(p, p1, P(21, 17));
    Texte(p, QRectF(15, 1.5, 17, 15), "V", 13, kTraitSymbole, kGras | kItalique | kSerif);
}

void SymboleCondensateur(QPainter& p) {
    Plume(p, kTraitSymbole);
    Fils(p, 16, 13, 19);
    Plume(p, kTraitSymbole, 2.2);
    Trait(p, P(13, 8), P(13, 24));
    Trait(p, P(19, 8), P(19, 24));
}

void SymboleInductance(QPainter& p) {
    Plume(p, kTraitSymbole);
    Fils(p, 19, 6, 26);
    // The coil repeats the ends 6 and 26 and the height 19 given to the wires; change them
    // together or the two come apart.
    Bobine(p, 6, 26, 19, 6.5);
}

void OutilSelection(QPainter& p) { SelectionEtPointeur(p, Qt::DashLine, QRectF(2.5, 2.5, 17, 13), 10, 6, 25); }

void OutilCablage(QPainter& p) {
    Plume(p, kEncre, 2.2);
    Ligne(p, {P(4, 26), P(16, 26), P(16, 7), P(28, 7)});
    p.setPen(QPen(kBleu));
    Disque(p, P(4, 26), 2.8);
    Disque(p, P(28, 7), 2.8);
}

void OutilGomme(QPainter& p) {
    p.setPen(QPen(kGris, 1.4, Qt::DashLine));
    Trait(p, P(3, 28), P(29, 28));
    Gomme(p, P(16, 15), 24, 11, 35);
}

void OutilPastille(QPainter& p) {
    Plume(p, kEncre, 2);
    Trait(p, P(2, 14), P(30, 14));
    Trait(p, P(16, 14), P(16, 30));
    Disque(p, P(16, 14), 4.2);
}

void OutilPermutation(QPainter& p) {
    Plume(p, kEncre, 1.6);
    Fils(p, 16, 11, 21);
    p.drawPolygon(QPolygonF({P(11, 11.5), P(11, 20.5), P(20, 16)}));
    Trait(p, P(20, 11.5), P(20, 20.5));
    Plume(p, kBleu, 1.8);
    // The two arcs start half a turn apart and each sweep 140 degrees, leaving 40-degree gaps at
    // the sides, where the diode's wires pass.
    ArcFleche(p, P(16, 16), 12, 160, -140, 4.5);
    ArcFleche(p, P(16, 16), 12, -20, -140, 4.5);
}

void OutilRotation(QPainter& p) {
    Plume(p, kEncre, 1.6);
    Trait(p, P(16, 9), P(16, 11));
    Trait(p, P(16, 21), P(16, 23));
    p.drawRect(QRectF(13.5, 11, 5, 10));
    Plume(p, kBleu, 2);
    ArcFleche(p, P(16, 16), 12, 100, 270, 5);
}

} // namespace SymbolesRessources
