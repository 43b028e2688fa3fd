#pragma once
// The imaginary unit j as a literal, so that complex formulas of the AC regime are
// ordinary expression trees in which j is a leaf. The process has exactly one.
#include <cstdint>

#include "algebra/CLitteral.h"

class CNombreJ : public CLitteral {
public:
    // Counts the construction; a second one is a fatal error ("2010071").
    CNombreJ();

    static int32_t nbInstances;
};
