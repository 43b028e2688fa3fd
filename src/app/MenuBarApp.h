#pragma once
// The application's menu bar: File, Edit, Circuit, Instruments, Report, Windows and
// Documentation, with every item named, captioned and given its shortcut. Items are
// QActions found by name (letter case ignored). An item's "autoEnable" property
// tells whether a refresh enables it by itself.
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace MenuBarApp {

// Fills the bar with its seven menus and their items.
void Construire(QMenuBar* barre);
// The item (or menu title) of that name anywhere in the bar, or nullptr.
QAction* Item(QMenuBar* barre, const QString& nom);
// The submenu of that name, or nullptr.
QMenu* Menu(QMenuBar* barre, const QString& nom);
// Every item back to its automatic state: enabled when it enables itself.
void EtatAutomatique(QMenuBar* barre);

} // namespace MenuBarApp
