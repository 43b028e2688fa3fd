#pragma once
// The vector shapes every drawing is made of. Plain data, shared by
// std::shared_ptr, rendered by Graphics::DrawObject.
#include <memory>

#include "platform/Color.h"

namespace platform {

// Common properties of every shape. `Border` and `Fill` are opacities in percent
// (0 leaves the outline or the interior out, 100 draws it, values between draw it
// partly see-through). `Rotation` (radians; positive turns clockwise on the screen,
// whose y axis points down) and `Scale` turn and scale a shape about its own
// position (X, Y); for a group, about the group's origin, carrying its items.
// Every shape copies itself (Clone: a new shape of its own framework kind, so a shape
// of a class of the system derived from a framework shape comes back as that
// framework shape) and compares itself with a shape of its kind, field by field (==).
class Object2D {
public:
    virtual ~Object2D() = default;
    virtual std::shared_ptr<Object2D> Clone() const { return std::make_shared<Object2D>(*this); }
    bool operator==(const Object2D&) const = default;

    double Border = 100.0;
    Color BorderColor = Color(0, 0, 0);
    double BorderWidth = 1.0;
    double Fill = 100.0;
    Color FillColor = Color(0, 0, 0);
    double Rotation = 0.0;
    double Scale = 1.0;

    // Position. For a curve, moving its start moves the whole curve.
    double X() const { return x_; }
    double Y() const { return y_; }
    virtual void SetX(double x) { x_ = x; }
    virtual void SetY(double y) { y_ = y; }

protected:
    double x_ = 0.0;
    double y_ = 0.0;
};

using Object2DPtr = std::shared_ptr<Object2D>;

} // namespace platform
