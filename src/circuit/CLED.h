#pragma once
// The light-emitting diode: a diode with its own threshold literal ("Vl", 1.5 V), a
// taller footprint and two light arrows drawn about a point kept beside it.
#include <memory>
#include <string>

#include "circuit/CDiode.h"
#include "geometry/CPosition.h"

class CLED : public CDiode {
public:
    CLED() = default;
    ~CLED() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;
    void Rotation(CAngle& angle) override;
    void InitialisationParDefaut() override;
    bool EnregistrementAcceptable() const override;

    const CPosition& GetPositionFleches() const { return *positionFleches; }

protected:
    CodeGrandeur GrandeurSeuil() const override { return 18; }

private:
    // The arrows' point, in grid steps from the anchor.
    CPositionPtr positionFleches;
};
