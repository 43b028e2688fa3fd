#pragma once
// The model of an inductor (AC): U = Z I with Z = j L ω.
#include "analysis/CDipoleImpedance.h"

class CDipoleInductance : public CDipoleImpedance {
public:
    explicit CDipoleInductance(CLitteralPtr inductance);

    std::string Listing() const override;
    // The current's properties scaled by L ω, phase + π/2.
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    PExpAlg FormuleImpedance() override;
    double ValeurImpedance() const override;

    CLitteralPtr inductance;
};
