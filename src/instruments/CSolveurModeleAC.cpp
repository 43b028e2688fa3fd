#include "instruments/CSolveurModeleAC.h"

#include <vector>

#include "algebra/CCalculateurComplexe.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CGroupeImpedances.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/CBranche.h"
#include "analysis/CDipoleSourceCourant.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/CStructureAC.h"
#include "core/CAssertion.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CSolveurModele.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

namespace {
const char* const kAucuneSolution = "No solution was found, analysis abandoned";
const char* const kMoteurIndisponible = "Formal calculus engine unavailable, calculus abandoned";

// The size (terms of its numerator and denominator) up to which the voltage or current
// at the test source is read from its tree with the impedances replaced, as the panel
// shows the model's formulas: a fraction of that size makes a small tree, whose linear
// form in the test literal gives the formulas in their usual shape. A larger one is
// read from its exact fraction (its formulas are too wide to be shown), without
// building its tree.
constexpr slong kTermesLusSurLArbre = 256;

bool LueSurLArbre(const CFractionExacte& f) {
    return f.NombreTermesNumerateur() + f.NombreTermesDenominateur() <= kTermesLusSurLArbre;
}

void Appliquer(CModeleBipolaireAC& m, const CSolveurModele::Derivation& d) {
    if (!d.correct) {
        m.correct = false;
        return;
    }
    m.femAC->formuleFraction = d.fem;
    m.impedance->formuleFraction = d.resistance;
    m.intensiteCourtCircuitAC->formuleFraction = d.intensite;
    m.typeModele = d.typeModele;
    m.correct = true;
}
} // namespace

void CSolveurModeleAC::Resolution(const std::shared_ptr<CStructure>& structure,
                                  const std::shared_ptr<CSolution>& solution,
                                  const std::shared_ptr<CModeleBipolaireAC>& model) {
    PreparerModele(model);
    CSolveurAC::Resolution(structure, solution, nullptr);
}

void CSolveurModeleAC::Reset() {
    modele.reset();
    CSolveurAC::Reset();
}

void CSolveurModeleAC::ResolutionStructureCorrecte(CCircuit* /*circuit*/) {
    CAssertion::ObjetExistant(modele, CodeAssertion::kPrecondition);
    ConstructionEtats();
    if (erreurTrouvee) return;
    if (selecteurEtat->NombreEtats() != 1) return;
    ResolutionDesEtatsAC(nullptr);
}

void CSolveurModeleAC::ResolutionEtatCourant() {
    bool resolu = false;
    if (EtablirFormulesIntensiteTensionBranches()) {
        if (EtablirEquations() && systemeLineaire->Resolution()) {
            FormulesIntensiteBranches();
            if (CalculFormulesDesPotentiels()) {
                RemplacementImpedancesParFormules();
                FormulesDuModele();
                resolu = !erreurTrouvee;
            }
        }
        if (erreurTrouvee) return;
        systemeLineaire->Reset();
    }
    ResetLitterauxCalcules();
    if (platform::UserCancelled()) throw Interruption{};
    if (auto e = selecteurEtat->GetEtatCourant()) e->etatResolu = resolu;
}

void CSolveurModeleAC::RemplacementImpedancesParFormules() {
    auto* st = dynamic_cast<CStructureAC*>(laStructure.get());
    CAssertion::ObjetExistant(st, CodeAssertion::kPrecondition);
    auto source = modele ? laStructure->dipoles->Dipole(modele->IDmodeleSource) : nullptr;
    const bool thevenin = std::dynamic_pointer_cast<CDipoleSourceCourant>(source) != nullptr;
    const bool norton = std::dynamic_pointer_cast<CDipoleSourceTension>(source) != nullptr;
    if (!thevenin && !norton) {
        CSolveurAC::RemplacementImpedancesParFormules();
        return;
    }
    if (thevenin) {
        CEquipotentielle* e1 = source->Equipotentielle(1);
        CEquipotentielle* e2 = source->Equipotentielle(2);
        std::vector<CLitteral*> litteraux;
        if (e1) litteraux.push_back(e1->potentiel.get());
        if (e2 && e2 != e1) litteraux.push_back(e2->potentiel.get());
        RemplacementImpedancesDans(litteraux);
    } else {
        RemplacementImpedancesDans({source->branche ? source->branche->intensite.get() : nullptr});
    }
}

void CSolveurModeleAC::FormulesDuModele() {
    auto source = laStructure->dipoles->Dipole(modele->IDmodeleSource);
    CAssertion::CodeCorrect(source != nullptr, "3105072");
    if (auto c = std::dynamic_pointer_cast<CDipoleSourceCourant>(source)) FormulesThevenin(*c);
    else if (auto t = std::dynamic_pointer_cast<CDipoleSourceTension>(source)) FormulesNorton(*t);
    if (!modele->correct) return;
    auto liste = std::make_shared<CListeLitteraux>(0);
    CAssertion::ObjetExistant(liste, CodeAssertion::kCreation);
    for (const auto& l : {modele->femAC, modele->intensiteCourtCircuitAC, modele->impedance})
        if (l->formuleFraction) liste->Ajouter(l, true);
    CCalculateurComplexe calculateur(liste);
    if (!calculateur.CalculerFormules()) {
        modele->correct = false;
        return;
    }
    modele->CalculValeursNumeriquesDesElements();
}

// The model is read from the exact fraction of the test source's voltage or current,
// the impedances replaced in that fraction; from the trees when the state gave none or
// the fraction is small (see kTermesLusSurLArbre).
void CSolveurModeleAC::FormulesThevenin(const CDipoleSourceCourant& source) {
    CLitteralPtr t = laStructure->litteraux->GetLitteral(modele->notationSource);
    auto exacte = [&](int n) -> std::shared_ptr<const CFractionExacte> {
        CEquipotentielle* e = source.Equipotentielle(n);
        return e && e->potentiel ? FractionAvantRemplacement(*e->potentiel) : nullptr;
    };
    const auto v1 = exacte(1);
    const auto v2 = exacte(2);
    if (t && v1 && v2 && v1->GetContexte() == v2->GetContexte()) {
        auto u = FractionRemplacee(CFractionExacte::Difference(*v1, *v2));
        if (u && !LueSurLArbre(*u)) {
            Appliquer(*modele, CSolveurModele::DerivationTheveninExacte(*u, *t));
            return;
        }
    }
    Appliquer(*modele, CSolveurModele::DerivationThevenin(source, *litterauxCalcules, laStructure->litteraux.get(),
                                                          modele->notationSource));
}

void CSolveurModeleAC::FormulesNorton(const CDipoleSourceTension& source) {
    CLitteralPtr t = laStructure->litteraux->GetLitteral(modele->notationSource);
    CBranche* b = source.branche;
    const auto i = b && b->intensite ? FractionAvantRemplacement(*b->intensite) : nullptr;
    if (t && i) {
        auto g = FractionRemplacee(*i);
        if (g && !LueSurLArbre(*g)) {
            // The current through the source against its direction.
            if (b->DipoleDirect(&source)) g->ChangerDeSigne();
            Appliquer(*modele, CSolveurModele::DerivationNortonExacte(*g, *t));
            return;
        }
    }
    Appliquer(*modele,
              CSolveurModele::DerivationNorton(source, laStructure->litteraux.get(), modele->notationSource));
}
