#include "app/CSeparateurVertical.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/FenetreAvecSeparateurs.h"
#include "core/CAssertion.h"

CSeparateurVertical::CSeparateurVertical(QWidget* parent) : QWidget(parent) {
    setObjectName("separateurVertical");
    setFocusPolicy(Qt::NoFocus);
    imageSeparateur = ImageGrip();
    CAssertion::CodeCorrect(!imageSeparateur.isNull(), "0000002");
    setCursor(Qt::SplitHCursor);
}

QImage CSeparateurVertical::ImageGrip() {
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

FenetreAvecSeparateurs* CSeparateurVertical::Hote(QWidget* separateur) {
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
    if (hote != nullptr && hote->DragSeparateurVertical(d, this)) move(x() + d, y());
}

void CSeparateurVertical::paintEvent(QPaintEvent*) {
    if (imageSeparateur.isNull()) return;
    QPainter g(this);
    g.drawImage(static_cast<int>((width() - imageSeparateur.width()) / 2.0),
                static_cast<int>((height() - imageSeparateur.height()) / 2.0), imageSeparateur);
}
