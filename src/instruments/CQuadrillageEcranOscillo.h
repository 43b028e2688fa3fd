#pragma once
// The grid of the oscilloscope screen: 10 by 8 square divisions of n pixels over a
// framed background rectangle that carries the screen's background colour, in the
// screen's origin-relative pixels (the origin is the left end of the middle line).
// Its colours and visibility come from the oscilloscope's own preferences.
#include <cstdint>

#include "graphs/CQuadrillageGraphe.h"

class CQuadrillageEcranOscillo : public CQuadrillageGraphe {
public:
    explicit CQuadrillageEcranOscillo(int32_t n);

    // Rebuilds the group: the background rectangle, 11 vertical and 9 horizontal lines.
    using CQuadrillageGraphe::ConstruireRepresentation;
    virtual void ConstruireRepresentation(int32_t n);

    bool fondVisible() const { return pFondVisible; }
    void SetFondVisible(bool v);
    platform::Color couleurFond() const { return pCouleurFond; }
    void SetCouleurFond(platform::Color c);

    platform::Color pCouleurFond;
    bool pFondVisible = true;
};
