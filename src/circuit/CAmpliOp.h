#pragma once
// The operational amplifier: a block of three terminals (two inputs, terminal 1 and 2,
// and the output, terminal 3, whose voltage is taken against the ground), named by a
// literal of its own (A1, A2 ...) and limited by a high and a low saturation voltage
// ("VsatH", "VsatL"), which every amplifier of a circuit shares until one is renamed.
// It turns by half turns only, and its reversal exchanges its + and − inputs. It has
// three states: high saturation, low saturation and linear mode.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CComposant.h"
#include "geometry/CPosition.h"

class CAmpliOp : public CComposant {
public:
    CAmpliOp() = default;
    ~CAmpliOp() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override { return "CAmpliOp"; }
    void ConstruireRep2D(platform::Group2D* groupe) override;
    // Any turn but 0 is a half turn; the angle given is rewritten to say so.
    void Rotation(CAngle& angle) override;
    void Permutation() override;
    void InitialisationParDefaut() override;
    std::string Nomenclature() const override;
    // One change per edit: the name (with the header), else the high saturation
    // notation, else the low one, else the two values, both checked before either is
    // stored, and the high value kept strictly above the low one.
    bool ChangementProprietes(const std::string& texte, CSchema& schema, bool& dessinModifie,
                              bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee) override;
    void TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const override;
    std::string TexteProprietes() const override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    void AjouterLitterauxDansSchema(CSchema& schema) override;
    void RetirerLitterauxDuSchema(CSchema& schema) override;
    // The name, the low and the high saturation notations, from index 0.
    std::vector<std::string> NotationsUtilisees() const override;
    bool AdmisDansLeRegime(int32_t regime) const override;
    // The block's checks, and the places of the two signs and of the triangle within
    // the record bound.
    bool EnregistrementAcceptable() const override;
    std::vector<CDipoleModelePtr> ConstruireModele() override;
    void IDModeleConnecteEn(int32_t idBorne, std::vector<int32_t>& idModeles,
                            std::vector<int32_t>& extremites) const override;
    int NombreEtatsPossibles() const override { return 3; }
    std::string TexteEtat(int etat) const override;

    int32_t NumeroEntreePlus() const { return numeroEntreePlus; }
    int32_t NumeroEntreeMoins() const { return numeroEntreeMoins; }
    const CPosition& PositionSignePlus() const { return *positionSignePlus; }
    const CPosition& PositionSigneMoins() const { return *positionSigneMoins; }
    const CPosition& PositionTriangle() const { return *positionTriangle; }
    const std::shared_ptr<CLitteral>& TensionSaturationHaute() const { return tensionSaturationHaute; }
    const std::shared_ptr<CLitteral>& TensionSaturationBasse() const { return tensionSaturationBasse; }

protected:
    // True for the linear amplifier of AC circuits.
    virtual bool EstLineaire() const { return false; }

    int32_t numeroEntreePlus = 2;
    int32_t numeroEntreeMoins = 1;
    CPositionPtr positionSignePlus;
    CPositionPtr positionSigneMoins;
    CPositionPtr positionTriangle;
    std::shared_ptr<CLitteral> tensionSaturationHaute;
    std::shared_ptr<CLitteral> tensionSaturationBasse;
};
