#pragma once
// The formula and the fraction of a composed quantity (a user's definition over the
// circuit's readings and quantities) in one solved state, computed by fraction
// arithmetic over the readings' exact fractions, never by multiplying their trees out.
//
// The value and the fraction come from the exact fraction of the definition, each
// reading standing for its own exact fraction. The formula is a tree built from that
// result when something reads it: while the expansion of the quotient (numerator terms
// times denominator terms) stays within the solver's limit, the builders' canonical
// tree of the fraction; beyond it, the definition itself over the readings, each
// written as its unexpanded quotient, a product or a power of large quotients kept as
// one node, since its expansion would copy every term of one into every term of the
// other. A definition whose exact fraction would itself multiply out more pairs of
// terms than the limit (the square of a long ladder's reading) gets no fraction: its
// formula stands alone, and its value comes from the readings' fractions without a
// tree.
#include <cstdint>
#include <memory>

#include "algebra/CExpAlg.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"

namespace ModuleFormulesComposees {

struct Composition {
    PFractionFP fraction;
    CFormuleDifferee formule;
};

// The composed quantity of `definition` in the context of the state's fractions; false
// (nothing made) when the definition is not a rational fraction of the context's
// literals and of readings that carry an exact fraction of that context (a function,
// a literal outside the context, a reading without exact fraction, a division by a
// quantity that is 0 for every value). `limite`: the solver's expansion limit. Polls
// the user's stop.
bool gComposition(const CExpAlg& definition, const CFractionExacte::PContexte& contexte,
                  const std::shared_ptr<CFractionExacte::Formes>& formes, int64_t limite, Composition& resultat);

// The product of a and b by the builders, unless it would expand more than `limite`
// pairs of terms: then one product node of the two, unexpanded.
PExpAlg gProduitGarde(PExpAlg a, PExpAlg b, int64_t limite);
// The power of a base by a whole exponent by the builders, unless its expansion would
// hold more than `limite` terms: then one power node, unexpanded.
PExpAlg gPuissanceGardee(PExpAlg base, PExpAlg exposant, int64_t limite);

} // namespace ModuleFormulesComposees
