/*
 * Stores definitions under their own IDs and serves them by ID or by rank, the rank being what
 * DonneesGrandeurs walks to build its edit records.
 */
#include "circuit/CDictionnaireDefinitionsGrandeurs.h"

#include "core/CAssertion.h"
#include "platform/Cede.h"

void CDictionnaireDefinitionsGrandeurs::Ajouter(const CDefinitionGrandeurPtr& d) {
    // Null is turned away because the key comes from the definition itself and DonneesGrandeurs
    // dereferences what it finds.
    if (d != nullptr) SetValue(d->GetID(), d);
}

CDefinitionGrandeurPtr CDictionnaireDefinitionsGrandeurs::Definition(int32_t id) const { return Lookup(id, nullptr); }

CDefinitionGrandeurPtr CDictionnaireDefinitionsGrandeurs::DefinitionNumero(int n) const {
    if (n < 1 || n > Count()) return nullptr;
    // Ranks start at 1 and positions at 0, so rank 1 reads position 0.
    return ValueAt(n - 1);
}

void CDictionnaireDefinitionsGrandeurs::Retirer(int32_t id) { Remove(id); }

std::vector<CDonneesGrandeurPtr> CDictionnaireDefinitionsGrandeurs::DonneesGrandeurs() const {
    std::vector<CDonneesGrandeurPtr> r;
    for (int n = 1; n <= Count(); ++n) {
        auto d = DefinitionNumero(n);
        auto donnees = std::make_shared<CDonneesGrandeur>(nullptr);
        CAssertion::ObjetExistant(donnees, CodeAssertion::kCreation);
        donnees->Initialisation(d->notation, d->texteFormule, d->unite, d->GetID());
        r.push_back(donnees);
        platform::Cede();
    }
    return r;
}
