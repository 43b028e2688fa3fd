#pragma once
// The application's menu bar: File, Edit, Circuit, Instruments, Report, Windows and
// Documentation, with every item named, captioned and given its shortcut. Items are
// QActions found by name (letter case ignored). An item's "autoEnable" property
// tells whether a refresh enables it by itself.
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace MenuBarApp {

// Fills the bar with its seven menus and their items.
void Construire(QMenuBar* barre);
// The item (or menu title) of that name anywhere in the bar, or nullptr.
QAction* Item(QMenuBar* barre, const QString& nom);
// The submenu of that name, or nullptr.
QMenu* Menu(QMenuBar* barre, const QString& nom);
// Every item back to its automatic state: enabled when it enables itself.
void EtatAutomatique(QMenuBar* barre);
// Binds the item of that name to an action run in the context's thread, and marks it
// as answered by its window.
void Relier(QMenuBar* barre, const char* nom, QObject* contexte, std::function<void()> action);
// Fills the Windows menu with one item per visible window (the format palette aside),
// each bringing its window to the front.
void RemplirMenuFenetres(QMenu* menu);
// For the windows that answer only some of the bar's items: every item that its window
// has not bound shows disabled, and so does a submenu left with no enabled item.
void DesactiverItemsSansAction(QMenuBar* barre);

} // namespace MenuBarApp
