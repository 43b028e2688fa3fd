#include "analysis/CSelecteurEtat.h"

#include "algebra/CListeLitteraux.h"
#include "analysis/CDipoleSortieAO.h"
#include "analysis/CGroupeDipoles.h"
#include "circuit/CComposant.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace {
const char* const kFinLigne = "\n";
}

uint64_t CSelecteurEtat::NombreCombinaisons(const std::vector<std::shared_ptr<CComposant>>& composants) {
    uint64_t n = 1;
    for (const auto& c : composants) {
        if (!c) continue;
        n *= static_cast<uint64_t>(std::max(1, c->NombreEtatsPossibles()));
        if (n > kNombreEtatsMaximal) return kNombreEtatsMaximal + 1;
    }
    return n;
}

CSelecteurEtat::CSelecteurEtat(const std::vector<std::shared_ptr<CComposant>>& composants,
                               const CGroupeDipoles& dipoles, int32_t idSchema) {
    CAssertion::CodeCorrect(NombreCombinaisons(composants) <= kNombreEtatsMaximal, CodeAssertion::kPrecondition);
    if (composants.empty()) {
        auto e = std::make_shared<CEtatCircuit>(std::vector<int32_t>{}, kFinLigne, idSchema);
        CAssertion::ObjetExistant(e, CodeAssertion::kCreation);
        etat.push_back(e);
        return;
    }
    std::vector<int32_t> nbEtats;
    for (const auto& c : composants) {
        CAssertion::ObjetExistant(c, "2701062");
        nbEtats.push_back(std::max(1, c->NombreEtatsPossibles()));
        for (int32_t id : c->IDmodele()) {
            auto d = dipoles.Dipole(id);
            CAssertion::ObjetExistant(d, "2701061");
            dipoleMultiEtat.push_back(d);
        }
        platform::Cede();
    }
    // Mixed-radix count, the first component the lowest digit.
    std::vector<int32_t> compteur(composants.size(), 1);
    const auto total = static_cast<int32_t>(NombreCombinaisons(composants));
    etat.reserve(static_cast<std::size_t>(total));
    for (int32_t r = 1; r <= total; ++r) {
        std::vector<int32_t> etats;
        std::string texte;
        for (std::size_t c = 0; c < composants.size(); ++c) {
            const int32_t t = compteur[c];
            etats.insert(etats.end(), composants[c]->IDmodele().size(), t);
            texte += composants[c]->GetNom() + " " + composants[c]->TexteEtat(t) + kFinLigne;
            if (r == 1) nomComposant.push_back(composants[c]->GetNom());
        }
        CAssertion::CodeCorrect(etats.size() == dipoleMultiEtat.size(), "2701063");
        auto e = std::make_shared<CEtatCircuit>(etats, std::move(texte), idSchema);
        CAssertion::ObjetExistant(e, CodeAssertion::kCreation);
        etat.push_back(e);
        for (std::size_t c = 0; c < compteur.size(); ++c) {
            if (++compteur[c] <= nbEtats[c]) break;
            compteur[c] = 1;
        }
        platform::Cede();
    }
}

CSelecteurEtat::~CSelecteurEtat() = default;

void CSelecteurEtat::Reset() {
    preparateur_ = nullptr;
    etatInstalle = 0;
    ResetEtatsDipoles();
    dipoleMultiEtat.clear();
    etat.clear();
    nomComposant.clear();
}

void CSelecteurEtat::AppliquerEtat(int32_t n) {
    CAssertion::CodeCorrect(n >= 1 && n <= NombreEtats(), "2701065");
    const auto& e = etat[static_cast<std::size_t>(n - 1)];
    for (std::size_t i = 0; i < dipoleMultiEtat.size(); ++i) {
        dipoleMultiEtat[i]->etat = e->etatDipole[i];
        platform::Cede();
    }
    numeroEtatCourant = n;
}

bool CSelecteurEtat::EtatSuivant() {
    if (numeroEtatCourant < NombreEtats()) {
        AppliquerEtat(numeroEtatCourant + 1);
        return true;
    }
    ResetEtatsDipoles();
    return false;
}

void CSelecteurEtat::ResetEtatsDipoles() {
    for (auto& d : dipoleMultiEtat) {
        d->etat = 0;
        platform::Cede();
    }
    numeroEtatCourant = 0;
}

void CSelecteurEtat::SupprimerEtatCourant() {
    const int32_t k = numeroEtatCourant;
    if (k == 0) return;
    etat.erase(etat.begin() + (k - 1));
    etatInstalle = 0;
    if (k == 1) ResetEtatsDipoles();
    else AppliquerEtat(k - 1);
}

CEtatCircuitPtr CSelecteurEtat::GetEtatCourant() const {
    return EtatSelectionne() ? etat[static_cast<std::size_t>(numeroEtatCourant - 1)] : nullptr;
}

void CSelecteurEtat::TrierEtats() {
    // The possible ones from the last to the first, then the others in their order;
    // each record moved once.
    std::vector<CEtatCircuitPtr> trie;
    trie.reserve(etat.size());
    for (auto i = etat.size(); i-- > 0;) {
        if (etat[i]->possiblePourValeursCourantes) trie.push_back(etat[i]);
        platform::Cede();
    }
    for (const auto& e : etat)
        if (!e->possiblePourValeursCourantes) trie.push_back(e);
    etat = std::move(trie);
    numeroEtatCourant = 0;
    etatInstalle = 0;
}

int32_t CSelecteurEtat::NombreEtatsResolus() const {
    int32_t n = 0;
    for (const auto& e : etat) n += e->etatResolu ? 1 : 0;
    return n;
}

void CSelecteurEtat::Garder(const std::function<bool(const CEtatCircuit&)>& garde) {
    // One pass: each record kept moves down once, however many go (an erase per
    // record would move the rest every time).
    std::size_t k = 0;
    for (std::size_t i = 0; i < etat.size(); ++i) {
        if (garde(*etat[i])) {
            if (k != i) etat[k] = std::move(etat[i]);
            ++k;
        }
        platform::Cede();
    }
    etat.resize(k);
}

void CSelecteurEtat::SupprimerEtatsNonResolus() {
    CAssertion::CodeCorrect(numeroEtatCourant == 0, "1702061");
    etatInstalle = 0;
    Garder([](const CEtatCircuit& e) { return e.etatResolu; });
}

void CSelecteurEtat::SupprimerEtats(const std::vector<bool>& aSupprimer) {
    CAssertion::CodeCorrect(numeroEtatCourant == 0 && aSupprimer.size() == etat.size(), CodeAssertion::kPrecondition);
    etatInstalle = 0;
    std::size_t n = 0;
    Garder([&aSupprimer, &n](const CEtatCircuit&) { return !aSupprimer[n++]; });
}

void CSelecteurEtat::DebutFonctionnement(CListeLitteraux& table) {
    CAssertion::CodeCorrect(NombreEtats() >= 1, "1802061");
    Atteindre(1, table);
}

void CSelecteurEtat::EtatFonctionnementSuivant(CListeLitteraux& table) {
    int32_t suivant = numeroEtatCourant + 1;
    if (suivant > NombreEtats()) suivant = 1;
    Atteindre(suivant, table);
}

void CSelecteurEtat::Atteindre(int32_t n, CListeLitteraux& table) {
    AppliquerEtat(n);
    if (EtatDiffere(n)) etatInstalle = 0;
    else InstallerFormules(n, table);
}

void CSelecteurEtat::InstallerFormules(int32_t n, CListeLitteraux& table) {
    CAssertion::CodeCorrect(n >= 1 && n <= NombreEtats(), CodeAssertion::kPrecondition);
    if (EtatDiffere(n)) PreparerEtat(n, false);
    // An installation cut short leaves no state whole.
    etatInstalle = 0;
    etat[static_cast<std::size_t>(n - 1)]->MiseAJourFormulesLitterauxCircuit(table);
    etatInstalle = n;
}

bool CSelecteurEtat::EtatDiffere(int32_t n) const {
    return n >= 1 && n <= NombreEtats() && etat[static_cast<std::size_t>(n - 1)]->differe;
}

bool CSelecteurEtat::PreparerEtat(int32_t n, bool cribler) {
    CAssertion::CodeCorrect(n >= 1 && n <= NombreEtats(), CodeAssertion::kPrecondition);
    const auto& e = etat[static_cast<std::size_t>(n - 1)];
    if (!e->differe) return true;
    if (e->sansSolution || !preparateur_) return false;
    // The preparation solves with the table's unknowns: whatever state they held is
    // not whole any more.
    etatInstalle = 0;
    return preparateur_(n, cribler) && !e->differe;
}

bool CSelecteurEtat::EtatCourantResolu() const {
    if (numeroEtatCourant == 0) return false;
    CAssertion::CodeCorrect(numeroEtatCourant <= NombreEtats(), "1802064");
    return etat[static_cast<std::size_t>(numeroEtatCourant - 1)]->etatResolu;
}

bool CSelecteurEtat::EtatCourantAcceptable() const {
    for (const auto& d : dipoleMultiEtat) {
        if (!d->EtatAcceptable()) return false;
        platform::Cede();
    }
    return true;
}

CEtatCircuitPtr CSelecteurEtat::EtatNumero(int32_t n) const {
    CAssertion::CodeCorrect(n >= 1 && n <= NombreEtats(), CodeAssertion::kPrecondition);
    return etat[static_cast<std::size_t>(n - 1)];
}

void CSelecteurEtat::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    for (auto& e : etat) {
        for (auto& n : e->notationLitteralACalculer)
            if (platform::TexteEgal(n, ancienne)) {
                n = nouvelle;
                break;
            }
        platform::Cede();
    }
    for (std::size_t k = 0; k < nomComposant.size(); ++k) {
        if (!platform::TexteEgal(nomComposant[k], ancienne)) continue;
        for (auto& e : etat) e->NotationComposantModifee(ancienne, nouvelle, static_cast<int32_t>(k + 1));
        nomComposant[k] = nouvelle;
        break;
    }
}

std::vector<std::string> CSelecteurEtat::TextesDesEtats() const {
    std::vector<std::string> t;
    if (dipoleMultiEtat.empty()) return t;
    for (const auto& e : etat) t.push_back(e->texteEtat);
    return t;
}

bool CSelecteurEtat::EstUnNomDeComposant(const std::string& texte) const {
    for (const auto& n : nomComposant)
        if (platform::TexteEgal(n, texte)) return true;
    return false;
}

int32_t CSelecteurEtat::NombreDeLitterauxCalcules() const {
    return etat.empty() ? 0 : etat[0]->litterauxCalcules->Count();
}

int32_t CSelecteurEtat::NombreDeLitterauxMesures() const {
    return etat.empty() ? 0 : etat[0]->litterauxMesures->Count();
}

void CSelecteurEtat::SupprimerEtatsAvecAOSature() {
    CAssertion::CodeCorrect(numeroEtatCourant == 0, "0306071");
    etatInstalle = 0;
    std::vector<std::size_t> sorties;
    for (std::size_t i = 0; i < dipoleMultiEtat.size(); ++i)
        if (dynamic_cast<const CDipoleSortieAO*>(dipoleMultiEtat[i].get())) sorties.push_back(i);
    if (sorties.empty()) return;
    Garder([&sorties](const CEtatCircuit& e) {
        for (std::size_t i : sorties)
            if (e.etatDipole[i] != 3) return false;
        return true;
    });
}

std::string CSelecteurEtat::Listing() const {
    std::string s;
    for (int32_t n = 1; n <= NombreEtats(); ++n) {
        const auto& e = etat[static_cast<std::size_t>(n - 1)];
        s += "etat " + std::to_string(n) + ":" + kFinLigne + e->texteEtat;
        s += e->etatResolu ? (e->differe ? (e->sansSolution ? " sans solution " : " differe ") : " resolu ")
                           : " non resolu ";
        if (n == numeroEtatCourant) s += " acceptable";
        s += std::string(kFinLigne) + "Litteraux mesures" + kFinLigne + e->litterauxMesures->Listing();
        s += std::string(kFinLigne) + "Litteraux calcules" + kFinLigne + e->litterauxCalcules->Listing();
        platform::Cede();
    }
    return s;
}
