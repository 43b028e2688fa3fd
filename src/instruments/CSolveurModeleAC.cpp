#include "instruments/CSolveurModeleAC.h"

#include "algebra/CCalculateurComplexe.h"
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
    auto groupe = st->dipoles->Impedances(st->IDImpedance);
    if (!groupe || groupe->Count() == 0) return;
    auto remplacer = [&groupe](CLitteral* l) {
        if (l && l->formule) l->formule = l->formule->RemplacerImpedancesParFormules(*groupe);
    };
    if (thevenin) {
        CEquipotentielle* e1 = source->Equipotentielle(1);
        CEquipotentielle* e2 = source->Equipotentielle(2);
        if (e1) remplacer(e1->potentiel.get());
        if (e2 && e2 != e1) remplacer(e2->potentiel.get());
    } else if (source->branche) {
        remplacer(source->branche->intensite.get());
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

void CSolveurModeleAC::FormulesThevenin(const CDipoleSourceCourant& source) {
    Appliquer(*modele, CSolveurModele::DerivationThevenin(source, *litterauxCalcules, laStructure->litteraux.get(),
                                                          modele->notationSource));
}

void CSolveurModeleAC::FormulesNorton(const CDipoleSourceTension& source) {
    Appliquer(*modele,
              CSolveurModele::DerivationNorton(source, laStructure->litteraux.get(), modele->notationSource));
}
