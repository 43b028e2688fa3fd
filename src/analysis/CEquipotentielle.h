#pragma once
// One equipotential of an analysed circuit: the dipole ends the drawing connects
// together, a vertex of the circuit graph. Entry i is one end of dipole[i]: the
// model's end 1 when sortant[i] is true (the model leaves here), its end 2 otherwise;
// a model with both ends here is listed twice. The structure owns the equipotential;
// the models' links back to it are plain pointers that Menage (or destruction) clears.
#include <memory>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CLitteral;

class CEquipotentielle {
public:
    // Keeps the three arrays and makes each entry's model end point here.
    CEquipotentielle(std::vector<CDipoleModeleAnalysePtr> dipoles, std::vector<bool> sortants,
                     std::vector<std::string> notations);
    ~CEquipotentielle();
    CEquipotentielle(const CEquipotentielle&) = delete;
    CEquipotentielle& operator=(const CEquipotentielle&) = delete;

    // The model end that lies on the equipotential: 1 when leaving, 2 when entering.
    static int NumeroBorne(bool sortant) { return sortant ? 1 : 2; }
    // Unlinks every model end from this equipotential and empties `dipole`.
    void Menage();
    std::string Listing() const;
    int NombreDeBranches() const { return static_cast<int>(dipole.size()); }
    // The first entry that is not d; nil when there is none.
    CDipoleModeleAnalyse* AutreDipole(const CDipoleModele* d) const;
    bool EstUnNoeud() const { return NombreDeBranches() >= 3; }
    std::string ListingNoeud() const;
    bool Terminale() const { return NombreDeBranches() == 1; }
    // The left-hand side of the node's current law: the currents of the branches that
    // leave minus those that enter; nil when a branch current has no definition. A
    // branch whose two ends are both here (a loop) takes nothing from the node.
    PExpAlg EquationDeNoeud() const;
    // Whether entry i (from 0) counts in the node's current law: not a loop branch.
    bool EntreeCompteDansLoiDesNoeuds(size_t i) const;
    // This equipotential and those joined to it through dipoles of fixed voltage and free
    // current (an ammeter, a closed switch, a voltage source), no amplifier output
    // crossed (its current returns through the ground). Their potentials are this one's
    // plus fixed voltages, so a current that reaches one of them flows on to this one.
    // When the reference equipotential is among them, this one alone is given.
    std::vector<CEquipotentielle*> JointesParTensionsFixes(const CEquipotentielle* reference);

    std::vector<CDipoleModeleAnalysePtr> dipole;
    std::vector<bool> sortant;
    std::shared_ptr<CLitteral> potentiel;
    std::vector<std::string> notationsPotentiel;
    std::vector<bool> brancheSortante;
};

using CEquipotentiellePtr = std::shared_ptr<CEquipotentielle>;
