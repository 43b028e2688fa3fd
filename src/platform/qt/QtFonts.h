#pragma once
// Qt side of the font services: the QFont of a font description. For the Qt
// backend and the GUI layers only (model code uses platform/Fonts.h).
#include <QFont>

#include "platform/Fonts.h"

namespace platform {

// The pixel size a size in pixels is drawn at: rounded to the nearest whole pixel,
// at least 1; 0 or less means the default interface size (12).
int PixelSize(double size);

// The QFont of a description: "System" (or an empty name) is the application's
// default font; sizes are pixel sizes.
QFont MakeQFont(const FontSpec& font);

} // namespace platform
