#pragma once
// The capacitor of AC circuits: a two-terminal component with one capacitance literal
// (C1, 1 µF), drawn as two plates between two leads.
#include <memory>
#include <string>
#include <vector>

#include "circuit/CComposant.h"

class CCondensateur : public CComposant {
public:
    CCondensateur() = default;
    ~CCondensateur() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;
    void Rotation(CAngle& angle) override;
    void InitialisationParDefaut() override;
    std::string Nomenclature() const override;
    bool ChangementProprietes(const std::string& texte, CSchema& schema, bool& notationModifiee,
                              bool& miseAJourComplete, bool& valeurModifiee) override;
    std::string TexteProprietes() const override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    std::vector<CDipoleModelePtr> ConstruireModele() override;
    // A record read holds a literal of the class's kind.
    bool EnregistrementAcceptable() const override;
};
