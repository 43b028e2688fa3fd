#pragma once
// Whether the present values clearly refuse one circuit state, told before the state
// is solved exactly. The state's own equations (the linear forms its exact solve
// takes) are solved in floating point, its branch currents and voltages taken from
// their definitions, and its potentials spread from the reference as the exact solve
// spreads them; then each multi-state model's test of its state reads these values.
//
// Only a refusal that no rounding can turn counts: a model refuses clearly when it
// refuses at its values and at every corner of a box around them, a thousand
// millionths of the size of their kind (the largest computed value of the kind, or
// what the circuit's own values give it: its largest voltage, that over its smallest
// resistance, its largest current source). A state whose system the floating point
// cannot solve well (a pivot too small, a residual too large), a value that does not
// evaluate, a potential that the spreading does not reach, or a circuit without any
// size of current or of voltage, computed or given, is never refused here: its exact
// solve tells.
//
// The values computed are left in the literals of the unknowns, the branches and the
// potentials (the solution's own); the circuit's numeric values are only read.
#include <cstddef>
#include <memory>
#include <vector>

#include "algebra/CFormeLineaire.h"

class CDipoleModele;
class CDipoleModeleAnalyse;
class CListeLitteraux;
class CStructure;

class CCribleEtat {
public:
    static bool EtatClairementRefuse(const CStructure& structure, const std::vector<PFormeLineaire>& equations,
                                     const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat);

    // The numeric steps, shared with the sieve that makes each state's system from
    // what its branches give (CCribleParBranches).
    // Solves a x = b (n equations, `a` row after row) by Gaussian elimination with
    // partial pivoting; false for a pivot under its threshold against `plusGrand` (the
    // largest coefficient given) or a residual too large. With `correction`, a pivot
    // under that threshold is taken when it stands well above the rounding of its own
    // making (a value of a system whose unknowns are of very different sizes, not the
    // remains of cancelling terms), and `correction` then receives how far each value
    // stands from the solution (one step of refinement, its residual in extended
    // precision), for the caller to widen the boxes of the values it makes of them
    // (EchelleDeLEcart); it stays empty when the threshold held.
    static bool ResolutionNumerique(std::size_t n, const std::vector<double>& a, const std::vector<double>& b,
                                    double plusGrand, std::vector<double>& x, std::vector<double>* correction = nullptr);
    // The size of a kind whose box around a value is twice `ecart` wide on each side: a
    // value that a correction moves by `ecart` at most is then boxed with room to spare.
    static double EchelleDeLEcart(double ecart);
    // The sizes that the circuit's own values give its voltages and currents.
    static void EchellesDesValeurs(const CListeLitteraux* liste, double& tensions, double& intensites);
    // Whether one of the models refuses its state at the values of the literals it
    // reads and at every corner of their box, for these sizes of the currents and the
    // voltages (never for a size that is not positive).
    static bool UnModeleRefuseClairement(const std::vector<const CDipoleModeleAnalyse*>& modeles, double echelleI,
                                         double echelleV);
};
