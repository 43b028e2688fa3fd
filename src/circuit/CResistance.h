#pragma once
// The resistor: a two-terminal component with one resistance literal (R1, 1 kΩ),
// drawn as a box (European norm) or a zigzag (US norm) between two leads.
#include <memory>
#include <string>

#include "circuit/CComposantPassif.h"

class CResistance : public CComposantPassif {
public:
    CResistance();
    ~CResistance() override = default;

    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;

protected:
    CDipoleModelePtr Modele(IFabriqueModeles& fabrique) override;
};
