/*
 * A thin typed layer over GroupeOrdonne that ignores null pointers and identifies a component by
 * its ID() rather than by its address.
 */
#pragma once
// The components met by an analysis, keyed by element ID, in insertion order.
#include <cstdint>
#include <memory>

#include "analysis/GroupeOrdonne.h"
#include "circuit/CComposant.h"

class CGroupeComposants : public GroupeOrdonne<int32_t, std::shared_ptr<CComposant>> {
public:
    void Ajouter(const std::shared_ptr<CComposant>& c) { if (c) SetValue(c->ID(), c); }
    // Removal goes by ID, so the object passed need not be the one stored.
    void Retirer(const std::shared_ptr<CComposant>& c) { if (c) Remove(c->ID()); }
    std::shared_ptr<CComposant> ComposantNumero(int n) const { return Numero(n); }
    bool Contient(const CComposant& c) const { return HasKey(c.ID()); }
    bool Contient(int32_t id) const { return HasKey(id); }
    void Reset() { Clear(); }
    std::shared_ptr<CComposant> Composant(int32_t id) const { return Valeur(id); }
};
