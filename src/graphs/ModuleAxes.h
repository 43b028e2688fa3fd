#pragma once
// Drawing helpers shared by the horizontal and vertical axes.
#include <cstdint>
#include <memory>

#include "platform/Group2D.h"

class CEtiquetteGraphe;

namespace ModuleAxes {

// A new line group: the axis line from (x1, y1) to (x2, y2) and the two arrow strokes
// from (x1, y1) to (x1 + ax1, y1 + ay1) and (x1 + ax2, y1 + ay2).
platform::Group2DPtr GroupeLigne(double x1, double y1, double x2, double y2, double ax1, double ay1, double ax2,
                                 double ay2);
// A copy of the label's text shape placed in the group: the group's own position is
// an offset of its items, so the copy is moved back by it.
std::shared_ptr<platform::Object2D> CopieDansGroupe(const CEtiquetteGraphe& e, const platform::Group2D& groupe);
// The axis members from 2 on removed.
void RetirerGraduations(platform::Group2D& groupe);
// A tick from (x1, y1) to (x2, y2).
std::shared_ptr<platform::Object2D> Trait(double x1, double y1, double x2, double y2);

} // namespace ModuleAxes
