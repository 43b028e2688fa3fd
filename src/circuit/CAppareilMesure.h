#pragma once
// The common base of the voltmeter and the ammeter: a two-terminal component whose
// literal is the quantity it names and measures. It keeps the geometry of both of its
// drawings (a meter symbol, or a voltage or current arrow, as the preference says),
// turns between lying and standing, swaps its terminals, and writes its record.
#include <memory>
#include <string>
#include <vector>

#include "circuit/CComposant.h"
#include "geometry/CPosition.h"

class CAppareilMesure : public CComposant {
public:
    CAppareilMesure() = default;
    ~CAppareilMesure() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;
    // Lying becomes standing by one quarter turn, standing becomes lying by three; the
    // count turned is written into the angle.
    void Rotation(CAngle& angle) override;
    // Exchanges the terminals' places, the arrow's ends and the two circle points.
    void Permutation() override;
    void InitialisationParDefaut() override;
    std::string TexteProprietes() const override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    // A record read holds a literal of the measured kind, stands lying or standing and
    // keeps its points within the coordinates a record may hold.
    bool EnregistrementAcceptable() const override;

    virtual void ConstruireRep2DFleche(platform::Group2D& groupe);
    virtual void ConstruireRep2DAppareil(platform::Group2D& groupe);
    // "Appareil" draws the meter symbol, "Fleche" the arrow; any other text changes
    // nothing. Redraws only when the representation changes.
    virtual void SetRepresentation(const std::string& representation);

    int32_t GetGrandeurMesuree() const { return grandeurMesuree; }
    bool RepresenteParUneFleche() const { return representeParUneFleche; }
    const CPosition& GetOrigineFleche() const { return *origineFleche; }
    const CPosition& GetExtremiteFleche() const { return *extremiteFleche; }
    const CPosition& GetPositionRond(int n) const { return *positionRond[static_cast<size_t>(n - 1)]; }
    platform::Color GetCouleurFleche() const { return couleurFleche; }

protected:
    // Whether the notation is drawn as a complex one (the sinusoidal meters).
    bool NotationComplexe() const;
    // Reads the meter's record, its literal expected under that class ID.
    void LireAppareil(CObjectStream& stream, const std::string& classeLitteral);
    // The notation above a lying meter, beside a standing one.
    void DessinerNotationAppareil(platform::Group2D& groupe);

    int32_t grandeurMesuree = 0;
    std::string symbole;
    CPositionPtr origineFleche;
    CPositionPtr extremiteFleche;
    platform::Color couleurFleche;
    bool representeParUneFleche = false;
    std::vector<CPositionPtr> positionRond;   // entry n is positionRond[n - 1]
};
