/*
 * Converts between byte components and hue, saturation and value held as fractions of one. The
 * getters work from the largest and smallest component; HSV picks one of six hue sectors, then
 * rounds to bytes.
 */
#include "platform/Color.h"

#include <algorithm>
#include <cmath>

namespace platform {

double Color::Value() const { return std::max({red, green, blue}) / 255.0; }

double Color::Saturation() const {
    int mx = std::max({red, green, blue});
    int mn = std::min({red, green, blue});
    return mx == 0 ? 0.0 : static_cast<double>(mx - mn) / mx;
}

double Color::Hue() const {
    int mx = std::max({red, green, blue});
    int mn = std::min({red, green, blue});
    // A grey has no hue, and leaving here keeps d from being zero in the divisions below.
    if (mx == mn) return 0.0;
    double d = mx - mn;
    double h;  // in sixths of a turn
    if (mx == red)
        h = (green - blue) / d;
    else if (mx == green)
        h = 2.0 + (blue - red) / d;
    else
        h = 4.0 + (red - green) / d;
    h /= 6.0;
    // Only the red case goes negative: (255, 0, 128) gives about -0.084, which wraps to 0.916.
    if (h < 0) h += 1.0;
    return h;
}

Color HSV(double hue, double saturation, double value) {
    auto clamp01 = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    double s = clamp01(saturation);
    double v = clamp01(value);
    double h = std::isfinite(hue) ? hue - std::floor(hue) : 0.0;
    double sector = h * 6.0;
    // For a tiny negative hue, h can round to exactly 1, making the sector 6; the remainder takes
    // it back to 0.
    int i = static_cast<int>(std::floor(sector)) % 6;
    double f = sector - std::floor(sector);
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r, g, b;
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    auto byte = [](double c) { return static_cast<int>(std::lround(c * 255.0)); };
    return RGB(byte(r), byte(g), byte(b));
}

} // namespace platform
