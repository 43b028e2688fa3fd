#pragma once
// The voltmeter of AC circuits: its literal is a complex voltage with its rms modulus and its argument;
// its line lists the modulus and argument notations, and its notation is drawn as a
// complex one.
#include <string>

#include "circuit/CVoltmetre.h"

class CVoltmetreSinus : public CVoltmetre {
public:
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    std::string Nomenclature() const override;
    // Empty: the values are the modulus's and the argument's.
    std::string TexteProprietes() const override;
    // An AC class: a DC schema refuses it (and it takes no literal there).
    bool AdmisDansLeRegime(int32_t regime) const override { return regime == CodeRegime::AC; }
    // The complex literal of an AC schema; none on another regime.
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
};
