#pragma once
// Where the graph dialogs open: next to the control that opened them, on the screen
// that holds that control, and never partly off that screen; the calibre dialog under
// the scale label that was clicked.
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
// The top-left corner of a window of the given size opened from a scale label
// (screen pixels): centred under the label, one pixel below it; when that would pass
// `basDisponible` (the bottom of the screen's available area), left of the label
// instead, its bottom 5 pixels above that line.
QPoint PositionSousEtiquette(const QRect& etiquetteGlobale, const QSize& taille, int basDisponible);
// The calibre of that axis of the graph chosen in the calibre dialog (owned by
// `parent`, opened under the axis's scale label on `canvas`, or under the whole canvas
// without a label); the graph changes only when the calibre did (letter case counts:
// "1 M" and "1 m" are two calibres).
void SelectionCalibreAxe(CGrapheur& grapheur, int32_t typeAxe, QWidget* parent, QWidget* canvas);

} // namespace ModuleDialoguesGraphe
