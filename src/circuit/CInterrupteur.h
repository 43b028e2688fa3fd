#pragma once
// The switch: a two-terminal component that is open or closed, its state being the
// block's swap flag, toggled by the reverse tool. Its literal is its name only (K1 …),
// never shared and without a value. Drawn as two contacts and a blade, raised when
// open.
#include <memory>
#include <string>
#include <vector>

#include "circuit/CComposant.h"

class CInterrupteur : public CComposant {
public:
    CInterrupteur() = default;
    ~CInterrupteur() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;
    void Rotation(CAngle& angle) override;
    // Opens a closed switch and closes an open one; neither redraws nor tells anybody.
    void Permutation() override;
    void InitialisationParDefaut() override;
    std::string TexteProprietes() const override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    std::vector<CDipoleModelePtr> ConstruireModele() override;
    bool EnregistrementAcceptable() const override;

    virtual bool EstFerme() const { return permute; }
};
