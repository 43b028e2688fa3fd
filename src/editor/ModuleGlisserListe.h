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
// `modificateurs`; true when `clic` handled it, false for the list's own handling.
bool PressionCellule(QTableWidget& liste, QMouseEvent& e, QPoint& pointPresse, Qt::KeyboardModifiers& modificateurs,
                     const std::function<bool(int, int)>& clic);

} // namespace ModuleGlisserListe
