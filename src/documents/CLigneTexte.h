#pragma once
// One laid-out line of a framed text.
#include <cstdint>
#include <string>

class CLigneTexte {
public:
    int32_t x = 0;                       // left edge of the text in the frame, pixels
    int32_t y = 0;                       // baseline in the frame, pixels
    std::string texte;                   // the characters, without the line end
    int32_t indexDebutLigne = 0;         // position of the first character in the text, from 1
    bool termineeParEndOfLine = false;   // a line end follows the line in the text
    int32_t largeurEnPixels = 0;         // width of texte, the fraction dropped

    bool operator==(const CLigneTexte&) const = default;
};
