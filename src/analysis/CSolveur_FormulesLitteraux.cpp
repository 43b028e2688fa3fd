// The formulas of the literals that a solved state gives: the readings of its meters
// and potentials, the saved copies of its computed literals, the definitions of the
// composed literals, and the simplification of their fractions.
#include "analysis/CSolveur.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "algebra/CDescriptifFormuleLitteralCompose.h"
#include "algebra/CDimensionFormuleCC.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "analysis/CCribleEtat.h"
#include "analysis/CDipoleAmperemetre.h"
#include "analysis/CDipolePartiePotentiometre.h"
#include "analysis/CDipoleVoltmetre.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleFormulesComposees.h"
#include "analysis/ModuleFormulesSolveur.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

namespace {
// Reported when a whole pass over the waiting definitions finds none that is free of references to
// other composed literals.
const char* const kReferencesCirculaires =
    "The formulas contains circular references, impossible to compute them.";
// The composed literals of a table, in its order (the list's array counts from 1).
std::vector<std::shared_ptr<CLitteralCompose>> Composes(const CListeLitteraux& table) {
    auto c = table.LitterauxComposes();
    // Null entries are dropped here, so the loops over the result dereference each element without
    // testing it.
    c.erase(std::remove(c.begin(), c.end(), nullptr), c.end());
    return c;
}

} // namespace

// --------------------------------------------------------- measured formulas

void CSolveur::FormulesLitterauxMesures() {
    // Each reading is a new literal added to the state's list. Meter readings and potentials are
    // also copied onto the table's literal of the same notation, so the table carries this state's
    // formulas while the composed literals are worked out. The last loop takes them off again.
    auto etat = selecteurEtat->GetEtatCourant();
    CAssertion::CodeCorrect(etat && etat->litterauxMesures, "16020630");
    auto& mesures = *etat->litterauxMesures;
    auto& table = *laSolution->litteraux;
    // A reading's fraction: that of its tree, which its exact fraction gives in lowest
    // terms without the tree. The readings mostly share their denominator: its form is
    // made once per family of fractions and shared. A reading equal to an unknown of the
    // system (a voltmeter's voltage, a potential that one reads against the ground)
    // shares that unknown's forms, which its exact fraction would give again.
    std::vector<std::pair<const CFractionExacte*, const CFractionFPDifferee*>> inconnues;
    // The list keeps raw addresses into the system's unknowns, so these must keep their formulas
    // and fractions until the last call of attacher.
    for (const auto& x : systemeLineaire->x)
        if (x && x->formuleFraction.AvecNumerateur() && x->formule.FractionExacte())
            inconnues.emplace_back(x->formule.FractionExacte().get(), &x->formuleFraction);
    std::shared_ptr<CFractionExacte::Formes> formes;
    CFractionExacte::PContexte contexteFormes;
    // Like the unknowns' forms, the readings' are made when something reads them.
    auto attacher = [&formes, &contexteFormes, &inconnues](CLitteral& l) {
        if (!l.formule) return;
        if (const auto& e = l.formule.FractionExacte()) {
            // The first unknown with an equal exact fraction wins, and the return leaves the
            // shared forms as they were for the next reading.
            for (const auto& [exacte, fraction] : inconnues) {
                if (!CFractionExacte::Egales(*exacte, *e)) continue;
                l.formuleFraction = fraction->Copie();
                return;
            }
            // The forms belong to one context. Readings that follow each other in the same context
            // reuse them; a change of context starts a new set, since forms are not carried from
            // one context to another.
            if (e->GetContexte() != contexteFormes) {
                contexteFormes = e->GetContexte();
                formes = CFractionExacte::Formes::Partagees(contexteFormes);
            }
            l.formuleFraction = CFractionExacte::FractionFPDifferee(e, formes);
            return;
        }
        // Without an exact fraction, the fraction is built from the tree at once. When that yields
        // no numerator, the reading keeps its formula alone, which is why later steps test
        // formuleFraction before using it.
        auto f = std::make_shared<CFractionFP>(*l.formule);
        if (f->num) l.formuleFraction = f;
    };
    auto publier = [&table](const CLitteral& l, const char* code) {
        // The notation must already be in the table; the code passed tells which of the calling
        // loops met a missing one.
        auto cible = table.GetLitteral(l.Notation());
        CAssertion::ObjetExistant(cible, code);
        cible->formule = l.formule.Copie();
        cible->formuleFraction = l.formuleFraction.Copie();
    };
    for (int32_t id : laStructure->IDamperemetre) {
        auto a = std::dynamic_pointer_cast<CDipoleAmperemetre>(laStructure->dipoles->Dipole(id));
        CAssertion::ObjetExistant(a, "0306061");
        auto l = std::make_shared<CLitteral>(a->intensite->Notation(), 0.0, 1, 0);
        CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
        // The branch has one current for all its dipoles, counted in the branch's direction. An
        // ammeter mounted the other way reads the opposite: for a branch current of 2 A, it shows
        // -2 A.
        l->formule = ModuleFormulesSolveur::gOpposee(a->branche->intensite->formule, !a->branche->DipoleDirect(a.get()));
        attacher(*l);
        mesures.Ajouter(l, false);
        publier(*l, "0306062");
        Ceder();
    }
    for (int32_t id : laStructure->IDvoltmetre) {
        auto v = std::dynamic_pointer_cast<CDipoleVoltmetre>(laStructure->dipoles->Dipole(id));
        CAssertion::ObjetExistant(v, CodeAssertion::kPrecondition);
        auto l = std::make_shared<CLitteral>(v->tension->Notation(), 0.0, 4, 0);
        CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
        const auto& f1 = v->Equipotentielle(1)->potentiel->formule;
        const auto& f2 = v->Equipotentielle(2)->potentiel->formule;
        // A voltmeter with a terminal whose potential has no formula gives no reading at all,
        // whereas an ammeter's literal is added in every case.
        if (f1 && f2) {
            // The false asks for the difference, terminal 1 minus terminal 2: potentials of 5 V
            // and 2 V read 3 V, and swapping the terminals gives -3 V.
            l->formule = ModuleFormulesSolveur::gSommeOuDifference(f1, f2, false);
            attacher(*l);
            mesures.Ajouter(l, false);
            publier(*l, "0306063");
        }
        Ceder();
    }
    for (auto& e : laStructure->equipotentielle) {
        // One equipotential may bear several potential names. Each gets its own literal with the
        // same formula, so two names make two readings.
        for (const auto& n : e->notationsPotentiel) {
            auto l = std::make_shared<CLitteral>(n, 0.0, 3, 0);
            CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
            if (e->potentiel->formule) {
                l->formule = e->potentiel->formule.Copie();
                attacher(*l);
                mesures.Ajouter(l, false);
                publier(*l, "0306064");
            }
            Ceder();
        }
        Ceder();
    }
    // This loop has to come after the meters and potentials and before the table is emptied.
    for (auto& c : Composes(table)) {
        auto l = std::make_shared<CLitteralCompose>(c->Notation(), c->texteFormule, c->unite);
        CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
        if (c->formuleDefinition) {
            // Over the readings' exact fractions. A definition without a value for any
            // value (a divisor that is 0) keeps its fault instead of a formula.
            ModuleFormulesComposees::Composition r;
            // When the composition returns false, the literal is left out of the readings. When it
            // returns true, the literal is added even if it carries an error in place of a
            // formula.
            if (ModuleFormulesComposees::gComposition(*c->formuleDefinition, ContexteFractions(),
                                                      systemeLineaire->limiteQuotientsDeveloppes, r)) {
                l->formuleFraction = std::move(r.fraction);
                l->formule = std::move(r.formule);
                l->erreurValeur = r.erreur;
                mesures.Ajouter(l, false);
            }
        }
        Ceder();
    }
    // The table is shared by all the states, so this state's formulas must not stay in it. Only
    // formule and formuleFraction are emptied: formuleDefinition remains, and the next state can
    // compose from it again.
    for (int32_t i = 1; i <= mesures.Count(); ++i) {
        auto l = mesures.LitteralNumero(i);
        auto cible = table.GetLitteral(l->Notation());
        CAssertion::ObjetExistant(cible, "0306065");
        cible->formule.reset();
        cible->formuleFraction.reset();
        Ceder();
    }
}

// The plain literals are emptied by the moves below, so whatever reads their formulas, such as
// SimplificationFormulesFractions on the same list, has to run before this step.
void CSolveur::SauvegardeFormulesLitterauxCalcules() {
    auto etat = selecteurEtat->GetEtatCourant();
    CAssertion::CodeCorrect(etat && etat->litterauxCalcules, CodeAssertion::kPrecondition);
    for (int32_t i = 1; i <= litterauxCalcules->Count(); ++i) {
        auto l = litterauxCalcules->LitteralNumero(i);
        std::shared_ptr<CLitteral> copie;
        // These two derived types go through their own copy method, because the plain CLitteral
        // built in the other branch would lose their type.
        if (std::dynamic_pointer_cast<CLitteralCompose>(l) || std::dynamic_pointer_cast<CLitteralComplexe>(l)) {
            copie = l->CopieLitteralCalcule();
        } else {
            // The unknowns are cleared right after this step: their trees move into
            // the saved copy instead of being copied, and stay held by it alone.
            copie = std::make_shared<CLitteral>(l->Notation(), 0.0, l->grandeur, l->nature);
            copie->formule = std::move(l->formule);
            copie->formuleFraction = std::move(l->formuleFraction);
            copie->formuleDefinition = std::move(l->formuleDefinition);
        }
        etat->litterauxCalcules->Ajouter(copie, false);
        Ceder();
    }
}

// ---------------------------------------------------------- composed literals

bool CSolveur::ConstructionFormulesLitterrauxComposes() {
    // Definitions are resolved by elimination: take one that refers to no other composed literal,
    // store it, and substitute it in those still waiting. With A = B + R and B = 2 R, B is stored
    // first, A becomes 2 R + R and is stored next.
    auto composes = Composes(*laSolution->litteraux);
    if (composes.empty()) return true;
    auto echec = [this](const std::string& message) {
        // The engine is given back before the failure is recorded, because recording it resets the
        // solver.
        RendreMoteur();
        EchecResolution(message);
        return false;
    };
    std::vector<std::shared_ptr<CDescriptifFormuleLitteralCompose>> enAttente;
    for (auto& c : composes) {
        auto d = std::make_shared<CDescriptifFormuleLitteralCompose>(*c);
        CAssertion::ObjetExistant(d, CodeAssertion::kCreation);
        // A descriptor without a formula means the literal's text could not be turned into one;
        // its own message is what the user gets.
        if (!d->formule) return echec(d->msgErreur);
        enAttente.push_back(d);
        Ceder();
    }
    while (!enAttente.empty()) {
        const std::size_t c = enAttente.size();
        auto it = enAttente.begin();
        for (; it != enAttente.end(); ++it) {
            // A missing reference list counts as an empty one.
            if (!(*it)->references || (*it)->references->Count() == 0) break;
            Ceder();
        }
        // Everything left still waits for something else, as with A = B + 1 and B = 2 A, so no
        // further pass could make progress.
        if (it == enAttente.end()) return echec(kReferencesCirculaires);
        auto d = *it;
        auto l = std::dynamic_pointer_cast<CLitteralCompose>(laSolution->litteraux->GetLitteral(d->notation));
        CAssertion::ObjetExistant(l, CodeAssertion::kPrecondition);
        // The definition must be on the literal before the substitution below, which takes the
        // literal and replaces it by that definition.
        l->formuleDefinition = d->formule;
        // The erase invalidates the iterator; d keeps the descriptor alive. Each pass removes
        // exactly one entry, so three definitions take at most three passes.
        enAttente.erase(it);
        // The size was read before the erase: 1 means that the last definition has just been
        // stored and nothing is left to substitute into.
        if (c == 1) break;
        for (auto& autre : enAttente) {
            autre->RemplacerLitteralParSaFormuleDefinition(l);
            Ceder();
        }
        Ceder();
    }
    CDimensionFormuleCC a;
    CDimensionFormuleCC b;
    // The check waits until all substitutions are done, so a definition is judged on its expanded
    // form.
    for (auto& c : composes) {
        const std::string message = "The formula of " + c->Notation() + " is not homogeneous";
        if (!c->formuleDefinition || !c->formuleDefinition->EstHomogeneA(a)) return echec(message);
        // A unit whose dimension is not known is accepted as it stands; a known one must match the
        // formula. A literal given in ohms but defined as R I, a voltage, is refused.
        if (b.DimensionConnue(c->unite) && !b.IdentiqueA(a)) return echec(message);
        Ceder();
    }
    return true;
}

// ------------------------------------------------------------ simplification

void CSolveur::SimplificationFormulesFractions() {
    if (laStructure->IDpartie2Potentiometre.empty()) return;
    const int32_t nc = litterauxCalcules->Count();
    auto etat = selecteurEtat->GetEtatCourant();
    auto& mesures = *etat->litterauxMesures;
    const int32_t nm = mesures.Count();
    // Each second track part brings the factor 1 - x, x being its cursor position. It is tried on
    // the unknowns and on the readings, so that (1 - x) R / ((1 - x) (R + S)) can come down to R /
    // (R + S).
    for (int32_t id : laStructure->IDpartie2Potentiometre) {
        auto p = std::dynamic_pointer_cast<CDipolePartiePotentiometre>(laStructure->dipoles->Dipole(id));
        CAssertion::ObjetExistant(p, CodeAssertion::kPrecondition);
        auto x = p->GetLitteralPositionCurseur();
        CAssertion::ObjetExistant(x, CodeAssertion::kPrecondition);
        for (int32_t i = 1; i <= nc; ++i) {
            auto l = litterauxCalcules->LitteralNumero(i);
            // Literals without a fraction are passed over; only the fraction is simplified here,
            // the formula's tree is not touched.
            if (l && l->formuleFraction) l->formuleFraction->SimplificationPar(ExpDifference(ExpNombre(1), ExpLitteral(x)));
            Ceder();
        }
        for (int32_t i = 1; i <= nm; ++i) {
            auto l = mesures.LitteralNumero(i);
            if (l && l->formuleFraction) l->formuleFraction->SimplificationPar(ExpDifference(ExpNombre(1), ExpLitteral(x)));
            Ceder();
        }
        Ceder();
    }
}
