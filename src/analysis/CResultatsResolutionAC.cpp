#include "analysis/CResultatsResolutionAC.h"

bool CResultatsResolutionAC::CircuitAPlusieursEtats() const { return false; }

int CResultatsResolutionAC::NombreDeFormules() const {
    return CResultatsResolution::NombreDeFormules() + static_cast<int>(formuleGrandeurComplexeMesuree.size());
}
