#include "instruments/qt/CVoyantMarcheArret.h"

#include <QPainter>

#include "editor/ModuleRessourcesEditeur.h"
#include "platform/GardeBoiteAOutils.h"

CVoyantMarcheArret::CVoyantMarcheArret(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    resize(16, 16);
}

void CVoyantMarcheArret::SetMarche(bool v) {
    if (v == pMarche) return;
    pMarche = v;
    update();
}

void CVoyantMarcheArret::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    ++dessins;
    QPainter g(this);
    const QPixmap image = ModuleRessourcesEditeur::gImage(pMarche ? "imageVoyantMarche" : "imageVoyantArret");
    if (!image.isNull()) {
        g.drawPixmap(0, 0, image);
        return;
    }
    // Without the application's pictures: a green or a dark red light.
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(QColor(80, 80, 80));
    g.setBrush(pMarche ? QColor(40, 200, 40) : QColor(110, 30, 30));
    g.drawEllipse(QRectF(2, 2, 11, 11));
}
