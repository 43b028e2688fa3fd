/*
 * Holds the copied content as text and rebuilds objects from it on demand. Each store method first
 * makes sure it has something to keep, then calls Effacer and sets its own field, so two kinds are
 * never held together and a refused store leaves the former content in place.
 */
#include "circuit/CPressePapierZandrup.h"

#include "circuit/CGroupe.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"

std::shared_ptr<CPressePapierZandrup> CPressePapierZandrup::pressePapier;

std::shared_ptr<CPressePapierZandrup>& CPressePapierZandrup::Application() {
    if (!pressePapier) pressePapier = std::make_shared<CPressePapierZandrup>();
    return pressePapier;
}

bool CPressePapierZandrup::DonneesDisponibles(int32_t type) const {
    switch (type) {
    case 1:
    case 2: return !elementsSchema.empty();
    case 3: return !elementsDoc2D.empty();
    case 4: return !proprietesComposant.empty();
    default: return false;
    }
}

void CPressePapierZandrup::StockerGroupe(const CGroupe* groupe, int32_t echelle) {
    if (groupe == nullptr) return;
    auto flux = std::make_unique<CObjectStream>("");
    CAssertion::ObjetExistant(flux.get(), "0000002");
    groupe->EcrireDonnees(*flux);
    // The error state is taken before the stream is closed, and the old content is cleared only
    // after the new text is known to be good.
    const bool erreur = flux->AnErrorOccurred();
    flux->Close();
    const std::string texte = flux->GetStreamText();
    if (erreur || texte.empty()) return;
    Effacer();
    // The scale must be set after Effacer, which puts it back to 0.
    echelleGroupe = echelle;
    elementsSchema = texte;
}

std::shared_ptr<CGroupe> CPressePapierZandrup::RestituerGroupe() const {
    auto groupe = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(groupe, "0000002");
    if (elementsSchema.empty()) return groupe;
    CObjectStream flux(elementsSchema);
    groupe->LireDonnees(&flux);
    const bool erreur = flux.AnErrorOccurred();
    flux.Close();
    // A failed read may have left some elements in the group, so it is emptied rather than
    // returned in part.
    if (erreur) groupe->Reset();
    return groupe;
}

void CPressePapierZandrup::StockerProprietesComposant(const std::string& texte) {
    if (texte.empty()) return;
    Effacer();
    proprietesComposant = texte;
}

void CPressePapierZandrup::StockerDonneesGroupeElementsDoc2D(const std::string& texte) {
    if (texte.empty()) return;
    Effacer();
    elementsDoc2D = texte;
}

void CPressePapierZandrup::Effacer() {
    elementsSchema.clear();
    echelleGroupe = 0;
    elementsDoc2D.clear();
    proprietesComposant.clear();
}
