/*
 * Draws a blue disc with an i or a yellow triangle with an exclamation mark, scaled to the
 * rectangle, and gives the painter back in the state it came.
 */
#include "editor/ModuleIconesMessages.h"

#include <QPainterPath>

namespace ModuleIconesMessages {

void Dessiner(QPainter& p, const QRect& r, int type) {
    if (type != 1 && type != 2) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f("Arial");
    // A square 24 pixels high gets 16-pixel letters.
    f.setPixelSize(r.height() * 2 / 3);
    f.setBold(true);
    p.setFont(f);
    if (type == 1) {
        p.setBrush(QColor(40, 110, 220));
        p.setPen(Qt::NoPen);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, "i");
    } else {
        QPainterPath triangle;
        triangle.moveTo(r.center().x(), r.top() + 1);
        triangle.lineTo(r.right() - 1, r.bottom() - 1);
        triangle.lineTo(r.left() + 1, r.bottom() - 1);
        triangle.closeSubpath();
        p.setPen(QColor(120, 90, 0));
        p.setBrush(QColor(250, 200, 40));
        p.drawPath(triangle);
        p.setPen(Qt::black);
        // Moving the top down 3 pixels centres the mark about 1.5 lower, nearer the triangle's
        // wide base.
        p.drawText(r.adjusted(0, 3, 0, 0), Qt::AlignCenter, "!");
    }
    p.restore();
}

} // namespace ModuleIconesMessages
