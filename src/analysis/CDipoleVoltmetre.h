#pragma once
// The model of an ideal voltmeter: a gap that carries no current; it keeps the
// literal of the voltage it measures, V(end 1) - V(end 2).
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleVoltmetre : public CDipoleModeleAnalyse {
public:
    explicit CDipoleVoltmetre(CLitteralPtr tension);

    std::string Listing() const override;
    void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes) override;
    bool EtablirIntensite(CLitteral& intensite, bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    bool IntensiteNonConstante() const override { return false; }
    std::string NotationTension() const { return tension->Notation(); }

    CLitteralPtr tension;
};
