#pragma once
// The base of the labels: a block without terminal that names the grid node it is
// anchored at with a literal (a point name or a potential). Its frame lies in one of
// the four quadrants about the anchor, the notation in the frame's far corner; it is
// drawn as a cross on the anchor and the notation.
#include <cstdint>
#include <string>

#include "circuit/CBloc.h"

class CEtiquette : public CBloc {
public:
    CEtiquette() = default;
    ~CEtiquette() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;
    // Turns the frame into the next quadrants, clockwise; the text stays horizontal.
    void Rotation(CAngle& angle) override;
    void InitialisationParDefaut() override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    // A record read holds no terminal and a literal of the class's kind.
    bool EnregistrementAcceptable() const override;

    // True when the other label is given and stands at the same node.
    virtual bool MemeAncrageQue(const CEtiquette* autre) const;

    int32_t GetGrandeurEtiquette() const { return grandeurEtiquette; }

protected:
    // Reads the label's record, its literal expected under that class ID.
    void LireEtiquette(CObjectStream& stream, const std::string& classeLitteral);
    // Frame, inner rectangle, text point and alignment of the current orientation.
    void PlacerSelonOrientation();

    int32_t grandeurEtiquette = 0;
};
