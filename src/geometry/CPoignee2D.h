#pragma once
// A selection handle: a filled 4 × 4 pixel square centred on its point.
#include "platform/Color.h"
#include "platform/RectShape.h"

class CPosition;

class CPoignee2D : public platform::RectShape {
public:
    // Filled with the colour, outlined in the colour lightened halfway to white.
    CPoignee2D(const CPosition& p, platform::Color couleur);
    // Filled with the colour, outlined in the colour darkened halfway to black.
    CPoignee2D(double x, double y, platform::Color couleur);
};
