#pragma once
// The user formula definitions of a schema, keyed by definition ID, in the order they
// were stored.
#include <cstdint>
#include <memory>
#include <vector>

#include "circuit/CDefinitionGrandeur.h"
#include "circuit/CDictionnaireEntier.h"
#include "circuit/CDonneesGrandeur.h"

class CDictionnaireDefinitionsGrandeurs : public CDictionnaireEntier<CDefinitionGrandeurPtr> {
public:
    virtual void Ajouter(const CDefinitionGrandeurPtr& d);
    virtual CDefinitionGrandeurPtr Definition(int32_t id) const;
    // The n-th definition, from 1; nullptr outside 1 to count.
    virtual CDefinitionGrandeurPtr DefinitionNumero(int n) const;
    virtual void Retirer(int32_t id);
    // A new edit record for each definition, in order.
    virtual std::vector<CDonneesGrandeurPtr> DonneesGrandeurs() const;
};
