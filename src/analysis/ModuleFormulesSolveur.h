#pragma once
// The formulas that the solver makes from the unknowns' formulas (branch currents,
// potentials, readings), as deferred formulas (CFormuleDifferee): each one's recipe is
// the builders' calls that an immediate construction makes, over the trees of the
// formulas it comes from, and it carries the exact fraction of its value, computed
// from theirs by fraction arithmetic (a potential is its neighbour's plus or minus the
// dipole's voltage), so that values and readings' fractions need no tree.
//
// All the exact fractions of one resolution share the context of the linear system's
// fractions (its literals). A formula whose fraction cannot be had in it (a literal
// outside it, a shape that is no rational fraction, an operand without fraction)
// carries none: its value then comes from its tree, built when the value is asked.
#include <functional>
#include <memory>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CLitteral.h"

class CGroupeImpedances;

namespace ModuleFormulesSolveur {

using PContexte = CFractionExacte::PContexte;
using PFractionExacte = CFormuleDifferee::PFractionExacte;

// The literal leaves of the tree, appended to `l` in reading order, each as often as
// it stands there.
void gLitterauxDe(const CExpAlg& e, std::vector<CLitteralPtr>& l);

// The exact fraction of a tree in the context, a literal whose formula carries a
// fraction (of the context) standing for it; nullptr without context or fraction.
PFractionExacte gFractionArbre(const CExpAlg& arbre, const PContexte& contexte);

// A formula whose tree is made, with the exact fraction of that tree when it has one.
CFormuleDifferee gFormuleConstruite(PExpAlg arbre, const PContexte& contexte);

// The context of a formula's fraction, nullptr without fraction.
PContexte gContexteDe(const CFormuleDifferee& f);

// f, or its opposite (the builders' opposite of f's tree).
CFormuleDifferee gOpposee(const CFormuleDifferee& f, bool opposee);

// The builders' sum (or difference) of the trees of a and b.
CFormuleDifferee gSommeOuDifference(const CFormuleDifferee& a, const CFormuleDifferee& b, bool somme);
// The same, its exact fraction known beforehand (nullptr for none): not computed.
CFormuleDifferee gSommeOuDifference(const CFormuleDifferee& a, const CFormuleDifferee& b, bool somme,
                                    PFractionExacte fraction);

// The exact fraction of a + b (somme) or a - b, nullptr unless both are of one context.
PFractionExacte gFractionSommeOuDifference(const PFractionExacte& a, const PFractionExacte& b, bool somme);

// A voltage's exact fraction still to make: its context, the function that makes it
// (nothing is made until it is called, nor kept by it) and the voltage's value
// without the fraction. All empty for a voltage without fraction.
struct FractionDifferee {
    PContexte contexte;
    CFormuleDifferee::FabriqueFraction fabrique;
    std::function<double()> valeur;
};

// tension(tree of g), for a function that is affine in its argument (a dipole's
// voltage from the formula of the quantity it is made from: R·i, k·g ...). With
// `differee`, the formula carries no exact fraction: `differee` receives how to make
// the one it would have carried (its value from g's).
CFormuleDifferee gApplicationAffine(const CFormuleDifferee& g, std::function<PExpAlg(PExpAlg)> tension,
                                    FractionDifferee* differee = nullptr);

// The definition with its unknowns (literals of nature 3, each with a formula)
// replaced by their formulas' trees, as CExpAlg::RemplacerInconnuesParFormules does.
CFormuleDifferee gRemplacementInconnues(const CExpAlg& definition, const PContexte& contexte);

// f with the impedance literals of the group replaced by their formulas, as
// CExpAlg::RemplacerImpedancesParFormules does, built when it is read (f's exact
// fraction, written with the impedance literals, is not carried).
CFormuleDifferee gRemplacementImpedances(const CFormuleDifferee& f, std::shared_ptr<const CGroupeImpedances> groupe);

} // namespace ModuleFormulesSolveur
