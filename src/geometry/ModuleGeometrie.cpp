/*
 * Registers the geometry classes' stream constructors and turns reals into 32-bit integers, by
 * rounding or by truncation, both through the same clamp.
 */
#include "geometry/ModuleGeometrie.h"

#include <cmath>
#include <limits>

#include "core/CObjectCreator.h"
#include "geometry/CAngle.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"

namespace ModuleGeometrie {

void EnregistrerClasses(CObjectCreator& createur) {
    createur.Enregistrer("CPosition", [](CObjectStream* s) { return std::make_shared<CPosition>(s); });
    createur.Enregistrer("CAngle", [](CObjectStream* s) { return std::make_shared<CAngle>(s); });
    createur.Enregistrer("CRectangle", [](CObjectStream* s) { return std::make_shared<CRectangle>(s); });
    createur.Enregistrer("CCadre", [](CObjectStream* s) { return std::make_shared<CCadre>(s); });
}

namespace {
// NaN goes first because it fails both range tests; the range tests come before the cast, which is
// undefined for values outside int32_t.
int32_t Borne(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}
} // namespace

// Arrondi(-2.5) gives -3, whereas PartieEntiere(-2.5) gives -2.
int32_t Arrondi(double v) { return Borne(std::round(v)); }

int32_t PartieEntiere(double v) { return Borne(std::trunc(v)); }

} // namespace ModuleGeometrie
