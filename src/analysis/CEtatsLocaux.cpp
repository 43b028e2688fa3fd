/*
 * Finds once the multi-state models of each branch, then merges these lists on request for a node
 * or a mesh and packs a group's present states into an integer. Groups hold plain pointers, so the
 * models must outlive them. A key has meaning only for its own group, because each state's place
 * follows the model's position there.
 */
#include "analysis/CEtatsLocaux.h"

#include <algorithm>

#include "analysis/CBranche.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CMaille.h"
#include "analysis/CStructure.h"

CEtatsLocaux::CEtatsLocaux(const CStructure& structure, const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat) {
    branches_.resize(structure.branche.size());
    for (std::size_t i = 0; i < structure.branche.size(); ++i) {
        const auto& b = structure.branche[i];
        position_.emplace(b.get(), static_cast<int>(i));
        for (const auto& d : b->dipole) {
            // Models are matched by object identity, not by name or ID.
            const auto it = std::find_if(multiEtat.begin(), multiEtat.end(),
                                         [&d](const std::shared_ptr<CDipoleModele>& m) { return m.get() == d.get(); });
            if (it != multiEtat.end()) branches_[i].push_back(it->get());
        }
    }
}

int CEtatsLocaux::Position(const CBranche* b) const {
    const auto it = position_.find(b);
    return it == position_.end() ? -1 : it->second;
}

void CEtatsLocaux::Ajouter(Groupe& groupe, const CBranche* b) const {
    const int p = Position(b);
    // A null branch or one foreign to the structure adds nothing.
    if (p < 0) return;
    for (const CDipoleModele* m : branches_[static_cast<std::size_t>(p)])
        if (std::find(groupe.begin(), groupe.end(), m) == groupe.end()) groupe.push_back(m);
}

CEtatsLocaux::Groupe CEtatsLocaux::DeNoeud(const CEquipotentielle& noeud) const {
    Groupe g;
    for (std::size_t j = 0; j < noeud.dipole.size(); ++j)
        if (noeud.dipole[j] && noeud.EntreeCompteDansLoiDesNoeuds(j)) Ajouter(g, noeud.dipole[j]->branche);
    return g;
}

CEtatsLocaux::Groupe CEtatsLocaux::DeMaille(const CMaille& maille) const {
    Groupe g;
    for (const auto& b : maille.branche) Ajouter(g, b.get());
    return g;
}

bool CEtatsLocaux::Cle(const Groupe& groupe, uint64_t& cle) {
    // Thirty-two models at two bits each fill the 64 bits. On a false return the key may be partly
    // written and must not be used; an empty group gives key 0 and true.
    if (groupe.size() > kModelesParCle) return false;
    cle = 0;
    for (std::size_t k = 0; k < groupe.size(); ++k) {
        const int32_t e = groupe[k]->etat;
        if (e < 0 || e > 3) return false;
        // States 2, 0, 3 give 2 + 0 + 3 * 16 = 50. A state of 4 would spill into the next model's
        // bits, hence the range test.
        cle |= static_cast<uint64_t>(e) << (2 * k);
    }
    return true;
}
