#pragma once
// Where the graph dialogs open: next to the control that opened them, on the screen
// that holds that control, and never partly off that screen.
#include <QRect>

#include <cstdint>

class CGrapheur;
class QWidget;

namespace ModuleDialoguesGraphe {

// The top-left corner for a window of the given size next to `ancre` (to the right of
// it, else to its left), moved inside `ecran` (the available area of a screen).
QPoint PositionPresDe(const QRect& ancreGlobale, const QSize& taille, const QRect& ecran);
// Moves `dialogue` next to `ancre` on the screen of `ancre`.
void PlacerPresDe(QWidget* dialogue, QWidget* ancre);
// The calibre of that axis of the graph chosen in the calibre dialog (owned by
// `parent`, opened next to `ancre`); the graph changes only when the calibre did
// (letter case counts: "1 M" and "1 m" are two calibres).
void SelectionCalibreAxe(CGrapheur& grapheur, int32_t typeAxe, QWidget* parent, QWidget* ancre);

} // namespace ModuleDialoguesGraphe
