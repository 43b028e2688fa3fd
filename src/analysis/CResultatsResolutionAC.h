#pragma once
// The results of an AC resolution: the real lists, and four aligned lists for the
// complex quantities (complex formula, modulus formula, modulus value, argument value).
#include "analysis/CResultatsResolution.h"

class CResultatsResolutionAC : public CResultatsResolution {
public:
    bool CircuitAPlusieursEtats() const { return false; }
    int NombreDeFormules() const {
        return static_cast<int>(formuleGrandeurMesuree.size() + formuleGrandeurComplexeMesuree.size());
    }

    std::vector<std::string> formuleGrandeurComplexeMesuree;
    std::vector<std::string> formuleModuleGrandeurMesuree;
    std::vector<std::string> valeurModuleGrandeurMesuree;
    std::vector<std::string> valeurArgumentGrandeurMesuree;
};
