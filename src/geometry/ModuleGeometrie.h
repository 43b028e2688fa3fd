#pragma once
// What the geometry layer gives every other layer besides its classes: the
// registration of its persistent classes with the object factory, and the two
// conversions of a real to an integer that positions and rectangles share.
#include <cstdint>

class CObjectCreator;

namespace ModuleGeometrie {

// Registers the stream constructors of "CPosition", "CAngle", "CRectangle" and
// "CCadre" (the geometry classes the factory's table names; a point is read only
// through its own stream constructor).
void EnregistrerClasses(CObjectCreator& createur);

// A real rounded to the nearest integer, an exact half away from zero (the one rule
// of every rescaling of positions and rectangles). Values beyond the 32-bit range
// are held at its ends; NaN gives 0.
int32_t Arrondi(double v);
// A real with its fraction dropped (toward zero), held in the 32-bit range; NaN gives 0.
int32_t PartieEntiere(double v);
// A 64-bit intermediate result brought back to 32 bits the way 32-bit arithmetic
// wraps around.
inline int32_t Entier32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

} // namespace ModuleGeometrie
