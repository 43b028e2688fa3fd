#include "analysis/CDipoleModeleAnalyse.h"

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CStructureAC.h"
#include "analysis/ModuleFormulesSolveur.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;

namespace {

bool PotentielCalcule(const CEquipotentielle* e) {
    return e != nullptr && e->potentiel != nullptr && e->potentiel->formule != nullptr;
}

double ValeurPotentiel(const CEquipotentielle* e) {
    CAssertion::CodeCorrect(e != nullptr && e->potentiel != nullptr, CodeAssertion::kPrecondition);
    return e->potentiel->valeur;
}

} // namespace

void CDipoleModeleAnalyse::NouveauRegime(const CStructure& structure) {
    SetRegime(dynamic_cast<const CStructureAC*>(&structure) != nullptr ? 1 : 0);
}

void CDipoleModeleAnalyse::EtablirProprietesIntensite(bool, CProprietesGrandeur&) {}

CProprietesGrandeurPtr CDipoleModeleAnalyse::EtablirProprietesTension(const CProprietesGrandeur&, bool) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}

bool CDipoleModeleAnalyse::UnSeulPotentielCalcule() const {
    return PotentielCalcule(equipotentielle[0]) != PotentielCalcule(equipotentielle[1]);
}

bool CDipoleModeleAnalyse::AssureLaPropagationDesPotentiels() const {
    return UnSeulPotentielCalcule() && TensionCalculable();
}

bool CDipoleModeleAnalyse::TensionDepuisGrandeur(std::shared_ptr<CLitteral>&,
                                                 std::function<PExpAlg(PExpAlg)>&) const {
    return false;
}

CEquipotentielle* CDipoleModeleAnalyse::PropagationPotentiel(const FractionConnue& fractionConnue) {
    // The voltage, deferred when it is made from another formula; the potential is the
    // builders' sum (or difference) of the neighbour's and the voltage, deferred too.
    using namespace ModuleFormulesSolveur;
    if (!UnSeulPotentielCalcule()) return nullptr;
    CEquipotentielle* e1 = equipotentielle[0];
    CEquipotentielle* e2 = equipotentielle[1];
    const bool versE1 = !PotentielCalcule(e1);
    CEquipotentielle* e = versE1 ? e1 : e2;
    PFractionExacte connue = fractionConnue ? fractionConnue(e) : nullptr;
    std::shared_ptr<CLitteral> grandeur;
    std::function<PExpAlg(PExpAlg)> tension;
    CFormuleDifferee u;
    const bool deLaGrandeur = TensionDepuisGrandeur(grandeur, tension);
    PExpAlg arbre;
    // The voltage's fraction is never made here: only how it would be.
    FractionDifferee fractionTension;
    if (deLaGrandeur) u = gApplicationAffine(grandeur->formule, tension, &fractionTension);
    else arbre = FormuleTension();
    if (!deLaGrandeur && !arbre) return nullptr;
    const CFormuleDifferee& voisin = versE1 ? e2->potentiel->formule : e1->potentiel->formule;
    if (!deLaGrandeur) {
        u = gFormuleConstruite(std::move(arbre), gContexteDe(voisin));
        if (PFractionExacte f = u.FractionExacte())
            fractionTension = {f->GetContexte(), [f] { return f; }, [f] { return f->ValeurNumerique(); }};
    }
    const bool fractionPossible = static_cast<bool>(fractionTension.fabrique);
    const auto contexte = voisin.ContexteFraction();
    CFormuleDifferee& potentiel = e->potentiel->formule;
    potentiel = gSommeOuDifference(voisin, u, versE1, nullptr);
    if (connue && fractionPossible && contexte && contexte == connue->GetContexte()) {
        // The solution's own fraction of it, shared.
        potentiel.SetFractionExacte(std::move(connue));
    } else if (fractionPossible && contexte && contexte == fractionTension.contexte) {
        // The potential's fraction is a full numerator over the common denominator:
        // it is made when something reads it (a reading, a user's definition, a
        // sweep), from the neighbour's and the voltage's, which is not kept. Its value
        // is the neighbour's and the voltage's values summed, nothing made for it.
        potentiel.SetFractionDifferee(contexte, [voisin, fu = fractionTension.fabrique, versE1] {
            PFractionExacte f = gFractionSommeOuDifference(voisin.FractionExacte(), fu(), versE1);
            // Reading a far node makes the potentials on its way, each a long sum.
            platform::CederOuArreter();
            return f;
        });
        // A formula of the complex regime takes its value from its tree.
        if (!ModuleExpAlg::modeComplexe)
            potentiel.SetEvaluation([voisin, valeurU = fractionTension.valeur, versE1] {
                const double v = voisin.ValeurNumerique();
                return versE1 ? v + valeurU() : v - valeurU();
            });
    }
    // The voltage's fraction served the sum only: the potential's recipe reads its tree.
    u.SetFractionExacte(nullptr);
    return e;
}

bool CDipoleModeleAnalyse::FixerIntensiteNulle(CLitteral& intensite) {
    if ((intensite.nature == 1 || intensite.nature == 2) &&
        (!intensite.formuleDefinition || !intensite.formuleDefinition->EstLeNombre(0)))
        return false;
    intensite.nature = 1;
    intensite.formuleDefinition = ExpNombre(0);
    return true;
}

void CDipoleModeleAnalyse::AjouterTermeConstant(CLitteral& tension, PExpAlg terme, bool plus) {
    if (tension.nature == 0) tension.nature = 1;
    PExpAlg ancienne = tension.formuleDefinition ? tension.formuleDefinition->Clone() : ExpNombre(0);
    tension.formuleDefinition = plus ? ExpSomme(std::move(ancienne), std::move(terme))
                                     : ExpDifference(std::move(ancienne), std::move(terme));
}

void CDipoleModeleAnalyse::AjouterTermeProportionnel(CLitteral& tension, const CLitteral& intensite,
                                                     const std::shared_ptr<CLitteral>& k) {
    tension.nature = 2;
    CAssertion::ObjetExistant(intensite.formuleDefinition, CodeAssertion::kPrecondition);
    PExpAlg terme = ExpProduit(ExpLitteral(k), intensite.formuleDefinition->Clone());
    PExpAlg ancienne = tension.formuleDefinition ? tension.formuleDefinition->Clone() : ExpNombre(0);
    tension.formuleDefinition = ExpSomme(std::move(ancienne), std::move(terme));
}

void CDipoleModeleAnalyse::TensionNulle(CLitteral& tension) {
    if (tension.nature == 0) tension.nature = 1;
}

bool CDipoleModeleAnalyse::DirectDansBranche() const {
    return branche != nullptr && branche->DipoleDirect(this);
}

double CDipoleModeleAnalyse::ValeurTension() const {
    return ValeurPotentiel(equipotentielle[0]) - ValeurPotentiel(equipotentielle[1]);
}

void CDipoleModeleAnalyse::LitterauxLusParEtatAcceptable(std::vector<const CLitteral*>& lues) const {
    PotentielsLusParEtatAcceptable(lues);
    if (branche && branche->intensite) lues.push_back(branche->intensite.get());
}

void CDipoleModeleAnalyse::PotentielsLusParEtatAcceptable(std::vector<const CLitteral*>& lues) const {
    for (const auto* e : equipotentielle)
        if (e && e->potentiel) lues.push_back(e->potentiel.get());
}

double CDipoleModeleAnalyse::ValeurIntensite() const {
    CAssertion::CodeCorrect(branche != nullptr && branche->intensite != nullptr,
                            CodeAssertion::kPrecondition);
    return branche->intensite->valeur;
}
