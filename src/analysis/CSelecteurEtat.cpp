#include "analysis/CSelecteurEtat.h"

#include "algebra/CListeLitteraux.h"
#include "analysis/CGroupeDipoles.h"
#include "circuit/CComposant.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

CSelecteurEtat::CSelecteurEtat(const std::vector<std::shared_ptr<CComposant>>& composants,
                               const CGroupeDipoles& dipoles, int32_t idSchema) {
    std::vector<int> nbEtats;
    std::vector<int> nbModeles;
    for (const auto& c : composants) {
        CAssertion::ObjetExistant(c, CodeAssertion::kPrecondition);
        int n = 0;
        for (int32_t id : c->IDmodele()) {
            auto d = dipoles.Dipole(id);
            CAssertion::ObjetExistant(d, CodeAssertion::kPrecondition);
            dipoles_.push_back(d);
            ++n;
        }
        nbModeles.push_back(n);
        nbEtats.push_back(std::max(1, c->NombreEtatsPossibles()));
        nomsComposants_.push_back(c->GetNom());
    }
    std::size_t total = 1;
    for (int n : nbEtats) total *= static_cast<std::size_t>(n);
    std::vector<int> compteur(composants.size(), 1);
    for (std::size_t k = 0; k < total; ++k) {
        auto e = std::make_shared<CEtatCircuit>(idSchema);
        for (std::size_t c = 0; c < composants.size(); ++c) {
            for (int m = 0; m < nbModeles[c]; ++m) e->etatComposant.push_back(compteur[c]);
            e->texteEtat += composants[c]->GetNom() + " " + composants[c]->TexteEtat(compteur[c]) + "\n";
        }
        if (composants.empty()) e->texteEtat = "\n";
        etats_.push_back(e);
        // Mixed-radix count, the first component fastest.
        for (std::size_t c = 0; c < compteur.size(); ++c) {
            if (++compteur[c] <= nbEtats[c]) break;
            compteur[c] = 1;
        }
    }
}

CSelecteurEtat::~CSelecteurEtat() = default;

void CSelecteurEtat::Appliquer(int32_t numero) {
    courant_ = numero;
    const auto& e = etats_[static_cast<std::size_t>(numero - 1)];
    for (std::size_t i = 0; i < dipoles_.size() && i < e->etatComposant.size(); ++i)
        dipoles_[i]->etat = e->etatComposant[i];
}

void CSelecteurEtat::RemettreEtats() {
    for (auto& d : dipoles_) d->etat = 0;
    courant_ = 0;
}

bool CSelecteurEtat::EtatSuivant() {
    if (courant_ < NombreEtats()) {
        Appliquer(courant_ + 1);
        return true;
    }
    RemettreEtats();
    return false;
}

void CSelecteurEtat::SupprimerEtatCourant() {
    if (!EtatSelectionne()) return;
    const int32_t n = courant_;
    etats_.erase(etats_.begin() + (n - 1));
    if (n == 1) RemettreEtats();
    else Appliquer(n - 1);
}

void CSelecteurEtat::SupprimerEtatsNonResolus() {
    CAssertion::CodeCorrect(courant_ == 0, CodeAssertion::kPrecondition);
    for (auto i = etats_.size(); i-- > 0;) {
        if (!etats_[i]->etatResolu) etats_.erase(etats_.begin() + static_cast<std::ptrdiff_t>(i));
        platform::Cede();
    }
}

int32_t CSelecteurEtat::NombreEtatsResolus() const {
    int32_t n = 0;
    for (const auto& e : etats_) n += e->etatResolu ? 1 : 0;
    return n;
}

CEtatCircuitPtr CSelecteurEtat::GetEtatCourant() const {
    return EtatSelectionne() ? etats_[static_cast<std::size_t>(courant_ - 1)] : nullptr;
}

void CSelecteurEtat::DebutFonctionnement(CListeLitteraux& table) {
    CAssertion::CodeCorrect(NombreEtats() >= 1, CodeAssertion::kPrecondition);
    Appliquer(1);
    etats_[0]->MiseAJourFormulesLitterauxCircuit(table);
}

void CSelecteurEtat::EtatFonctionnementSuivant(CListeLitteraux& table) {
    if (NombreEtats() == 0) return;
    Appliquer(courant_ >= NombreEtats() ? 1 : courant_ + 1);
    GetEtatCourant()->MiseAJourFormulesLitterauxCircuit(table);
}

void CSelecteurEtat::FinFonctionnement() { RemettreEtats(); }

bool CSelecteurEtat::EtatCourantAcceptable() const {
    for (const auto& d : dipoles_)
        if (!d->EtatAcceptable()) return false;
    return true;
}

bool CSelecteurEtat::EtatCourantResolu() const {
    if (courant_ == 0) return false;
    CAssertion::CodeCorrect(courant_ <= NombreEtats(), CodeAssertion::kPrecondition);
    return etats_[static_cast<std::size_t>(courant_ - 1)]->etatResolu;
}

void CSelecteurEtat::Reset() {
    RemettreEtats();
    dipoles_.clear();
    etats_.clear();
    nomsComposants_.clear();
}

namespace {
// Replaces the whole line "old ..." at the start of each line of a state text.
std::string RenommerLignes(const std::string& texte, const std::string& ancienne, const std::string& nouvelle) {
    std::string r;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        std::string ligne = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        const std::size_t blanc = ligne.find(' ');
        if (blanc != std::string::npos && platform::TexteEgal(ligne.substr(0, blanc), ancienne))
            ligne = nouvelle + ligne.substr(blanc);
        r += ligne;
        if (fin == std::string::npos) break;
        r += '\n';
        debut = fin + 1;
    }
    return r;
}
} // namespace

void CSelecteurEtat::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    const bool composant = EstUnNomDeComposant(ancienne);
    for (auto& e : etats_) {
        for (auto& n : e->notationLitteralACalculer)
            if (platform::TexteEgal(n, ancienne)) n = nouvelle;
        if (composant) e->texteEtat = RenommerLignes(e->texteEtat, ancienne, nouvelle);
    }
    if (composant)
        for (auto& n : nomsComposants_)
            if (platform::TexteEgal(n, ancienne)) n = nouvelle;
}

std::vector<std::string> CSelecteurEtat::TextesDesEtats() const {
    std::vector<std::string> t;
    if (dipoles_.empty()) return t;
    for (const auto& e : etats_) t.push_back(e->texteEtat);
    return t;
}

bool CSelecteurEtat::EstUnNomDeComposant(const std::string& texte) const {
    for (const auto& n : nomsComposants_)
        if (platform::TexteEgal(n, texte)) return true;
    return false;
}

std::string CSelecteurEtat::Listing() const {
    std::string s = "Nombre d'etats : " + std::to_string(NombreEtats()) + "   etat courant : " +
                    std::to_string(courant_) + "\n";
    for (const auto& e : etats_) s += e->Listing();
    return s;
}
