#pragma once
// The potentiometer: a resistive track between terminals 1 and 3 with a wiper,
// terminal 2. Its block literal is the track resistance (P1, P2 ...), its own literal
// the wiper position x (x1, x2 ...), from 0 on terminal 1 to 1 on terminal 3. It
// stands in both regimes, is never reversed, and is modelled as two track parts
// joined at the wiper.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CComposant.h"

class CPotentiometre : public CComposant {
public:
    CPotentiometre() = default;
    ~CPotentiometre() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override { return "CPotentiometre"; }
    void ConstruireRep2D(platform::Group2D* groupe) override;
    void Rotation(CAngle& angle) override;
    void InitialisationParDefaut() override;
    std::string Nomenclature() const override;
    // One change per edit: R's notation (with the header, then the rest is looked at),
    // else R's value, else x's notation, else x's value.
    bool ChangementProprietes(const std::string& texte, CSchema& schema, bool& dessinModifie,
                              bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee) override;
    void TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const override;
    std::string TexteProprietes() const override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    void AjouterLitterauxDansSchema(CSchema& schema) override;
    void RetirerLitterauxDuSchema(CSchema& schema) override;
    // R's and x's notations, from index 0.
    std::vector<std::string> NotationsUtilisees() const override;
    void MiseAJourNotations(const platform::Dictionary<std::string>& table) override;
    std::vector<CDipoleModelePtr> ConstruireModele() override;
    void IDModeleConnecteEn(int32_t idBorne, std::vector<int32_t>& idModeles,
                            std::vector<int32_t>& extremites) const override;

    const std::shared_ptr<CLitteral>& PositionCurseur() const { return positionCurseur; }

private:
    std::shared_ptr<CLitteral> positionCurseur;
};
