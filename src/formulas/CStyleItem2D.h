#pragma once
// The look of one formula item: its own record, never shared between items.
#include "platform/Color.h"

class CStyleItem2D {
public:
    bool italique = false;
    bool gras = false;
    bool souligne = false;
    platform::Color couleur = platform::Color(0, 0, 0);
};
