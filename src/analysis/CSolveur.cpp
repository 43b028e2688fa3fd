#include "analysis/CSolveur.h"

#include <algorithm>
#include <exception>
#include <new>

#include "algebra/CDepassementPile.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFormeLineaire.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "analysis/CCompatibiliteEtats.h"
#include "analysis/CCribleEtat.h"
#include "analysis/CCribleParBranches.h"
#include "analysis/CDemontage.h"
#include "analysis/CDipoleAmperemetre.h"
#include "analysis/CDipoleCollecteurEmetteur.h"
#include "analysis/CDipoleEntreeAO.h"
#include "analysis/CDipoleSortieAO.h"
#include "analysis/CDipoleSourceCourantCommandee.h"
#include "analysis/CDipoleSourceTensionCommandee.h"
#include "analysis/CDipoleVoltmetre.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CMaille.h"
#include "analysis/CProprietesGrandeur.h"
#include "analysis/CResolveurEtatsDifferes.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleFormulesSolveur.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;

namespace {
const char* const kAucuneSolution = "No solution was found, analysis abandoned";
const char* const kTropComplexe = "Too complex circuit, analysis abandoned";
const char* const kMoteurIndisponible = "Formal calculus engine unavailable, calculus abandoned";
const char* const kVoltmetreMalConnecte = "A voltmeter is not correctly connected. Analysis abandoned.";

// While a run is given up (stopped, or failed): what its unknowns hold then goes with
// the solution's results, in the background for a document's driver, so that a Stop
// does not wait for it. A state solved, or left for later, has its unknowns emptied
// where it is solved.
thread_local bool tAbandon = false;
struct Abandon {
    Abandon() { tAbandon = true; }
    ~Abandon() { tAbandon = false; }
    Abandon(const Abandon&) = delete;
    Abandon& operator=(const Abandon&) = delete;
};

} // namespace

CSolveur::CSolveur() : systemeLineaire(std::make_unique<CSystemeLineaireEquations>()) {
    CAssertion::ObjetExistant(systemeLineaire.get(), CodeAssertion::kCreation);
    CProprietesGrandeur::NouveauRegime(0);
}

CSolveur::~CSolveur() {
    RendreMoteur();
    Reset();
}

std::string CSolveur::NotationInconnueSolveur(const char* prefixe, std::size_t numero) {
    return std::string(prefixe) + std::to_string(numero);
}

void CSolveur::Ceder() {
    platform::Cede();
    if (platform::UserCancelled()) throw Interruption{};
}

bool CSolveur::PrendreMoteur() {
    if (moteurPris_) return true;
    moteurPris_ = DebutUtilisationCExpAlg(laSolution->litteraux, true);
    if (moteurPris_) DonnerIdentifiants();
    return moteurPris_;
}

void CSolveur::DonnerIdentifiants() {
    // The IDs that the claim gave the literals: the deferred formulas of this run are
    // built under them whenever they are read.
    auto ids = std::make_shared<CFormuleDifferee::Identifiants>();
    for (int32_t i = 1; i <= laSolution->litteraux->Count(); ++i)
        if (auto l = laSolution->litteraux->LitteralNumero(i)) ids->emplace_back(l, l->ID);
    CFormuleDifferee::identifiantsCourants = std::move(ids);
}

void CSolveur::RendreMoteur() {
    if (!moteurPris_) return;
    CFormuleDifferee::identifiantsCourants.reset();
    moteurPris_ = false;
    FinUtilisationCExpAlg();
}

// ------------------------------------------------------------------ frame

void CSolveur::Resolution(const std::shared_ptr<CStructure>& structure, const std::shared_ptr<CSolution>& solution,
                          CCircuit* circuit) {
    CAssertion::ObjetExistant(structure, CodeAssertion::kPrecondition);
    CAssertion::ObjetExistant(solution, CodeAssertion::kPrecondition);
    if (solution->CalculeeSansInterruptionCalcul()) return;
    if (solution->calculee) {
        solution->calculee = false;
        solution->correcte = false;
        solution->erreurResolution.clear();
    }
    try {
        // The inner loops of the symbolic work take the user's stop into account too;
        // the zone ends before any handler below runs.
        platform::ZoneArretable zone;
        if (!structure->correcte) {
            laStructure = structure;
            laSolution = solution;
            CAssertion::CodeCorrect(laStructure && laSolution, "03020613");
            EchecResolution(structure->erreurAnalyse);
            return;
        }
        InitialisationResolution(structure, solution);
        ResolutionStructureCorrecte(circuit);
    } catch (const Interruption&) {
        if (!laSolution) laSolution = solution;
        CalculsInterrompus();
    } catch (const AssertionEchouee&) {
        // A failed internal check is a fault of the program: the run is abandoned as
        // for any failure, and the check goes on to whoever handles the fatal checks.
        EchecSurException(structure, solution);
        throw;
    } catch (...) {
        EchecSurException(structure, solution);
    }
}

std::string CSolveur::MessageEchecSurException() {
    try {
        throw;
    } catch (const CDepassementPile&) {
        // The engine's recursion budget stands for the stack: the circuit's formulas
        // are too deep for it.
        return kTropComplexe;
    } catch (const std::bad_alloc&) {
        // The circuit's formulas need more memory than the system gives.
        return kMemoireInsuffisante;
    } catch (...) {
        // Anything else (a library's own failure) says nothing the user could act on:
        // its own text is never shown.
        return kAucuneSolution;
    }
}

void CSolveur::EchecSurException(const std::shared_ptr<CStructure>& structure,
                                 const std::shared_ptr<CSolution>& solution) {
    // Everything the run holds is freed before the message is made: when the system
    // refused an allocation, that memory is what the message and the rest need. The
    // giving up asks the memory for nothing, and gives the engine back whatever it meets.
    Abandon abandon;
    AbandonEtRenduMoteur();
    if (laSolution) laSolution->ResetDonnees();
    // The failure is then said whole however short the memory still is: a refusal
    // there is served from the memory reserve (or waits for the memory), never thrown
    // out of a solution reset without its message.
    platform::GardeBoiteAOutils garde;
    const std::string message = MessageEchecSurException();
    if (!laSolution) laSolution = solution;
    if (!laStructure) laStructure = structure;
    EchecResolution(message);
}

void CSolveur::ResolutionStructureCorrecte(CCircuit* /*circuit*/) {
    ConstructionEtats();
    if (erreurTrouvee) return;
    if (!ResolutionDesEtats()) return;
    if (!laSolution->MiseEnFonctionnement()) EchecResolution(kAucuneSolution);
    else ReussiteResolution();
}

bool CSolveur::ResolutionDesEtats() {
    InitialisationDipolesCommandes();
    if (erreurTrouvee) return false;
    if (!PrendreMoteur()) {
        EchecResolution(kMoteurIndisponible);
        return false;
    }
    if (!ConstructionFormulesLitterrauxComposes()) return false;
    // Among many states, those that the present values clearly refuse are left to be
    // solved when something first needs them.
    criblage_ = differerEtatsRefuses && selecteurEtat->NombreEtats() >= 2 && selecteurEtat->CircuitAvecComposantsMultiEtat();
    // What the states have in common is made once: each state is told from its
    // branches' parts (CCribleParBranches), and only the states it cannot tell are
    // written and solved.
    if (criblage_ && criblageParBranches) {
        cribleParBranches_ = std::make_unique<CCribleParBranches>(*laStructure, selecteurEtat->DipolesMultiEtat(),
                                                                  [this] { ResetLitterauxCalcules(); });
        CAssertion::ObjetExistant(cribleParBranches_.get(), CodeAssertion::kCreation);
    }
    bool differes = false;
    while (selecteurEtat->EtatSuivant()) {
        ResolutionEtatCourant();
        if (auto e = selecteurEtat->GetEtatCourant()) differes = differes || e->differe;
        Ceder();
    }
    cribleParBranches_.reset();
    criblage_ = false;
    RendreMoteur();
    selecteurEtat->SupprimerEtatsNonResolus();
    if (selecteurEtat->NombreEtats() == 0) {
        EchecResolution(kAucuneSolution);
        return false;
    }
    if (differes) {
        auto resolveur = std::make_shared<CResolveurEtatsDifferes>(laStructure, laSolution, *litterauxCalcules);
        CAssertion::ObjetExistant(resolveur, CodeAssertion::kCreation);
        selecteurEtat->DonnerPreparateur(
            [resolveur](int32_t n, bool cribler) { return resolveur->Preparer(n, cribler); });
    }
    return true;
}

void CSolveur::ResolutionEtatCourant() {
    bool resolu = false;
    bool refuse = false;
    bool cribler = criblage_;
    if (cribleParBranches_ && cribleParBranches_->Utilisable()) {
        // Told without writing the state's equations; only a state that its parts
        // cannot tell is written and solved below (and not sieved again).
        const auto issue = VerificationEtatPossiblePourAO() ? cribleParBranches_->Examiner()
                                                            : CCribleParBranches::Issue::NonResolu;
        if (issue != CCribleParBranches::Issue::AResoudre) {
            if (platform::UserCancelled()) throw Interruption{};
            if (auto e = selecteurEtat->GetEtatCourant())
                NoterIssueEtat(*e, false, issue == CCribleParBranches::Issue::Differe);
            return;
        }
        cribler = false;
    }
    if (VerificationEtatPossiblePourAO() && EtablirFormulesIntensiteTensionBranches()) {
        if (EtablirEquations()) {
            refuse = cribler && CCribleEtat::EtatClairementRefuse(*laStructure, systemeLineaire->equation,
                                                                 selecteurEtat->DipolesMultiEtat());
            // A refusal on the edge of a test, which no box tells, from one unknown alone.
            if (!refuse && criblage_)
                refuse = CCribleEtat::EntreeRefuseeExactement(*laStructure, *systemeLineaire,
                                                              selecteurEtat->DipolesMultiEtat());
            if (!refuse && systemeLineaire->Resolution() && FormulesIntensiteBranches()) {
                if (CalculFormulesDesPotentiels()) {
                    FormulesLitterauxMesures();
                    SimplificationFormulesFractions();
                    SauvegardeFormulesLitterauxCalcules();
                    resolu = true;
                }
            }
        }
        systemeLineaire->Reset();
    }
    ResetLitterauxCalcules();
    // A linear solve cut short by a stop is no verdict on the state.
    if (platform::UserCancelled()) throw Interruption{};
    if (auto e = selecteurEtat->GetEtatCourant()) NoterIssueEtat(*e, resolu, refuse);
}

void CSolveur::NoterIssueEtat(CEtatCircuit& e, bool resolu, bool refuse) {
    // A state left for later counts as solved: it keeps its number among the others.
    e.etatResolu = resolu || refuse;
    e.differe = refuse;
}

void CSolveur::EchecResolution(const std::string& message) {
    if (laSolution) {
        laSolution->calculee = true;
        laSolution->correcte = false;
        laSolution->erreurResolution = message;
        laSolution->ResetDonnees();
    }
    Reset();
    erreurTrouvee = true;
}

void CSolveur::ReussiteResolution() {
    laSolution->calculee = true;
    laSolution->correcte = true;
    laSolution->erreurResolution.clear();
    Reset();
    erreurTrouvee = false;
}

void CSolveur::CalculsInterrompus() {
    Abandon abandon;
    AbandonEtRenduMoteur();
    // Said whole, as a failure is (EchecSurException).
    platform::GardeBoiteAOutils garde;
    EchecResolution(CSolution::kCalculsInterrompus);
}

void CSolveur::AbandonEtRenduMoteur() {
    // The engine is given back whatever the giving up of the state meets: a run that
    // ended never leaves it claimed, which would refuse the next run's literals.
    struct Rendu {
        CSolveur& solveur;
        ~Rendu() { solveur.RendreMoteur(); }
    } rendu{*this};
    AbandonEtatCourant();
}

void CSolveur::Reset() {
    cribleParBranches_.reset();
    systemeLineaire->Reset();
    if (laStructure) {
        for (int32_t id : laStructure->IDdipoleCommande) {
            auto d = laStructure->dipoles->Dipole(id);
            if (auto s = std::dynamic_pointer_cast<CDipoleSourceCourantCommandee>(d)) s->SetGrandeurPilote(nullptr, true);
            else if (auto t = std::dynamic_pointer_cast<CDipoleSourceTensionCommandee>(d))
                t->SetGrandeurPilote(nullptr, true);
            else if (auto c = std::dynamic_pointer_cast<CDipoleCollecteurEmetteur>(d)) c->SetGrandeurPilote(nullptr, true);
            platform::Cede();
        }
        for (auto& b : laStructure->branche) {
            b->ResetProprietes();
            platform::Cede();
        }
    }
    if (litterauxCalcules) {
        litterauxCalcules->Clear();
        litterauxCalcules->SuppressionListe();
        litterauxCalcules.reset();
    }
    laSolution.reset();
    laStructure.reset();
    selecteurEtat.reset();
}

// ----------------------------------------------------------------- set-up

void CSolveur::InitialisationResolution(const std::shared_ptr<CStructure>& structure,
                                        const std::shared_ptr<CSolution>& solution) {
    laStructure = structure;
    laSolution = solution;
    CAssertion::ObjetExistant(laStructure, CodeAssertion::kPrecondition);
    CAssertion::ObjetExistant(laSolution, CodeAssertion::kPrecondition);
    CAssertion::CodeCorrect(laSolution->resetDonneesEffectue, CodeAssertion::kPrecondition);
    laSolution->resetDonneesEffectue = false;
    if (laStructure->litteraux) laSolution->litteraux->AjouterLitterauxNumeriques(*laStructure->litteraux);
    laSolution->notationGrandeurNumeriqueSchema = laSolution->litteraux->NotationsDeLaListe();
    litterauxCalcules = std::make_shared<CListeLitteraux>(laStructure->IDSchema);
    CAssertion::ObjetExistant(litterauxCalcules, CodeAssertion::kCreation);
    auto ajouter = [this](const CLitteralPtr& l) {
        CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
        laSolution->litteraux->Ajouter(l, false);
        litterauxCalcules->Ajouter(l, false);
    };
    for (std::size_t i = 0; i < laStructure->branche.size(); ++i) {
        auto& b = laStructure->branche[i];
        b->intensite = std::make_shared<CLitteral>(NotationInconnueSolveur("#I", i + 1), 0.0, 1, 0);
        ajouter(b->intensite);
        b->tension = std::make_shared<CLitteral>(NotationInconnueSolveur("#U", i + 1), 0.0, 4, 0);
        ajouter(b->tension);
        Ceder();
    }
    for (std::size_t i = 0; i < laStructure->equipotentielle.size(); ++i) {
        auto& e = laStructure->equipotentielle[i];
        e->potentiel = std::make_shared<CLitteral>(NotationInconnueSolveur("#V", i + 1), 0.0, 3, 0);
        ajouter(e->potentiel);
        Ceder();
    }
    if (auto ref = laStructure->EquipotentielleDeReference(); ref && ref->potentiel) ref->potentiel->nature = 1;
    erreurTrouvee = false;
}

// ---------------------------------------------------------- circuit states

void CSolveur::ConstructionEtats() {
    // Counted before anything is allocated: a circuit with too many combinations is
    // refused with a message, never left to exhaust the memory.
    if (CSelecteurEtat::NombreCombinaisons(laStructure->composantMultiEtat) > CSelecteurEtat::kNombreEtatsMaximal) {
        EchecResolution(CSelecteurEtat::kTropDEtats);
        return;
    }
    selecteurEtat = std::make_shared<CSelecteurEtat>(laStructure->composantMultiEtat, *laStructure->dipoles,
                                                     laStructure->IDSchema);
    CAssertion::ObjetExistant(selecteurEtat, CodeAssertion::kCreation);
    laSolution->selecteurEtat = selecteurEtat;
    const std::size_t nb = laStructure->branche.size();
    // The structure's test, each part's verdict made once for the states of its models.
    CCompatibiliteEtats compatibilite(*laStructure, selecteurEtat->DipolesMultiEtat());
    // The states ruled out go at the end of the walk, all in one pass: the same states
    // stay, in the same order, as when each one is removed as it is met.
    std::vector<bool> exclus(static_cast<std::size_t>(selecteurEtat->NombreEtats()), false);
    while (selecteurEtat->EtatSuivant()) {
        bool possible = false;
        if (!compatibilite.CompatibleAvecEtatCircuit(possible)) {
            exclus[static_cast<std::size_t>(selecteurEtat->GetNumeroEtatCourant() - 1)] = true;
        } else {
            auto e = selecteurEtat->GetEtatCourant();
            e->possiblePourValeursCourantes = possible;
            e->intensiteBrancheInconnue.assign(nb, false);
            for (std::size_t i = 0; i < nb; ++i) {
                const auto& p = laStructure->branche[i]->proprietesIntensite;
                e->intensiteBrancheInconnue[i] = !p || p->GrandeurNonConstante();
                Ceder();
            }
        }
        Ceder();
    }
    selecteurEtat->SupprimerEtats(exclus);
    if (selecteurEtat->NombreEtats() == 0) EchecResolution("No solution was found. Analysis abandoned");
}

// ------------------------------------------------------- controlled dipoles

// A pilot that the state makes a constant (the current of a branch that a current
// source fixes, or that no current crosses) is no unknown of the equations: in the
// definitions that name it, it gives way to its own definition, whichever branch was
// written first, so that neither the equations nor the formulas hold that quantity.
void CSolveur::RemplacementPilotesConstants(CListeLitteraux& liees) {
    for (int32_t id : laStructure->IDdipoleCommande) {
        const auto d = laStructure->dipoles->Dipole(id);
        CLitteralPtr p;
        if (auto* sc = dynamic_cast<CDipoleSourceCourantCommandee*>(d.get())) p = sc->grandeurPilote;
        else if (auto* st = dynamic_cast<CDipoleSourceTensionCommandee*>(d.get())) p = st->grandeurPilote;
        else if (auto* ce = dynamic_cast<CDipoleCollecteurEmetteur*>(d.get())) p = ce->grandeurPilote;
        if (!p || p->nature != 1 || !p->formuleDefinition) continue;
        for (int32_t i = 1; i <= liees.Count(); ++i) {
            auto m = liees.LitteralNumero(i);
            if (m && m->formuleDefinition && m->formuleDefinition->ContientLeLitteral(p))
                m->formuleDefinition = m->formuleDefinition->RemplacerVariableLieeParFormuleDefinition(p);
            Ceder();
        }
    }
}

void CSolveur::InitialisationDipolesCommandes() {
    for (int32_t id : laStructure->IDdipoleCommande) {
        auto d = laStructure->dipoles->Dipole(id);
        CAssertion::ObjetExistant(d, "0602061");
        if (auto ce = std::dynamic_pointer_cast<CDipoleCollecteurEmetteur>(d)) {
            auto be = laStructure->dipoles->Dipole(ce->IDmodeleBE);
            CAssertion::ObjetExistant(be, "06020602");
            CAssertion::ObjetExistant(be->branche, "06020602");
            ce->SetGrandeurPilote(be->branche->intensite, be->branche->DipoleDirect(be.get()));
        } else {
            auto sc = std::dynamic_pointer_cast<CDipoleSourceCourantCommandee>(d);
            auto st = std::dynamic_pointer_cast<CDipoleSourceTensionCommandee>(d);
            CAssertion::CodeCorrect(sc || st, "0602063");
            CLitteralPtr commande = sc ? sc->GetGrandeurCommande() : st->GetGrandeurCommande();
            CAssertion::ObjetExistant(commande, "0602067");
            CLitteralPtr pilote;
            bool directe = true;
            switch (commande->grandeur) {
            case 2:
            case 5:
                pilote = commande;
                break;
            case 1: {
                auto a = laStructure->AmperemetreMesurant(commande.get());
                CAssertion::ObjetExistant(a, "0602065");
                CAssertion::ObjetExistant(a->branche, "0602065");
                // The source follows the ammeter's own reading, which is the branch
                // current taken along the ammeter.
                pilote = a->branche->intensite;
                directe = a->branche->DipoleDirect(a.get());
                break;
            }
            case 4: {
                auto v = laStructure->VoltmetreMesurant(commande.get());
                CAssertion::ObjetExistant(v, "0602066");
                CAssertion::ObjetExistant(v->branche, "0602066");
                if (v->branche->dipole.size() > 1) {
                    EchecResolution(kVoltmetreMalConnecte);
                    return;
                }
                pilote = v->branche->tension;
                directe = v->branche->DipoleDirect(v.get());
                break;
            }
            default:
                CAssertion::CodeCorrect(false, "0602067");
            }
            if (sc) sc->SetGrandeurPilote(pilote, directe);
            else st->SetGrandeurPilote(pilote, directe);
        }
        Ceder();
    }
}

// A state cut short by a stop or a failure leaves its equations and the formulas of
// its computed literals (an unknown's definition names the unknown itself): both are
// cleared as the end of a solved state clears them, so nothing outlives the run.
void CSolveur::AbandonEtatCourant() {
    systemeLineaire->Reset();
    if (laStructure) ResetLitterauxCalcules();
}

void CSolveur::ResetLitterauxCalcules() {
    if (!litterauxCalcules) return;
    // A state that a Stop cut short empties them here too, before the stop is thrown.
    CDemontage demontage((tAbandon || platform::StopRequested()) && laSolution && laSolution->abandonEnFond);
    demontage.Reserver(3 * static_cast<std::size_t>(litterauxCalcules->Count()),
                       6 * static_cast<std::size_t>(litterauxCalcules->Count()));
    for (int32_t i = 1; i <= litterauxCalcules->Count(); ++i) {
        auto l = litterauxCalcules->LitteralNumero(i);
        if (!l) continue;
        demontage.GarderFormules(*l);
        l->formule.reset();
        l->formuleFraction.reset();
        l->formuleDefinition.reset();
        l->nature = 0;
        l->valeur = 0.0;
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->fractionComplexe.reset();
        platform::Cede();
    }
    if (auto ref = laStructure->EquipotentielleDeReference(); ref && ref->potentiel) ref->potentiel->nature = 1;
}

// ------------------------------------------------ branch formulas, equations

bool CSolveur::EtablirFormulesIntensiteTensionBranches() { return FormulesBranchesEtVariablesLiees(false); }

bool CSolveur::FormulesBranchesEtVariablesLiees(bool sansPartenaires) {
    CListeLitteraux enAttente(0);
    for (auto& b : laStructure->branche) {
        if (!b->EtablirFormulesIntensiteTension()) return false;
        if (b->intensite->nature == 2) enAttente.Ajouter(b->intensite, sansPartenaires);
        if (b->tension->nature == 2) enAttente.Ajouter(b->tension, sansPartenaires);
        Ceder();
    }
    RemplacementPilotesConstants(enAttente);
    return RemplacementVariablesLieesDansFormulesDefinition(enAttente);
}

bool CSolveur::RemplacementVariablesLieesDansFormulesDefinition(CListeLitteraux& liste) {
    while (liste.Count() > 0) {
        CLitteralPtr libre;
        for (int32_t i = 1; i <= liste.Count(); ++i) {
            auto l = liste.LitteralNumero(i);
            if (l && (!l->formuleDefinition || !l->formuleDefinition->ContientUnLitteralDeLaListe(liste))) {
                libre = l;
                break;
            }
            Ceder();
        }
        if (!libre) {
            liste.Clear();
            return false;
        }
        for (int32_t i = 1; i <= liste.Count(); ++i) {
            auto m = liste.LitteralNumero(i);
            if (m && m != libre && m->formuleDefinition && m->formuleDefinition->ContientLeLitteral(libre))
                m->formuleDefinition = m->formuleDefinition->RemplacerVariableLieeParFormuleDefinition(libre);
            Ceder();
        }
        liste.Retirer(libre);
        Ceder();
    }
    return true;
}

bool CSolveur::EquationVersSysteme(const PExpAlg& equation) {
    if (!equation) return false;
    auto forme = equation->FormeLineaire();
    if (!forme) return false;
    if (forme->NombreInconnues() == 0) {
        // True for any values, or contradictory.
        return !forme->c || forme->c->EstLeNombre(0) || forme->c->EstIdentiquementNulle();
    }
    return systemeLineaire->NouvelleEquation(forme);
}

bool CSolveur::EtablirEquations() {
    const std::size_t nbNoeuds = laStructure->noeud.size();
    for (std::size_t i = 0; i + 1 < nbNoeuds; ++i) {
        if (!EquationVersSysteme(laStructure->noeud[i]->EquationDeNoeud())) return false;
        Ceder();
    }
    for (auto& m : laStructure->maille) {
        if (!EquationVersSysteme(m->EquationDeMaille())) return false;
        Ceder();
    }
    return true;
}

// ------------------------------------------------- currents and potentials

CFractionExacte::PContexte CSolveur::ContexteFractions() const {
    // The context of the linear system's fractions, which every exact fraction of the
    // state shares.
    for (const auto& x : systemeLineaire->x)
        if (x && x->formule.FractionExacte()) return x->formule.FractionExacte()->GetContexte();
    return nullptr;
}

bool CSolveur::FormulesIntensiteBranches() {
    using namespace ModuleFormulesSolveur;
    const auto contexte = ContexteFractions();
    // An unknown that no equation of the state holds (a loop of meters, a voltage source
    // that shorts itself) keeps no formula: its current, and a current defined from it,
    // is left undetermined by the circuit, which then has no solution in this state.
    auto resolue = [](const CLitteral& l) { return l.nature == 1 || (l.nature == 3 && l.formule); };
    for (auto& b : laStructure->branche) {
        auto& i = b->intensite;
        switch (i->nature) {
        case 1:
            i->formule = i->formuleDefinition ? gFormuleConstruite(i->formuleDefinition->Clone(), contexte) : nullptr;
            break;
        case 2: {
            if (!i->formuleDefinition) return false;
            std::vector<CLitteralPtr> feuilles;
            gLitterauxDe(*i->formuleDefinition, feuilles);
            for (const auto& l : feuilles)
                if (!l || !resolue(*l)) return false;
            i->formule = gRemplacementInconnues(*i->formuleDefinition, contexte);
            break;
        }
        case 3:
            if (!i->formule) return false;
            break;
        default:
            CAssertion::CodeCorrect(false, "16020611");
        }
        Ceder();
    }
    return true;
}

bool CSolveur::CalculFormulesDesPotentiels() {
    using PFractionExacteConnue = std::shared_ptr<const CFractionExacte>;
    CEquipotentielle* ref = laStructure->EquipotentielleDeReference();
    CAssertion::ObjetExistant(ref, CodeAssertion::kPrecondition);
    ref->potentiel->formule = ModuleFormulesSolveur::gFormuleConstruite(ExpNombre(0), ContexteFractions());
    std::vector<CDipoleModeleAnalyse*> file;
    std::size_t tete = 0;
    auto enfiler = [&file](const CEquipotentielle* e) {
        for (auto& d : e->dipole)
            if (d->AssureLaPropagationDesPotentiels()) file.push_back(d.get());
    };
    enfiler(ref);
    // The potentials that the solution already holds: a branch whose voltage is an
    // unknown of the system (a voltmeter's) and that ends on the reference gives the
    // potential of its other end, V(first end) - V(second end) being its voltage. Their
    // fractions are taken from there, not summed again along the propagation (the same
    // values: the solution satisfies every mesh).
    const auto contexte = ContexteFractions();
    std::vector<std::pair<const CEquipotentielle*, std::pair<PFractionExacteConnue, bool>>> connues;
    for (const auto& b : laStructure->branche) {
        const auto& u = b->tension;
        if (!u || u->nature != 3 || !u->formule || !u->formule.FractionExacte()) continue;
        if (u->formule.FractionExacte()->GetContexte() != contexte) continue;
        if (b->Extremite(2) == ref && b->Extremite(1) != ref)
            connues.push_back({b->Extremite(1), {u->formule.FractionExacte(), false}});
        else if (b->Extremite(1) == ref && b->Extremite(2) != ref)
            connues.push_back({b->Extremite(2), {u->formule.FractionExacte(), true}});
        Ceder();
    }
    auto fractionConnue = [&connues](const CEquipotentielle* e) -> PFractionExacteConnue {
        for (auto& [eq, f] : connues) {
            if (eq != e) continue;
            if (!f.second) return f.first;
            // V(second end) = -U, made once.
            CFractionExacte oppose(*f.first);
            oppose.ChangerDeSigne();
            f = {std::make_shared<const CFractionExacte>(std::move(oppose)), false};
            return f.first;
        }
        return nullptr;
    };
    while (tete < file.size()) {
        CDipoleModeleAnalyse* d = file[tete++];
        if (CEquipotentielle* e = d->PropagationPotentiel(fractionConnue)) enfiler(e);
        Ceder();
    }
    for (auto& e : laStructure->equipotentielle)
        if (!e->potentiel->formule) return false;
    return true;
}

std::vector<CEquipotentielle*> CSolveur::EquipotentiellesDePotentielConstant() {
    std::vector<CEquipotentielle*> liste;
    if (CEquipotentielle* ref = laStructure->EquipotentielleDeReference()) liste.push_back(ref);
    for (std::size_t p = 0; p < liste.size(); ++p) {
        CEquipotentielle* e = liste[p];
        for (auto& d : e->dipole) {
            if (!d->TensionConstante()) continue;
            CEquipotentielle* autre = d->AutreEquipotentielle(e);
            if (autre && std::find(liste.begin(), liste.end(), autre) == liste.end()) liste.push_back(autre);
        }
        Ceder();
    }
    return liste;
}

// -------------------------------------------------------------- amplifiers

bool CSolveur::VerificationEtatPossiblePourAO() {
    if (laStructure->IDSortieAO.empty()) return true;
    std::vector<std::pair<CDipoleSortieAO*, CDipoleEntreeAO*>> paires;
    for (int32_t id : laStructure->IDSortieAO) {
        auto s = std::dynamic_pointer_cast<CDipoleSortieAO>(laStructure->dipoles->Dipole(id));
        if (s && s->etat == 3) {
            auto e = std::dynamic_pointer_cast<CDipoleEntreeAO>(laStructure->dipoles->Dipole(s->IDmodeleEntree));
            CAssertion::ObjetExistant(e, CodeAssertion::kPrecondition);
            paires.emplace_back(s.get(), e.get());
        }
        Ceder();
    }
    if (paires.empty()) return true;
    const auto constants = EquipotentiellesDePotentielConstant();
    auto estConstant = [&constants](const CEquipotentielle* e) {
        return std::find(constants.begin(), constants.end(), e) != constants.end();
    };
    for (auto [s, e] : paires) {
        CEquipotentielle* depart = s->Equipotentielle(1);
        // A return path that reaches a point joined to the input by fixed voltages has
        // reached the input.
        const auto buts = e->Equipotentielle(2)->JointesParTensionsFixes(laStructure->EquipotentielleDeReference());
        auto estUnBut = [&buts](const CEquipotentielle* x) {
            return std::find(buts.begin(), buts.end(), x) != buts.end();
        };
        if (estUnBut(depart)) continue;
        // Depth-first search that marks every equipotential it enters.
        std::vector<CEquipotentielle*> vus{depart};
        std::vector<CEquipotentielle*> pile{depart};
        bool atteint = false;
        while (!pile.empty() && !atteint) {
            CEquipotentielle* c = pile.back();
            pile.pop_back();
            for (auto& m : c->dipole) {
                if (!m->IntensiteNonConstante() || m.get() == s) continue;
                CEquipotentielle* x = m->AutreEquipotentielle(c);
                if (estUnBut(x)) {
                    atteint = true;
                    break;
                }
                if (x && !estConstant(x) && std::find(vus.begin(), vus.end(), x) == vus.end()) {
                    vus.push_back(x);
                    pile.push_back(x);
                }
                Ceder();
            }
        }
        if (!atteint) return false;
    }
    return true;
}
