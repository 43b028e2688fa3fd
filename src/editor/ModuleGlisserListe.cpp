#include "editor/ModuleGlisserListe.h"

#include <QCursor>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableWidget>

#include <algorithm>

namespace ModuleGlisserListe {

void GlisserTexte(QTableWidget& liste, const std::string& texte, const QPoint& pointPresse,
                  const std::function<void(QDrag&)>& executer) {
    auto* drag = new QDrag(&liste);
    auto* donnees = new QMimeData;
    donnees->setText(QString::fromStdString(texte));
    drag->setMimeData(donnees);
    // The dragged area: the list's rows, in the list's coordinates.
    const int hauteur = liste.verticalHeader()->defaultSectionSize() * liste.rowCount();
    QWidget* vue = liste.viewport();
    drag->setPixmap(vue->grab(QRect(0, 0, vue->width(), std::min(hauteur, vue->height()))));
    drag->setHotSpot(pointPresse);
    drag->setDragCursor(QCursor(Qt::ClosedHandCursor).pixmap(), Qt::CopyAction);
    executer(*drag);
    drag->deleteLater();
}

bool PressionCellule(QTableWidget& liste, QMouseEvent& e, QPoint& pointPresse, Qt::KeyboardModifiers& modificateurs,
                     const std::function<bool(int, int)>& clic) {
    const QModelIndex index = liste.indexAt(e.position().toPoint());
    pointPresse = e.position().toPoint();
    if (!index.isValid() || e.button() != Qt::LeftButton) return false;
    modificateurs = e.modifiers();
    const bool traite = clic(index.row(), index.column());
    modificateurs = {};
    return traite;
}

} // namespace ModuleGlisserListe
