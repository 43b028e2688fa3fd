#pragma once
#include "platform/RectShape.h"

namespace platform {

// An ellipse inscribed in its rectangle.
class OvalShape : public RectShape {
public:
    std::shared_ptr<Object2D> Clone() const override { return std::make_shared<OvalShape>(*this); }
    bool operator==(const OvalShape&) const = default;
    int Segments = 0;
};

} // namespace platform
