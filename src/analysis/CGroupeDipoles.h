#pragma once
// The dipole models of an analysis keyed by model ID, in insertion order. The
// structure's group owns its models.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/CDipoleModeleAnalyse.h"
#include "analysis/GroupeOrdonne.h"

class CGroupeImpedances;

class CGroupeDipoles : public GroupeOrdonne<int32_t, CDipoleModeleAnalysePtr> {
public:
    void Ajouter(const CDipoleModeleAnalysePtr& d) { if (d) SetValue(d->IDmodele, d); }
    // Every model of another group, in its order.
    void Ajouter(const CGroupeDipoles& groupe);
    void Retirer(const CDipoleModeleAnalysePtr& d) { if (d) Remove(d->IDmodele); }
    CDipoleModeleAnalysePtr DipoleNumero(int n) const { return Numero(n); }
    bool Contient(const CDipoleModele& d) const { return HasKey(d.IDmodele); }
    bool Contient(int32_t id) const { return HasKey(id); }
    void Reset() { Clear(); }
    CDipoleModeleAnalysePtr Dipole(int32_t id) const { return Valeur(id); }
    std::string Listing() const;
    // The resistor models (potentiometer parts do not count).
    int32_t NombreDeResistances() const;
    // The model ID of the component's first model in the group; 0 when none.
    int32_t IDModele1DuComposant(int32_t idComposant) const;
    // The impedance-bearing models among those IDs.
    std::shared_ptr<CGroupeImpedances> Impedances(const std::vector<int32_t>& ids) const;
};
