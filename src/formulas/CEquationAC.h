#pragma once
// One typed equation of the sinusoidal regime: the difference is simplified in j
// before it is classified, the dimensions count hertz too, and every zero test
// applies j^2 = -1 to the numerator first.
#include "formulas/CEquation.h"

class CEquationAC : public CEquation {
public:
    CEquationAC(const std::string& texteGauche, const std::string& texteDroite, PExpAlg membreGauche,
                PExpAlg membreDroit);

    bool EstHomogene(CCorrection& correction) const override;
    bool EstUneIdentite(CCorrection& correction) const override;
    bool EstCompatibleAvecLeCircuit(CCorrection& correction) const override;
    bool EquationModifieeCompatibleAvecCircuit(const std::string& texteGauche,
                                               const std::string& texteDroite) const override;
    bool ContientUnLitteralComposeAvecUniteInconnue() const override;
    // Over the complex values: j is the imaginary unit, never a real number, so that
    // E = E j^2 does not hold. A shape without an exact complex value (an impedance
    // quantity, a power of a fractional exponent) cannot be evaluated: engine code 2.
    int32_t ValeurConstanteNulle(int32_t& erreur) const override;

    // Whether a tree divides by an expression that its simplification in j makes the
    // number 0 (j*j + 1): a division by 0, over which the simplification has no tree.
    static bool DiviseParZeroEnJ(const CExpAlg& arbre);

private:
    // A side or the difference divides by such an expression: the identity test, the
    // first that reads the sides' values, ends the check on the division.
    bool divisionParZeroEnJ = false;
};
