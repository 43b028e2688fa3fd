#pragma once
// The physical dimension of an alternating-current formula: integer exponents of the
// volt, the ampere and the hertz (capacitances, inductances, frequencies).
#include <cstdint>
#include <memory>
#include <string>

#include "algebra/CDimensionFormuleCC.h"

class CDimensionFormuleAC : public CDimensionFormuleCC {
public:
    CDimensionFormuleAC() = default;

    std::string TexteUnite() const override;
    void SetSansDimension() override;
    void SetTension() override;
    void SetIntensite() override;
    void SetResistance() override;
    bool EstSansDimension() const override;
    void Inverser() override;
    void EleverALaPuissance(int32_t n) override;
    void SetSiemens() override;
    void SetWatt() override;
    // The AC unit table: also "F", "H", "Hz", "rad/s", and "s" (the second) told
    // apart from "S" (the siemens).
    bool DimensionConnue(const std::string& unite) override;

    // Given a DC-typed argument, the volt and ampere forms of the base class run.
    using CDimensionFormuleCC::Copier;
    using CDimensionFormuleCC::IdentiqueA;
    using CDimensionFormuleCC::MultiplierPar;
    virtual void Copier(const CDimensionFormuleAC& autre);
    virtual bool IdentiqueA(const CDimensionFormuleAC& autre) const;
    virtual void MultiplierPar(const CDimensionFormuleAC& autre);
    virtual void SetInductance();
    virtual void SetCapacite();
    virtual void SetPulsation();
    virtual void SetFrequence();

    // Whether the text is one of "A", "V", "S", "W", "Hz", "rad/s", "s", "H", "F" or
    // the ohm sign (case ignored).
    static bool UniteConnue(const std::string& unite);
    // The dimension of a tree in AC, or nullptr when the tree is not homogeneous.
    static std::shared_ptr<CDimensionFormuleAC> DimensionDeLaFormuleAC(const CExpAlg& e);

    int32_t exposantHertz = 0;
};
