#pragma once
// The results of an AC resolution: the real lists, and four aligned lists for the
// complex quantities (complex formula, modulus formula, modulus value, argument value).
// An AC record never carries a state text.
#include <string>
#include <vector>

#include "analysis/CResultatsResolution.h"

class CResultatsResolutionAC : public CResultatsResolution {
public:
    // Answered through the base record as well: the facades hand both kinds as one.
    bool CircuitAPlusieursEtats() const override;
    // The real quantities and the complex ones.
    int NombreDeFormules() const override;

    std::vector<std::string> formuleGrandeurComplexeMesuree;
    std::vector<std::string> formuleModuleGrandeurMesuree;
    std::vector<std::string> valeurModuleGrandeurMesuree;
    std::vector<std::string> valeurArgumentGrandeurMesuree;
};
