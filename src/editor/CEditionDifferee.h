#pragma once
// The edit that a click on an editable cell of a list's selected row starts: the cell's
// editor opens once the double-click interval has passed (a double-click opens it at
// once), on the cell clicked, whatever cell is current by then. Meanwhile the wait
// watches the list's keyboard (it filters the list's events):
// - a key that types a character (letters with Shift or Caps Lock, AltGr's characters,
//   a character an input method or a dead key composes) opens the editor at once and
//   is its first text, instead of searching the rows;
// - a key that types nothing by itself (a modifier, a lock, a dead key, a compose or
//   input-method key) changes nothing: the wait goes on, and the key is the editor's
//   to come;
// - any other key (an arrow, F2, Return, Escape, a command with Ctrl, Alt or Meta, a
//   shortcut), a press, a double-click or the list losing the keyboard gives the edit
//   up, and the key is handled as without the wait.
#include <QObject>
#include <QPersistentModelIndex>
#include <QTimer>

#include <functional>

class QAbstractItemView;
class QInputMethodEvent;
class QKeyEvent;

class CEditionDifferee : public QObject {
public:
    // `ouvrir` opens the editor of a cell unless one is open, and tells whether it did.
    CEditionDifferee(QAbstractItemView& vue, std::function<bool(const QModelIndex&)> ouvrir);
    // Starts the wait for the cell (a click of it, its row selected before the press).
    void Demarrer(const QModelIndex& cellule);
    void Abandonner();
    bool EnAttente() const { return minuterie.isActive(); }

    // The key types a character into a line editor (as the toolkit's editors take it).
    static bool ToucheQuiTape(const QKeyEvent& e);
    // The key types nothing by itself: it changes what the next key types.
    static bool ToucheSansFrappe(int touche);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool Ouvrir();
    // While waiting: opens the editor and hands it the event that is its first text;
    // False when no editor of the list took it (the list handles the event).
    bool OuvrirAvec(QEvent& e);
    bool Touche(QKeyEvent& e);
    bool Saisie(QInputMethodEvent& e);

    QAbstractItemView& vue;
    std::function<bool(const QModelIndex&)> ouvrirEditeur;
    QTimer minuterie;
    QPersistentModelIndex cellule;
};
