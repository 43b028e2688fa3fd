#pragma once
// The edit that a click on an editable cell of a list's selected row starts: the cell's
// editor opens once the double-click interval has passed (a double-click opens it at
// once), on the cell clicked, whatever cell is current by then. A key typed meanwhile
// opens it at once and is its first text, instead of searching the rows; any other
// key, a press, a double-click or the list losing the keyboard gives the edit up.
#include <QObject>
#include <QPersistentModelIndex>
#include <QTimer>

#include <functional>

class QAbstractItemView;
class QKeyEvent;

class CEditionDifferee : public QObject {
public:
    // `ouvrir` opens the editor of a cell unless one is open, and tells whether it did.
    CEditionDifferee(QAbstractItemView& vue, std::function<bool(const QModelIndex&)> ouvrir);
    // Starts the wait for the cell (a click of it, its row selected before the press).
    void Demarrer(const QModelIndex& cellule);
    void Abandonner();
    bool EnAttente() const { return minuterie.isActive(); }
    // A key pressed in the list: while waiting, a key that types a character opens the
    // editor and goes into it (True); any other key gives the edit up (False, the list
    // handles the key).
    bool Touche(QKeyEvent& e);

private:
    bool Ouvrir();

    QAbstractItemView& vue;
    std::function<bool(const QModelIndex&)> ouvrirEditeur;
    QTimer minuterie;
    QPersistentModelIndex cellule;
};
