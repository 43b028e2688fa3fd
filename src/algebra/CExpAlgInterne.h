#pragma once
// Helpers shared by the source files of the expression node (CExpAlg.cpp and the
// CExpAlg_*.cpp files). Internal to them: no other file includes this one.
#include <cstddef>

#include "algebra/CExpAlg.h"
#include "algebra/CLitteralComplexe.h"

namespace CExpAlgInterne {

inline bool EstComplexe(const CLitteral* l) { return dynamic_cast<const CLitteralComplexe*>(l) != nullptr; }

// Positions in an operand array are counted from 1 in the gathering algorithms.
inline PExpAlg& Op(CExpAlg& n, int k) { return n.operande[static_cast<size_t>(k - 1)]; }
inline void Retirer(CExpAlg& n, int k) {
    n.operande.erase(n.operande.begin() + (k - 1));
}

// The sign of a tree's numeric value: '+' or '-', or '?' when the tree alone does
// not tell it (defined in CExpAlg_JEtSignes.cpp).
char Signe(const CExpAlg& t);

} // namespace CExpAlgInterne
