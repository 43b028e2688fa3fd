#pragma once
// The notations of the potential labels of a drawing, keyed by the grid point each
// label names (i + 10000 j).
#include <cstdint>
#include <string>

#include "analysis/GroupeOrdonne.h"
#include "geometry/CPosition.h"

class CNotationsPotentiel : public GroupeOrdonne<int32_t, std::string> {
public:
    static int32_t Cle(int32_t i, int32_t j) { return i + 10000 * j; }
    static int32_t Cle(const CPosition& p) { return Cle(p.i, p.j); }
    // Records a label's notation at its anchor, replacing an earlier one there.
    void Ajouter(const CPosition& ancrage, const std::string& notation) {
        SetValue(Cle(ancrage), notation);
    }
    // The notation recorded at that grid point, or the empty text.
    std::string NotationALaPosition(const CPosition& p) const { return Valeur(Cle(p)); }
};
