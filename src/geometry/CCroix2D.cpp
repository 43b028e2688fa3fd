/*
 * Builds a cross from a horizontal and a vertical segment around 0,0, then sets its position to
 * the centre.
 */
#include "geometry/CCroix2D.h"

#include <memory>

#include "geometry/CPosition.h"
#include "geometry/CSegment2D.h"

CCroix2D::CCroix2D(const CPosition& centre, int32_t taille, platform::Color couleur) {
    // Dividing by 2.0 keeps the half of an odd size: 5 gives 2.5.
    double h = taille / 2.0;
    Append(std::make_shared<CSegment2D>(h, 0.0, -h, 0.0, couleur));
    Append(std::make_shared<CSegment2D>(0.0, h, 0.0, -h, couleur));
    SetX(centre.i);
    SetY(centre.j);
}
