#pragma once
#include <cstdint>

namespace platform {

// An RGB colour, one byte a component.
struct Color {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    constexpr Color() = default;
    constexpr Color(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// A colour from three integers, each clamped to 0..255.
constexpr Color RGB(int r, int g, int b) {
    auto c = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return Color(c(r), c(g), c(b));
}

} // namespace platform
