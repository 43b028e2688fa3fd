/*
 * Marks are kept as one byte per pixel, row by row, and rectangle counts are read from a table of
 * cumulative sums derived from those bytes. Marking makes the table stale, and Compte rebuilds it
 * at the next count that needs it. Marking everything first and counting afterwards therefore
 * costs one pass over the map, while alternating the two costs a full pass per count.
 */
#include "graphs/CCarteObstacles.h"

#include <algorithm>

#include "geometry/CRectangle.h"
#include "platform/Picture.h"

// marque is sized from the clamped members, which works because both are declared before it; a
// negative size gives an empty map.
CCarteObstacles::CCarteObstacles(int32_t l, int32_t h)
    : largeur(std::max(0, l)), hauteur(std::max(0, h)),
      marque(static_cast<size_t>(largeur) * static_cast<size_t>(hauteur), 0) {}

void CCarteObstacles::MarquerPixel(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= largeur || y >= hauteur) return;
    marque[static_cast<size_t>(y) * static_cast<size_t>(largeur) + static_cast<size_t>(x)] = 1;
    sommesAJour = false;
}

void CCarteObstacles::MarquerRectangle(const CRectangle& r) {
    const int32_t g = std::max(0, r.gauche()), d = std::min(largeur - 1, r.droit());
    const int32_t h = std::max(0, r.haut()), b = std::min(hauteur - 1, r.bas());
    for (int32_t y = h; y <= b; ++y)
        for (int32_t x = g; x <= d; ++x) marque[static_cast<size_t>(y) * static_cast<size_t>(largeur) + static_cast<size_t>(x)] = 1;
    sommesAJour = false;
}

void CCarteObstacles::MarquerEncre(const platform::Picture& image) {
    if (!image.HasRGBSurface()) return;
    const int32_t w = std::min(largeur, image.Width()), h = std::min(hauteur, image.Height());
    const uint32_t* pixels = image.Bits();
    // The picture's rows advance by its own width, the map's by largeur, so the sizes may differ.
    // The mask drops the top byte: 0xFFFEFE is already ink.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if ((pixels[static_cast<size_t>(y) * static_cast<size_t>(image.Width()) + static_cast<size_t>(x)] & 0xFFFFFFu) !=
                0xFFFFFFu)
                marque[static_cast<size_t>(y) * static_cast<size_t>(largeur) + static_cast<size_t>(x)] = 1;
    sommesAJour = false;
}

bool CCarteObstacles::EstMarque(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= largeur || y >= hauteur) return false;
    return marque[static_cast<size_t>(y) * static_cast<size_t>(largeur) + static_cast<size_t>(x)] != 0;
}

void CCarteObstacles::Sommer() const {
    const size_t L = static_cast<size_t>(largeur) + 1;
    sommes.assign(L * (static_cast<size_t>(hauteur) + 1), 0);
    for (int32_t y = 0; y < hauteur; ++y) {
        int64_t ligne = 0;
        for (int32_t x = 0; x < largeur; ++x) {
            // ligne counts row y up to x; adding the entry above extends it to all earlier rows.
            ligne += marque[static_cast<size_t>(y) * static_cast<size_t>(largeur) + static_cast<size_t>(x)];
            sommes[(static_cast<size_t>(y) + 1) * L + static_cast<size_t>(x) + 1] =
                sommes[static_cast<size_t>(y) * L + static_cast<size_t>(x) + 1] + ligne;
        }
    }
    sommesAJour = true;
}

int64_t CCarteObstacles::Compte(int32_t gauche, int32_t haut, int32_t droit, int32_t bas) const {
    const int32_t g = std::max(0, gauche), h = std::max(0, haut);
    const int32_t d = std::min(largeur - 1, droit), b = std::min(hauteur - 1, bas);
    // Also leaves early for an empty map, where d or b is -1.
    if (g > d || h > b) return 0;
    if (!sommesAJour) Sommer();
    const size_t L = static_cast<size_t>(largeur) + 1;
    auto s = [&](int32_t x, int32_t y) { return sommes[static_cast<size_t>(y) * L + static_cast<size_t>(x)]; };
    // For x 2 to 4 and y 1 to 3: s(5,4) - s(2,4) - s(5,1) + s(2,1), the last restoring the corner
    // subtracted twice.
    return s(d + 1, b + 1) - s(g, b + 1) - s(d + 1, h) + s(g, h);
}
