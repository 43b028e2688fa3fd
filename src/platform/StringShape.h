#pragma once
#include <string>

#include "platform/Object2D.h"

namespace platform {

// A text drawn in its fill colour, centred horizontally on X, with its baseline at Y.
class StringShape : public Object2D {
public:
    std::shared_ptr<Object2D> Clone() const override { return std::make_shared<StringShape>(*this); }
    bool operator==(const StringShape&) const = default;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::string Text;
    std::string TextFont = "System";
    double TextSize = 0.0;   // pixel size; 0 means the platform's default size
};

} // namespace platform
