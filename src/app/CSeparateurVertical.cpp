/*
 * Turns horizontal drags into requests to the hosting window, and supplies the grip picture and
 * the host search that the horizontal splitter uses too.
 */
#include "app/CSeparateurVertical.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/FenetreAvecSeparateurs.h"
#include "core/CAssertion.h"
#include "documents/qt/CSeparateurPlanDoc2D.h"
#include "platform/GardeBoiteAOutils.h"

CSeparateurVertical::CSeparateurVertical(QWidget* parent) : QWidget(parent) {
    setObjectName("separateurVertical");
    setFocusPolicy(Qt::NoFocus);
    imageSeparateur = ImageGrip();
    CAssertion::CodeCorrect(!imageSeparateur.isNull(), "0000002");
    setCursor(Qt::SplitHCursor);
}

QImage CSeparateurVertical::ImageGrip() { return CSeparateurPlanDoc2D::ImageGrip(); }

FenetreAvecSeparateurs* CSeparateurVertical::Hote(QWidget* separateur) {
    // The search starts at the parent and climbs, so a splitter may sit several widgets deep
    // inside its host; the nearest host wins when they are nested.
    for (QWidget* w = separateur->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* h = dynamic_cast<FenetreAvecSeparateurs*>(w)) return h;
    return nullptr;
}

void CSeparateurVertical::mousePressEvent(QMouseEvent* e) {
    xDown = e->position().toPoint().x();
    e->accept();
}

void CSeparateurVertical::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return;
    const int d = e->position().toPoint().x() - xDown;
    if (d == 0) return;
    FenetreAvecSeparateurs* hote = Hote(this);
    // Without a host nothing moves. After an accepted move of d the pointer is back at xDown
    // within the splitter, so the next event measures only the new movement.
    if (hote != nullptr && hote->DragSeparateurVertical(d, this)) move(x() + d, y());
}

void CSeparateurVertical::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    if (imageSeparateur.isNull()) return;
    QPainter g(this);
    // Centred both ways: a 6-pixel grip in a 10-pixel width starts at 2.
    g.drawImage(static_cast<int>((width() - imageSeparateur.width()) / 2.0),
                static_cast<int>((height() - imageSeparateur.height()) / 2.0), imageSeparateur);
}
