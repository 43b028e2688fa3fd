/*
 * Turns a mouse press in a table into a cell click and, when the caller asks for it, a text drag.
 * PressionCellule records the point that GlisserTexte takes as hot spot, and sets the optionClic
 * flag that the caller must pass on to Relachement, so that press and release are filtered alike.
 */
#include "editor/ModuleGlisserListe.h"

#include <QCursor>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableWidget>

#include <algorithm>

#include "platform/qt/DragModifier.h"

namespace ModuleGlisserListe {

void GlisserTexte(QTableWidget& liste, const std::string& texte, const QPoint& pointPresse,
                  const std::function<void(QDrag&)>& executer) {
    auto* drag = new QDrag(&liste);
    auto* donnees = new QMimeData;
    donnees->setText(QString::fromStdString(texte));
    // The drag takes ownership of the data here, so only the drag itself needs freeing.
    drag->setMimeData(donnees);
    // The dragged area: the list's rows, in the list's coordinates.
    const int hauteur = liste.verticalHeader()->defaultSectionSize() * liste.rowCount();
    QWidget* vue = liste.viewport();
    // With 3 rows of 20 pixels in a viewport 200 high the picture is 60 high; with 15 rows it
    // stops at 200.
    drag->setPixmap(vue->grab(QRect(0, 0, vue->width(), std::min(hauteur, vue->height()))));
    drag->setHotSpot(pointPresse);
    drag->setDragCursor(QCursor(Qt::ClosedHandCursor).pixmap(), Qt::CopyAction);
    executer(*drag);
    drag->deleteLater();
}

namespace {

// The same mouse event without the keys that start a drag.
void SansTouchesDeGlisser(QMouseEvent& e, const std::function<void(QMouseEvent&)>& suite) {
    QMouseEvent sans(e.type(), e.position(), e.scenePosition(), e.globalPosition(), e.button(), e.buttons(),
                     e.modifiers() & ~(Qt::ControlModifier | Qt::AltModifier), e.pointingDevice());
    sans.setTimestamp(e.timestamp());
    suite(sans);
}

} // namespace

bool PressionCellule(QTableWidget& liste, QMouseEvent& e, QPoint& pointPresse, Qt::KeyboardModifiers& modificateurs,
                     const std::function<bool(int, int)>& clic, const std::function<void(QMouseEvent&)>& suite,
                     bool& optionClic) {
    const QModelIndex index = liste.indexAt(e.position().toPoint());
    pointPresse = e.position().toPoint();
    // Reset before the early return, so that a press on no cell does not keep the last flag.
    optionClic = false;
    if (!index.isValid() || e.button() != Qt::LeftButton) {
        suite(e);
        return false;
    }
    modificateurs = e.modifiers();
    optionClic = platform::DragCopyKeyHeld(modificateurs);
    const bool traite = clic(index.row(), index.column());
    // The modifiers hold only while `clic` runs; afterwards the caller's variable is emptied.
    modificateurs = {};
    if (traite) return true;
    if (optionClic) SansTouchesDeGlisser(e, suite);
    else suite(e);
    return false;
}

void Relachement(QMouseEvent& e, bool optionClic, const std::function<void(QMouseEvent&)>& suite) {
    if (optionClic) SansTouchesDeGlisser(e, suite);
    else suite(e);
}

} // namespace ModuleGlisserListe
