#pragma once
// A straight line from one point to another, built in one call.
#include "platform/Color.h"
#include "platform/CurveShape.h"

class CPosition;

class CSegment2D : public platform::CurveShape {
public:
    CSegment2D(double x1, double y1, double x2, double y2, platform::Color couleur);
    CSegment2D(const CPosition& p, const CPosition& q, platform::Color couleur);
};
