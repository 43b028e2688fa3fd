/*
 * Walks the group by rank, from 1 to Count(), to merge, print, count and search its models, and
 * gathers an impedance group by looking models up by ID.
 */
#include "analysis/CGroupeDipoles.h"

#include "algebra/CGroupeImpedances.h"
#include "analysis/CDipoleResistance.h"
#include "core/CAssertion.h"

void CGroupeDipoles::Ajouter(const CGroupeDipoles& groupe) {
    for (int k = 1; k <= groupe.Count(); ++k) Ajouter(groupe.DipoleNumero(k));
}

std::string CGroupeDipoles::Listing() const {
    std::string t = "------------- Dipoles modeles\n";
    for (int k = 1; k <= Count(); ++k) t += DipoleNumero(k)->Listing();
    return t;
}

int32_t CGroupeDipoles::NombreDeResistances() const {
    int32_t n = 0;
    for (int k = 1; k <= Count(); ++k)
        if (dynamic_cast<const CDipoleResistance*>(DipoleNumero(k).get())) ++n;
    return n;
}

// The first match in rank order wins: if models 7 then 8 belong to the component, the result is 7.
int32_t CGroupeDipoles::IDModele1DuComposant(int32_t idComposant) const {
    for (int k = 1; k <= Count(); ++k) {
        auto d = DipoleNumero(k);
        if (d->IDcomposant == idComposant) return d->IDmodele;
    }
    return 0;
}

std::shared_ptr<CGroupeImpedances> CGroupeDipoles::Impedances(const std::vector<int32_t>& ids) const {
    auto g = std::make_shared<CGroupeImpedances>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    // An ID for which Dipole gives null is skipped, so the result may be empty.
    for (int32_t id : ids)
        if (auto d = Dipole(id)) g->Ajouter(d);
    return g;
}
