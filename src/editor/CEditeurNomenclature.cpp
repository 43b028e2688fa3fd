/*
 * Keeps the schema and its regime number, and passes them to the panel when there is one.
 * NouvelleRegime calls that come while the panel is not shown are only stored; NouveauConteneur
 * applies the stored regime when it builds a panel.
 */
#include "editor/CEditeurNomenclature.h"

#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"

CEditeurNomenclature::CEditeurNomenclature(std::shared_ptr<CSchema> s) : schema(std::move(s)) {
    CAssertion::ObjetExistant(schema, "0000001");
    // Any other schema leaves the regime at 0, for which NouveauConteneur sends the panel no
    // change.
    if (std::dynamic_pointer_cast<CSchemaAC>(schema)) regime = 1;
}

CConteneurInstrument* CEditeurNomenclature::NouveauConteneur() {
    auto* panneau = new ConteneurEditeurNomenclature();
    // Must come before GetSchema, which checks the requester against the attached panel.
    AttacherConteneur(panneau);
    // The list shows the editor's schema from the start, in the layout of its regime.
    panneau->Event_Open(GetSchema(panneau->listBoxNomenclature));
    if (regime != 0) panneau->NouveauRegime(regime, schema);
    return panneau;
}

ConteneurEditeurNomenclature* CEditeurNomenclature::Panneau() const {
    // The cast is unchecked: it relies on the attached container being the one made by
    // NouveauConteneur. Null stays null.
    return static_cast<ConteneurEditeurNomenclature*>(Conteneur());
}

void CEditeurNomenclature::Reset() {
    // A document reset before the window exists (a file read at start-up) finds no
    // panel yet: nothing to reset.
    if (ConteneurEditeurNomenclature* p = Panneau()) p->Reset();
}

std::shared_ptr<CSchema> CEditeurNomenclature::GetSchema(const void* demandeur) const {
    ConteneurEditeurNomenclature* p = Panneau();
    // Compares addresses: the schema is given out only to the panel's own list box.
    CAssertion::CodeCorrect(p != nullptr && demandeur != nullptr && demandeur == p->listBoxNomenclature, "1311055");
    return schema;
}

std::string CEditeurNomenclature::TestConformiteSchema() const {
    ConteneurEditeurNomenclature* p = Panneau();
    if (!ConteneurAffiche() || p == nullptr || p->listBoxNomenclature == nullptr) return "aucune erreur";
    return p->listBoxNomenclature->TestConformiteSchema();
}

void CEditeurNomenclature::NouveauRegime(int32_t r, std::shared_ptr<CSchema> s) {
    schema = std::move(s);
    regime = r;
    if (ConteneurAffiche()) Panneau()->NouveauRegime(r, schema);
}
