#pragma once
// One computed point of a curve: the parameter's value, the two plotted quantities
// and their derivatives with respect to the parameter, the circuit state in which
// they were obtained, and whether the point is defined and inside the graph's frame.
// A plain record; every number starts at 0 and both flags false. The flag
// `dansCadreCourbe` is true only for a defined point.
#include <cstdint>
#include <memory>

class CPointCourbe {
public:
    double x = 0.0;
    double yDerivee = 0.0;
    double p = 0.0;
    double xDerivee = 0.0;
    double y = 0.0;
    int32_t reference = 0;   // state number of the operating point, 0 when none
    bool defini = false;
    bool dansCadreCourbe = false;
};

using CPointCourbePtr = std::shared_ptr<CPointCourbe>;
