#include "circuit/CPressePapierZandrup.h"

#include "circuit/CGroupe.h"
#include "core/CObjectStream.h"

std::shared_ptr<CPressePapierZandrup>& CPressePapierZandrup::Application() {
    static std::shared_ptr<CPressePapierZandrup> presse = std::make_shared<CPressePapierZandrup>();
    return presse;
}

bool CPressePapierZandrup::DonneesDisponibles(int32_t type) const {
    if (type == 1 || type == 2) return !texteGroupe.empty();
    if (type == 4) return !proprietesComposant.empty();
    return false;
}

void CPressePapierZandrup::StockerGroupe(const CGroupe* groupe, int32_t echelle) {
    if (groupe == nullptr) return;
    CObjectStream stream;
    groupe->EcrireDonnees(stream);
    stream.Close();
    if (stream.AnErrorOccurred()) return;
    std::string texte = stream.GetStreamText();
    if (texte.empty()) return;
    Effacer();
    texteGroupe = texte;
    echelleGroupe = echelle;
}

std::shared_ptr<CGroupe> CPressePapierZandrup::RestituerGroupe() const {
    auto groupe = std::make_shared<CGroupe>();
    if (texteGroupe.empty()) return groupe;
    CObjectStream stream(texteGroupe);
    groupe->LireDonnees(&stream);
    if (stream.AnErrorOccurred()) return std::make_shared<CGroupe>();
    return groupe;
}

void CPressePapierZandrup::StockerProprietesComposant(const std::string& texte) {
    if (texte.empty()) return;
    Effacer();
    proprietesComposant = texte;
}

void CPressePapierZandrup::Effacer() {
    texteGroupe.clear();
    echelleGroupe = 0;
    proprietesComposant.clear();
}
