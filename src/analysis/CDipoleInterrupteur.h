#pragma once
// The model of a switch, its position fixed when it is built: closed, a short circuit
// (zero voltage); open, a gap (zero current).
#include <string>

#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleInterrupteur : public CDipoleModeleAnalyse {
public:
    CDipoleInterrupteur(const std::string& nom, bool ferme);

    std::string Listing() const override;
    void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes) override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    bool EtablirIntensite(CLitteral& intensite, bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionCalculable() const override { return estFerme; }
    bool TensionConstante() const override { return estFerme; }
    bool IntensiteNonConstante() const override { return estFerme; }
    bool InterrupteurFerme() const { return estFerme; }

    bool estFerme;
};
