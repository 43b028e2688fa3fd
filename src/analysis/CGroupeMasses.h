#pragma once
// The ground symbols met by an analysis, keyed by element ID, in insertion order.
#include <cstdint>
#include <memory>

#include "analysis/GroupeOrdonne.h"
#include "circuit/CMasse.h"

class CGroupeMasses : public GroupeOrdonne<int32_t, std::shared_ptr<CMasse>> {
public:
    void Ajouter(const std::shared_ptr<CMasse>& m) { if (m) SetValue(m->ID(), m); }
    void Retirer(const std::shared_ptr<CMasse>& m) { if (m) Remove(m->ID()); }
    void Retirer(int32_t id) { Remove(id); }
    std::shared_ptr<CMasse> MasseNumero(int n) const { return Numero(n); }
    bool Contient(int32_t id) const { return HasKey(id); }
    void Reset() { Clear(); }
};
