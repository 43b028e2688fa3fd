#pragma once
// Which pixels of a graph picture a label must leave free: the ink of the axis lines,
// their ticks and the curves, and the boxes of the texts. It answers, at the cost of
// four look-ups, how many marked pixels a rectangle holds.
#include <cstdint>
#include <vector>

class CRectangle;
namespace platform {
class Picture;
}

class CCarteObstacles {
public:
    // A map of largeur × hauteur pixels, none marked.
    CCarteObstacles(int32_t largeur, int32_t hauteur);

    int32_t Largeur() const { return largeur; }
    int32_t Hauteur() const { return hauteur; }

    void MarquerPixel(int32_t x, int32_t y);
    // The pixels of the rectangle, edges included, that lie in the map.
    void MarquerRectangle(const CRectangle& r);
    // Every pixel of the picture that is not white, the picture's top-left corner on
    // the map's.
    void MarquerEncre(const platform::Picture& image);
    bool EstMarque(int32_t x, int32_t y) const;
    // The marked pixels from (gauche, haut) to (droit, bas), edges included; the part
    // outside the map counts for nothing.
    int64_t Compte(int32_t gauche, int32_t haut, int32_t droit, int32_t bas) const;

private:
    void Sommer() const;

    int32_t largeur;
    int32_t hauteur;
    std::vector<uint8_t> marque;
    // Sums of the marks above and left of each pixel, one row and column of zeros first.
    mutable std::vector<int64_t> sommes;
    mutable bool sommesAJour = false;
};
