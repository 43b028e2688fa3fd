#pragma once
// The ground: a block with one terminal at its anchor that marks the reference of the
// circuit's potentials. No literal, no model, no state, no line in the component list;
// it cannot be turned. Its symbol follows the drawing norm.
#include <string>
#include <vector>

#include "circuit/CBloc.h"

class CMasse : public CBloc {
public:
    CMasse() = default;
    ~CMasse() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;
    void InitialisationParDefaut() override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    void AjouterLitterauxDansSchema(CSchema& schema) override;
    void RetirerLitterauxDuSchema(CSchema& schema) override;
    std::vector<std::string> NotationsUtilisees() const override;
    void MiseAJourNotations(const platform::Dictionary<std::string>& table) override;
    // A record read holds one terminal, at the anchor, and stands upright.
    bool EnregistrementAcceptable() const override;
};
