#pragma once
// The coil of three loops, the body of the inductor symbol: its axis runs through the
// group's origin from −longueur / 2 to longueur / 2, and the loops rise longueur / 3
// from it, towards negative y for a horizontal coil, negative x for a vertical one.
#include "platform/Color.h"
#include "platform/Group2D.h"

class CInductance2D : public platform::Group2D {
public:
    CInductance2D(double longueur, bool horizontal, platform::Color couleur);
};
