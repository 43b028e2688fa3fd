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

    // The colour in the hexcone HSV model, each from 0 to 1: Hue (0 red, 1/3 green,
    // 2/3 blue; 0 for a grey), Saturation ((max - min) / max; 0 for black) and Value (max / 255).
    double Hue() const;
    double Saturation() const;
    double Value() const;
};

// A colour from hue, saturation and value in the hexcone HSV model. The hue turns
// round (1.25 is 0.25); saturation and value are clamped to 0..1.
Color HSV(double hue, double saturation, double value);

// A colour from three integers, each clamped to 0..255.
constexpr Color RGB(int r, int g, int b) {
    auto c = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return Color(c(r), c(g), c(b));
}

} // namespace platform
