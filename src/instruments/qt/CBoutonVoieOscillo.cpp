/*
 * Holds the identity, colour and text of a trace and renders them into the inherited monImage,
 * which the base class paints; the hover frame alone is drawn at paint time. A new text or colour
 * therefore shows only once ConstruireImage has run, followed by update().
 */
#include "instruments/qt/CBoutonVoieOscillo.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "core/App.h"
#include "instruments/COscillogrammeSinusoide.h"

CBoutonVoieOscillo::CBoutonVoieOscillo(int i, QWidget* parent) : CBoutonTransparentEncadreSiSurvole(parent), index(i) {
    resize(44, 19);
}

void CBoutonVoieOscillo::Initialisation(const CDonneesOscillogrammePtr& d) {
    if (!d) {
        SetVoieCoupee(true);
        return;
    }
    pVoieCoupee = false;
    // The ID has to be in place before ConstruireImage runs, because TexteAffiche gives no text
    // for ID 0.
    IDoscillogramme = d->ID;
    pCouleur = d->couleur;
    pNotation = d->notation;
    notationAffichee = COscillogrammeSinusoide::NotationAffichee(pNotation);
    ConstruireImage();
    update();
}

void CBoutonVoieOscillo::SetNotation(const std::string& n) {
    pNotation = n;
    notationAffichee = COscillogrammeSinusoide::NotationAffichee(n);
    // A cut channel remembers the new notation but displays none of it; its picture still reads
    // "GND".
    if (pVoieCoupee) notationAffichee.clear();
    ConstruireImage();
    update();
}

void CBoutonVoieOscillo::SetVoieCoupee(bool v) {
    if (v == pVoieCoupee) return;
    pVoieCoupee = v;
    // Restoring the channel only drops the flag: the cut erased ID, colour and notation, so the
    // trace comes back through Initialisation.
    if (!v) return;
    IDoscillogramme = 0;
    pCouleur = platform::Color(0x55, 0x55, 0x55);
    pNotation.clear();
    notationAffichee.clear();
    ConstruireImage();
    update();
}

std::string CBoutonVoieOscillo::TexteAffiche() const {
    if (pVoieCoupee) return "GND";
    return IDoscillogramme != 0 ? notationAffichee : std::string();
}

void CBoutonVoieOscillo::ConstruireImage() {
    const int W = width(), H = height();
    // At least 1 x 1, because QPainter cannot paint on a null pixmap.
    QPixmap p(std::max(1, W), std::max(1, H));
    p.fill(Qt::transparent);
    const std::string texte = TexteAffiche();
    if (!texte.empty()) {
        QPainter g(&p);
        QFont police(QString::fromStdString(App::Police()));
        police.setPixelSize(App::TaillePolice() > 0 ? App::TaillePolice() : 12);
        g.setFont(police);
        g.setPen(QColor(0xAA, 0xAA, 0xAA));
        g.drawRoundedRect(QRectF(0, 0, W - 1, H - 1), 2, 2);
        g.setPen(QColor(pCouleur.red, pCouleur.green, pCouleur.blue));
        const QFontMetrics m(police);
        const int L = W - 4;
        const QString t = m.elidedText(QString::fromStdString(texte), Qt::ElideRight, L);
        // Centres the text between 2-pixel margins: with W = 44, L is 40, and a text 20 wide
        // starts at (40 - 20) / 2 + 2 = 12. The min keeps x from falling below 2.
        const int x = (L - std::min(m.horizontalAdvance(t), L)) / 2 + 2;
        // drawText takes the baseline, hence the ascent: H = 19 with a 12-pixel font puts the top
        // at 3.
        const int y = (H - police.pixelSize()) / 2 + m.ascent();
        g.drawText(x, y, t);
    }
    monImage = p;
}

void CBoutonVoieOscillo::DessinerEncadrement(QPainter& g) {
    g.setPen(QPen(QColor(pCouleur.red, pCouleur.green, pCouleur.blue), 1));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 2.5, 2.5);
}
