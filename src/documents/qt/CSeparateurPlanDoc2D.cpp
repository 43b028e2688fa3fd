/*
 * Draws a grip in the middle of a narrow widget and turns horizontal drags into requests to its
 * owner. The press records where in the widget the pointer is, each move computes the distance
 * from there, and the DragSeparateurVertical callback decides whether the widget follows.
 */
#include "documents/qt/CSeparateurPlanDoc2D.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/CAssertion.h"
#include "platform/GardeBoiteAOutils.h"

// The grip: two grey discs and a light stroke on a transparent 6 x 6 picture.
QImage CSeparateurPlanDoc2D::ImageGrip() {
    QImage image(6, 6, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x44, 0x44, 0x44));
    g.drawEllipse(QRectF(0, 0, 6, 6));
    g.setBrush(QColor(0x99, 0x99, 0x99));
    g.drawEllipse(QRectF(1, 1, 4, 4));
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.drawLine(3, 4, 4, 3);
    return image;
}

CSeparateurPlanDoc2D::CSeparateurPlanDoc2D(QWidget* parent) : QWidget(parent) {
    setObjectName("SeparateurVerticalDoc");
    setFocusPolicy(Qt::NoFocus);
    imageSeparateur = ImageGrip();
    CAssertion::CodeCorrect(!imageSeparateur.isNull(), CodeAssertion::kCreation);
    setCursor(Qt::SplitHCursor);
}

void CSeparateurPlanDoc2D::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    xDown = e->position().toPoint().x();
    e->accept();
}

void CSeparateurPlanDoc2D::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return;
    // Positions are relative to the widget, which moves too. Pressed at x = 4 with the pointer now
    // at 9, d is 5; after the move the pointer is at 4 again, so the next d counts new movement
    // alone. After a refusal the distance goes on adding up.
    const int d = e->position().toPoint().x() - xDown;
    if (d == 0) return;
    if (DragSeparateurVertical && DragSeparateurVertical(d)) move(x() + d, y());
}

void CSeparateurPlanDoc2D::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    if (imageSeparateur.isNull()) return;
    QPainter g(this);
    // Centred: a widget 10 pixels wide puts the 6-pixel picture at x = 2.
    g.drawImage((width() - imageSeparateur.width()) / 2, (height() - imageSeparateur.height()) / 2, imageSeparateur);
}
