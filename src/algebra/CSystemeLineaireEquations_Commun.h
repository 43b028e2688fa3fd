#pragma once
// What the files of CSystemeLineaireEquations share (not part of its interface):
// the error codes, the natures of literals, the 1-based positions and the symbolic
// zero test of the coefficients.
#include <cstddef>

#include "algebra/CExpAlg.h"
#include "algebra/CFractionFP.h"
#include "algebra/ModuleExpAlg.h"
#include "core/CAssertion.h"

namespace systeme_lineaire {

constexpr NatureLitteral kNatureConstante = 1;
constexpr NatureLitteral kNatureInconnue = 3;

constexpr CodeErreurExpAlg kEquationNulle = 100;
constexpr CodeErreurExpAlg kEquationContradictoire = 101;
constexpr CodeErreurExpAlg kTropDInconnues = 110;
constexpr CodeErreurExpAlg kSystemeSingulier = 111;

// The symbolic zero test of the coefficients: the number 0, or a tree whose rational
// fraction has a numerator without a non-zero term. The literals' current values
// are never looked at, so that a solution stays valid when a value is edited.
inline bool EstNul(const CExpAlg& e) {
    return e.EstLeNombre(0.0) || CFractionFP::ExpressionIdentiquementNulle(e);
}

// The index of the 1-based position i.
inline size_t Z(int i) { return static_cast<size_t>(i - 1); }

inline void VerifierNature(bool condition) {
    CAssertion::CodeCorrect(condition, CodeAssertion::kPrecondition);
}

} // namespace systeme_lineaire
