#pragma once
// The model of an ideal ammeter: a short circuit; it keeps the literal of the current
// it measures, the current entering by end 1.
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleAmperemetre : public CDipoleModeleAnalyse {
public:
    explicit CDipoleAmperemetre(CLitteralPtr intensite);

    std::string Listing() const override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionCalculable() const override { return true; }
    bool TensionConstante() const override { return true; }

    CLitteralPtr intensite;
};
