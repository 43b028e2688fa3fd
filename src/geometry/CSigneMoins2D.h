#pragma once
// A minus sign around the group's origin; the caller places the group by X and Y.
#include "platform/Color.h"
#include "platform/Group2D.h"

class CSigneMoins2D : public platform::Group2D {
public:
    CSigneMoins2D(double taille, platform::Color couleur);
};
