#include "app/RessourcesZandrup.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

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

void DessinPrefSchema(QPainter& p) {
    Plume(p, QColor(30, 30, 30), 1.5);
    p.drawLine(QPointF(2, 12), QPointF(6, 12));
    for (int k = 0; k < 4; ++k) p.drawLine(QPointF(6 + 3 * k, k % 2 ? 8 : 16), QPointF(9 + 3 * k, k % 2 ? 16 : 8));
    p.drawLine(QPointF(18, 12), QPointF(22, 12));
}

void DessinPrefValeurs(QPainter& p) {
    p.setPen(QColor(20, 60, 160));
    QFont f;
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, "1.23");
}

void DessinAttention(QPainter& p) {
    p.setPen(QPen(QColor(120, 90, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 210, 40));
    p.drawPolygon(QPolygonF({QPointF(12, 2), QPointF(22.5, 21), QPointF(1.5, 21)}));
    Plume(p, Qt::black, 2.4);
    p.drawLine(QPointF(12, 8), QPointF(12, 14.5));
    p.drawPoint(QPointF(12, 18));
}

void DessinInformation(QPainter& p) {
    p.setPen(QPen(QColor(20, 60, 140), 1.2));
    p.setBrush(QColor(70, 130, 220));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    Plume(p, Qt::white, 2.6);
    p.drawLine(QPointF(12, 10.5), QPointF(12, 17.5));
    p.drawPoint(QPointF(12, 6.5));
}

void DessinCaseFermeture(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(2, 2, 20, 20));
    Plume(p, QColor(60, 60, 60), 3);
    p.drawLine(QPointF(7, 7), QPointF(17, 17));
    p.drawLine(QPointF(17, 7), QPointF(7, 17));
}

void DessinCaseFermetureEnfonce(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(2, 2, 20, 20));
    Plume(p, Qt::black, 3);
    p.drawLine(QPointF(7, 7), QPointF(17, 17));
    p.drawLine(QPointF(17, 7), QPointF(7, 17));
}

const QHash<QString, Dessin>& Dessins() {
    static const QHash<QString, Dessin> d = {
        {"imageBoutonON", DessinON},          {"imageBoutonOFF", DessinOFF},
        {"imageBoutonDC", DessinDC},          {"imageBoutonAC", DessinAC},
        {"imageBoutonSolution", DessinSolution}, {"imageBoutonEquation", DessinEquation},
        {"imageBoutonFormule", DessinFormule}, {"imageBoutonCourbe", DessinCourbe},
        {"imageBoutonDipoleEquivalent", DessinDipole}, {"imageBoutonOscillo", DessinOscillo},
        {"imageBoutonDescriptionFiltre", DessinFiltre}, {"imageBoutonReponseEnFrequence", DessinReponse},
        {"cautionIconeMessage", DessinAttention}, {"infoIconeMessage", DessinInformation},
        {"iconeCaseFermeture", DessinCaseFermeture}, {"iconeCaseFermetureEnfonce", DessinCaseFermetureEnfonce},
        {"imageBoutonPrefSchema", DessinPrefSchema}, {"imageBoutonPrefValeurs", DessinPrefValeurs},
    };
    return d;
}

} // namespace

namespace {

// A picture with no drawing of its own: a framed pictogram of the letters of its
// name that follow the usual prefixes, in the picture's size.
void DessinGenerique(QPainter& p, const QString& nom, int l, int h) {
    QString t = nom;
    for (const char* prefixe : {"NewImageBouton", "ImageBouton", "imageBouton", "imageControle", "imageVoyant", "image",
                                "icone", "Image"})
        if (t.startsWith(prefixe)) {
            t = t.mid(static_cast<int>(qstrlen(prefixe)));
            break;
        }
    QString lettres;
    for (QChar c : t)
        if (c.isUpper() || c.isDigit()) lettres += c;
    if (lettres.isEmpty()) lettres = t.left(2);
    lettres = lettres.left(l >= 32 ? 3 : 2);
    p.setPen(QPen(QColor(70, 70, 90), 1));
    p.setBrush(QColor(236, 240, 248));
    p.drawRoundedRect(QRectF(1.5, 1.5, l - 3, h - 3), 3, 3);
    QFont f;
    f.setPixelSize(std::max(7, std::min(h, l / std::max<int>(1, static_cast<int>(lettres.size()))) * 6 / 10));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 40, 110));
    p.drawText(QRectF(0, 0, l, h), Qt::AlignCenter, lettres);
}

void DessinAPropos(QPainter& p, int l, int h) {
    QLinearGradient fond(0, 0, 0, h);
    fond.setColorAt(0, QColor(235, 242, 252));
    fond.setColorAt(1, QColor(200, 215, 240));
    p.fillRect(QRectF(0, 0, l, h), fond);
    Plume(p, QColor(30, 40, 90), 2);
    // A small circuit: a source, a resistor and a capacitor in a loop.
    p.drawLine(QPointF(20, 30), QPointF(164, 30));
    p.drawLine(QPointF(20, 30), QPointF(20, 90));
    p.drawLine(QPointF(164, 30), QPointF(164, 90));
    p.drawLine(QPointF(20, 90), QPointF(164, 90));
    p.setBrush(QColor(235, 242, 252));
    p.drawEllipse(QPointF(20, 60), 11, 11);
    p.drawRect(QRectF(75, 23, 34, 14));
    p.fillRect(QRectF(156, 55, 16, 10), QColor(210, 222, 244));
    p.drawLine(QPointF(156, 56), QPointF(172, 56));
    p.drawLine(QPointF(156, 64), QPointF(172, 64));
    QFont f;
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(20, 50, 130));
    p.drawText(QRectF(30, 45, 124, 40), Qt::AlignCenter, "Zandrup");
}

QHash<QString, QPixmap>& Faites() {
    static QHash<QString, QPixmap> faites;
    return faites;
}

} // namespace

const std::vector<DefImage>& Images() {
    static const std::vector<DefImage> images = {
#define ZANDRUP_IMAGE(nom, id, transparente, l, h) {#nom, id, transparente, l, h},
#include "app/ImagesZandrupListe.h"
#undef ZANDRUP_IMAGE
    };
    return images;
}

int NombreImagesDessinees() { return static_cast<int>(Faites().size()); }

QPixmap Image(const QString& nom) {
    auto it = Faites().find(nom);
    if (it != Faites().end()) return *it;
    const DefImage* def = nullptr;
    for (const DefImage& d : Images())
        if (nom == d.nom) def = &d;
    if (def == nullptr) return QPixmap();
    QImage image(def->largeur, def->hauteur, QImage::Format_ARGB32);
    image.fill(def->transparente ? Qt::white : Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        if (Dessin dessin = Dessins().value(nom, nullptr)) {
            p.scale(def->largeur / 24.0, def->hauteur / 24.0);
            dessin(p);
        } else if (nom == "ImageFenetreAProposDe") {
            DessinAPropos(p, def->largeur, def->hauteur);
        } else {
            DessinGenerique(p, nom, def->largeur, def->hauteur);
        }
    }
    // White shows the background through.
    if (def->transparente) {
        for (int y = 0; y < image.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((ligne[x] & 0x00FFFFFFu) == 0x00FFFFFFu) ligne[x] = 0;
        }
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    Faites().insert(nom, pixmap);
    return pixmap;
}

#define ZANDRUP_IMAGE(nom, id, transparente, l, h) \
    QPixmap nom() { return Image(QStringLiteral(#nom)); }
#include "app/ImagesZandrupListe.h"
#undef ZANDRUP_IMAGE

namespace {

// A 16 x 16 cursor drawn in black with a white outline, hot spot given.
QCursor Curseur(void (*dessin)(QPainter&), int x, int y) {
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen blanc(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPen noir(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(blanc);
    dessin(p);
    p.setPen(noir);
    dessin(p);
    p.end();
    return QCursor(image, x, y);
}

} // namespace

QCursor CurseurCablage() {
    return Curseur([](QPainter& p) {
        p.drawLine(QPointF(8, 1), QPointF(8, 15));
        p.drawLine(QPointF(1, 8), QPointF(15, 8));
    }, 8, 8);
}

QCursor CurseurPastille() {
    return Curseur([](QPainter& p) {
        p.drawEllipse(QPointF(8, 8), 3, 3);
        p.drawLine(QPointF(8, 1), QPointF(8, 4));
        p.drawLine(QPointF(8, 12), QPointF(8, 15));
    }, 8, 8);
}

QCursor CurseurPermutation() {
    return Curseur([](QPainter& p) {
        p.drawLine(QPointF(2, 5), QPointF(14, 5));
        p.drawLine(QPointF(14, 5), QPointF(11, 2));
        p.drawLine(QPointF(14, 11), QPointF(2, 11));
        p.drawLine(QPointF(2, 11), QPointF(5, 14));
    }, 8, 8);
}

QCursor CurseurPince() {
    return Curseur([](QPainter& p) {
        p.drawLine(QPointF(1, 1), QPointF(10, 10));
        p.drawLine(QPointF(10, 10), QPointF(15, 9));
        p.drawLine(QPointF(10, 10), QPointF(9, 15));
    }, 1, 1);
}

QCursor CurseurRotation() {
    return Curseur([](QPainter& p) {
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        p.drawLine(QPointF(8, 3), QPointF(11, 1));
        p.drawLine(QPointF(8, 3), QPointF(11, 5));
    }, 8, 8);
}

std::string AideZandrup() { return std::string(); }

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
