#pragma once
// What a dipole model with an impedance of its own offers: the formula of its
// impedance and the impedance literal that stands for it in the circuit equations.
// The AC inductor and capacitor models implement it.
#include <memory>

#include "algebra/CExpAlg.h"

class CLitteral;

class CIImpedance {
public:
    virtual ~CIImpedance() = default;
    // A new tree of the impedance's formula, built through the builders.
    virtual PExpAlg FormuleImpedance() = 0;
    virtual std::shared_ptr<CLitteral> GetImpedance() = 0;
    virtual void SetImpedance(std::shared_ptr<CLitteral> impedance) = 0;
};
