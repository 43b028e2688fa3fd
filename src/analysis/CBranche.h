#pragma once
// One branch of an analysed circuit: dipole models in series from its first end
// equipotential (extremite[0]) to its second (extremite[1]), each with its direction
// flag (true when the branch enters the model at its end 1). The branch current runs
// from the first end to the second; its voltage is V(first end) - V(second end).
// The structure owns the branch; its links to its ends and its models' links back to
// it are plain pointers that Menage (or destruction) clears.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/CDipoleModeleAnalyse.h"
#include "analysis/CProprietesGrandeur.h"

class CEquipotentielle;
class CLitteral;

class CBranche {
public:
    CBranche() = default;
    ~CBranche();
    CBranche(const CBranche&) = delete;
    CBranche& operator=(const CBranche&) = delete;

    // Appends a model to the chain with its direction flag and makes it point here.
    void AjouterDipole(const CDipoleModeleAnalysePtr& d, bool estDirect);

    // Clears the models' links to the branch, then empties `dipole` and `extremite`.
    void Menage();
    std::string Listing() const;
    // One end holds a single dipole end: no current can flow.
    bool EnLAir() const;
    // Both ends hold a single dipole end.
    bool NonConnectee() const;
    // The two branches join the same two equipotentials, in either order.
    bool EnParalleleAvec(const CBranche& b) const;
    // Establishes the current and voltage properties for the models' present states;
    // false when the current properties are contradictory.
    bool ProprietesIntensiteTensionEtablies();
    void ResetProprietes();
    bool ContientUneEntreeAO() const;
    // The direction flag of d; false when d is not in the branch.
    bool DipoleDirect(const CDipoleModele* d) const;
    // Sets the nature and definition of the current and voltage literals for the
    // models' present states; false when two models fix the current incompatibly.
    bool EtablirFormulesIntensiteTension();
    bool ContientUneResistance() const;
    bool ContientUnVoltmetre() const;

    // The end n (1 or 2).
    CEquipotentielle* Extremite(int n) const {
        return (n == 1 || n == 2) ? extremite[static_cast<size_t>(n - 1)] : nullptr;
    }

    std::vector<CDipoleModeleAnalysePtr> dipole;
    std::vector<bool> direct;
    std::array<CEquipotentielle*, 2> extremite{nullptr, nullptr};
    bool estUneBoucle = false;
    std::shared_ptr<CLitteral> intensite;
    CProprietesGrandeurPtr proprietesIntensite;
    CProprietesGrandeurPtr proprietesTension;
    bool proprietesIndependantesDesEtats = false;
    std::shared_ptr<CLitteral> tension;
};

using CBranchePtr = std::shared_ptr<CBranche>;
