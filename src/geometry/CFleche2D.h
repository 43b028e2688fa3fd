#pragma once
// An arrow from an origin to a tip, with a two-stroke head reaching back along the
// shaft `facteurTete` times its length (a fraction of the arrow's length).
#include "platform/Color.h"
#include "platform/Group2D.h"

class CPosition;

class CFleche2D : public platform::Group2D {
public:
    // Both positions must be given (internal check "0000001"). When they coincide the
    // arrow is a zero-length shaft without head.
    CFleche2D(const CPosition* origine, const CPosition* pointe, platform::Color couleur, double facteurTete);
};
