#pragma once
#include "platform/RectShape.h"

namespace platform {

// An ellipse inscribed in its rectangle.
class OvalShape : public RectShape {
public:
    int Segments = 0;
};

} // namespace platform
