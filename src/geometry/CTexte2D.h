#pragma once
// A text shape made in one call, from an explicit font and size or from a style.
#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/StringShape.h"

class CStyleTexte2D;

class CTexte2D : public platform::StringShape {
public:
    // The position is left to the caller.
    CTexte2D(const std::string& texte, const std::string& police, int32_t taille, platform::Color couleur);
    // With the style's font and size. For an alignment other than centred, the text is
    // measured (its width goes to the style's largeurTexte) and X is shifted by half
    // of it, so that the text begins (1) or ends (2) at the origin; the caller adds the
    // anchor's x to X.
    CTexte2D(const std::string& texte, CStyleTexte2D& style, platform::Color couleur);
};
