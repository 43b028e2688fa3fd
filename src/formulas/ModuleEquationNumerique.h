#pragma once
// Whether an equation over user definitions that no fraction gives (a square root, a
// function, a constant such as sqrt(2)) holds, decided on values: such a quantity is no
// free variable of the equation but a function of the circuit's elements, which the
// exact readings cannot express. The difference is evaluated at the circuit's values
// and at a few other values of its elements, every reading at those values through its
// result fraction (one whose forms are still to be made through its exact fraction,
// its forms never made) and every definition through its own formula; it holds when
// it is 0, within the rounding of its terms, at each of them.
#include <cstdint>

class CExpAlg;

namespace ModuleEquationNumerique {

// Whether the tree holds a user's definition that has a value but no result fraction
// (a definition over such a one has none either).
bool gContientUneDefinitionSansFraction(const CExpAlg& arbre);

// 1 when the tree's value is 0 at every set of values, 0 when it is not at one of them,
// -1 when it has no value at the circuit's values (a definition without one, a
// division by 0, a function outside its domain, a shape not covered such as j). With
// `valeursCourantes`, at the circuit's values only. Polls the user's stop.
int32_t gNulleAuxValeurs(const CExpAlg& arbre, bool valeursCourantes);

} // namespace ModuleEquationNumerique
