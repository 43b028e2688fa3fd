#pragma once
// The key that, held when the mouse is pressed, drags a copy of what is under the
// pointer out of a control (a graph, a screen, a drawing, a list's text, document
// elements): Ctrl, which the desktops leave to the application and which already
// means "drag a copy" there, or Alt where the window manager lets Alt-presses
// through (most take Alt-drags to move the window).
#include <Qt>

namespace platform {

bool DragCopyKeyHeld(Qt::KeyboardModifiers modifiers);

} // namespace platform
