#pragma once
// The potential label of AC circuits: its literal is a complex potential with its rms
// modulus and its argument; its line lists their notations, and its notation is drawn
// as a complex one.
#include <string>

#include "circuit/CComposant.h"
#include "circuit/CEtiquettePotentiel.h"

class CEtiquettePotentielSinus : public CEtiquettePotentiel {
public:
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    std::string Nomenclature() const override;
    std::string TexteProprietes() const override;
    // An AC class: a DC schema refuses it (and it takes no literal there).
    bool AdmisDansLeRegime(int32_t regime) const override { return regime == CodeRegime::AC; }
    // The complex literal of an AC schema; none on another regime.
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
};
