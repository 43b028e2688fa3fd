#pragma once
// The text style of a schematic block's labels: the interface font, a pixel size equal
// to the block's drawing scale, an alignment code and the width of the last text
// measured with the style. Not persistent: a block makes its style again.
#include <cstdint>
#include <string>

// Where a text lies relative to its figure's anchor.
namespace AlignementStyle2D {
inline constexpr int32_t kCentre = 0;    // centred on the anchor
inline constexpr int32_t kDebut = 1;     // begins at the anchor and runs to the right
inline constexpr int32_t kFin = 2;       // ends at the anchor
}

class CStyleTexte2D {
public:
    std::string police;
    int32_t taillePolice = 0;
    int32_t alignement = AlignementStyle2D::kCentre;
    int32_t largeurTexte = 0;

    // The interface font at that size; an alignment outside 0..2 becomes 0.
    CStyleTexte2D(int32_t taille, int32_t alignement);
    virtual ~CStyleTexte2D() = default;

    virtual void SetEchelle(int32_t taille);
};
