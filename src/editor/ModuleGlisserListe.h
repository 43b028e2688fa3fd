#pragma once
// The text drag of the editor's lists (Option-click): the text offered to other
// programs, and the picture of the list's rows held at the point pressed.
#include <functional>
#include <string>

class QDrag;
class QPoint;
class QTableWidget;

namespace ModuleGlisserListe {

// Drags `texte` out of `liste`: its rows' picture (the visible part at most), its
// hot spot at `pointPresse`, the closed hand; `executer` runs the drag, which is
// freed afterwards.
void GlisserTexte(QTableWidget& liste, const std::string& texte, const QPoint& pointPresse,
                  const std::function<void(QDrag&)>& executer);

} // namespace ModuleGlisserListe
