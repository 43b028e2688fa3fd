#pragma once
// The family of the resistor, the inductor and the capacitor: a two-terminal
// component with one value literal. The three behave alike in every operation but
// their class ID, their section marker, the quantity kind of their literal, their
// dipole model and their drawing, which each class gives.
#include <memory>
#include <string>
#include <vector>

#include "algebra/ModuleExpAlg.h"
#include "circuit/CComposant.h"

class IFabriqueModeles;

class CComposantPassif : public CComposant {
public:
    ~CComposantPassif() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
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

protected:
    // The quantity kind of the value literal and the section marker of the record.
    CComposantPassif(CodeGrandeur grandeur, std::string marqueur);
    // The class's dipole model of its value literal.
    virtual CDipoleModelePtr Modele(IFabriqueModeles& fabrique) = 0;

private:
    CodeGrandeur grandeurValeur;
    std::string marqueurSection;
};
