#pragma once
// The diode: a two-terminal component with two states (off, on), a name literal of
// its own (D1 …) and a threshold-voltage literal ("Vd", 0.6 V) shared by every diode
// that names the same notation. Terminal 1 is the anode, terminal 2 the cathode.
#include <memory>
#include <string>
#include <vector>

#include "algebra/ModuleExpAlg.h"
#include "circuit/CComposant.h"

class CDiode : public CComposant {
public:
    CDiode() = default;
    ~CDiode() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;
    void Rotation(CAngle& angle) override;
    // A half turn through the component's own rotation, then the swap flag toggled.
    void Permutation() override;
    void InitialisationParDefaut() override;
    std::string Nomenclature() const override;
    // The name, the threshold's notation and its value are each checked before any of
    // them is applied: a refused edit changes nothing, an accepted one applies them all.
    bool ChangementProprietes(const std::string& texte, CSchema& schema, bool& notationModifiee,
                              bool& miseAJourComplete, bool& valeurModifiee) override;
    void TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const override;
    std::string TexteProprietes() const override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    void AjouterLitterauxDansSchema(CSchema& schema) override;
    void RetirerLitterauxDuSchema(CSchema& schema) override;
    std::vector<std::string> NotationsUtilisees() const override;
    void MiseAJourNotations(const platform::Dictionary<std::string>& table) override;
    std::vector<CDipoleModelePtr> ConstruireModele() override;
    int NombreEtatsPossibles() const override;
    std::string TexteEtat(int etat) const override;
    // A record read holds a name (kind 14) and a threshold of the class's kind.
    bool EnregistrementAcceptable() const override;

    std::shared_ptr<CLitteral> GetTensionSeuil() const { return tensionSeuil; }

protected:
    // The kind of the threshold literal: 6 for a diode.
    virtual CodeGrandeur GrandeurSeuil() const { return 6; }
    // Writes the block record, the section marker and both literals.
    void EcrireDiode(CObjectStream& stream, const std::string& marqueur) const;

    std::shared_ptr<CLitteral> tensionSeuil;
};
