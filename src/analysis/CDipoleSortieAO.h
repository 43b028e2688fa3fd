#pragma once
// The output model of an operational amplifier, from its output (end 1) to the ground
// (end 2): in high (1) or low (2) saturation the voltage is that saturation voltage;
// in linear mode (3) it is unknown, acceptable from the low to the high saturation
// voltage, both included (the saturated states take over strictly beyond them).
#include <cstdint>
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleSortieAO : public CDipoleModeleAnalyse {
public:
    CDipoleSortieAO(const std::string& nom, CLitteralPtr tensionSaturationHaute,
                    CLitteralPtr tensionSaturationBasse);

    std::string Listing() const override;
    std::string NomDipole() const override;
    bool EstUnDipoleAPlusieursEtats() const override { return true; }
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionCalculable() const override { return etat == 1 || etat == 2; }
    bool EtatAcceptable() const override;
    // Its voltage alone: the potentials of its ends.
    void LitterauxLusParEtatAcceptable(std::vector<const CLitteral*>& lues) const override {
        PotentielsLusParEtatAcceptable(lues);
    }
    bool TensionConstante() const override { return etat == 1 || etat == 2; }

    CLitteralPtr tensionSaturationHaute;
    CLitteralPtr tensionSaturationBasse;
    int32_t IDmodeleEntree = 0;
};
