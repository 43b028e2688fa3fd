#pragma once
#include "platform/Object2D.h"

namespace platform {

// A rectangle placed by its centre (X, Y) and sized by Width and Height.
class RectShape : public Object2D {
public:
    std::shared_ptr<Object2D> Clone() const override { return std::make_shared<RectShape>(*this); }
    bool operator==(const RectShape&) const = default;
    double Width = 0.0;
    double Height = 0.0;
};

} // namespace platform
