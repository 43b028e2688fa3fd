#pragma once
// A triangle of three strokes.
#include "platform/Color.h"
#include "platform/Group2D.h"

class CPosition;

class CTriangle2D : public platform::Group2D {
public:
    // Strokes p1 → p2, p1 → p3, p2 → p3.
    CTriangle2D(const CPosition& p1, const CPosition& p2, const CPosition& p3, platform::Color couleur);
    // Around a centre, spanning 2 × demiTaille (fraction dropped) both ways, its apex on
    // the horizontal through the centre, to the right, or to the left when `versLaGauche`.
    CTriangle2D(const CPosition& centre, double demiTaille, platform::Color couleur, bool versLaGauche);

private:
    void Tracer(const CPosition& a, const CPosition& b, const CPosition& c, platform::Color couleur);
};
