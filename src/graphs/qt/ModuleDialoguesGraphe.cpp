#include "graphs/qt/ModuleDialoguesGraphe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <string>

#include "graphs/CGrandeurCalibree.h"
#include "graphs/CGrapheur.h"
#include "graphs/qt/DialogueSelectionCalibre.h"

namespace ModuleDialoguesGraphe {

QPoint PositionPresDe(const QRect& ancre, const QSize& taille, const QRect& ecran) {
    int x = ancre.right() + 8;
    if (x + taille.width() > ecran.right() + 1) x = ancre.left() - 8 - taille.width();
    int y = ancre.top();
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

void SelectionCalibreAxe(CGrapheur& g, int32_t typeAxe, QWidget* parent, QWidget* ancre) {
    auto calibre = g.CalibreAxe(typeAxe);
    if (!calibre) return;
    const std::string avant = calibre->calibre;
    DialogueSelectionCalibre dialogue(parent);
    dialogue.Initialisation(*calibre);
    PlacerPresDe(&dialogue, ancre);
    dialogue.exec();
    if (calibre->calibre != avant) g.ChangementCalibreAxe(typeAxe, *calibre);
}

} // namespace ModuleDialoguesGraphe
