/*
 * Joins two mirrored curves, each bent by one control point.
 */
#include "geometry/CSigneSinus2D.h"

#include <memory>

#include "platform/CurveShape.h"

namespace {
// X and Y are left unset, which keeps each stroke's start at the group's origin.
std::shared_ptr<platform::CurveShape> Arc(double x2, double y2, double cx, double cy, platform::Color c) {
    auto s = std::make_shared<platform::CurveShape>();
    s->X2 = x2;
    s->Y2 = y2;
    s->Order = 1;
    s->SetControlX(0, cx);
    s->SetControlY(0, cy);
    s->BorderColor = c;
    return s;
}
} // namespace

CSigneSinus2D::CSigneSinus2D(double taille, platform::Color couleur) {
    double a = taille / 2.0;
    // For taille 8, a = 4 and b = 5: the left stroke ends at (-4, 1).
    double b = 1.25 * a;
    Append(Arc(-a, b / 5.0, -a / 2.0, -b, couleur));   // left half, bulging upwards
    Append(Arc(a, -b / 5.0, a / 2.0, b, couleur));     // right half, bulging downwards
}
