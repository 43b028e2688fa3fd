#pragma once
// The simplifying builders of expression trees. Every tree of the system is made
// through them, and each keeps the canonical form: flat sums and products with
// their operands in canonical order, numbers folded, opposites pushed into sums and
// coefficients, inverses pushed into products, like terms and like factors gathered.
//
// The builders take over the nodes they are given (pass them with std::move, or a
// Clone when the caller still needs them): the result may be an argument itself,
// hold it as an operand, or be an argument changed in place. Giving one node as both
// arguments of a two-argument builder is fatal error 25. ExpSommeN and ExpProduitN
// work on copies and leave their array untouched.
//
// A number fold whose result is infinite or not a number sets the recoverable engine
// error 17 ("Too large number"): the caller reads errExp right after the call and
// drops the tree.
#include <cstdint>
#include <memory>
#include <vector>

#include "algebra/CExpAlg.h"

class CNombreJ;

namespace ModuleExpAlg {

// A new number node; errExp := 1.
PExpAlg ExpNombre(double x);
// A new literal node naming l itself, or nullptr with errExp 4 when the engine is
// restricted to its predefined literals and its table lacks l's notation.
PExpAlg ExpLitteral(const std::shared_ptr<CLitteral>& l);
// The literal j made at start-up.
const std::shared_ptr<CNombreJ>& gNombreJ();
// True for the operator codes of the eight one-operand functions, 6 to 13.
bool EstUnOperateurDeFonction(int32_t code);
// The one conversion of an exponent (or a difference of exponents) to a whole
// number: rounded to the nearest, saturated at the 32-bit limits, 0 for NaN.
int32_t ExposantEntier(double x);
// The remainder (0 to m - 1) of the whole value of an exponent divided by m, taken
// from the real exponent itself, so that it stays true beyond the 32-bit range.
int32_t ResteExposant(double x, int32_t m);

// A new node of that nature and operator, not otherwise filled; fatal error 5 when
// it cannot be created. For the builders and tree walks that make operation nodes.
PExpAlg NouveauNoeud(int32_t nature, int32_t operateur);
// Checks the result of a number fold: an infinite or NaN value sets errExp to 17.
// Returns the value.
double NombreReplie(double v);

PExpAlg ExpOpposee(PExpAlg e);
PExpAlg ExpInverse(PExpAlg e);

PExpAlg ExpSomme(PExpAlg a, PExpAlg b);
PExpAlg ExpDifference(PExpAlg a, PExpAlg b);
// The sum of the elements (taken over, the array itself is only read); fatal 25 when empty.
PExpAlg ExpSigma(const std::vector<PExpAlg>& termes);
// The sum of copies of the elements; nullptr for an empty array.
PExpAlg ExpSommeN(const std::vector<PExpAlg>& termes);

PExpAlg ExpProduit(PExpAlg a, PExpAlg b);
PExpAlg ExpRapport(PExpAlg a, PExpAlg b);
// The product of copies of the elements; nullptr for an empty array.
PExpAlg ExpProduitN(const std::vector<PExpAlg>& facteurs);

// The base to a whole exponent (a number node of value 0 or more).
PExpAlg ExpPuissance(PExpAlg base, PExpAlg exposant);
PExpAlg ExpRacine(PExpAlg argument);
// Function `code` (6 to 13) of the argument; with `evaluer`, a number argument gives
// the number node of the function's value.
PExpAlg ExpFonction(int32_t code, PExpAlg argument, bool evaluer);

} // namespace ModuleExpAlg
