#pragma once
// The sinusoidal current source of AC circuits: a complex current whose modulus
// literal (the rms value) the user edits and whose argument literal (the phase) stays 0.
#include <string>

#include "circuit/CSourceCourant.h"

class CSourceCourantSinus : public CSourceCourant {
public:
    CSourceCourantSinus() = default;
    ~CSourceCourantSinus() override = default;

    std::string GetClassID() const override { return "CSourceCourantSinus"; }
    bool EstUneSourceDeTension() const override { return false; }

protected:
    std::string Marqueur() const override { return "/SourceCourantSinus/"; }
    std::string ClasseLitteral() const override { return "CLitteralComplexe"; }
    bool EstSinusoidale() const override { return true; }
};
