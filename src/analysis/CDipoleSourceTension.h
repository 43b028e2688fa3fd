#pragma once
// The model of an independent voltage source: its voltage, V(end 1) - V(end 2), is its
// emf literal (end 1 is the + pole); it says nothing of its current.
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleSourceTension : public CDipoleModeleAnalyse {
public:
    explicit CDipoleSourceTension(CLitteralPtr fem);

    std::string Listing() const override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionCalculable() const override { return true; }
    bool TensionConstante() const override { return true; }
    // The emf's notation now (not the name given at construction).
    std::string NotationFem() const { return fem->Notation(); }

    CLitteralPtr fem;
};
