/*
 * Grows paths one branch at a time: a path starts as a single branch, and each prolongation leaves
 * it unchanged while adding longer copies to the caller's list.
 */
#include "analysis/CTrajet.h"

#include "analysis/CEquipotentielle.h"
#include "analysis/CGroupeBranches.h"
#include "core/CAssertion.h"

CTrajet::CTrajet(const CBranchePtr& b) {
    CAssertion::ObjetExistant(b, CodeAssertion::kPrecondition);
    branche.push_back(b);
    depart = b->Extremite(1);
    arrivee = b->Extremite(2);
}

void CTrajet::Prolongation(const CGroupeBranches& groupe, std::vector<CTrajetPtr>& nouveaux) const {
    if (arrivee == nullptr) return;
    const CBranche* derniere = branche.empty() ? nullptr : branche.back().get();
    for (int k = 0; k < arrivee->NombreDeBranches(); ++k) {
        const auto& d = arrivee->dipole[static_cast<size_t>(k)];
        const CBranche* b = d ? d->branche : nullptr;
        // Excluding the last branch prevents turning straight back; a branch walked earlier is
        // still accepted here.
        if (b == nullptr || b == derniere || !groupe.HasKey(b)) continue;
        auto copie = std::make_shared<CTrajet>(*this);
        CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
        copie->branche.push_back(groupe.Valeur(b));
        // The new arrival is the branch's other end: entered by end 2, it leads to end 1.
        copie->arrivee = arrivee == b->Extremite(1) ? b->Extremite(2) : b->Extremite(1);
        nouveaux.push_back(std::move(copie));
    }
}
