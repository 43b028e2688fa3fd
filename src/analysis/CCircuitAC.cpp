/*
 * Turns the solution's literal table into the texts and lists of a circuit in the sinusoidal
 * regime, and holds the input voltage, output voltage and transfer function of a filter. The
 * reading methods walk the solution afresh at each call and choose literals by their class and
 * `grandeur` code. The filter data come in whole through SetDonneesFiltre, follow renamings
 * through NotationModifiee and are emptied by StructureModifiee. Each of these changes is passed
 * on to `analyseurFiltre` when there is one.
 */
#include "analysis/CCircuitAC.h"

#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleTextesBornes.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

CCircuitAC::CCircuitAC(std::shared_ptr<CSolution> s, std::shared_ptr<CSchemaAC> sc)
    : CCircuit(std::move(s)), schema(std::move(sc)) {}

// When DebutResultats answers false, the result goes back with only what that call wrote in it,
// and no quantity is read.
std::shared_ptr<CResultatsResolution> CCircuitAC::ResultatsResolution(int termesAuPlus) const {
    auto r = std::make_shared<CResultatsResolutionAC>();
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    if (!DebutResultats(*r)) return r;
    // The bound has to stand before any text is made: the formulas are written inside the walk
    // below, which also reads TermesAuPlus().
    const ModuleTextesBornes::Borne borne(termesAuPlus);
    PourChaqueGrandeurMesuree([&r](const std::shared_ptr<CLitteral>& l) {
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) {
            // The four lists below grow together, so one index means the same quantity in all of
            // them. A complex literal lacking one of the three parts therefore adds nothing, and
            // it does not fall through to the real case either.
            if (c->fractionComplexe && c->leModule && c->argument) {
                const auto t = c->fractionComplexe->TextesFormules();
                // A text given up under the bound stays empty, without its notation.
                auto ligne = [&t](const std::string& notation, size_t k) {
                    // Text 0 is the complex formula and text 1 its modulus. An empty text gives an
                    // empty line under a bound, but "notation = " with nothing after it when the
                    // bound is 0.
                    if (k < t.size() && t[k].empty() && ModuleTextesBornes::TermesAuPlus() > 0) return std::string();
                    return notation + " = " + (k < t.size() ? t[k] : "");
                };
                r->formuleGrandeurComplexeMesuree.push_back(ligne(c->NotationMiseEnForme(), 0));
                r->formuleModuleGrandeurMesuree.push_back(ligne(c->leModule->Notation(), 1));
                r->valeurModuleGrandeurMesuree.push_back(c->leModule->Texte());
                r->valeurArgumentGrandeurMesuree.push_back(c->argument->Texte());
            }
        } else if (l && l->formuleFraction) {
            AjouterGrandeurReelle(*r, *l);
        }
    });
    return r;
}

std::vector<std::string> CCircuitAC::NotationsGrandeursNumeriquesDuSchema() const {
    std::vector<std::string> n;
    if (!EstEnFonctionnement()) return n;
    // The solution's array counts from 1: its element 0 is not a notation.
    const auto& notations = solution->notationGrandeurNumeriqueSchema;
    for (size_t i = 1; i < notations.size(); ++i) {
        const std::string& t = notations[i];
        auto l = solution->litteraux->GetLitteral(t);
        if (l) {
            // A complex literal whose notation begins with '#' is not taken as complex, but it can
            // still be listed below through its `grandeur` code.
            const bool complexe = std::dynamic_pointer_cast<CLitteralComplexe>(l) && !t.empty() && t[0] != '#';
            const bool j = std::dynamic_pointer_cast<CNombreJ>(l) != nullptr;
            const int g = l->grandeur;
            if (complexe || j || g == 23 || g == 10 || g == 12 || g == 19 || g == 20 || g == 26 || g == 27)
                n.push_back(t);
        }
        platform::Cede();
    }
    return n;
}

// Keeps whatever is not in the list of excluded codes, so a new `grandeur` code is included until
// it is named here. Unlike the notation lists, this does not ask whether the circuit is on.
std::shared_ptr<platform::Dictionary<std::shared_ptr<CLitteral>>> CCircuitAC::LitterauxConstants() const {
    auto d = std::make_shared<platform::Dictionary<std::shared_ptr<CLitteral>>>();
    CAssertion::ObjetExistant(d, CodeAssertion::kCreation);
    const auto& table = *solution->litteraux;
    // The table numbers its literals from 1 to Count() inclusive.
    for (int32_t i = 1; i <= table.Count(); ++i) {
        auto l = table.LitteralNumero(i);
        if (l) {
            const int g = l->grandeur;
            if (g != 1 && g != 3 && g != 4 && g != 29 && g != 31 && g != 32 && g != 25) d->SetValue(l->Notation(), l);
        }
        platform::Cede();
    }
    return d;
}

std::vector<std::shared_ptr<CLitteralComplexe>> CCircuitAC::LitterauxPourOscilloscope() const {
    std::vector<std::shared_ptr<CLitteralComplexe>> r;
    auto etat = solution->selecteurEtat ? solution->selecteurEtat->GetEtatCourant() : nullptr;
    // Without a current state or its measured set the answer is empty, even for codes 2 and 5,
    // which need no measurement.
    if (!etat || !etat->litterauxMesures) return r;
    const auto& table = *solution->litteraux;
    for (int32_t i = 1; i <= table.Count(); ++i) {
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(table.LitteralNumero(i))) {
            const int g = c->grandeur;
            // Codes 1, 3 and 4 are kept only when the current state measures them: a complex
            // literal of code 4 absent from `litterauxMesures` is left out, while one of code 5 is
            // kept regardless.
            if (((g == 4 || g == 3 || g == 1) && etat->litterauxMesures->HasKey(c->Notation())) || g == 5 || g == 2)
                r.push_back(c);
        }
        platform::Cede();
    }
    return r;
}

void CCircuitAC::SetDonneesFiltre(const std::string& entree, const std::string& sortie,
                                  std::shared_ptr<CFractionComplexe> fonction) {
    // All three parts or none: a call with one of them missing erases the data held before, so
    // `filtreDefini` is true only beside a complete set.
    if (!entree.empty() && !sortie.empty() && fonction) {
        donneesFiltre.notationTensionEntree = entree;
        donneesFiltre.notationTensionSortie = sortie;
        donneesFiltre.formuleFonctionTransfertComplexe = std::move(fonction);
        donneesFiltre.filtreDefini = true;
    } else {
        donneesFiltre.Reset();
    }
    // New data: the analysis held describes the previous ones.
    if (analyseurFiltre) analyseurFiltre->NotationOuValeurModifiee();
}

void CCircuitAC::StructureModifiee() {
    donneesFiltre.Reset();
    analyseFiltrePerimee = true;
    if (analyseurFiltre) analyseurFiltre->Reset();
}

void CCircuitAC::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    // An empty name renames nothing, yet the analysis is still marked stale. The transfer function
    // itself is left as it is.
    if (!ancienne.empty() && !nouvelle.empty()) {
        if (platform::TexteEgal(donneesFiltre.notationTensionEntree, ancienne)) donneesFiltre.notationTensionEntree = nouvelle;
        else if (platform::TexteEgal(donneesFiltre.notationTensionSortie, ancienne)) donneesFiltre.notationTensionSortie = nouvelle;
    }
    analyseFiltrePerimee = true;
    if (analyseurFiltre) analyseurFiltre->NotationOuValeurModifiee();
}

bool CCircuitAC::ResultatsLongsAEcrire() const {
    const auto& s = solution->laStructure;
    // The structure may be absent, and the answer is then false.
    return EstEnFonctionnement() && s && s->CalculsEnTache();
}

void CCircuitAC::ValeurNumeriqueModifiee(int32_t) {
    // A value (a component's, the frequency) leaves the circuit's formulas as they
    // are: the analysis is kept and only evaluated again.
    if (analyseurFiltre) analyseurFiltre->ValeurModifiee();
}

std::vector<std::string> CCircuitAC::NotationsGrandeursComplexes() const {
    std::vector<std::string> n;
    if (!EstEnFonctionnement()) return n;
    const auto& notations = solution->notationGrandeurNumeriqueSchema;
    for (size_t i = 1; i < notations.size(); ++i) {
        const std::string& t = notations[i];
        auto l = solution->litteraux->GetLitteral(t);
        // The same walk and complex test as in NotationsGrandeursNumeriquesDuSchema, without its
        // codes, so this list is a subset of that one in the same order. The cast of a null
        // literal gives null, which covers a notation that the table lacks.
        if (std::dynamic_pointer_cast<CLitteralComplexe>(l) && !t.empty() && t[0] != '#') n.push_back(t);
        platform::Cede();
    }
    return n;
}
