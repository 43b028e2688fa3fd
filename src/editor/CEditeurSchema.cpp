#include "editor/CEditeurSchema.h"

#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"
#include "editor/CCanvasSchema.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "geometry/CPosition.h"

CEditeurSchema::CEditeurSchema(std::shared_ptr<CSchema> s) : schema(std::move(s)) {
    CAssertion::ObjetExistant(schema, "0000001");
    if (std::dynamic_pointer_cast<CSchemaAC>(schema)) regime = 1;
}

CConteneurInstrument* CEditeurSchema::NouveauConteneur() {
    auto* panneau = new ConteneurSchema();
    AttacherConteneur(panneau);
    // The canvas draws the editor's schema from the start, with the tools of its regime.
    panneau->Event_Open(GetSchema(panneau->canvasSchema));
    if (regime != 0) panneau->NouveauRegime(regime, schema);
    return panneau;
}

ConteneurSchema* CEditeurSchema::Panneau() const { return static_cast<ConteneurSchema*>(Conteneur()); }

void CEditeurSchema::Reset() {
    // A document reset before the window exists (a file read at start-up) finds no
    // panel yet: nothing to reset.
    if (ConteneurSchema* p = Panneau()) p->Reset();
}

std::shared_ptr<CSchema> CEditeurSchema::GetSchema(const void* demandeur) const {
    ConteneurSchema* p = Panneau();
    CAssertion::CodeCorrect(p != nullptr && demandeur != nullptr && demandeur == p->canvasSchema, "0110051");
    return schema;
}

void CEditeurSchema::MAJNormeSchema(const std::string& norme) {
    if (ConteneurSchema* p = Panneau(); p && p->palette) p->palette->MAJNormeSchema(norme);
}

std::shared_ptr<CPosition> CEditeurSchema::GetDernierePositionCliquee() const {
    ConteneurSchema* p = Panneau();
    // Nothing clicked yet: no position (an import then lets the schema choose the place).
    if (!ConteneurAffiche() || p == nullptr || p->canvasSchema == nullptr || !p->canvasSchema->ACliquee())
        return nullptr;
    return std::make_shared<CPosition>(p->canvasSchema->DernierePositionCliquee());
}

void CEditeurSchema::NouveauRegime(int32_t r, std::shared_ptr<CSchema> s) {
    schema = std::move(s);
    regime = r;
    if (ConteneurAffiche()) Panneau()->NouveauRegime(r, schema);
}
