#pragma once
// A working set of equipotentials keyed by the object itself, in insertion order.
// It does not own them: the structure does.
#include "analysis/CEquipotentielle.h"
#include "analysis/GroupeOrdonne.h"

class CGroupeEquipotentielles : public GroupeOrdonne<const CEquipotentielle*, CEquipotentielle*> {
public:
    void Ajouter(CEquipotentielle* e) { if (e) SetValue(e, e); }
    void Ajouter(const CEquipotentiellePtr& e) { Ajouter(e.get()); }
    void Retirer(const CEquipotentielle* e) { if (e) Remove(e); }
    CEquipotentielle* EquipotentielleNumero(int n) const { return Numero(n); }
};
