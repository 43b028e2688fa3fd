#pragma once
// The controlled voltage source of DC circuits: its emf is its gain times the
// voltage or current named by its control notation.
#include <string>

#include "circuit/CSourceTension.h"
#include "circuit/CSourceCommandee.h"

class CSourceTensionCommandee : public CSourceCommandee<CSourceTension> {
public:
    std::string GetClassID() const override { return "CSourceTensionCommandee"; }

protected:
    std::string Marqueur() const override { return "/SourceTensionCommandee/"; }
};
