#pragma once
// The zigzag of three periods inside a box, the body of the resistor symbol: one
// polyline of nine segments whose ends lie on the middle line of the box.
#include "platform/Color.h"
#include "platform/Group2D.h"

class CZigZag2D : public platform::Group2D {
public:
    // The box's corner of smallest coordinates is (x, y); the zigzag runs along x when
    // `horizontal`, along y otherwise.
    CZigZag2D(double x, double y, double largeur, double hauteur, bool horizontal, platform::Color couleur);
};
