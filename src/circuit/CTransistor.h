#pragma once
// The bipolar transistor of DC circuits, NPN or PNP: a block of three terminals, the
// base (terminal 1) and the collector and the emitter (terminals 2 and 3, which a
// reversal exchanges), named by a literal of its own (T1, T2 ...), with its current
// amplification beta (ß1 ...) and the threshold voltage of its base-emitter junction
// ("Vt", shared by every transistor of a circuit). It has three states: off, linear
// mode and saturated.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CComposant.h"
#include "geometry/CPosition.h"

class CTransistor : public CComposant {
public:
    CTransistor() = default;
    ~CTransistor() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override { return "CTransistor"; }
    void ConstruireRep2D(platform::Group2D* groupe) override;
    void Rotation(CAngle& angle) override;
    void Permutation() override;
    void InitialisationParDefaut() override;
    std::string Nomenclature() const override;
    // One change per edit: the name (with the header), else the type, else beta's
    // notation, beta's value, the threshold's notation or its value, the first that differs.
    bool ChangementProprietes(const std::string& texte, CSchema& schema, bool& dessinModifie,
                              bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee) override;
    void TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const override;
    std::string TexteProprietes() const override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    void AjouterLitterauxDansSchema(CSchema& schema) override;
    void RetirerLitterauxDuSchema(CSchema& schema) override;
    // The name, beta's and the threshold's notations, from index 0.
    std::vector<std::string> NotationsUtilisees() const override;
    void MiseAJourNotations(const platform::Dictionary<std::string>& table) override;
    bool AdmisDansLeRegime(int32_t regime) const override { return regime == CodeRegime::DC; }
    // The block's checks, and the place of the emitter's arrow within the record bound.
    bool EnregistrementAcceptable() const override;
    std::vector<CDipoleModelePtr> ConstruireModele() override;
    void IDModeleConnecteEn(int32_t idBorne, std::vector<int32_t>& idModeles,
                            std::vector<int32_t>& extremites) const override;
    int NombreEtatsPossibles() const override { return 3; }
    std::string TexteEtat(int etat) const override;
    // "NPN" for type 0, "PNP" for type 1.
    std::string TexteType() const;

    int32_t NumeroCollecteur() const { return numeroCollecteur; }
    int32_t NumeroEmetteur() const { return numeroEmetteur; }
    int32_t Type() const { return type; }
    const CPosition& PositionFlecheEmetteur() const { return *positionFlecheEmetteur; }
    const std::shared_ptr<CLitteral>& Beta() const { return beta; }
    const std::shared_ptr<CLitteral>& TensionSeuil() const { return tensionSeuil; }

private:
    // The arrow's head for the present emitter, turned by the block's angle.
    void PlacerFlecheEmetteur();

    int32_t numeroCollecteur = 2;
    int32_t numeroEmetteur = 3;
    CPositionPtr positionFlecheEmetteur;
    std::shared_ptr<CLitteral> beta;
    int32_t type = 0;
    std::shared_ptr<CLitteral> tensionSeuil;
};
