#include "analysis/CResolveurEtatsDifferes.h"

#include "algebra/CFormuleDifferee.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "core/CAssertion.h"

CResolveurEtatsDifferes::CResolveurEtatsDifferes(const std::shared_ptr<CStructure>& structure,
                                                 const std::shared_ptr<CSolution>& solution,
                                                 const CListeLitteraux& inconnues)
    : structure_(structure), solution_(solution) {
    // Never asked to defer: it solves the states the resolution deferred.
    differerEtatsRefuses = false;
    for (int32_t i = 1; i <= inconnues.Count(); ++i)
        if (auto l = inconnues.LitteralNumero(i)) inconnues_.push_back(l);
}

CResolveurEtatsDifferes::~CResolveurEtatsDifferes() = default;

bool CResolveurEtatsDifferes::Preparer(int32_t n, bool cribler) {
    auto structure = structure_.lock();
    auto solution = solution_.lock();
    if (!structure || !solution || !solution->selecteurEtat) return false;
    auto selecteur = solution->selecteurEtat;
    if (n < 1 || n > selecteur->NombreEtats()) return false;
    const int32_t avant = selecteur->GetNumeroEtatCourant();
    laStructure = structure;
    laSolution = solution;
    selecteurEtat = selecteur;
    erreurTrouvee = false;
    try {
        litterauxCalcules = std::make_shared<CListeLitteraux>(0);
        CAssertion::ObjetExistant(litterauxCalcules, CodeAssertion::kCreation);
        for (const auto& l : inconnues_) litterauxCalcules->Ajouter(l, false);
        // The unknowns hold the formulas of the state installed in the table: the state
        // is solved from clean unknowns, as the resolution solved each one.
        ResetLitterauxCalcules();
        InitialisationDipolesCommandes();
        // A sweep holds the engine for the solution's table already: the solve runs
        // under its claim (on its thread), with the table's IDs for its formulas.
        moteurDuDemandeur_ = ModuleExpAlg::gEstLaListeUtiliseeParCalculFormel(solution->litteraux.get());
        if (moteurDuDemandeur_) {
            identifiantsDuDemandeur_ = CFormuleDifferee::identifiantsCourants;
            DonnerIdentifiants();
        }
        if (erreurTrouvee || (!moteurDuDemandeur_ && !PrendreMoteur())) {
            Rendre(avant);
            return false;
        }
        selecteur->AppliquerEtat(n);
        criblage_ = cribler;
        ResolutionEtatCourant();
    } catch (...) {
        Rendre(avant);
        throw;
    }
    Rendre(avant);
    return !selecteur->EtatNumero(n)->differe;
}

void CResolveurEtatsDifferes::EchecResolution(const std::string&) { erreurTrouvee = true; }

void CResolveurEtatsDifferes::NoterIssueEtat(CEtatCircuit& etat, bool resolu, bool refuse) {
    if (refuse) return;
    if (resolu) etat.differe = false;
    else etat.sansSolution = true;
}

void CResolveurEtatsDifferes::Rendre(int32_t etatAvant) {
    criblage_ = false;
    if (laStructure) AbandonEtatCourant();
    RendreMoteur();
    if (moteurDuDemandeur_) {
        CFormuleDifferee::identifiantsCourants = std::move(identifiantsDuDemandeur_);
        moteurDuDemandeur_ = false;
    }
    if (selecteurEtat) {
        if (etatAvant >= 1 && etatAvant <= selecteurEtat->NombreEtats()) selecteurEtat->AppliquerEtat(etatAvant);
        else selecteurEtat->ResetEtatsDipoles();
        selecteurEtat->OublierEtatInstalle();
    }
    // The controlled dipoles unlinked, the branches' properties cleared, the unknowns'
    // list (this call's own) emptied: as the resolution left them.
    Reset();
}
