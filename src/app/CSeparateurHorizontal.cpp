/*
 * Turns vertical drags into requests to the window that hosts the splitter, and moves the widget
 * itself only by what that window has accepted.
 */
#include "app/CSeparateurHorizontal.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/CSeparateurVertical.h"
#include "app/FenetreAvecSeparateurs.h"
#include "core/CAssertion.h"
#include "platform/GardeBoiteAOutils.h"

CSeparateurHorizontal::CSeparateurHorizontal(QWidget* parent) : QWidget(parent) {
    setObjectName("separateurHorizontal");
    setFocusPolicy(Qt::NoFocus);
    imageSeparateur = CSeparateurVertical::ImageGrip();
    CAssertion::CodeCorrect(!imageSeparateur.isNull(), "0000002");
    setCursor(Qt::SplitVCursor);
}

void CSeparateurHorizontal::mousePressEvent(QMouseEvent* e) {
    yDown = e->position().toPoint().y();
    e->accept();
}

void CSeparateurHorizontal::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return;
    // The position is relative to the splitter, which follows the pointer, so yDown stays as
    // pressed: pressed at 4 and now at 9 gives 5, and after the move the pointer is at 4 again.
    const int d = e->position().toPoint().y() - yDown;
    if (d == 0) return;
    FenetreAvecSeparateurs* hote = CSeparateurVertical::Hote(this);
    // After a refusal the splitter stays put, and the next move asks for the whole distance again.
    if (hote != nullptr && hote->DragSeparateurHorizontal(d, this)) move(x(), y() + d);
}

void CSeparateurHorizontal::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    if (imageSeparateur.isNull()) return;
    QPainter g(this);
    g.drawImage(static_cast<int>((width() - imageSeparateur.width()) / 2.0),
                static_cast<int>((height() - imageSeparateur.height()) / 2.0), imageSeparateur);
}
