#include "analysis/CSolveurAC.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <new>
#include <optional>
#include <unordered_map>

#include "algebra/CCalculateurComplexe.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CGroupeImpedances.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CDipoleAmperemetre.h"
#include "analysis/CDipolePartiePotentiometre.h"
#include "analysis/CDipoleVoltmetre.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CLecturesParalleles.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CProprietesGrandeur.h"
#include "analysis/CSolutionAC.h"
#include "analysis/CStructureAC.h"
#include "analysis/ModuleFonctionTransfert.h"
#include "analysis/ModuleFormulesSolveur.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;

namespace {
const char* const kAucuneSolution = "No solution was found, analysis abandoned";
const char* const kMoteurIndisponible = "Formal calculus engine unavailable, calculus abandoned";
const char* const kTropComplexe = "Too complex circuit, analysis abandoned";

std::shared_ptr<CLitteralComplexe> Inconnue(const char* prefixe, std::size_t numero, CodeGrandeur grandeur) {
    auto l = std::make_shared<CLitteralComplexe>(CSolveur::NotationInconnueSolveur(prefixe, numero), 0.0, grandeur, 0);
    CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
    return l;
}
} // namespace

CSolveurAC::CSolveurAC() {
    CProprietesGrandeur::NouveauRegime(1);
    // The results become the readings' fractions, the impedances replaced.
    systemeLineaire->prixEnAval = kPrixEnAval;
    // The readings and the amplifier outputs are made from the unknowns' exact
    // fractions, the impedances replaced: the unknowns need no forms of their own.
    systemeLineaire->formesDesInconnues = false;
}

// ------------------------------------------------------------------ frame

void CSolveurAC::ResolutionStructureCorrecte(CCircuit* facade) {
    auto* circuit = dynamic_cast<CCircuitAC*>(facade);
    // The filter data that a state gave describe nothing once the run ends otherwise
    // than solved (failed, stopped, beyond the memory): the facade keeps none of them.
    struct DonneesFiltreDuTour {
        CCircuitAC* circuit;
        bool gardees = false;
        ~DonneesFiltreDuTour() {
            if (circuit && !gardees) circuit->SetDonneesFiltre("", "", nullptr);
        }
    } donneesFiltre{circuit};
    ConstructionEtats();
    if (erreurTrouvee) return;
    if (!ResolutionDesEtatsAC(circuit)) return;
    if (laSolution->MiseEnFonctionnement()) {
        ReussiteResolution();
        donneesFiltre.gardees = true;
        return;
    }
    auto ac = std::dynamic_pointer_cast<CSolutionAC>(laSolution);
    EchecResolution(ac && ac->UnAOEstSature() ? kAOSature : kAucuneSolution);
}

bool CSolveurAC::ResolutionDesEtatsAC(CCircuitAC* circuit) {
    InitialisationDipolesCommandes();
    if (erreurTrouvee) return false;
    if (!PrendreMoteur()) {
        EchecResolution(kMoteurIndisponible);
        return false;
    }
    if (!ConstructionFormulesLitterrauxComposes()) {
        RendreMoteur();
        EchecResolution(kComposesRefuses);
        return false;
    }
    while (selecteurEtat->EtatSuivant()) {
        ResolutionEtatCourant(circuit);
        // A failure recorded inside the state has released the engine and reset the
        // solver: the run ends on it.
        if (erreurTrouvee) return false;
        Ceder();
    }
    RendreMoteur();
    selecteurEtat->SupprimerEtatsNonResolus();
    if (selecteurEtat->NombreEtats() == 0) {
        EchecResolution(kAucuneSolution);
        return false;
    }
    return true;
}

void CSolveurAC::EchecDansEtat(const std::string& message) {
    RendreMoteur();
    EchecResolution(message);
}

// ----------------------------------------------------------------- set-up

void CSolveurAC::InitialisationResolution(const std::shared_ptr<CStructure>& structure,
                                          const std::shared_ptr<CSolution>& solution) {
    laStructure = structure;
    laSolution = solution;
    CAssertion::CodeCorrect(laStructure && laSolution, "1810071");
    CAssertion::CodeCorrect(laSolution->resetDonneesEffectue, CodeAssertion::kPrecondition);
    laSolution->resetDonneesEffectue = false;
    if (laStructure->litteraux) laSolution->litteraux->AjouterLitterauxNumeriques(*laStructure->litteraux);
    laSolution->notationGrandeurNumeriqueSchema = laSolution->litteraux->NotationsDeLaListe();
    litterauxCalcules = std::make_shared<CListeLitteraux>(laStructure->IDSchema);
    CAssertion::ObjetExistant(litterauxCalcules, CodeAssertion::kCreation);
    // Each unknown enters both lists with its modulus and argument literals.
    auto ajouter = [this](const CLitteralPtr& l) {
        laSolution->litteraux->Ajouter(l, false);
        litterauxCalcules->Ajouter(l, false);
    };
    for (std::size_t i = 0; i < laStructure->branche.size(); ++i) {
        auto& b = laStructure->branche[i];
        b->intensite = Inconnue("#I", i + 1, 1);
        ajouter(b->intensite);
        b->tension = Inconnue("#U", i + 1, 4);
        ajouter(b->tension);
        Ceder();
    }
    for (std::size_t k = 0; k < laStructure->equipotentielle.size(); ++k) {
        auto& e = laStructure->equipotentielle[k];
        e->potentiel = Inconnue("#V", k + 1, 3);
        ajouter(e->potentiel);
        Ceder();
    }
    if (auto ref = laStructure->EquipotentielleDeReference(); ref && ref->potentiel) ref->potentiel->nature = 1;
    erreurTrouvee = false;
}

// ---------------------------------------------------------------- one state

void CSolveurAC::ResolutionEtatCourant(CCircuitAC* circuit) {
    bool resolu = false;
    if (EtablirFormulesIntensiteTensionBranches()) {
        if (EtablirEquations() && systemeLineaire->Resolution() && FormulesIntensiteBranches()) {
            if (CalculFormulesDesPotentiels()) {
                // Only the readings and the amplifier outputs keep their fractions from
                // before the replacement.
                const auto lus = LitterauxLusParLesMesures();
                RemplacementImpedancesDans(LitterauxDesFormules(), &lus);
                // What the elimination kept goes before the readings are made: their
                // forms take its memory instead of growing the heap. The unknowns keep
                // their formulas, which need nothing of the system.
                systemeLineaire->Reset();
                FormulesLitterauxMesures();
                if (!erreurTrouvee) SauvegardeFormulesPotentielsSortieAO();
                if (!erreurTrouvee) {
                    resolu = true;
                    SauvegardeDonneesFiltre(circuit);
                }
            }
        }
        systemeLineaire->Reset();
    }
    if (erreurTrouvee) return;
    ResetLitterauxCalcules();
    // A linear solve cut short by a stop is no verdict on the state.
    if (platform::UserCancelled()) throw Interruption{};
    if (auto e = selecteurEtat->GetEtatCourant()) e->etatResolu = resolu;
}

// The complex literals bound alone, without their modulus and argument.
bool CSolveurAC::EtablirFormulesIntensiteTensionBranches() { return FormulesBranchesEtVariablesLiees(true); }

void CSolveurAC::ResetLitterauxCalcules() {
    remplacement_.reset();
    CSolveur::ResetLitterauxCalcules();
}

void CSolveurAC::Reset() {
    remplacement_.reset();
    CSolveur::Reset();
}

struct CSolveurAC::RemplacementExact {
    // The fractions of the formulas replaced, by literal.
    std::unordered_map<const CLitteral*, std::shared_ptr<const CFractionExacte>> avant;
    // The replacement in the fractions (none without impedance: the fractions stay
    // as they are), and the forms of the denominators of its results.
    std::unique_ptr<CFractionExacte::Substitution> substitution;
    // The denominator that the readings' complex fractions share.
    CFractionComplexeExacte::PDenominateur denominateur;
    bool sansImpedance = false;
};

namespace {

// The replacement of the impedances of the group in the fractions of `source`: the
// target's literals are the source's others and those of the impedances' formulas.
// nullptr when a formula has no exact fraction there.
std::unique_ptr<CFractionExacte::Substitution> SubstitutionImpedances(const CFractionExacte::PContexte& source,
                                                                     const CGroupeImpedances& groupe) {
    std::vector<CLitteralPtr> litteraux;
    std::vector<std::pair<const CLitteral*, PExpAlg>> formules;
    for (const auto& l : source->litteraux) {
        if (!groupe.Contient(l->Notation())) {
            litteraux.push_back(l);
            continue;
        }
        PExpAlg f = groupe.Impedance(l->Notation())->FormuleImpedance();
        if (!f) return nullptr;
        ModuleFormulesSolveur::gLitterauxDe(*f, litteraux);
        formules.emplace_back(l.get(), std::move(f));
    }
    std::sort(litteraux.begin(), litteraux.end());
    litteraux.erase(std::unique(litteraux.begin(), litteraux.end()), litteraux.end());
    auto cible = std::make_shared<const CFractionExacte::Contexte>(std::move(litteraux));
    std::vector<CFractionExacte::Substitution::Remplacement> remplacements;
    for (auto& [z, f] : formules) {
        CFractionExacte v(cible);
        if (!v.AffecterArbre(*f, {}) || v.EstNulle()) return nullptr;
        remplacements.push_back({z, std::move(v)});
    }
    return std::make_unique<CFractionExacte::Substitution>(source, std::move(cible), std::move(remplacements),
                                                           gNombreJ().get());
}

} // namespace

void CSolveurAC::RemplacementImpedancesParFormules() { RemplacementImpedancesDans(LitterauxDesFormules()); }

std::vector<CLitteral*> CSolveurAC::LitterauxDesFormules() const {
    auto* st = dynamic_cast<CStructureAC*>(laStructure.get());
    CAssertion::ObjetExistant(st, CodeAssertion::kPrecondition);
    std::vector<CLitteral*> litteraux;
    for (auto& b : st->branche) {
        CAssertion::ObjetExistant(b->intensite->formule, CodeAssertion::kPrecondition);
        litteraux.push_back(b->intensite.get());
        litteraux.push_back(b->tension.get());
    }
    for (auto& e : st->equipotentielle) litteraux.push_back(e->potentiel.get());
    return litteraux;
}

std::vector<const CLitteral*> CSolveurAC::LitterauxLusParLesMesures() const {
    std::vector<const CLitteral*> lus;
    auto lire = [&lus](const CLitteral* l) {
        if (l) lus.push_back(l);
    };
    for (int32_t id : laStructure->IDamperemetre) {
        auto a = std::dynamic_pointer_cast<CDipoleAmperemetre>(laStructure->dipoles->Dipole(id));
        if (a && a->branche) lire(a->branche->intensite.get());
    }
    for (int32_t id : laStructure->IDvoltmetre) {
        auto v = std::dynamic_pointer_cast<CDipoleVoltmetre>(laStructure->dipoles->Dipole(id));
        if (!v) continue;
        for (int32_t k : {1, 2})
            if (auto* e = v->Equipotentielle(k)) lire(e->potentiel.get());
    }
    for (const auto& e : laStructure->equipotentielle)
        if (!e->notationsPotentiel.empty()) lire(e->potentiel.get());
    for (int32_t id : laStructure->IDSortieAO)
        if (auto d = laStructure->dipoles->Dipole(id))
            if (auto* e = d->Equipotentielle(1)) lire(e->potentiel.get());
    return lus;
}

void CSolveurAC::RemplacementImpedancesDans(const std::vector<CLitteral*>& litteraux,
                                            const std::vector<const CLitteral*>* lus) {
    auto* st = dynamic_cast<CStructureAC*>(laStructure.get());
    CAssertion::ObjetExistant(st, CodeAssertion::kPrecondition);
    std::shared_ptr<const CGroupeImpedances> groupe = st->dipoles->Impedances(st->IDImpedance);
    auto r = std::make_shared<RemplacementExact>();
    remplacement_ = r;
    if (!groupe || groupe->Count() == 0) {
        r->sansImpedance = true;
        return;
    }
    // The readings' fractions come from the formulas' exact fractions, the
    // impedances replaced there: only the readings' are, and their common
    // denominator once. The trees are replaced when they are read.
    if (const auto contexte = ContexteFractions()) r->substitution = SubstitutionImpedances(contexte, *groupe);
    // Each formula is replaced by its substitution, made when it is read: most are
    // never read (only the readings and the amplifier outputs keep theirs), and a
    // substitution costs a pass of the builders over the whole tree.
    auto lu = [lus](const CLitteral* l) { return !lus || std::find(lus->begin(), lus->end(), l) != lus->end(); };
    // The fractions kept first: a formula may be shared by a literal whose fraction is
    // dropped.
    for (CLitteral* l : litteraux)
        if (l && l->formule && lu(l) && l->formule.FractionExacte()) r->avant[l] = l->formule.FractionExacte();
    for (CLitteral* l : litteraux) {
        if (l && l->formule) {
            // A fraction that no reading is made from: the formulas made from this one
            // (potentials, voltages) build trees only, and hold it no longer.
            if (!lu(l)) l->formule.SetFractionExacte(nullptr);
            l->formule = ModuleFormulesSolveur::gRemplacementImpedances(l->formule, groupe);
        }
        Ceder();
    }
}

void CSolveurAC::RemplacementImpedancesDuContexte(const CFractionExacte& fraction) {
    auto* st = dynamic_cast<CStructureAC*>(laStructure.get());
    CAssertion::ObjetExistant(st, CodeAssertion::kPrecondition);
    std::shared_ptr<const CGroupeImpedances> groupe = st->dipoles->Impedances(st->IDImpedance);
    auto r = std::make_shared<RemplacementExact>();
    remplacement_ = r;
    if (!groupe || groupe->Count() == 0) r->sansImpedance = true;
    else r->substitution = SubstitutionImpedances(fraction.GetContexte(), *groupe);
}

std::shared_ptr<const CFractionExacte> CSolveurAC::FractionAvantRemplacement(const CLitteral& l) const {
    if (!remplacement_) return nullptr;
    if (remplacement_->sansImpedance) return l.formule ? l.formule.FractionExacte() : nullptr;
    auto it = remplacement_->avant.find(&l);
    return it == remplacement_->avant.end() ? nullptr : it->second;
}

std::optional<CFractionExacte> CSolveurAC::FractionRemplacee(
    const CFractionExacte& exacte, int* placement, CFractionExacte::Substitution::PolynomesPartages* partages) const {
    if (!remplacement_) return std::nullopt;
    if (remplacement_->substitution) return remplacement_->substitution->Appliquer(exacte, placement, partages);
    if (remplacement_->sansImpedance) return exacte;
    return std::nullopt;
}

void CSolveurAC::PreparerDenominateurRemplace(const CFractionExacte& exacte,
                                              CFractionExacte::Substitution::PolynomesPartages* partages) const {
    if (remplacement_ && remplacement_->substitution)
        remplacement_->substitution->PreparerDenominateur(exacte, partages);
}

std::optional<CFractionExacte> CSolveurAC::FractionRemplaceeDeMesure(const CFractionExacte& exacte, bool opposee,
                                                                  int& placement) const {
    // The reading's num and den where its tree's fraction puts them (the signs, and
    // the complex parts, that its texts and its argument are written from); in lowest
    // terms as the exact fraction is.
    placement = 0;
    std::optional<CFractionExacte> f = FractionRemplacee(exacte, &placement);
    if (f && opposee) f->ChangerDeSigne();
    return f;
}

std::shared_ptr<CFractionComplexe> CSolveurAC::FractionDeMesureRemplacee(CFractionExacte f, int placement) const {
    // The reading keeps its exact fraction, its complex parts described from it: no
    // form is made (they are made when read). Its denominator is shared with the
    // readings before it over the same one.
    auto lecture = std::make_shared<const CFractionExacte>(std::move(f));
    return CFractionComplexeExacte::Nouvelle(std::move(lecture), placement, ModuleExpAlg::leNombreJ.get(),
                                             remplacement_->denominateur);
}

std::shared_ptr<CFractionComplexe> CSolveurAC::FractionDeMesure(std::shared_ptr<const CFractionExacte> exacte,
                                                               bool opposee) const {
    if (!exacte) return nullptr;
    int placement = 0;
    std::optional<CFractionExacte> f = FractionRemplaceeDeMesure(*exacte, opposee, placement);
    if (!f) return nullptr;
    return FractionDeMesureRemplacee(std::move(*f), placement);
}

bool CSolveurAC::ConstructionFormulesLitterrauxComposes() {
    for (const auto& c : laSolution->litteraux->LitterauxComposes())
        if (c) return false;
    return true;
}

std::vector<PExpAlg> CSolveurAC::FacteursASimplifierDansFormulesFractions() {
    std::vector<PExpAlg> facteurs;
    for (int32_t id : laStructure->IDpartie2Potentiometre) {
        auto p = std::dynamic_pointer_cast<CDipolePartiePotentiometre>(laStructure->dipoles->Dipole(id));
        CAssertion::CodeCorrect(p != nullptr, CodeAssertion::kPrecondition);
        auto x = p->GetLitteralPositionCurseur();
        CAssertion::ObjetExistant(x, "2311071");
        facteurs.push_back(ExpDifference(ExpNombre(1), ExpLitteral(x)));
        Ceder();
    }
    return facteurs;
}

void CSolveurAC::SimplifierParFacteurs(CLitteral& l, const std::vector<PExpAlg>& facteurs) {
    if (!l.formuleFraction) return;
    for (const auto& f : facteurs) {
        // The fraction may keep the tree it is given: each try gets its own copy.
        if (l.formuleFraction->SimplificationParFacteurEffectuee(f->Clone()))
            l.formule = l.formuleFraction->ExpressionAlgebrique();
        Ceder();
    }
}

namespace {

// The formula that the potentiometer factors and an ammeter's sign make of a formula
// through the fraction of its tree: the tree's fraction divided by each factor that
// divides it, negated with `opposee`, and when either changed it, the numerator over
// the denominator; the formula itself otherwise. Made when it is read.
CFormuleDifferee FormuleParLaFraction(const CFormuleDifferee& f, const std::vector<PExpAlg>& facteurs, bool opposee) {
    if (!opposee && facteurs.empty()) return f.Copie();
    std::vector<PExpAlg> copies;
    for (const auto& x : facteurs) copies.push_back(x->Clone());
    return CFormuleDifferee::Composition(
        {f.EstDifferee() ? f.Copie() : f},
        [copies = std::move(copies), opposee](std::vector<PExpAlg>& a) -> PExpAlg {
            CFractionFP fraction(*a[0]);
            if (!fraction.num) return std::move(a[0]);
            bool change = false;
            for (const auto& x : copies) change = fraction.SimplificationParFacteurEffectuee(x->Clone()) || change;
            if (opposee) fraction.ChangerDeSigne();
            return change || opposee ? fraction.ExpressionAlgebrique() : std::move(a[0]);
        },
        nullptr);
}

} // namespace

// ------------------------------------------------------------ meter formulas

void CSolveurAC::FormulesLitterauxMesures() {
    auto etat = selecteurEtat->GetEtatCourant();
    CAssertion::CodeCorrect(etat && etat->litterauxMesures, "16020630");
    auto& mesures = *etat->litterauxMesures;
    const auto facteurs = FacteursASimplifierDansFormulesFractions();
    // One meter: its notation, its formula (nil leaves it without), the exact fraction
    // it is read from (`exacte`, of the formula before the impedances were replaced:
    // in lowest terms, no potentiometer factor divides it; a voltmeter's is the
    // difference of its ends' potentials, `moins` the one it is taken from, made with
    // its reading), the ammeter's sign; then what its reading makes of that fraction.
    struct Lecture {
        std::string notation;
        CodeGrandeur grandeur = 0;
        const CFormuleDifferee* formule = nullptr;
        CFormuleDifferee difference;
        std::shared_ptr<const CFractionExacte> exacte, moins;
        bool inverser = false;
        std::optional<CFractionExacte> remplacee;
        int placement = 0;
        std::shared_ptr<const CFractionExacte> lue;
        CFractionComplexeExacte::PDenominateur denominateur;
        std::shared_ptr<CFractionComplexe> fraction;
    };
    std::deque<Lecture> lectures;
    int64_t termes = 0;
    auto lire = [&](const std::string& notation, CodeGrandeur grandeur, const CFormuleDifferee* formule,
                    std::shared_ptr<const CFractionExacte> exacte, bool inverser) -> Lecture& {
        Lecture& l = lectures.emplace_back();
        l.notation = notation;
        l.grandeur = grandeur;
        l.formule = formule;
        l.inverser = inverser;
        if (formule && *formule && exacte) {
            termes += exacte->NombreTermesNumerateur();
            l.exacte = std::move(exacte);
        }
        return l;
    };
    for (int32_t id : laStructure->IDamperemetre) {
        auto a = std::dynamic_pointer_cast<CDipoleAmperemetre>(laStructure->dipoles->Dipole(id));
        CAssertion::CodeCorrect(a != nullptr, "0306061");
        const CLitteral& i = *a->branche->intensite;
        lire(a->intensite->Notation(), 1, &i.formule, FractionAvantRemplacement(i), !a->branche->DipoleDirect(a.get()));
    }
    for (int32_t id : laStructure->IDvoltmetre) {
        auto v = std::dynamic_pointer_cast<CDipoleVoltmetre>(laStructure->dipoles->Dipole(id));
        CAssertion::CodeCorrect(v != nullptr, CodeAssertion::kPrecondition);
        const CLitteral& v1 = *v->Equipotentielle(1)->potentiel;
        const CLitteral& v2 = *v->Equipotentielle(2)->potentiel;
        Lecture& l = lire(v->tension->Notation(), 4, nullptr, nullptr, false);
        l.formule = &l.difference;
        if (v1.formule && v2.formule) {
            // V(end 1) - V(end 2), each potential read through a copy of its own.
            auto propre = [](const CFormuleDifferee& f) { return f.EstDifferee() ? f.Copie() : f; };
            l.difference = CFormuleDifferee::Composition(
                {propre(v1.formule), propre(v2.formule)},
                [](std::vector<PExpAlg>& t) { return ExpDifference(std::move(t[0]), std::move(t[1])); }, nullptr);
            const auto e1 = FractionAvantRemplacement(v1), e2 = FractionAvantRemplacement(v2);
            if (e1 && e2 && e1->GetContexte() == e2->GetContexte()) {
                termes += e1->NombreTermesNumerateur() + e2->NombreTermesNumerateur();
                l.exacte = e1;
                if (!e2->EstNulle()) l.moins = e2;
            }
        }
    }
    for (auto& e : laStructure->equipotentielle) {
        for (const auto& n : e->notationsPotentiel)
            lire(n, 3, &e->potentiel->formule, FractionAvantRemplacement(*e->potentiel), false);
        Ceder();
    }
    // The readings' exact fractions with the impedances replaced: independent of one
    // another, side by side on a few threads when they are large; the literals are then
    // made in the meters' order, each one's complex fraction described over the
    // denominator of the ones before it, as one after the other.
    const int fils = CLecturesParalleles::NombreDeFils(lectures.size(), termes);
    CLecturesParalleles::Executer(lectures.size(), fils, [&lectures, this](std::size_t k) {
        Lecture& l = lectures[k];
        if (!l.exacte) return;
        if (l.moins) {
            l.exacte = std::make_shared<const CFractionExacte>(CFractionExacte::Difference(*l.exacte, *l.moins));
            l.moins.reset();
        }
        l.remplacee = FractionRemplaceeDeMesure(*l.exacte, l.inverser, l.placement);
        // The difference made for this reading goes with it.
        l.exacte.reset();
    });
    // Each one's denominator, in the meters' order (described once, for the first one
    // over it), then each one's complex fraction over it, side by side again.
    const CLitteral* j = ModuleExpAlg::leNombreJ.get();
    for (Lecture& m : lectures) {
        if (!m.remplacee) continue;
        m.lue = std::make_shared<const CFractionExacte>(std::move(*m.remplacee));
        m.remplacee.reset();
        if (CFractionComplexeExacte::DenominateurDeLecture(m.lue, j, remplacement_->denominateur))
            m.denominateur = remplacement_->denominateur;
        else m.lue.reset();
    }
    CLecturesParalleles::Executer(lectures.size(), fils, [&lectures, j](std::size_t k) {
        Lecture& l = lectures[k];
        if (l.lue) l.fraction = CFractionComplexeExacte::SurDenominateurDeLecture(std::move(l.lue), l.placement, j,
                                                                                   l.denominateur);
        l.denominateur.reset();
    });
    // One meter: its literal, its formula, its fraction, then its entry in the list.
    // The formula is made when it is read, as the tree, the factors and the sign make
    // it. Without an exact fraction, both come from the tree, built now.
    for (Lecture& m : lectures) {
        auto l = std::make_shared<CLitteralComplexe>(m.notation, 0.0, m.grandeur, 0);
        CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
        const CFormuleDifferee& formule = *m.formule;
        if (formule) {
            if (m.fraction) {
                l->fractionComplexe = std::move(m.fraction);
                l->formule = FormuleParLaFraction(formule, facteurs, m.inverser);
            } else {
                l->formule = formule.NouvelArbre();
                l->formuleFraction = std::make_shared<CFractionFP>(*l->formule);
                SimplifierParFacteurs(*l, facteurs);
                if (m.inverser) {
                    l->formuleFraction->ChangerDeSigne();
                    l->formule = l->formuleFraction->ExpressionAlgebrique();
                }
            }
        }
        mesures.Ajouter(l, true);
        Ceder();
    }
    CCalculateurComplexe calculateur(etat->litterauxMesures);
    if (!calculateur.CalculerFormules()) EchecDansEtat(kAucuneSolution);
}

void CSolveurAC::SauvegardeFormulesPotentielsSortieAO() {
    if (laStructure->IDSortieAO.empty()) return;
    std::vector<std::string> sorties;
    for (int32_t id : laStructure->IDSortieAO) {
        auto d = laStructure->dipoles->Dipole(id);
        CAssertion::ObjetExistant(d, CodeAssertion::kPrecondition);
        const auto& v = d->Equipotentielle(1)->potentiel;
        if (!v || !v->formule) {
            EchecDansEtat(kAucuneSolution);
            return;
        }
        sorties.push_back(v->Notation());
        Ceder();
    }
    auto etat = selecteurEtat->GetEtatCourant();
    CAssertion::CodeCorrect(etat && etat->litterauxCalcules, CodeAssertion::kPrecondition);
    const auto facteurs = FacteursASimplifierDansFormulesFractions();
    for (int32_t i = 1; i <= litterauxCalcules->Count(); ++i) {
        auto l = litterauxCalcules->LitteralNumero(i);
        if (l && l->formule && std::find(sorties.begin(), sorties.end(), l->Notation()) != sorties.end()) {
            // As a reading's: the fraction from the exact one, the formula made when read.
            if (auto fraction = FractionDeMesure(FractionAvantRemplacement(*l), false)) {
                if (auto* c = dynamic_cast<CLitteralComplexe*>(l.get())) c->fractionComplexe = std::move(fraction);
                l->formule = FormuleParLaFraction(l->formule, facteurs, false);
            } else {
                l->formuleFraction = std::make_shared<CFractionFP>(*l->formule);
                SimplifierParFacteurs(*l, facteurs);
            }
            etat->litterauxCalcules->Ajouter(l->CopieLitteralCalcule(), true);
        }
        Ceder();
    }
    CCalculateurComplexe calculateur(etat->litterauxCalcules);
    if (!calculateur.CalculerFormules()) EchecDansEtat(kAucuneSolution);
}

// --------------------------------------------------------------- filter data

void CSolveurAC::SauvegardeDonneesFiltre(CCircuitAC* circuit) {
    if (!circuit) return;
    auto aucun = [circuit] { circuit->SetDonneesFiltre("", "", nullptr); };
    auto* st = dynamic_cast<CStructureAC*>(laStructure.get());
    if (!st) return aucun();
    const std::string& notationE = st->notationTensionFiltre[0];
    const std::string& notationU = st->notationTensionFiltre[1];
    if (notationE.empty() || notationU.empty()) return aucun();
    auto e = st->litteraux ? st->litteraux->GetLitteral(notationE) : nullptr;
    auto etat = selecteurEtat->GetEtatCourant();
    auto u = etat && etat->litterauxMesures ? etat->litterauxMesures->GetLitteral(notationU) : nullptr;
    const auto* lu = dynamic_cast<const CLitteralComplexe*>(u.get());
    const bool lecture = lu && lu->fractionComplexe && !lu->formuleFraction;
    if (!e || !u || (!lecture && (!u->formuleFraction || !u->formuleFraction->num))) return aucun();
    // From the reading's own complex parts where that gives the same H.
    auto h = lu ? ModuleFonctionTransfert::FonctionTransfert(*lu, e.get())
                : ModuleFonctionTransfert::ParLaFraction(*u->formuleFraction, e.get());
    if (!h) return aucun();
    circuit->SetDonneesFiltre(notationE, notationU, std::move(h));
}
