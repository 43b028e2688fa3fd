/*
 * Overrides the state-dependent methods of the amplifier input with fixed answers, while the
 * names, the listing and the zero-current formula are inherited.
 */
#pragma once
// The input of the AC linear amplifier: always as in linear mode.
#include "analysis/CDipoleEntreeAO.h"

class CDipoleEntreeAmpliLineaire : public CDipoleEntreeAO {
public:
    using CDipoleEntreeAO::CDipoleEntreeAO;

    void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes) override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionCalculable() const override { return true; }
    // The zero voltage is imposed through the formulas, so no solved value has to be tested.
    bool EtatAcceptable() const override { return true; }
    bool TensionConstante() const override { return true; }
};
