#pragma once
#include "platform/OvalShape.h"

namespace platform {

// A pie slice of its oval: from StartAngle, sweeping ArcAngle (radians, counter-clockwise
// on screen for positive values, 0 pointing right).
class ArcShape : public OvalShape {
public:
    std::shared_ptr<Object2D> Clone() const override { return std::make_shared<ArcShape>(*this); }
    bool operator==(const ArcShape&) const = default;
    double ArcAngle = 0.0;
    double StartAngle = 0.0;
};

} // namespace platform
