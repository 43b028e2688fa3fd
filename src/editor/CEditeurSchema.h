#pragma once
// The schematic editor instrument: the model side of the schematic panel. It holds
// the document's schema for the canvas, makes the panel, passes a change of regime
// and of symbol norm on to it, and tells where the canvas was last clicked.
#include <cstdint>
#include <memory>
#include <string>

#include "core/CInstrument.h"

class CPosition;
class CSchema;
class ConteneurSchema;

class CEditeurSchema : public CInstrument {
public:
    // The data object must be a schema (check "0000001").
    explicit CEditeurSchema(std::shared_ptr<CSchema> schema);

    CConteneurInstrument* NouveauConteneur() override;
    std::string GetClassID() const override { return "CEditeurSchema"; }
    bool EstUnInstrumentDeMesure() const override { return true; }
    void Reset() override;

    // The schema, for the canvas that draws it (check "0110051").
    std::shared_ptr<CSchema> GetSchema(const void* demandeur) const;
    // The norm text ("normeEU" or "normeUS") for the palette, when there is a panel.
    void MAJNormeSchema(const std::string& norme);
    // The grid node of the last press on the canvas; nullptr when the panel is not shown.
    std::shared_ptr<CPosition> GetDernierePositionCliquee() const;
    // Takes the schema of the regime; the panel follows when it is shown.
    void NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema);

    ConteneurSchema* Panneau() const;
    int32_t Regime() const { return regime; }

private:
    std::shared_ptr<CSchema> schema;
    int32_t regime = 0;
};
