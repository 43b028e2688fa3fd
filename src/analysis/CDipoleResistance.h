#pragma once
// The model of a resistor, DC and AC: U = R I. In AC it also carries an impedance
// literal "#Z" + R's notation, which never joins the circuit's impedances: its
// voltage is always written with R itself.
#include <memory>
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleResistance : public CDipoleModeleAnalyse {
public:
    explicit CDipoleResistance(CLitteralPtr resistance);

    std::string Listing() const override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionDepuisGrandeur(std::shared_ptr<CLitteral>& grandeur,
                               std::function<PExpAlg(PExpAlg)>& tension) const override;
    bool TensionCalculable() const override { return true; }
    PExpAlg FormuleImpedance() const;
    CLitteralPtr GetImpedance() const { return impedance; }

    CLitteralPtr resistance;
    CLitteralPtr impedance;
};
