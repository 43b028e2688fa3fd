#pragma once
// The base-emitter junction of a bipolar transistor, from the base (end 1) to the
// emitter (end 2): off (state 1), zero current with the voltage up to the threshold,
// the threshold itself included; conducting (states 2 and 3), the threshold voltage
// with a strictly forward current. Type 0 NPN conducts from end 1 to end 2, type 1
// PNP the other way.
#include <cstdint>
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleBaseEmetteur : public CDipoleModeleAnalyse {
public:
    CDipoleBaseEmetteur(const std::string& nom, CLitteralPtr tensionSeuil, int32_t type);

    std::string Listing() const override;
    std::string NomDipole() const override { return "BE " + nomComposant; }
    bool EstUnDipoleAPlusieursEtats() const override { return true; }
    void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes) override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    bool EtablirIntensite(CLitteral& intensite, bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionCalculable() const override { return etat == 2 || etat == 3; }
    bool EtatAcceptable() const override;
    bool TensionConstante() const override { return etat == 2 || etat == 3; }
    bool IntensiteNonConstante() const override { return etat == 2 || etat == 3; }

    int32_t IDmodeleCE = 0;
    CLitteralPtr tensionSeuil;
    int32_t type;
};
