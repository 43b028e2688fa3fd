#pragma once
// The events whose handling is the toolkit's own work: a widget's paint (the toolkit's
// widgets paint in its own code: scroll bars, labels, buttons), a window's repaint, a
// layout, a polish. An application dispatches them under a GardeBoiteAOutils, so that
// a refusal in the toolkit's frames of that work is served, never thrown through them;
// a computation whose yield or wait let the event run is told (SignalerRefusServi).
#include <QEvent>

namespace platform {

bool EvenementDeLaBoiteAOutils(const QEvent& evenement);

} // namespace platform
