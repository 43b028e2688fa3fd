#pragma once
#include "platform/Object2D.h"

namespace platform {

// A curve from (X, Y) to (X2, Y2): straight for Order 0, quadratic with control
// point 0 for Order 1, cubic with control points 0 and 1 for Order 2. Setting X or Y
// moves the whole curve (end point and control points with it).
class CurveShape : public Object2D {
public:
    std::shared_ptr<Object2D> Clone() const override { return std::make_shared<CurveShape>(*this); }
    bool operator==(const CurveShape&) const = default;
    int Order = 0;
    int Segments = 0;
    double X2 = 0.0;
    double Y2 = 0.0;

    double ControlX(int i) const { return cx_[i == 0 ? 0 : 1]; }
    double ControlY(int i) const { return cy_[i == 0 ? 0 : 1]; }
    void SetControlX(int i, double v) { cx_[i == 0 ? 0 : 1] = v; }
    void SetControlY(int i, double v) { cy_[i == 0 ? 0 : 1] = v; }

    void SetX(double x) override {
        double d = x - x_;
        x_ = x; X2 += d; cx_[0] += d; cx_[1] += d;
    }
    void SetY(double y) override {
        double d = y - y_;
        y_ = y; Y2 += d; cy_[0] += d; cy_[1] += d;
    }

private:
    double cx_[2] = {0.0, 0.0};
    double cy_[2] = {0.0, 0.0};
};

} // namespace platform
