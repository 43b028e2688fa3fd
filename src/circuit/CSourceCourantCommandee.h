#pragma once
// The controlled current source of DC circuits: its current is its gain times the
// voltage or current named by its control notation.
#include <string>

#include "circuit/CSourceCourant.h"
#include "circuit/CSourceCommandee.h"

class CSourceCourantCommandee : public CSourceCommandee<CSourceCourant> {
public:
    std::string GetClassID() const override { return "CSourceCourantCommandee"; }

protected:
    std::string Marqueur() const override { return "/SourceCourantCommandee/"; }
};
