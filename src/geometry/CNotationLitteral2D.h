#pragma once
// The notation of a quantity drawn as a group of text shapes, one per character:
// digits become subscripts 2 pixels smaller and 2 pixels lower, and on request the
// first letter is bold. The group's X places the notation by the style's alignment.
#include <string>

#include "platform/Color.h"
#include "platform/Group2D.h"

class CStyleTexte2D;

class CNotationLitteral2D : public platform::Group2D {
public:
    // The notation's width goes to the style's largeurTexte.
    CNotationLitteral2D(const std::string& notation, CStyleTexte2D& style, platform::Color couleur,
                        bool premiereLettreEnGras);
};
