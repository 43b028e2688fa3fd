#include "editor/CEditionDifferee.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

#include "platform/GardeBoiteAOutils.h"

CEditionDifferee::CEditionDifferee(QAbstractItemView& v, std::function<bool(const QModelIndex&)> ouvrir)
    : QObject(&v), vue(v), ouvrirEditeur(std::move(ouvrir)) {
    minuterie.setSingleShot(true);
    QObject::connect(&minuterie, &QTimer::timeout, this, [this] {
        // Opened whole when the memory is short (the toolkit is not exception-safe).
        platform::GardeBoiteAOutils garde;
        Ouvrir();
    });
}

void CEditionDifferee::Demarrer(const QModelIndex& c) {
    cellule = c;
    minuterie.start(QApplication::doubleClickInterval());
}

void CEditionDifferee::Abandonner() {
    minuterie.stop();
    cellule = QPersistentModelIndex();
}

bool CEditionDifferee::Ouvrir() {
    const QModelIndex c = cellule;
    Abandonner();
    // A cell gone with a rebuild of the rows is not edited.
    return c.isValid() && ouvrirEditeur(c);
}

bool CEditionDifferee::Touche(QKeyEvent& e) {
    if (!EnAttente()) return false;
    const QString texte = e.text();
    const bool caractere = !texte.isEmpty() && texte.at(0).isPrint() &&
                           !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!caractere) {
        Abandonner();
        return false;
    }
    if (!Ouvrir()) return false;
    // The editor has the keyboard now: the key is its first text.
    QWidget* editeur = QApplication::focusWidget();
    if (editeur == nullptr || editeur == &vue || !vue.viewport()->isAncestorOf(editeur)) return false;
    QApplication::sendEvent(editeur, &e);
    return true;
}
