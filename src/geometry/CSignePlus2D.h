#pragma once
// A plus sign around the group's origin; the caller places the group by X and Y.
#include "platform/Color.h"
#include "platform/Group2D.h"

class CSignePlus2D : public platform::Group2D {
public:
    // Strokes of half length `taille` / 2 with the fraction dropped.
    CSignePlus2D(double taille, platform::Color couleur);
};
