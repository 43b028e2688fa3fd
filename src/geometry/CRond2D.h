#pragma once
// A circle of odd diameter 2r + 1 centred one pixel right of and below (x, y):
// an outline only, or a disc only.
#include "platform/Color.h"
#include "platform/OvalShape.h"

class CRond2D : public platform::OvalShape {
public:
    CRond2D(double x, double y, double rayon, platform::Color couleur, bool plein);
};
