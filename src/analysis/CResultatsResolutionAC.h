#pragma once
// The results of an AC resolution: the real lists, and four aligned lists for the
// complex quantities (complex formula, modulus formula, modulus value, argument value).
#include "analysis/CResultatsResolution.h"

class CResultatsResolutionAC : public CResultatsResolution {
public:
    // Answered through the base record as well: the facades hand both kinds as one.
    bool CircuitAPlusieursEtats() const override { return false; }
    int NombreDeFormules() const override {
        return static_cast<int>(formuleGrandeurMesuree.size() + formuleGrandeurComplexeMesuree.size());
    }

    std::vector<std::string> formuleGrandeurComplexeMesuree;
    std::vector<std::string> formuleModuleGrandeurMesuree;
    std::vector<std::string> valeurModuleGrandeurMesuree;
    std::vector<std::string> valeurArgumentGrandeurMesuree;
};
