#pragma once
// The sinusoidal voltage source of AC circuits: a complex emf whose modulus literal
// (the rms value) the user edits and whose argument literal (the phase) stays 0.
#include <string>

#include "circuit/CSourceTension.h"

class CSourceTensionSinus : public CSourceTension {
public:
    CSourceTensionSinus() = default;
    ~CSourceTensionSinus() override = default;

    std::string GetClassID() const override { return "CSourceTensionSinus"; }
    bool EstUneSourceDeTension() const override { return true; }

protected:
    std::string Marqueur() const override { return "/SourceTensionSinus/"; }
    std::string ClasseLitteral() const override { return "CLitteralComplexe"; }
    bool EstSinusoidale() const override { return true; }
};
