#pragma once
// The model of an independent current source: it drives its current literal out of
// its end 1, so the current through it from end 1 to end 2 is minus that literal; its
// voltage is an unknown of the equations.
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleSourceCourant : public CDipoleModeleAnalyse {
public:
    explicit CDipoleSourceCourant(CLitteralPtr intensiteSource);

    std::string Listing() const override;
    void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes) override;
    bool EtablirIntensite(CLitteral& intensite, bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    bool IntensiteNonConstante() const override { return false; }

    CLitteralPtr intensiteSource;
};
