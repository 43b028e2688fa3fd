#pragma once
// Installed fonts and text measures. Sizes are pixel sizes.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct FontSpec {
    std::string name = "System";
    double size = 12.0;     // pixel size
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// True when a font family of that name (or a metric-compatible substitute the
// system maps it to, such as Liberation Sans for Arial) is installed.
bool FontExists(const std::string& name);
std::vector<std::string> FontNames();

double StringWidth(const std::string& text, const FontSpec& font);

// Replaces the measure of string widths (StringWidth here and in every Graphics) by
// a metric of the caller's, so that layouts can be checked to the pixel whatever
// fonts the machine has; an empty function restores the fonts' own measure.
// Returns the previous one.
using StringWidthMetric = std::function<double(const std::string& text, const FontSpec& font)>;
StringWidthMetric SetStringWidthMetric(StringWidthMetric metric);
double TextAscent(const FontSpec& font);
double TextDescent(const FontSpec& font);
double TextHeight(const FontSpec& font);   // ascent + descent + leading

} // namespace platform
