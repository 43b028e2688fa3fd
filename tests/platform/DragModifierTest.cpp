// The key that drags a copy out of a control: Ctrl or Alt, whatever else is held.
#include <gtest/gtest.h>

#include "platform/qt/DragModifier.h"

TEST(DragModifier, CtrlOrAltDragsACopy) {
    const struct { Qt::KeyboardModifiers touches; bool copie; } cas[] = {
        {Qt::NoModifier, false},
        {Qt::ShiftModifier, false},
        {Qt::MetaModifier, false},
        {Qt::KeypadModifier, false},
        {Qt::ControlModifier, true},
        {Qt::AltModifier, true},
        {Qt::ControlModifier | Qt::AltModifier, true},
        {Qt::ControlModifier | Qt::ShiftModifier, true},
        {Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier, true},
    };
    for (const auto& c : cas) EXPECT_EQ(platform::DragCopyKeyHeld(c.touches), c.copie) << c.touches.toInt();
}
