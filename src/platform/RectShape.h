#pragma once
#include "platform/Object2D.h"

namespace platform {

// A rectangle placed by its centre (X, Y) and sized by Width and Height.
class RectShape : public Object2D {
public:
    double Width = 0.0;
    double Height = 0.0;
};

} // namespace platform
