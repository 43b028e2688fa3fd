#pragma once
#include "platform/RectShape.h"

namespace platform {

class RoundRectShape : public RectShape {
public:
    double CornerWidth = 0.0;
    double CornerHeight = 0.0;
    int Segments = 0;
};

} // namespace platform
