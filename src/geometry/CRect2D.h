#pragma once
// An outlined rectangle without interior, built in one call.
#include "platform/Color.h"
#include "platform/RectShape.h"

class CRectangle;

class CRect2D : public platform::RectShape {
public:
    // The rectangle whose left-top corner is (x, y), of size w × h.
    CRect2D(double x, double y, double w, double h, platform::Color couleur);
    // The rectangle r; with r nullptr only the styling is set.
    CRect2D(const CRectangle* r, platform::Color couleur);
    // The rectangle r with every length multiplied by k (grid steps to pixels).
    CRect2D(const CRectangle* r, double k, platform::Color couleur);
};
