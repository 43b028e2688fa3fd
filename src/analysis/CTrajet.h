#pragma once
// A path of branches grown by the mesh search: from `depart`, through its branches in
// order, to `arrivee`. The branches are shared with the structure, never copied.
#include <memory>
#include <vector>

#include "analysis/CBranche.h"

class CEquipotentielle;
class CGroupeBranches;
class CTrajet;
using CTrajetPtr = std::shared_ptr<CTrajet>;

class CTrajet {
public:
    // The path of one branch, walked in its own direction.
    explicit CTrajet(const CBranchePtr& b);
    // A copy: the same branches in the same order, the same ends.
    CTrajet(const CTrajet& t) = default;

    bool EstUneMaille() const { return arrivee == depart; }
    // Appends to `nouveaux` one extension of this path by each branch of `groupe`
    // that holds a model end at `arrivee`, except the last branch walked.
    void Prolongation(const CGroupeBranches& groupe, std::vector<CTrajetPtr>& nouveaux) const;

    std::vector<CBranchePtr> branche;
    CEquipotentielle* depart = nullptr;
    CEquipotentielle* arrivee = nullptr;
};
