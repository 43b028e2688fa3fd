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
};
