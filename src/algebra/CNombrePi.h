#pragma once
// The number pi as a constant literal. The process has exactly one.
#include <cstdint>

#include "algebra/CLitteral.h"

class CNombrePi : public CLitteral {
public:
    // Counts the construction; a second one is a fatal error ("1112071").
    CNombrePi();

    static int32_t nbInstances;
};
