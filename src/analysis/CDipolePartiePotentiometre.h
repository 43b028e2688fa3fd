#pragma once
// One part of a potentiometer's track: part 1, between terminal 1 and the wiper, of
// resistance x R; part 2, between terminal 3 and the wiper, of resistance (1 - x) R.
// Each behaves as a resistor of that resistance.
#include <cstdint>
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipolePartiePotentiometre : public CDipoleModeleAnalyse {
public:
    CDipolePartiePotentiometre(int32_t numero, CLitteralPtr resistancePotentiometre,
                               CLitteralPtr positionCurseur);

    std::string Listing() const override;
    std::string NomDipole() const override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionDepuisGrandeur(std::shared_ptr<CLitteral>& grandeur,
                               std::function<PExpAlg(PExpAlg)>& tension) const override;
    bool TensionCalculable() const override { return true; }
    int32_t GetNumero() const { return numero; }
    CLitteralPtr GetLitteralPositionCurseur() const { return positionCurseur; }

    int32_t numero;
    CLitteralPtr resistancePotentiometre;
    CLitteralPtr positionCurseur;

private:
    // x R for part 1, (1 - x) R for part 2, nil for another number.
    PExpAlg Resistance() const;
};
