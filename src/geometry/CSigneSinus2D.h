#pragma once
// A sine-wave sign of two quadratic strokes, both starting at the group's origin and
// point-symmetric about it; the caller places the group by X and Y.
#include "platform/Color.h"
#include "platform/Group2D.h"

class CSigneSinus2D : public platform::Group2D {
public:
    CSigneSinus2D(double taille, platform::Color couleur);
};
