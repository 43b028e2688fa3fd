#pragma once
// The result of the analysis of one schema: whether it ran and succeeded, the failure
// message, the circuit's literal table, every dipole model, the equipotentials,
// branches, nodes and meshes, the reference equipotential, the multi-state
// components, and the IDs of the models the solver looks up. The structure owns its
// models (through `dipoles`), equipotentials, branches and meshes; ResetDonnees breaks
// the links between them before it drops them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/CBranche.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CMaille.h"

class CComposant;
class CListeLitteraux;
class CLitteral;
class CDipoleAmperemetre;
class CDipoleVoltmetre;

class CStructure {
public:
    // Creates the literal table and the dipole group, then sets the models' regime
    // from the structure's class: a structure is made before its models.
    explicit CStructure(int32_t idSchema);
    virtual ~CStructure();
    CStructure(const CStructure&) = delete;
    CStructure& operator=(const CStructure&) = delete;

    // ResetDonnees, then not analysed, not correct, no message.
    void Reset();
    std::string Listing() const;
    // Clears the analysis data once; nothing when already cleared. What the records
    // alone hold is destroyed once they are emptied, on the thread that gives results up
    // when `abandonEnFond`.
    virtual void ResetDonnees();
    void SetEquipotentielleDeReference(const CEquipotentielle* e);
    // False when the present combination of model states is impossible whatever the
    // parameter values; `possiblePourValeursCourantes` tells whether every node and
    // mesh law also holds for the current values.
    bool CompatibleAvecEtatCircuit(bool& possiblePourValeursCourantes);
    // The steps of that test after the branches' properties are established: the
    // current law of one node and the voltage law of one circuit mesh, from the
    // branches' present properties. False when the law can never hold; otherwise
    // `possible` tells whether it holds for the current values.
    static bool LoiDesNoeudsPossible(const CEquipotentielle& n, bool& possible);
    static bool LoiDesMaillesPossible(const CMaille& m, bool& possible);
    // The meter measuring that very literal, or nil.
    std::shared_ptr<CDipoleAmperemetre> AmperemetreMesurant(const CLitteral* l) const;
    std::shared_ptr<CDipoleVoltmetre> VoltmetreMesurant(const CLitteral* l) const;
    int32_t NombreDeBranchesContenantUneResistance() const;
    // Whether the circuit is large enough for its solve (and what is computed again of
    // it: values, results' texts) to go behind the waiting window: correct, at least four
    // branches holding a resistor, more than two nodes and more than two meshes.
    bool CalculsEnTache() const;
    // The reference equipotential, nil while none is set.
    CEquipotentielle* EquipotentielleDeReference() const;

    bool analysee = false;
    bool correcte = false;
    std::string erreurAnalyse;
    bool resetDonneesEffectue = true;
    // A document's driver gives its analyses up in the background (CDemontage).
    bool abandonEnFond = false;
    std::shared_ptr<CListeLitteraux> litteraux;
    std::shared_ptr<CGroupeDipoles> dipoles;
    std::string listingAnalyseur;
    std::vector<CEquipotentiellePtr> equipotentielle;
    // 1-based index into `equipotentielle`; 0 while none is set.
    int32_t numeroEquipotentielleDeReference = 0;
    std::vector<int32_t> IDamperemetre;
    std::vector<int32_t> IDvoltmetre;
    std::vector<CBranchePtr> branche;
    std::vector<CEquipotentiellePtr> noeud;
    std::vector<CMaillePtr> maille;
    std::vector<std::shared_ptr<CComposant>> composantMultiEtat;
    std::vector<CMaillePtr> mailleCircuit;
    int32_t IDSchema = 0;
    std::vector<int32_t> IDdipoleCommande;
    std::vector<int32_t> IDSortieAO;
    std::vector<int32_t> IDpartie2Potentiometre;

protected:
    // For the subclasses: everything but the models' regime, which the most derived
    // constructor sets.
    CStructure(int32_t idSchema, bool);
};
