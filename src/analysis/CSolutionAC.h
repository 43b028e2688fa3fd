#pragma once
// The solution of a circuit in the sinusoidal regime: a single circuit state, accepted
// as operating point only when no amplifier output would exceed its saturation
// voltages at peak amplitude.
#include "analysis/CSolution.h"

class CLitteral;

class CSolutionAC : public CSolution {
public:
    CSolutionAC(int32_t idSchema, std::shared_ptr<CStructure> structure);

    void Reset() override;
    bool CalculPointFonctionnement() override;
    bool MiseEnFonctionnement() override;
    std::vector<std::string> TextesDesEtatsDuCircuit() const override { return {}; }
    bool CircuitAvecComposantsMultiEtat() const override { return false; }
    virtual bool ValeursTensionsSortieAOAcceptables();
    virtual std::shared_ptr<CLitteral> GetPulsation() const;
    virtual bool UnAOEstSature() const { return AOsature; }

    bool AOsature = false;

private:
    // One attempt on the current state; on failure the state work ends.
    bool Tentative();
};
