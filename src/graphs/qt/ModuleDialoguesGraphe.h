#pragma once
// Where the graph dialogs open: next to the control that opened them, on the screen
// that holds that control, and never partly off that screen.
#include <QRect>

class QWidget;

namespace ModuleDialoguesGraphe {

// The top-left corner for a window of the given size next to `ancre` (to the right of
// it, else to its left), moved inside `ecran` (the available area of a screen).
QPoint PositionPresDe(const QRect& ancreGlobale, const QSize& taille, const QRect& ecran);
// Moves `dialogue` next to `ancre` on the screen of `ancre`.
void PlacerPresDe(QWidget* dialogue, QWidget* ancre);

} // namespace ModuleDialoguesGraphe
