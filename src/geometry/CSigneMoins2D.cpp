/*
 * Makes a group of one horizontal stroke, centred on the origin.
 */
#include "geometry/CSigneMoins2D.h"

#include "geometry/CSegment2D.h"

CSigneMoins2D::CSigneMoins2D(double taille, platform::Color couleur) {
    double h = taille / 2.0;
    Append(std::make_shared<CSegment2D>(h, 0.0, -h, 0.0, couleur));
}
