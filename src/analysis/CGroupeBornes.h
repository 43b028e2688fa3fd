/*
 * Stores terminals under their own IDborne, so callers need not supply a key, and gives access by
 * ID or by position from 1.
 */
#pragma once
// Terminals keyed by terminal ID, in insertion order.
#include <cstdint>
#include <memory>
#include <string>

#include "analysis/GroupeOrdonne.h"
#include "circuit/CBorne.h"

class CGroupeBornes : public GroupeOrdonne<int32_t, std::shared_ptr<CBorne>> {
public:
    // The ID is read at insertion; a terminal whose ID changes afterwards stays filed under the
    // old one.
    void Ajouter(const std::shared_ptr<CBorne>& b) { if (b) SetValue(b->IDborne, b); }
    void Ajouter(const CGroupeBornes& groupe) {
        for (int k = 1; k <= groupe.Count(); ++k) Ajouter(groupe.BorneNumero(k));
    }
    void Retirer(const std::shared_ptr<CBorne>& b) { if (b) Remove(b->IDborne); }
    std::shared_ptr<CBorne> BorneNumero(int n) const { return Numero(n); }
    bool Contient(const CBorne& b) const { return HasKey(b.IDborne); }
    bool Contient(int32_t id) const { return HasKey(id); }
    void Reset() { Clear(); }
    std::shared_ptr<CBorne> Borne(int32_t id) const { return Valeur(id); }
    std::string Listing() const {
        std::string t = "------------- Bornes\n";
        // Dereferencing without a test relies on Ajouter refusing null terminals.
        for (int k = 1; k <= Count(); ++k) t += BorneNumero(k)->Listing();
        return t;
    }
};
