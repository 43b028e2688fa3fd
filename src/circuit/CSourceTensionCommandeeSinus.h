#pragma once
// The controlled voltage source of AC circuits: the DC controlled source with its
// real gain, record and line, drawn with a sine sign.
#include <string>

#include "circuit/CSourceTensionCommandee.h"

class CSourceTensionCommandeeSinus : public CSourceTensionCommandee {
public:
    std::string GetClassID() const override { return "CSourceTensionCommandeeSinus"; }
    // The parent's symbol, then a sine sign one step in from the first terminal.
    void ConstruireRep2D(platform::Group2D* groupe) override;

protected:
    bool EstAlternative() const override { return true; }
};
