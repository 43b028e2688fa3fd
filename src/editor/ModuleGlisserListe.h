#pragma once
// The text drag of the editor's lists (Option-click): the text offered to other
// programs, and the picture of the list's rows held at the point pressed.
#include <qnamespace.h>

#include <functional>
#include <string>

class QDrag;
class QMouseEvent;
class QPoint;
class QTableWidget;

namespace ModuleGlisserListe {

// Drags `texte` out of `liste`: its rows' picture (the visible part at most), its
// hot spot at `pointPresse`, the closed hand; `executer` runs the drag, which is
// freed afterwards.
void GlisserTexte(QTableWidget& liste, const std::string& texte, const QPoint& pointPresse,
                  const std::function<void(QDrag&)>& executer);

// A press in `liste`: records its point (where a drag would be held) and hands a
// left press on a cell to `clic` (row, column) with the modifiers held meanwhile in
// `modificateurs`. When `clic` answers False (or the press is on no cell), the list's
// own handling follows: `suite` is given the press, or after an Option-click (a drag
// started by the keys held) the same press without those keys, so that the list's own
// handling selects the clicked row as a plain click does and Ctrl does not deselect it.
// True when `clic` handled the press (nothing followed); `optionClic` tells whether the
// press was an Option-click on a cell.
bool PressionCellule(QTableWidget& liste, QMouseEvent& e, QPoint& pointPresse, Qt::KeyboardModifiers& modificateurs,
                     const std::function<bool(int, int)>& clic, const std::function<void(QMouseEvent&)>& suite,
                     bool& optionClic);

// The release of a press: given to `suite` as it is, or without the drag's keys after
// an Option-click, as its press was.
void Relachement(QMouseEvent& e, bool optionClic, const std::function<void(QMouseEvent&)>& suite);

} // namespace ModuleGlisserListe
