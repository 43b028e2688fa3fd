#pragma once
// A set of branches keyed by the object itself, in insertion order; the mesh search
// draws its start branches from it.
#include <memory>

#include "analysis/CBranche.h"
#include "analysis/GroupeOrdonne.h"

class CGroupeBranches : public GroupeOrdonne<const CBranche*, CBranchePtr> {
public:
    void Ajouter(const CBranchePtr& b) { if (b) SetValue(b.get(), b); }
    void Retirer(const CBranchePtr& b) { if (b) Remove(b.get()); }
    bool HasKey(const CBranche* b) const { return GroupeOrdonne::HasKey(b); }
    CBranchePtr BrancheNumero(int n) const { return Numero(n); }
    // The branch the next mesh search starts with: nil for an empty set; position 1
    // for one or two branches; else the first branch with a parallel partner after
    // it, or position n - 1 when no pair is parallel.
    CBranchePtr BrancheDepartDeMaille() const;
    // A new set of the same branch objects.
    std::shared_ptr<CGroupeBranches> Copie() const;
};
