#pragma once
// The controlled current source of AC circuits: the DC controlled source with its
// real gain, record and line, drawn with a sine sign.
#include <string>

#include "circuit/CSourceCourantCommandee.h"

class CSourceCourantCommandeeSinus : public CSourceCourantCommandee {
public:
    std::string GetClassID() const override { return "CSourceCourantCommandeeSinus"; }
    // The parent's symbol, then a sine sign one step in from the first terminal.
    void ConstruireRep2D(platform::Group2D* groupe) override;

protected:
    bool EstAlternative() const override { return true; }
};
