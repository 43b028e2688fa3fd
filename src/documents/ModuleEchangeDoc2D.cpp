/*
 * Turns document elements into stream text and back for drags and the clipboard, and makes an
 * element from the stream text of a schematic group. The writers give an empty text on failure,
 * the readers nullptr or false, so a caller tests the result and nothing half read gets out. The
 * multi-element writer and reader share one field order and one offset test, and must change
 * together.
 */
#include "documents/ModuleEchangeDoc2D.h"

#include <cmath>

#include "circuit/CGroupe.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "documents/ModuleDocuments.h"
#include "geometry/CCadre.h"
#include "platform/Cede.h"

namespace ModuleEchangeDoc2D {

namespace {

// The largest grid step a schematic is shown at.
constexpr int32_t kEchelleMax = 100;

// Negative offsets pass, since an element may lie left of or above the first: -20000 is accepted,
// 20000.5 is not.
bool DecalageAcceptable(double d) { return std::isfinite(d) && std::fabs(d) <= kDecalageMax; }

} // namespace

std::string gTexteElement(const CElement2D& element) {
    auto flux = std::make_unique<CObjectStream>("");
    CAssertion::ObjetExistant(flux.get(), CodeAssertion::kCreation);
    flux->WriteObject(&element);
    if (flux->AnErrorOccurred()) return std::string();
    flux->Close();
    return flux->GetStreamText();
}

CElement2DPtr gLireElement(const std::string& texte) {
    if (texte.empty() || texte.size() > kTailleMaxDonnees) return nullptr;
    return ModuleDocuments::LireElement(texte);
}

std::string gTexteElementsPlaces(const std::vector<ElementPlace>& elements) {
    if (elements.empty() || static_cast<int64_t>(elements.size()) > kNombreMaxElements) return std::string();
    CObjectStream flux("");
    // Header, version and count come before the items, in the order gLireElementsPlaces reads
    // them; a change of layout needs a new version number.
    flux.WriteText(kEnTeteElementsPlaces);
    flux.WriteLong(kVersionElementsPlaces);
    flux.WriteLong(static_cast<int32_t>(elements.size()));
    for (const ElementPlace& e : elements) {
        // One missing element or one offset out of range gives up the whole payload, so the count
        // already written never disagrees with the items.
        if (!e.element || !DecalageAcceptable(e.dx) || !DecalageAcceptable(e.dy)) return std::string();
        flux.WriteDouble(e.dx);
        flux.WriteDouble(e.dy);
        flux.WriteObject(e.element.get());
    }
    if (flux.AnErrorOccurred()) return std::string();
    flux.Close();
    return flux.GetStreamText();
}

bool gLireElementsPlaces(const std::string& texte, std::vector<ElementPlace>& elements) {
    elements.clear();
    if (texte.empty() || texte.size() > kTailleMaxDonnees) return false;
    // No event reaches the document in the middle of a reading.
    platform::SansCede sansCede;
    CObjectStream flux(texte);
    if (flux.AnErrorOccurred() || flux.ReadText() != kEnTeteElementsPlaces) return false;
    if (flux.ReadLong() != kVersionElementsPlaces) return false;
    // The count is checked before the loop trusts it: with 240 bytes left, 10 items at most are
    // accepted.
    const int32_t n = flux.ReadLong();
    // Each item takes two doubles and a record of more than 8 bytes.
    if (flux.AnErrorOccurred() || n < 1 || n > kNombreMaxElements || n > flux.BytesLeft() / 24) return false;
    // Items gather in a local list, so a failure at the last one still leaves the caller's vector
    // empty, as cleared on entry.
    std::vector<ElementPlace> lus;
    for (int32_t i = 0; i < n; ++i) {
        ElementPlace e;
        e.dx = flux.ReadDouble();
        e.dy = flux.ReadDouble();
        if (flux.AnErrorOccurred() || !DecalageAcceptable(e.dx) || !DecalageAcceptable(e.dy)) return false;
        e.element = ModuleDocuments::LireElement(flux);
        if (!e.element || flux.AnErrorOccurred()) return false;
        lus.push_back(std::move(e));
    }
    if (flux.AnErrorOccurred() || flux.BytesLeft() != 0) return false;
    elements = std::move(lus);
    return true;
}

CElement2DPtr gElementDuGroupeSchema(const std::string& texteGroupe, int32_t echelle) {
    if (texteGroupe.empty() || texteGroupe.size() > kTailleMaxDonnees || echelle < 1 || echelle > kEchelleMax)
        return nullptr;
    auto groupe = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
    platform::SansCede sansCede;
    CObjectStream flux(texteGroupe);
    // The group reads its own data straight from the stream, without the object record that
    // LireElement expects.
    groupe->LireDonnees(&flux);
    if (flux.AnErrorOccurred()) return nullptr;
    flux.Close();
    // Elements read back stand in no schema: marked inserted, they draw in black
    // rather than in the grey of elements outside a schema.
    for (int k = 1; k <= groupe->Count(); ++k)
        if (auto e = groupe->ElementNumero(k)) e->SetInsere(true);
    // The drawing is built after the marking above, which decides its colours; a missing drawing
    // or frame ends in nullptr.
    auto vectoriel = groupe->ElementVectorielDuGroupe(echelle);
    if (!vectoriel || !vectoriel->dessin || !vectoriel->cadre) return nullptr;
    auto element = std::make_shared<CElement2D>(vectoriel->dessin, *vectoriel->cadre);
    CAssertion::ObjetExistant(element, CodeAssertion::kCreation);
    return element;
}

} // namespace ModuleEchangeDoc2D
