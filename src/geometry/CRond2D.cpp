/*
 * Sizes and places an oval once, then gives the colour to its fill or its border, never both.
 */
#include "geometry/CRond2D.h"

CRond2D::CRond2D(double x, double y, double rayon, platform::Color couleur, bool plein) {
    SetX(x + 1);
    SetY(y + 1);
    Width = 2 * rayon + 1;
    Height = Width;
    if (plein) {
        Border = 0;
        Fill = 100;
        FillColor = couleur;
    } else {
        Border = 100;
        Fill = 0;
        BorderColor = couleur;
    }
}
