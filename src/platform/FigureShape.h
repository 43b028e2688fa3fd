#pragma once
#include <memory>
#include <vector>

#include "platform/CurveShape.h"

namespace platform {

// A closed figure made of curves, numbered from 0; drawn with the figure's own
// border and fill.
class FigureShape : public Object2D {
public:
    // A copy with copies of the curves.
    std::shared_ptr<Object2D> Clone() const override {
        auto c = std::make_shared<FigureShape>(*this);
        for (auto& courbe : c->curves_)
            if (courbe) courbe = std::static_pointer_cast<CurveShape>(courbe->Clone());
        return c;
    }
    // Equal when the common fields are and the curves are equal one by one.
    bool operator==(const FigureShape& o) const {
        if (!Object2D::operator==(o) || Count() != o.Count()) return false;
        for (int i = 0; i < Count(); ++i) {
            auto a = Item(i), b = o.Item(i);
            if (a != b && (!a || !b || !(*a == *b))) return false;
        }
        return true;
    }
    int Count() const { return static_cast<int>(curves_.size()); }
    std::shared_ptr<CurveShape> Item(int i) const {
        return (i >= 0 && i < Count()) ? curves_[static_cast<size_t>(i)] : nullptr;
    }
    void Append(std::shared_ptr<CurveShape> c) { curves_.push_back(std::move(c)); }
    void Insert(int i, std::shared_ptr<CurveShape> c) {
        if (i < 0) i = 0;
        if (i > Count()) i = Count();
        curves_.insert(curves_.begin() + i, std::move(c));
    }
    void Remove(int i) { if (i >= 0 && i < Count()) curves_.erase(curves_.begin() + i); }

    // Adds a straight side from (x1, y1) to (x2, y2).
    void AddLine(double x1, double y1, double x2, double y2) {
        auto c = std::make_shared<CurveShape>();
        c->SetX(x1); c->SetY(y1); c->X2 = x2; c->Y2 = y2;
        Append(std::move(c));
    }

private:
    std::vector<std::shared_ptr<CurveShape>> curves_;
};

} // namespace platform
