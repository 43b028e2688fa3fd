/*
 * Computes where a dialog goes beside a widget or under an axis label, and runs the calibre dialog
 * for an axis. The two position functions work on plain rectangles; their callers first convert
 * widget coordinates to global ones.
 */
#include "graphs/qt/ModuleDialoguesGraphe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <string>

#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/CGrapheur.h"
#include "graphs/qt/DialogueSelectionCalibre.h"

namespace ModuleDialoguesGraphe {

// QRect::right() is the last pixel inside, hence the + 1 in the comparisons. An anchor ending at
// 99 gives x = 107; a dialog 200 wide on a screen ending at 299 would pass 300, so it goes to the
// left side.
QPoint PositionPresDe(const QRect& ancre, const QSize& taille, const QRect& ecran) {
    int x = ancre.right() + 8;
    if (x + taille.width() > ecran.right() + 1) x = ancre.left() - 8 - taille.width();
    int y = ancre.top();
    // The screen's left and top are applied last, so a dialog larger than the screen keeps its
    // top-left corner visible.
    x = std::max(ecran.left(), std::min(x, ecran.right() + 1 - taille.width()));
    y = std::max(ecran.top(), std::min(y, ecran.bottom() + 1 - taille.height()));
    return {x, y};
}

void PlacerPresDe(QWidget* dialogue, QWidget* ancre) {
    if (dialogue == nullptr || ancre == nullptr) return;
    const QRect globale(ancre->mapToGlobal(QPoint(0, 0)), ancre->size());
    QScreen* ecran = ancre->screen();
    if (ecran == nullptr) ecran = QGuiApplication::primaryScreen();
    if (ecran == nullptr) return;
    dialogue->adjustSize();
    const QSize taille = dialogue->frameSize().expandedTo(dialogue->size());
    dialogue->move(PositionPresDe(globale, taille, ecran->availableGeometry()));
}

// Centres the dialog under the label: a label at 100, 40 wide, and a dialog 226 wide give x = 100
// - 93 = 7. When the height does not fit, it goes left of the label, 5 pixels above the available
// bottom.
QPoint PositionSousEtiquette(const QRect& etiquette, const QSize& taille, int basDisponible) {
    const int W = taille.width(), H = taille.height();
    int x = etiquette.left() - static_cast<int>((W - etiquette.width()) / 2.0);
    int y = etiquette.top() + etiquette.height() + 1;
    if (basDisponible < y + H) {
        x = etiquette.left() - W - 1;
        y = basDisponible - H - 5;
    }
    return {x, y};
}

void SelectionCalibreAxe(CGrapheur& g, int32_t typeAxe, QWidget* parent, QWidget* canvas) {
    auto calibre = g.CalibreAxe(typeAxe);
    if (!calibre) return;
    const std::string avant = calibre->calibre;
    DialogueSelectionCalibre dialogue(parent);
    dialogue.Initialisation(*calibre);
    if (canvas != nullptr) {
        // The scale label in the canvas's pixels; without one, the whole canvas.
        auto r = g.RectangleEtiquetteEchelle(typeAxe);
        const QRect local = r ? QRect(r->gauche(), r->haut(), r->largeur(), r->hauteur()) : canvas->rect();
        const QRect globale(canvas->mapToGlobal(local.topLeft()), local.size());
        QScreen* ecran = canvas->screen() ? canvas->screen() : QGuiApplication::primaryScreen();
        // With no screen known, this huge area keeps the position under the label.
        const QRect dispo = ecran ? ecran->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
        dialogue.move(PositionSousEtiquette(globale, dialogue.size(), dispo.top() + dispo.height()));
    }
    dialogue.exec();
    // Comparing texts covers both Cancel and an OK on the same calibre: the graph is told only of
    // a real change.
    if (calibre->calibre != avant) g.ChangementCalibreAxe(typeAxe, *calibre);
}

} // namespace ModuleDialoguesGraphe
