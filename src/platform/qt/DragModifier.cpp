/*
 * Tests a modifier mask for Ctrl or Alt; either suffices.
 */
#include "platform/qt/DragModifier.h"

namespace platform {

bool DragCopyKeyHeld(Qt::KeyboardModifiers modifiers) {
    return (modifiers & (Qt::ControlModifier | Qt::AltModifier)) != 0;
}

} // namespace platform
