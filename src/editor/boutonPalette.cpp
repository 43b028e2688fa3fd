#include "editor/boutonPalette.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

boutonPalette::boutonPalette(QWidget* parent, int index) : QToolButton(parent), indexControle(index) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(27, 27);
    setAutoRaise(true);
    setObjectName("boutonPalette");
}

void boutonPalette::Clic() {
    if (comportement == 2) {
        if (isChecked()) return;
        setChecked(true);
    }
    emit clicked(isChecked());
}

void boutonPalette::SetImage(const QString& g) {
    glyphe = g;
    QPixmap pix(23, 23);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f("Arial");
    f.setPixelSize(g.size() > 2 ? 9 : 14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(0, 0, 23, 23), Qt::AlignCenter, g);
    p.end();
    setIcon(QIcon(pix));
    setIconSize(QSize(23, 23));
}
