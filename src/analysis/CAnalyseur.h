#pragma once
// The analyser of a drawn circuit in direct current: it takes the schema's elements,
// literal table and board, checks the drawing, has every component build its dipole
// models, and fills a structure with the equipotentials, the reference equipotential,
// the branches, the nodes and the meshes. The first check that fails ends the analysis
// and leaves its message in the structure; nothing is thrown.
//
// Between analyses the analyser is idle: it holds no reference into a schema or a
// structure and its working groups are empty. It never yields to the event loop: an
// analysis runs to its end while it holds references into the schema.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/CBranche.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CGroupeBornes.h"
#include "analysis/CGroupeComposants.h"
#include "analysis/CGroupeMasses.h"
#include "analysis/CGroupeSegments.h"
#include "analysis/CNotationsPotentiel.h"
#include "analysis/CTrajet.h"
#include "circuit/IAnalyseurSchema.h"

class CEtiquettePotentiel;
class CDipoleSourceTension;
class CDipoleSourceCourant;
class CDipoleSourceTensionCommandee;
class CDipoleSourceCourantCommandee;
class CDipoleSortieAO;
class CGroupe;
class CGroupeBranches;
class CGroupeDipoles;
class CListeLitteraux;
class CPlatine;
class CPosition;
class CSchema;
class CStructure;

class CAnalyseur : public IAnalyseurSchema {
public:
    CAnalyseur();
    ~CAnalyseur() override;
    CAnalyseur(const CAnalyseur&) = delete;
    CAnalyseur& operator=(const CAnalyseur&) = delete;

    // Analyses the schema into the structure; nothing when the structure was already
    // analysed since its last reset.
    virtual void Analyse(CSchema& schema, CStructure& structure);
    virtual void EchecAnalyse(const std::string& message);
    virtual void InitialisationAnalyse(CSchema& schema, CStructure& structure);
    virtual void Reset();
    virtual void ReussiteAnalyse();
    virtual void VerificationsPrealables();
    virtual void ModelisationComposants();
    virtual void VerificationNotationCommandeSourceTension(CDipoleSourceTensionCommandee& source);
    virtual void VerificationNotationCommandeSourceCourant(CDipoleSourceCourantCommandee& source);
    virtual std::string Listing() const;
    virtual void ConstructionPotentiels();
    virtual void ConstructionEquipotentielleALaPosition(const CPosition* position);
    virtual std::shared_ptr<CGroupeBornes> BornesDeComposantsDansEquipotentielle(const CPosition* position,
                                                                                std::vector<std::string>& notations);
    virtual CEquipotentiellePtr CreationEquipotentielle(const CGroupeBornes& bornes,
                                                        const std::vector<std::string>& notations);
    virtual void ConstructionEquipotentielleDeMasse();
    virtual void VerificationEtiquette(CEtiquettePotentiel& etiquette);
    virtual void ConstructionBranches();
    virtual CBranchePtr CreationBranche(CEquipotentielle* depart, const CDipoleModeleAnalysePtr& premier,
                                        CGroupeDipoles& enAttente);
    virtual void ConstructionNoeuds();
    virtual void ConstructionMailles();
    // The first closed path of the breadth-first search from the branch, nil when none.
    virtual CTrajetPtr TrajetDeMailleContenantLaBranche(const CBranchePtr& branche, const CGroupeBranches& branches);
    // Every closed path of that search, fewest branches first.
    virtual std::vector<CTrajetPtr> TousLesTrajetsDeMailleContenantLaBranche(const CBranchePtr& branche,
                                                                           const CGroupeBranches& branches);

    // Whether a check of the running analysis failed.
    bool ErreurTrouvee() const { return erreurTrouvee; }

protected:
    // The breadth-first search shared by the two mesh searches: stops at the first
    // closed path when `premier` is true.
    std::vector<CTrajetPtr> RechercheMailles(const CBranchePtr& branche, const CGroupeBranches& branches,
                                             bool premier);
    // Whether the multi-state components are listed and the multi-state flag is asked
    // of the models (DC only).
    virtual bool RegimeMultiEtats() const { return true; }
    // The check the AC analyser runs between the component check and the ground checks.
    virtual void VerificationApresComposants() {}
    // Files a new model in the structure's lists by its class (the first matching
    // rule) and counts the independent sources; false when no rule matched.
    bool EnregistrerModele(const CDipoleModeleAnalysePtr& d, int& nbSourcesTension, int& nbSourcesCourant);

    bool erreurTrouvee = false;
    CStructure* laStructure = nullptr;
    std::shared_ptr<CGroupe> elements;
    CSchema* schema = nullptr;
    std::unique_ptr<CGroupeComposants> composants;
    std::shared_ptr<CGroupeDipoles> dipoles;
    std::shared_ptr<CListeLitteraux> litteraux;
    std::unique_ptr<CGroupeSegments> segments;
    std::unique_ptr<CGroupeBornes> bornesComposants;
    std::shared_ptr<CPlatine> platine;
    std::unique_ptr<CGroupeMasses> masses;
    int32_t numeroEquipotentielleDeMasse = 0;
    std::unique_ptr<CNotationsPotentiel> notationsPotentiel;
    // Every wire the label check wrote a notation on, sorted into `segments` yet or not:
    // Reset empties their lists, so that no wire keeps a label notation after an analysis.
    std::vector<std::shared_ptr<CSegment>> filsEtiquetes;
    std::shared_ptr<CDipoleSourceTension> dipoleSourceTension1;
    std::shared_ptr<CDipoleSourceCourant> dipoleSourceCourant1;
    std::vector<std::shared_ptr<CDipoleSortieAO>> dipoleSortieAO;
};
