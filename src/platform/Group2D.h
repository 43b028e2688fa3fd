#pragma once
#include <memory>
#include <vector>

#include "platform/Object2D.h"

namespace platform {

// An ordered group of shapes, numbered from 0 in drawing order. The group's X and Y
// move its items, its Scale scales them about the group's origin and its Rotation
// turns them about it.
class Group2D : public Object2D {
public:
    // A copy with copies of the items (each of its own framework kind).
    std::shared_ptr<Object2D> Clone() const override {
        auto c = std::make_shared<Group2D>(*this);
        for (auto& item : c->items_)
            if (item) item = item->Clone();
        return c;
    }
    int Count() const { return static_cast<int>(items_.size()); }
    Object2DPtr Item(int i) const {
        return (i >= 0 && i < Count()) ? items_[static_cast<size_t>(i)] : nullptr;
    }
    void Append(Object2DPtr o) { items_.push_back(std::move(o)); }
    void Insert(int i, Object2DPtr o) {
        if (i < 0) i = 0;
        if (i > Count()) i = Count();
        items_.insert(items_.begin() + i, std::move(o));
    }
    void Remove(int i) { if (i >= 0 && i < Count()) items_.erase(items_.begin() + i); }
    void Remove(const Object2DPtr& o) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == o) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i)); return; }
    }
    void SetItem(int i, Object2DPtr o) { if (i >= 0 && i < Count()) items_[static_cast<size_t>(i)] = std::move(o); }
    void Clear() { items_.clear(); }

private:
    std::vector<Object2DPtr> items_;
};

using Group2DPtr = std::shared_ptr<Group2D>;

} // namespace platform
