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
//
// A saturated op-amp input that the values put exactly on the edge of its test is
// refused by no box: EntreeRefuseeExactement tells it from the exact value that the
// state's exact solve would give it.
#include <cstddef>
#include <memory>
#include <vector>

#include "algebra/CFormeLineaire.h"

class CDipoleModele;
class CDipoleModeleAnalyse;
class CListeLitteraux;
class CStructure;
class CSystemeLineaireEquations;

class CCribleEtat {
public:
    static bool EtatClairementRefuse(const CStructure& structure, const std::vector<PFormeLineaire>& equations,
                                     const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat);

    // A refusal that no box can tell, told exactly: a saturated op-amp input whose
    // voltage the present values put on the edge of its test (0 V, a unit-gain stage
    // fed by a saturation voltage) or past it. Its exact solve would give the input's
    // end a potential made from the exact fraction of one unknown, the input's branch
    // voltage, when the input is alone in its branch between an equipotential and the
    // reference: that fraction alone (CSystemeLineaireEquations::ResolutionInconnue,
    // the fraction the system's resolution gives it, in lowest terms) gives that
    // potential to the last bit, and the model's own test reads it. The candidates are
    // the inputs that refuse at the floating-point solve's values (as
    // EtatClairementRefuse computes them), at most kEntreesEssayees of them; false
    // whenever the system is not one that ResolutionInconnue solves (too small, too
    // full) or the floating point does not solve it, and the state is solved whole.
    // The system stays unsolved, its equations kept; the literals' values are as
    // EtatClairementRefuse leaves them.
    static bool EntreeRefuseeExactement(const CStructure& structure, CSystemeLineaireEquations& systeme,
                                        const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat);
    static constexpr int kEntreesEssayees = 2;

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
