#include "geometry/CSegment2D.h"

#include "geometry/CPosition.h"

CSegment2D::CSegment2D(double x1, double y1, double x2, double y2, platform::Color couleur) {
    // The start is set first: moving a curve's start moves its end with it.
    SetX(x1);
    SetY(y1);
    X2 = x2;
    Y2 = y2;
    BorderColor = couleur;
}

CSegment2D::CSegment2D(const CPosition& p, const CPosition& q, platform::Color couleur)
    : CSegment2D(p.i, p.j, q.i, q.j, couleur) {}
