#include "analysis/CCircuit.h"

#include <cctype>

#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleTextesBornes.h"
#include "analysis/CPointsDeBalayage.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSolution.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

CCircuit::CCircuit(std::shared_ptr<CSolution> s) : solution(std::move(s)) {
    CAssertion::ObjetExistant(solution, CodeAssertion::kPrecondition);
}

bool CCircuit::EstEnFonctionnement() const { return solution->CircuitEnFonctionnement(); }

std::string CCircuit::MessageErreurResolution() const { return solution->erreurResolution; }

bool CCircuit::DebutResultats(CResultatsResolution& r) const {
    if (!EstEnFonctionnement()) {
        r.SetCircuitResolu(false);
        const std::string m = MessageErreurResolution();
        if (!m.empty()) r.erreurResolution = m;
        return false;
    }
    r.SetCircuitResolu(true);
    return true;
}

void CCircuit::PourChaqueGrandeurMesuree(const std::function<void(const std::shared_ptr<CLitteral>&)>& f) const {
    auto etat = solution->selecteurEtat->GetEtatCourant();
    if (!etat || !etat->litterauxMesures) return;
    const auto& mesures = *etat->litterauxMesures;
    for (int32_t i = 1; i <= mesures.Count(); ++i) {
        auto m = mesures.LitteralNumero(i);
        f(m ? solution->litteraux->GetLitteral(m->Notation()) : nullptr);
        // Where the readings are written in a run that may be stopped, each is a look
        // at the stop.
        platform::CederOuArreter();
    }
}

namespace {

// The formula's text as the typesetter reads it: a square root written as its function
// ("sqrt(", never the end of a name) becomes its sign, which the typesetter draws; it
// knows no function names.
std::string AvecSignesRacine(const std::string& t) {
    static const std::string kFonction = "sqrt(", kSigne = "\u221A(";
    std::string r;
    size_t debut = 0;
    for (size_t p = t.find(kFonction); p != std::string::npos; p = t.find(kFonction, p + kFonction.size())) {
        const unsigned char avant = p > 0 ? static_cast<unsigned char>(t[p - 1]) : ' ';
        if (std::isalnum(avant) || avant == '_' || avant >= 0x80) continue;
        r += t.substr(debut, p - debut) + kSigne;
        debut = p + kFonction.size();
    }
    return r + t.substr(debut);
}

} // namespace

void CCircuit::AjouterGrandeurReelle(CResultatsResolution& r, const CLitteral& l) {
    const auto& f = l.formuleFraction;
    if (f.NumerateurNul()) r.formuleGrandeurMesuree.push_back("0");
    else {
        r.formuleGrandeurMesuree.push_back(ModuleTextesBornes::TexteOuRien([&l, &f] {
            // A sum longer than the line holds gives the text up before the forms are
            // made (their writer would give it up at that sum).
            ModuleTextesBornes::VerifierSomme(f.SommeCertaine());
            // Written in place: a reading of a large circuit is a long text.
            std::string ligne = l.Notation() + " = ";
            f->AjouterTexte(ligne);
            return ligne;
        }));
    }
    r.valeurGrandeurMesuree.push_back(l.Texte());
}

std::shared_ptr<CResultatsResolution> CCircuit::ResultatsResolution(int termesAuPlus) const {
    auto r = std::make_shared<CResultatsResolution>();
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    if (!DebutResultats(*r)) return r;
    const ModuleTextesBornes::Borne borne(termesAuPlus);
    const auto& sel = solution->selecteurEtat;
    auto etat = sel->GetEtatCourant();
    if (sel->NombreEtats() > 1 && etat) r->SetEtatCircuit(etat->texteEtat);
    PourChaqueGrandeurMesuree([&r](const std::shared_ptr<CLitteral>& l) {
        if (!l) return;
        const auto* d = dynamic_cast<const CLitteralCompose*>(l.get());
        const bool sansValeur = d && d->erreurValeur != 1;
        if (l->formuleFraction) {
            AjouterGrandeurReelle(*r, *l);
        } else if (l->formule) {
            // A composed quantity that is no fraction of the readings, or too large to be
            // multiplied out, keeps its formula alone: its line is that formula.
            // A sum that the formula certainly holds, longer than the line holds, gives
            // the text up before the tree is built.
            r->formuleGrandeurMesuree.push_back(ModuleTextesBornes::TexteOuRien([&l] {
                ModuleTextesBornes::VerifierSomme(l->formule.SommeCertaine());
                // A tree still to be made is made for the line alone and not kept: a
                // definition over long readings would hold it, the readings' long
                // quotients in it, for a text that its sums give up.
                const PExpAlg arbre = l->formule.EstDifferee() ? l->formule.NouvelArbre() : l->formule.Arbre();
                return l->Notation() + " = " + AvecSignesRacine(arbre->Texte(false));
            }));
            r->valeurGrandeurMesuree.push_back(l->Texte());
        } else if (sansValeur) {
            // A definition without a value whatever the values has no formula to show.
            r->formuleGrandeurMesuree.push_back("0");
            r->valeurGrandeurMesuree.push_back(l->Texte());
        } else {
            return;
        }
        if (sansValeur) r->valeurGrandeurMesuree.back() = l->Notation() + " = " + kSansValeur;
    });
    return r;
}

std::string CCircuit::MessageGrandeursSansValeur() const {
    std::string message;
    if (!EstEnFonctionnement()) return message;
    PourChaqueGrandeurMesuree([&message](const std::shared_ptr<CLitteral>& l) {
        const auto* d = dynamic_cast<const CLitteralCompose*>(l.get());
        if (!d || d->erreurValeur == 1) return;
        const int32_t erreur = ModuleExpAlg::errExp;
        ModuleExpAlg::errExp = d->erreurValeur;
        std::string raison = ModuleExpAlg::DiagnosticErreurExpressionAlgebrique("");
        ModuleExpAlg::errExp = erreur;
        if (raison.empty()) raison = "Error while computing the numerical value of expression.";
        if (!message.empty()) message += "\n";
        message += "The formula of " + d->Notation() + " has no value: " + raison;
    });
    return message;
}

std::vector<std::string> CCircuit::NotationsGrandeursNumeriquesDuSchema() const {
    std::vector<std::string> n;
    if (!EstEnFonctionnement()) return n;
    // The solution's array counts from 1: its element 0 is not a notation.
    const auto& notations = solution->notationGrandeurNumeriqueSchema;
    for (size_t i = 1; i < notations.size(); ++i) {
        n.push_back(notations[i]);
        platform::Cede();
    }
    return n;
}

std::shared_ptr<CListeLitteraux> CCircuit::Litteraux() const { return solution->litteraux; }

std::shared_ptr<platform::Dictionary<std::shared_ptr<CLitteral>>> CCircuit::LitterauxConstants() const {
    auto d = std::make_shared<platform::Dictionary<std::shared_ptr<CLitteral>>>();
    CAssertion::ObjetExistant(d, CodeAssertion::kCreation);
    const auto& table = *solution->litteraux;
    for (int32_t i = 1; i <= table.Count(); ++i) {
        auto l = table.LitteralNumero(i);
        if (l && l->grandeur != 1 && l->grandeur != 3 && l->grandeur != 4) d->SetValue(l->Notation(), l);
        platform::Cede();
    }
    return d;
}

int32_t CCircuit::NouveauPointDeFonctionnement() { return solution->NouveauPointDeFonctionnement(); }

std::unique_ptr<CPointsDeBalayage> CCircuit::PointsDeBalayage(const std::vector<std::shared_ptr<CLitteral>>& lues,
                                                              std::shared_ptr<CFormesDeBalayage> formes) {
    return CPointsDeBalayage::Pour(solution, lues, std::move(formes));
}

int32_t CCircuit::NumeroEtatCourant() const {
    return solution->selecteurEtat ? solution->selecteurEtat->GetNumeroEtatCourant() : 0;
}

int32_t CCircuit::NouveauPointDeFonctionnementDepuis(int32_t n) {
    return n >= 1 ? solution->NouveauPointDeFonctionnementDepuis(n) : NouveauPointDeFonctionnement();
}

std::vector<std::string> CCircuit::TextesDesEtatsDuCircuit() const { return solution->TextesDesEtatsDuCircuit(); }

bool CCircuit::CircuitAUnSeulEtat() const { return !solution->CircuitAvecComposantsMultiEtat(); }

bool CCircuit::EstUnNomDeComposant(const std::string& texte) const {
    return solution->selecteurEtat && solution->selecteurEtat->EstUnNomDeComposant(texte);
}

std::shared_ptr<CListeLitteraux> CCircuit::LitterauxAutorisesDansEquation() const {
    auto liste = std::make_shared<CListeLitteraux>(0);
    for (const auto& n : NotationsGrandeursNumeriquesDuSchema()) {
        if (auto l = solution->litteraux->GetLitteral(n)) liste->Ajouter(l, true);
        platform::Cede();
    }
    return liste;
}
