#pragma once
// The output of the AC linear amplifier: an unknown voltage whose peak value must stay
// strictly between the saturation voltages.
#include "analysis/CDipoleSortieAO.h"

class CDipoleSortieAmpliLineaire : public CDipoleSortieAO {
public:
    using CDipoleSortieAO::CDipoleSortieAO;

    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override { return nullptr; }
    bool TensionCalculable() const override { return false; }
    bool EtatAcceptable() const override;
    // Its voltage alone: the potentials of its ends.
    void LitterauxLusParEtatAcceptable(std::vector<const CLitteral*>& lues) const override {
        PotentielsLusParEtatAcceptable(lues);
    }
    bool TensionConstante() const override { return false; }
};
