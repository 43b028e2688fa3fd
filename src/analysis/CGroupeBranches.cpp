/*
 * Picks where a mesh search starts and duplicates the set while sharing its branches.
 */
#include "analysis/CGroupeBranches.h"

#include "core/CAssertion.h"

CBranchePtr CGroupeBranches::BrancheDepartDeMaille() const {
    const int n = Count();
    if (n == 0) return nullptr;
    if (n <= 2) return BrancheNumero(1);
    // With four branches, 2 and 4 alone being parallel, branch 1 finds no partner and branch 2 is
    // returned.
    for (int i = 1; i <= n - 1; ++i) {
        auto bi = BrancheNumero(i);
        for (int j = i + 1; j <= n; ++j)
            if (bi->EnParalleleAvec(*BrancheNumero(j))) return bi;
    }
    return BrancheNumero(n - 1);
}

std::shared_ptr<CGroupeBranches> CGroupeBranches::Copie() const {
    auto g = std::make_shared<CGroupeBranches>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    for (int k = 1; k <= Count(); ++k) g->Ajouter(BrancheNumero(k));
    return g;
}
