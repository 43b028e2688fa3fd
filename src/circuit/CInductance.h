#pragma once
// The inductor of AC circuits: a two-terminal component with one inductance literal
// (L1, 1 H), drawn as a coil of three loops between two leads.
#include <memory>
#include <string>

#include "circuit/CComposantPassif.h"

class CInductance : public CComposantPassif {
public:
    CInductance();
    ~CInductance() override = default;

    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;

protected:
    CDipoleModelePtr Modele(IFabriqueModeles& fabrique) override;
};
