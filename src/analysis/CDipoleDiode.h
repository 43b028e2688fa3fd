#pragma once
// The model of a diode or an LED (DC): an ideal switch with a threshold. State 1 (off):
// zero current, voltage free up to the threshold; state 2 (on): voltage equal to the
// threshold, current strictly forward. End 1 is the anode side. The boundary (voltage
// exactly at the threshold, zero current) belongs to the off state alone.
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleDiode : public CDipoleModeleAnalyse {
public:
    CDipoleDiode(const std::string& nom, CLitteralPtr tensionSeuil);

    std::string Listing() const override;
    bool EstUnDipoleAPlusieursEtats() const override { return true; }
    void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes) override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    bool EtablirIntensite(CLitteral& intensite, bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionCalculable() const override { return etat == 2; }
    bool EtatAcceptable() const override;
    bool TensionConstante() const override { return etat == 2; }
    bool IntensiteNonConstante() const override { return etat == 2; }

    CLitteralPtr tensionSeuil;
};
