#pragma once
// The formula, the fraction and the value of a composed quantity (a user's definition
// over the circuit's readings, quantities and numbers, functions included) in one
// solved state, computed from the readings' exact fractions, never by multiplying
// their trees out.
//
// The definition is read once, node by node. The parts of it that are rational
// fractions of the circuit's quantities and of the readings (a whole rational
// definition, the argument of a function, the rational factors of a product or terms
// of a sum) get their exact fraction, each reading standing for its own, as long as
// no product multiplies out more pairs of terms than the solver's expansion limit.
//
// The value: that of the exact fraction of the definition when it has one; otherwise
// the definition evaluated over the exact fractions of its rational parts, the
// readings' own values (their fractions', which each reading keeps for the values it
// was computed at) and the values of the rest, without any tree. The fraction: the
// exact fraction of the definition, when it has one, its forms made when first read.
// The formula is a tree built from those when something reads it: a rational part
// whose quotient expands (numerator terms times denominator terms) within the limit is
// the builders' canonical tree of its fraction; a larger one is written over the
// readings, each as its unexpanded quotient, a product or a power of large quotients
// kept as one node; functions and powers that are not whole are made by the builders
// over those trees.
//
// A definition that has no value whatever the values (a division by a quantity that
// is 0 for every value, a function outside its domain at a constant argument) gets
// neither fraction nor formula but the engine's error code of that fault; one whose
// value fails at the current values only leaves the error in errExp when evaluated.
// No fault of a definition reaches an internal check.
#include <cstdint>
#include <memory>

#include "algebra/CExpAlg.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFractionFPDifferee.h"

namespace ModuleFormulesComposees {

struct Composition {
    // Its forms made when first read.
    CFractionFPDifferee fraction;
    CFormuleDifferee formule;
    // 1, or the engine's error code (7, 11, 12) of a definition that has no value for
    // any value of the circuit's quantities: then neither fraction nor formula.
    int32_t erreur = 1;
};

// The composed quantity of `definition` in the state whose exact fractions share
// `contexte` (nullptr when the state has none: the readings' fractions are then read
// into a context of the definition's own). `limite`: the solver's expansion limit.
// False (nothing made) only for a tree that is no definition (an operator the formulas
// do not write, a power whose exponent is not a number). Polls the user's stop.
bool gComposition(const CExpAlg& definition, const CFractionExacte::PContexte& contexte, int64_t limite,
                  Composition& resultat);

// The product of a and b by the builders, unless it would expand more than `limite`
// pairs of terms, or copy into the terms of a sum more nodes than that many pairs of
// small terms hold: then one product node of the two, unexpanded.
PExpAlg gProduitGarde(PExpAlg a, PExpAlg b, int64_t limite);
// The power of a base by a whole exponent by the builders, unless its expansion would
// hold more than `limite` terms (or, as for the product, copy too many nodes): then one
// power node, unexpanded.
PExpAlg gPuissanceGardee(PExpAlg base, PExpAlg exposant, int64_t limite);
// The inverse of e by the builders, where the inverse of a product is the guarded
// product of its factors' inverses: the inverse of a reading's quotient is the inverse
// of its numerator beside its denominator, as one product node when their product
// would be expanded beyond the limit.
PExpAlg gInverseGardee(PExpAlg e, int64_t limite);

} // namespace ModuleFormulesComposees
