/*
 * Crosses two equal strokes at the origin; a taille of 9 gives h = 4, strokes from 4 to -4.
 */
#include "geometry/CSignePlus2D.h"

#include "geometry/CSegment2D.h"
#include "geometry/ModuleGeometrie.h"

CSignePlus2D::CSignePlus2D(double taille, platform::Color couleur) {
    double h = ModuleGeometrie::PartieEntiere(taille / 2.0);
    Append(std::make_shared<CSegment2D>(h, 0.0, -h, 0.0, couleur));
    Append(std::make_shared<CSegment2D>(0.0, h, 0.0, -h, couleur));
}
