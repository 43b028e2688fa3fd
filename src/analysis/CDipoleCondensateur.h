#pragma once
// The model of a capacitor (AC): U = Z I with Z = 1 / (j C ω). While C ω is 0 the
// capacitor is an open circuit for the quantity properties: its current is the
// constant 0 (marked: it depends on the values of C and ω) and nothing is known of
// its voltage, so no infinite impedance reaches the tests.
#include "analysis/CDipoleImpedance.h"

class CDipoleCondensateur : public CDipoleImpedance {
public:
    explicit CDipoleCondensateur(CLitteralPtr capacite);

    std::string Listing() const override;
    void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes) override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    PExpAlg FormuleImpedance() override;
    // 1 / (C ω); an open circuit (C ω = 0) gives +infinity, which only this query shows.
    double ValeurImpedance() const override;
    bool CircuitOuvert() const;

    CLitteralPtr capacite;
};
