/*
 * Extends the rectangle with corner sizes that Clone and == take in.
 */
#pragma once
#include "platform/RectShape.h"

namespace platform {

class RoundRectShape : public RectShape {
public:
    // Without this, a copy would be a plain RectShape.
    std::shared_ptr<Object2D> Clone() const override { return std::make_shared<RoundRectShape>(*this); }
    bool operator==(const RoundRectShape&) const = default;
    double CornerWidth = 0.0;
    double CornerHeight = 0.0;
    int Segments = 0;
};

} // namespace platform
