#pragma once
// One measuring cursor of the oscilloscope screen: a horizontal and a vertical line
// across the grid crossing at a point marked by a small square, in pixels of the
// screen picture. It keeps its crossing, the grid rectangle it lives in, its drawing
// and whether the panel shows it; the panel draws it and moves it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Group2D.h"

class CRectangle;

class CCurseurOscillo {
public:
    // Cursor 1 starts at a quarter of the width and 5.5/8 of the height, any other at
    // three quarters and 2.5/8.
    CCurseurOscillo(int32_t numero, const CRectangle& cadre);

    // The 7 x 7 square by which it is dragged, reference -1 or -2.
    std::shared_ptr<CRectangle> GetRectangleDeSelection() const;
    // The vertical band (index 0) and the horizontal band (index 1) its drawing covers.
    std::vector<std::shared_ptr<CRectangle>> GetRectanglesRecouvertsParCurseur() const;
    void DeplacerDe(int32_t dx, int32_t dy);
    // True when the moved crossing stays strictly inside the grid.
    bool DeplacementAcceptable(int32_t dx, int32_t dy) const;
    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    // The crossing kept at the same proportional place in the new grid.
    void ChangementDimensions(const CRectangle& cadre);
    platform::Group2DPtr CopieRep2D() const;
    platform::Color Couleur() const;

    bool actif = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t hauteur = 0;
    int32_t largeur = 0;
    platform::Group2DPtr curseur2D;
    int32_t gauche = 0;
    int32_t haut = 0;
    int32_t numeroDuCurseur = 1;
};
