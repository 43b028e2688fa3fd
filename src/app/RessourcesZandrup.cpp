#include "app/RessourcesZandrup.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace RessourcesZandrup {

namespace {

using Dessin = void (*)(QPainter&);

void Plume(QPainter& p, QColor c, double l = 2) {
    p.setPen(QPen(c, l, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void DessinON(QPainter& p) {
    p.setBrush(QColor(60, 180, 75));
    p.setPen(QPen(QColor(30, 100, 40), 1.5));
    p.drawEllipse(QRectF(3, 3, 18, 18));
    Plume(p, Qt::white, 2.5);
    p.drawLine(QPointF(12, 6), QPointF(12, 12));
}

void DessinOFF(QPainter& p) {
    p.setBrush(QColor(200, 60, 50));
    p.setPen(QPen(QColor(120, 30, 25), 1.5));
    p.drawEllipse(QRectF(3, 3, 18, 18));
    Plume(p, Qt::white, 2.5);
    p.drawArc(QRectF(7, 7, 10, 10), 120 * 16, 300 * 16);
}

void DessinDC(QPainter& p) {
    Plume(p, QColor(20, 60, 160), 2.5);
    p.drawLine(QPointF(3, 9), QPointF(21, 9));
    Plume(p, QColor(20, 60, 160), 2);
    for (int x = 3; x < 21; x += 5) p.drawLine(QPointF(x, 15), QPointF(x + 3, 15));
}

void DessinAC(QPainter& p) {
    Plume(p, QColor(160, 40, 120), 2.5);
    QPainterPath c;
    c.moveTo(2, 12);
    c.cubicTo(6, 0, 8, 0, 12, 12);
    c.cubicTo(16, 24, 18, 24, 22, 12);
    p.drawPath(c);
}

void DessinSolution(QPainter& p) {
    Plume(p, QColor(40, 40, 40), 1.5);
    p.setBrush(QColor(255, 250, 220));
    p.drawRect(QRectF(4, 3, 16, 18));
    Plume(p, QColor(40, 40, 140), 1.5);
    for (int y = 7; y <= 17; y += 4) p.drawLine(QPointF(7, y), QPointF(17, y));
}

void DessinEquation(QPainter& p) {
    Plume(p, QColor(30, 30, 30), 2);
    p.drawLine(QPointF(5, 9), QPointF(19, 9));
    p.drawLine(QPointF(5, 15), QPointF(19, 15));
    Plume(p, QColor(40, 150, 40), 2);
    p.drawLine(QPointF(14, 20), QPointF(17, 23));
    p.drawLine(QPointF(17, 23), QPointF(23, 15));
}

void DessinFormule(QPainter& p) {
    Plume(p, QColor(30, 30, 120), 2);
    QPainterPath f;
    f.moveTo(15, 3);
    f.cubicTo(11, 3, 12, 8, 11, 12);
    f.cubicTo(10, 17, 10, 21, 6, 21);
    p.drawPath(f);
    p.drawLine(QPointF(7, 10), QPointF(16, 10));
}

void DessinCourbe(QPainter& p) {
    Plume(p, QColor(60, 60, 60), 1.5);
    p.drawLine(QPointF(3, 21), QPointF(21, 21));
    p.drawLine(QPointF(3, 21), QPointF(3, 3));
    Plume(p, QColor(200, 50, 40), 2);
    QPainterPath c;
    c.moveTo(4, 19);
    c.cubicTo(9, 19, 11, 5, 20, 5);
    p.drawPath(c);
}

void DessinDipole(QPainter& p) {
    Plume(p, QColor(30, 30, 30), 1.8);
    p.drawLine(QPointF(2, 12), QPointF(6, 12));
    p.drawRect(QRectF(6, 8, 12, 8));
    p.drawLine(QPointF(18, 12), QPointF(22, 12));
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(2, 12), 1.5, 1.5);
    p.drawEllipse(QPointF(22, 12), 1.5, 1.5);
}

void DessinOscillo(QPainter& p) {
    p.setBrush(QColor(20, 40, 30));
    p.setPen(QPen(QColor(80, 80, 80), 1.5));
    p.drawRoundedRect(QRectF(2, 4, 20, 16), 3, 3);
    Plume(p, QColor(80, 255, 120), 1.5);
    QPainterPath c;
    c.moveTo(4, 12);
    c.cubicTo(7, 5, 9, 5, 12, 12);
    c.cubicTo(15, 19, 17, 19, 20, 12);
    p.drawPath(c);
}

void DessinFiltre(QPainter& p) {
    Plume(p, QColor(30, 30, 30), 1.5);
    p.drawRect(QRectF(6, 6, 12, 12));
    p.drawLine(QPointF(2, 12), QPointF(6, 12));
    p.drawLine(QPointF(18, 12), QPointF(22, 12));
    Plume(p, QColor(20, 90, 200), 1.5);
    QPainterPath c;
    c.moveTo(8, 10);
    c.cubicTo(11, 10, 12, 16, 16, 16);
    p.drawPath(c);
}

void DessinReponse(QPainter& p) {
    Plume(p, QColor(60, 60, 60), 1.5);
    p.drawLine(QPointF(3, 21), QPointF(21, 21));
    p.drawLine(QPointF(3, 21), QPointF(3, 3));
    Plume(p, QColor(20, 90, 200), 2);
    p.drawLine(QPointF(4, 7), QPointF(12, 7));
    p.drawLine(QPointF(12, 7), QPointF(20, 19));
}

const QHash<QString, Dessin>& Dessins() {
    static const QHash<QString, Dessin> d = {
        {"imageBoutonON", DessinON},          {"imageBoutonOFF", DessinOFF},
        {"imageBoutonDC", DessinDC},          {"imageBoutonAC", DessinAC},
        {"imageBoutonSolution", DessinSolution}, {"imageBoutonEquation", DessinEquation},
        {"imageBoutonFormule", DessinFormule}, {"imageBoutonCourbe", DessinCourbe},
        {"imageBoutonDipoleEquivalent", DessinDipole}, {"imageBoutonOscillo", DessinOscillo},
        {"imageBoutonDescriptionFiltre", DessinFiltre}, {"imageBoutonReponseEnFrequence", DessinReponse},
    };
    return d;
}

} // namespace

QPixmap Image(const QString& nom) {
    static QHash<QString, QPixmap> faites;
    auto it = faites.find(nom);
    if (it != faites.end()) return *it;
    Dessin dessin = Dessins().value(nom, nullptr);
    if (dessin == nullptr) return QPixmap();
    QPixmap image(kTailleImageBouton, kTailleImageBouton);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    dessin(p);
    p.end();
    faites.insert(nom, image);
    return image;
}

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
    if (nom == "boutonONOFF") image = legende == "Switch off" ? "imageBoutonON" : "imageBoutonOFF";
    else if (nom == "boutonRegime") image = legende == "Alternating current" ? "imageBoutonAC" : "imageBoutonDC";
    else image = fixes.value(nom);
    if (image.isEmpty()) return QIcon();
    return QIcon(Image(image));
}

} // namespace RessourcesZandrup
