#include "analysis/CSolution.h"

#include <utility>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CDemontage.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CStructure.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Thread.h"
#include "platform/Texte.h"

CSolution::CSolution(int32_t idSchema, std::shared_ptr<CStructure> structure)
    : litteraux(std::make_shared<CListeLitteraux>(idSchema)), IDSchema(idSchema), laStructure(std::move(structure)) {
    CAssertion::ObjetExistant(litteraux, CodeAssertion::kCreation);
}

CSolution::~CSolution() {
    if (litteraux) litteraux->SuppressionListe();
}

void CSolution::Reset() {
    ResetDonnees();
    calculee = false;
    correcte = false;
    erreurResolution.clear();
}

void CSolution::ResetDonnees() {
    if (resetDonneesEffectue) return;
    // What the results alone hold goes with the dismantling, destroyed once the emptying
    // is over (on the thread that gives results up, for a document's driver).
    CDemontage demontage(abandonEnFond);
    pointCourantDeFonctionnementValide = false;
    if (selecteurEtat) {
        const int32_t n = selecteurEtat->NombreEtats();
        demontage.Reserver(0, static_cast<std::size_t>(n) + 1);
        for (int32_t k = 1; k <= n; ++k) {
            auto e = selecteurEtat->EtatNumero(k);
            if (!e) continue;
            // The states' tables leave the register here: a notation renamed re-keys
            // every table of the register, which their destruction must not meet.
            for (const auto& liste : {e->litterauxCalcules, e->litterauxMesures})
                if (liste) liste->SuppressionListe();
            demontage.Garder(std::move(e));
            platform::CedeParPas();
        }
        // Emptied here (its models' states cleared), it goes with its states.
        selecteurEtat->Reset();
        demontage.Garder(std::move(selecteurEtat));
    }
    if (laStructure) {
        demontage.Reserver(0, 2 * laStructure->branche.size() + laStructure->equipotentielle.size());
        for (auto& b : laStructure->branche) {
            demontage.Garder(std::move(b->intensite));
            demontage.Garder(std::move(b->tension));
            platform::Cede();
        }
        for (auto& e : laStructure->equipotentielle) {
            demontage.Garder(std::move(e->potentiel));
            platform::Cede();
        }
    }
    demontage.Table(*litteraux);
    resetDonneesEffectue = true;
}

bool CSolution::ApplicationNumeriqueEtatCourant() {
    auto etat = selecteurEtat ? selecteurEtat->GetEtatCourant() : nullptr;
    if (!etat) return false;
    for (const auto& n : etat->notationLitteralACalculer) {
        auto l = litteraux->GetLitteral(n);
        if (l) {
            ModuleExpAlg::errExp = 1;
            l->ApplicationNumerique();
            if (!ValeurAdmise(*l)) return false;
        }
        platform::Cede();
        // On a large circuit each reading is a long polynomial: a search that the user
        // may stop (the solve's own, the values sought again behind the waiting window
        // after a value changed, a graph's sweep) answers the stop at each reading; the
        // others run outside any zone and go on.
        platform::ArreterSiDemande();
    }
    return true;
}

bool CSolution::ValeurAdmise(CLitteral& l) {
    const int32_t erreur = ModuleExpAlg::errExp;
    ModuleExpAlg::errExp = 1;
    if (auto* c = dynamic_cast<CLitteralCompose*>(&l)) {
        c->erreurValeur = erreur;
        return true;
    }
    return erreur == 1;
}

bool CSolution::EtatCourantAccepte() {
    const int32_t n = selecteurEtat->GetNumeroEtatCourant();
    if (selecteurEtat->EtatDiffere(n)) {
        // Every state the resolution left for later is one its values refused.
        if (valeursDeLaResolution_) return false;
        if (!selecteurEtat->PreparerEtat(n, true)) return false;
        selecteurEtat->InstallerFormules(n, *litteraux);
    }
    return ApplicationNumeriqueEtatCourant() && selecteurEtat->EtatCourantAcceptable();
}

bool CSolution::RechercheDepuisEtatCourant() {
    const int32_t n = selecteurEtat->NombreEtats();
    // The state to begin with holds its formulas, whatever a preparation since took.
    if (const int32_t c = selecteurEtat->GetNumeroEtatCourant();
        c >= 1 && !selecteurEtat->EtatDiffere(c) && selecteurEtat->EtatInstalle() != c)
        selecteurEtat->InstallerFormules(c, *litteraux);
    for (int32_t k = 0; k < n; ++k) {
        if (EtatCourantAccepte()) {
            pointCourantDeFonctionnementValide = true;
            return true;
        }
        if (k + 1 < n) selecteurEtat->EtatFonctionnementSuivant(*litteraux);
        platform::Cede();
    }
    selecteurEtat->FinFonctionnement();
    return false;
}

bool CSolution::MiseEnFonctionnement() {
    pointCourantDeFonctionnementValide = false;
    if (!selecteurEtat || selecteurEtat->NombreEtats() == 0) return false;
    selecteurEtat->DebutFonctionnement(*litteraux);
    valeursDeLaResolution_ = true;
    struct Fin {
        bool& drapeau;
        ~Fin() { drapeau = false; }
    } fin{valeursDeLaResolution_};
    return RechercheDepuisEtatCourant();
}

bool CSolution::CalculPointFonctionnement() {
    if (pointCourantDeFonctionnementValide) return true;
    if (!correcte || !calculee || !selecteurEtat || selecteurEtat->NombreEtatsResolus() == 0) return false;
    if (!selecteurEtat->EtatSelectionne()) selecteurEtat->DebutFonctionnement(*litteraux);
    return RechercheDepuisEtatCourant();
}

bool CSolution::CircuitEnFonctionnement() const {
    return calculee && correcte && selecteurEtat && selecteurEtat->EtatCourantResolu();
}

int32_t CSolution::NouveauPointDeFonctionnement() {
    InvaliderPointDeFonctionnement();
    if (!CalculPointFonctionnement()) return 0;
    return selecteurEtat ? selecteurEtat->GetNumeroEtatCourant() : 0;
}

int32_t CSolution::NouveauPointDeFonctionnementDepuis(int32_t n) {
    if (selecteurEtat && correcte && calculee && n >= 1 && n <= selecteurEtat->NombreEtats()) {
        selecteurEtat->AppliquerEtat(n);
        if (selecteurEtat->EtatInstalle() != n) selecteurEtat->InstallerFormules(n, *litteraux);
    }
    return NouveauPointDeFonctionnement();
}

void CSolution::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    // The notations kept at the solve (what an equation may name) name the quantity as
    // it is now named; a complex quantity's modulus and argument with it.
    std::vector<std::pair<std::string, std::string>> renommees{{ancienne, nouvelle}};
    if (litteraux) {
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(litteraux->GetLitteral(nouvelle))) {
            if (c->leModule)
                renommees.emplace_back(CLitteralComplexe::NotationModuleCorrespondante(ancienne, c->grandeur),
                                       c->leModule->Notation());
            if (c->argument)
                renommees.emplace_back(CLitteralComplexe::NotationArgumentCorrespondante(ancienne), c->argument->Notation());
        }
    }
    for (size_t i = 1; i < notationGrandeurNumeriqueSchema.size(); ++i) {
        for (const auto& [a, n] : renommees)
            if (!a.empty() && platform::TexteEgal(notationGrandeurNumeriqueSchema[i], a)) {
                notationGrandeurNumeriqueSchema[i] = n;
                break;
            }
    }
    if (CircuitEnFonctionnement() && selecteurEtat) selecteurEtat->NotationModifiee(ancienne, nouvelle);
}

std::vector<std::string> CSolution::TextesDesEtatsDuCircuit() const {
    return selecteurEtat ? selecteurEtat->TextesDesEtats() : std::vector<std::string>{};
}

bool CSolution::CircuitAvecComposantsMultiEtat() const {
    return selecteurEtat && selecteurEtat->CircuitAvecComposantsMultiEtat();
}

bool CSolution::CalculeeSansInterruptionCalcul() const {
    return calculee && erreurResolution != kCalculsInterrompus;
}

std::string CSolution::Listing() const {
    const char* fin = "\n";
    std::string s = std::string("-------------------------- Solution ") + fin;
    s += std::string("calculee : ") + (calculee ? "true" : "false") + "     correcte : " +
         (correcte ? "true" : "false") + "     erreurResolution : " + erreurResolution + fin;
    if (selecteurEtat) s += std::string("---------- Etats du circuit") + fin + selecteurEtat->Listing() + fin;
    return s;
}
