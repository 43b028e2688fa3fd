/*
 * Qt's mouse handlers pass their events to the Event_ methods, which change survole and ask for a
 * repaint, and paintEvent turns that state into pixels, picture first and frame on top. A subclass
 * changes the look by filling monImage or overriding DessinerEncadrement.
 */
#include "instruments/qt/CBoutonTransparentEncadreSiSurvole.h"
#include "platform/GardeBoiteAOutils.h"

#include <QMouseEvent>
#include <QPainter>

CBoutonTransparentEncadreSiSurvole::CBoutonTransparentEncadreSiSurvole(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
}

void CBoutonTransparentEncadreSiSurvole::Event_MouseEnter() {
    survole = true;
    update();
}

void CBoutonTransparentEncadreSiSurvole::Event_MouseExit() {
    survole = false;
    update();
}

bool CBoutonTransparentEncadreSiSurvole::Event_MouseDown(int, int) { return true; }

void CBoutonTransparentEncadreSiSurvole::Event_MouseUp(int x, int y) {
    // The bounds are strict: on a 44 x 19 button, x from 1 to 43 and y from 1 to 18 count as
    // inside, so a release on row or column 0 aborts the click.
    const bool dedans = 0 < x && x < width() && 0 < y && y < height();
    survole = dedans;
    if (dedans) {
        // An unset Action is skipped, since calling an empty std::function throws.
        if (Action) Action();
        return;
    }
    // An aborted click: the frame goes, the picture stays.
    update();
}

void CBoutonTransparentEncadreSiSurvole::DessinerEncadrement(QPainter& g) {
    g.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 2));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 2.5, 2.5);
}

void CBoutonTransparentEncadreSiSurvole::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter g(this);
    if (!monImage.isNull()) g.drawPixmap(0, 0, monImage);
    if (survole) DessinerEncadrement(g);
}

void CBoutonTransparentEncadreSiSurvole::mousePressEvent(QMouseEvent* e) {
    // An ignored press goes on to the parent widget. An accepted one makes Qt send the release
    // here even when the mouse has left the button, which is why Event_MouseUp tests the position.
    if (e->button() != Qt::LeftButton || !Event_MouseDown(e->position().toPoint().x(), e->position().toPoint().y()))
        e->ignore();
}

void CBoutonTransparentEncadreSiSurvole::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

void CBoutonTransparentEncadreSiSurvole::enterEvent(QEnterEvent*) { Event_MouseEnter(); }

void CBoutonTransparentEncadreSiSurvole::leaveEvent(QEvent*) { Event_MouseExit(); }
