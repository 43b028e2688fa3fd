#pragma once
// A fixed text metric for tests that check layouts to the pixel: each character has
// a width of its own whatever font is installed (space 3, i and l 3, f 4.5, m 10,
// W 11, Greek letters 7, any other 6), scaled by size / 12, plus 1 per character in
// bold. Installed while the guard lives; the previous metric comes back after.
#include <string>
#include <utility>

#include "platform/Fonts.h"
#include "platform/Texte.h"

namespace testsupport {

inline double LargeurCaractereTest(char32_t c) {
    switch (c) {
    case U' ': return 3;
    case U'i':
    case U'l': return 3;
    case U'f': return 4.5;
    case U'm': return 10;
    case U'W': return 11;
    default: return (c >= 0x391 && c <= 0x3C9) ? 7 : 6;
    }
}

inline double LargeurTexteTest(const std::string& text, const platform::FontSpec& font) {
    double w = 0;
    for (char32_t c : platform::CodePoints(text)) w += LargeurCaractereTest(c) + (font.bold ? 1 : 0);
    return w * font.size / 12.0;
}

class GardeMetriqueTexte {
public:
    GardeMetriqueTexte() : ancienne_(platform::SetStringWidthMetric(&LargeurTexteTest)) {}
    ~GardeMetriqueTexte() { platform::SetStringWidthMetric(std::move(ancienne_)); }
    GardeMetriqueTexte(const GardeMetriqueTexte&) = delete;
    GardeMetriqueTexte& operator=(const GardeMetriqueTexte&) = delete;

private:
    platform::StringWidthMetric ancienne_;
};

} // namespace testsupport
