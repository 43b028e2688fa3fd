#pragma once
// The input model of an operational amplifier, from its + input (end 1) to its -
// input (end 2): never any current; in linear mode (state 3) a zero voltage; in high
// (1) or low (2) saturation an unknown voltage of the matching sign.
#include <cstdint>
#include <string>

#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleEntreeAO : public CDipoleModeleAnalyse {
public:
    explicit CDipoleEntreeAO(const std::string& nom);

    std::string Listing() const override;
    std::string NomDipole() const override;
    bool EstUnDipoleAPlusieursEtats() const override { return true; }
    void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes) override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    bool EtablirIntensite(CLitteral& intensite, bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionCalculable() const override { return etat == 3; }
    bool EtatAcceptable() const override;
    // Its voltage alone: the potentials of its ends.
    void LitterauxLusParEtatAcceptable(std::vector<const CLitteral*>& lues) const override {
        PotentielsLusParEtatAcceptable(lues);
    }
    bool TensionConstante() const override { return etat == 3; }
    bool IntensiteNonConstante() const override { return false; }

    int32_t IDmodeleSortie = 0;
};
