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
#include <cstddef>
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
// The same, in one pass for a long sum: beyond kTermesOpposeeTermeATerme terms the
// opposites of the terms are gathered by the sum builder at once, while ExpOpposee adds
// them one at a time, at a cost that grows with the cube of the length (seconds from a
// few thousand terms). A shorter sum, and anything but a sum, as ExpOpposee. When the
// terms have distinct literal parts and none is a coefficient product of -1 (the trees
// of polynomial forms: CFormePolynomiale::ExpAlgFP), the one pass gives ExpOpposee's
// tree; otherwise it may put the terms that the opposite leaves without coefficient
// elsewhere in the order, where ExpOpposee leaves them (a sum that long is far too
// wide to be shown).
inline constexpr size_t kTermesOpposeeTermeATerme = 512;
PExpAlg ExpOpposeeSommeLongue(PExpAlg e);
PExpAlg ExpInverse(PExpAlg e);

PExpAlg ExpSomme(PExpAlg a, PExpAlg b);
PExpAlg ExpDifference(PExpAlg a, PExpAlg b);
// The sum of the elements (taken over, the array itself is only read); fatal 25 when empty.
PExpAlg ExpSigma(const std::vector<PExpAlg>& termes);
// The sum of copies of the elements; nullptr for an empty array.
PExpAlg ExpSommeN(const std::vector<PExpAlg>& termes);

PExpAlg ExpProduit(PExpAlg a, PExpAlg b);
// The number of terms a factor brings into the expansion of a product: a sum's
// terms, those of the operand of an opposite or an inverse, the sum of those of a
// product's factors; one otherwise. A product of a and b multiplies out into
// NombreTermesFacteur(a) x NombreTermesFacteur(b) pairs of terms.
int64_t NombreTermesFacteur(const CExpAlg& e);

// While one lives on a thread, the product builder of that thread multiplies a sum
// factor out only into at most `limite` pairs of terms: a larger product, whose
// expansion would copy the other factor into every term of the sum, stays one product
// of its factors (sums among them), and a power of a sum whose expansion would be
// larger stays a power. Within the limit the trees are the builders' usual ones.
// Nested limits: the innermost holds until it ends.
class LimiteDeveloppement {
public:
    explicit LimiteDeveloppement(int64_t limite);
    ~LimiteDeveloppement();
    LimiteDeveloppement(const LimiteDeveloppement&) = delete;
    LimiteDeveloppement& operator=(const LimiteDeveloppement&) = delete;

private:
    int64_t precedente_;
};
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
