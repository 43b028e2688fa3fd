#include "circuit/CComposant.h"

#include "algebra/CLitteral.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"

void CComposant::NouveauRegime(const CSchema& schema) { regime = schema.Regime(); }

std::vector<CDipoleModelePtr> CComposant::Modelisation() {
    auto modeles = ConstruireModele();
    pNbModeles = static_cast<int32_t>(modeles.size());
    pIDmodele.assign(modeles.size(), 0);
    for (size_t k = 0; k < modeles.size(); ++k) {
        pIDmodele[k] = modeles[k]->IDmodele;
        modeles[k]->IDcomposant = ID();
    }
    return modeles;
}

std::vector<CDipoleModelePtr> CComposant::ConstruireModele() { return {}; }

void CComposant::IDModeleConnecteEn(int32_t idBorne, std::vector<int32_t>& idModeles,
                                    std::vector<int32_t>& extremites) const {
    if (NombreDeBornes() >= 1 && borne[0]->IDborne == idBorne) extremites.push_back(1);
    else if (NombreDeBornes() >= 2 && borne[1]->IDborne == idBorne) extremites.push_back(2);
    else CAssertion::CodeCorrect(false, "30110510");
    idModeles.push_back(pIDmodele.empty() ? 0 : pIDmodele[0]);
}

int CComposant::NombreEtatsPossibles() const { return 1; }

std::string CComposant::TexteEtat(int etat) const {
    (void)etat;
    return "";
}

std::string CComposant::GetNom() const { return litteral->Notation(); }
