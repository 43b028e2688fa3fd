#pragma once
// The drawing grid of the schematic: straight lines one step apart covering
// (0, 0) to (width × step, height × step), vertical lines first, then horizontal ones.
#include <cstdint>

#include "platform/Color.h"
#include "platform/Group2D.h"

class CQuadrillage2D : public platform::Group2D {
public:
    // The step must be greater than 0 (internal check "0000001").
    CQuadrillage2D(int32_t largeurEnPas, int32_t hauteurEnPas, int32_t pas, platform::Color couleur);
};
