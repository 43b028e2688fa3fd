#pragma once
// What the independent sources share: a two-terminal component lying between
// terminals 1 and 2, valued by one literal, with the numbers of its + and − poles and
// the places of its + and − signs, which follow the sign of the value. CSourceTension
// and CSourceCourant are its two classes (and, through them, their sinusoidal and
// controlled subclasses); each says which quantity it imposes, how its record is
// marked and in which regime it may be placed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CComposant.h"
#include "geometry/CPosition.h"

class CSource : public CComposant {
public:
    CSource() = default;
    ~CSource() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;
    void Rotation(CAngle& angle) override;
    void Permutation() override;
    void InitialisationParDefaut() override;
    std::string Nomenclature() const override;
    bool ChangementProprietes(const std::string& texte, CSchema& schema, bool& dessinModifie,
                              bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee) override;
    std::string TexteProprietes() const override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    void SetLitteral(const std::shared_ptr<CLitteral>& l) override;
    bool AdmisDansLeRegime(int32_t regime) const override;
    bool AccorderAuLitteral() override;
    std::vector<CDipoleModelePtr> ConstruireModele() override;
    // The block's checks, and the places of the two signs within the record bound.
    bool EnregistrementAcceptable() const override;

    int32_t NumeroPolePlus() const { return numeroPolePlus; }
    int32_t NumeroPoleMoins() const { return numeroPoleMoins; }
    const CPosition* PositionSignePlus() const { return positionSignePlus.get(); }
    const CPosition* PositionSigneMoins() const { return positionSigneMoins.get(); }

    // True for the voltage sources, false for the current sources.
    virtual bool EstUneSourceDeTension() const = 0;

protected:
    // The quantity kind of the block literal: 5 (emf) or 2 (source current).
    int32_t GrandeurSource() const { return EstUneSourceDeTension() ? 5 : 2; }
    // The section marker of the record.
    virtual std::string Marqueur() const = 0;
    // The class ID of the literal's record.
    virtual std::string ClasseLitteral() const { return "CLitteral"; }
    // Sinusoidal sources draw a sine sign in place of the + and − signs, and the first
    // letter of their notation bold.
    virtual bool EstSinusoidale() const { return false; }
    // Exchanges the pole numbers and the places of the two signs.
    void InverserPoles();

    int32_t numeroPolePlus = 1;
    int32_t numeroPoleMoins = 2;
    CPositionPtr positionSignePlus;
    CPositionPtr positionSigneMoins;
    // The value the poles were last set for: a value of the other sign swaps them.
    double valeurPoles = 0.0;
};
