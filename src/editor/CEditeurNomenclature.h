#pragma once
// The component-list editor instrument: the model side of the component-list panel.
// It holds the document's schema for the list, makes the panel, passes a change of
// regime on to it and answers the list's own consistency check.
#include <cstdint>
#include <memory>
#include <string>

#include "core/CInstrument.h"

class CSchema;
class ConteneurEditeurNomenclature;

class CEditeurNomenclature : public CInstrument {
public:
    // The data object must be a schema (check "0000001").
    explicit CEditeurNomenclature(std::shared_ptr<CSchema> schema);

    CConteneurInstrument* NouveauConteneur() override;
    std::string GetClassID() const override { return "CEditeurNomenclature"; }
    void Reset() override;

    // The schema, for the component list box that shows it (check "1311055").
    std::shared_ptr<CSchema> GetSchema(const void* demandeur) const;
    // "aucune erreur" when the rows agree with the component list, or when the panel
    // is not shown; otherwise the list's verdict.
    std::string TestConformiteSchema() const;
    void NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema);

    ConteneurEditeurNomenclature* Panneau() const;

private:
    std::shared_ptr<CSchema> schema;
    int32_t regime = 0;
};
