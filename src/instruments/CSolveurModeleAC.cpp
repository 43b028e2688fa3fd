#include "instruments/CSolveurModeleAC.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CGroupeImpedances.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/ModuleExpAlg.h"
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
#include "platform/Tas.h"
#include "platform/Thread.h"

namespace {
const char* const kAucuneSolution = "No solution was found, analysis abandoned";
const char* const kMoteurIndisponible = "Formal calculus engine unavailable, calculus abandoned";

using Derivation = CSolveurModele::Derivation;

// The complex fraction of an element's fraction (none for none); false when it is
// not defined (a denominator identically zero).
bool FractionComplexe(const std::shared_ptr<CFractionFP>& f, std::shared_ptr<CFractionComplexe>& c) {
    c.reset();
    if (!f) return true;
    // The complex fraction changes the fraction it is built from: it gets a copy.
    PFractionFP copie = f->Clone();
    if (!copie || !copie->num) return false;
    c = std::make_shared<CFractionComplexe>(copie);
    platform::CederOuArreter();
    return c->EstDefinie();
}

void Poser(CLitteralComplexe& l, std::shared_ptr<CFractionFP> f, std::shared_ptr<CFractionComplexe> c) {
    l.formuleFraction = std::move(f);
    l.fractionComplexe = std::move(c);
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
    grandeurSource.reset();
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
        bool lu = false;
        if (EtablirEquations()) {
            auto source = laStructure->dipoles->Dipole(modele->IDmodeleSource);
            CAssertion::CodeCorrect(source != nullptr, "3105072");
            const bool sourceDeTest = laStructure->litteraux->GetLitteral(modele->notationSource) != nullptr;
            grandeurSource = sourceDeTest && lectureDeLaSourceSeule ? CSolveurModele::GrandeurDeLaSourceSeule(*systemeLineaire, *source) : nullptr;
            if (grandeurSource) {
                // A large model, read from the source's voltage or current alone, the
                // impedances replaced in its elements; when the derivation finds none
                // so, the state is solved whole and read as usual. What the solve of
                // that one unknown let go goes back to the system before the model is
                // made of it.
                platform::RendreMemoireLibre();
                RemplacementImpedancesDuContexte(*grandeurSource);
                derivationDeLaGrandeur = false;
                FormulesDuModele();
                grandeurSource.reset();
                lu = derivationDeLaGrandeur;
                if (lu) resolu = !erreurTrouvee;
            }
            if (!lu && systemeLineaire->Resolution() && FormulesIntensiteBranches()) {
                if (CalculFormulesDesPotentiels()) {
                    RemplacementImpedancesParFormules();
                    FormulesDuModele();
                    resolu = !erreurTrouvee;
                }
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
    modele->correct = false;
    derivation = {};
    if (auto c = std::dynamic_pointer_cast<CDipoleSourceCourant>(source)) FormulesThevenin(*c);
    else if (auto t = std::dynamic_pointer_cast<CDipoleSourceTension>(source)) FormulesNorton(*t);
    Derivation d = std::move(derivation);
    derivation = {};
    if (!d.correct) return;
    // The complex fraction of each element is made before anything of the record
    // changes: a stop or a failure on the way leaves it without a model.
    std::shared_ptr<CFractionComplexe> cE, cI, cZ;
    std::vector<std::shared_ptr<CFractionComplexeExacte>> exactes;
    int64_t termes = 0;
    if (d.femExacte || d.intensiteExacte || d.resistanceExacte) {
        // Exact elements: kept as their exact fractions, the polynomials that they share
        // held once, and no form made (the texts make theirs when written).
        for (const auto* e : {&d.femExacte, &d.intensiteExacte, &d.resistanceExacte})
            if (*e) termes += CSolveurModele::Termes(**e);
        exactes = CFractionComplexeExacte::Ensemble({d.femExacte, d.intensiteExacte, d.resistanceExacte},
                                                         ModuleExpAlg::leNombreJ.get(),
                                                         CSolveurModele::ExecuteurPour(termes));
        std::shared_ptr<const CFractionExacte>* elements[] = {&d.femExacte, &d.intensiteExacte,
                                                              &d.resistanceExacte};
        std::shared_ptr<CFractionFP>* formes[] = {&d.fem, &d.intensite, &d.resistance};
        for (size_t k = 0; k < 3; ++k) {
            // One that cannot be described so is made as the engine's fraction.
            if (*elements[k] && !exactes[k]) *formes[k] = (*elements[k])->FractionFP();
            elements[k]->reset();
        }
        cE = exactes[0];
        cI = exactes[1];
        cZ = exactes[2];
        for (const auto& c : {cE, cI, cZ})
            if (c && !c->EstDefinie()) return;
    }
    if ((!cE && !FractionComplexe(d.fem, cE)) || (!cI && !FractionComplexe(d.intensite, cI)) ||
        (!cZ && !FractionComplexe(d.resistance, cZ)))
        return;
    Poser(*modele->femAC, d.fem, cE);
    Poser(*modele->intensiteCourtCircuitAC, d.intensite, cI);
    Poser(*modele->impedance, d.resistance, cZ);
    modele->typeModele = d.typeModele;
    modele->correct = true;
    // The sums that the exact elements' values read made first, side by side (each
    // polynomial they share once), on the readings' workers when they are large: the
    // values are then read from them.
    CFractionExacte::Executer(CSolveurModele::ExecuteurPour(termes), exactes.size(), [&exactes](std::size_t k) {
        if (exactes[k]) exactes[k]->PreparerValeur();
    });
    modele->CalculValeursNumeriquesDesElements();
}

// The model is read from the exact fraction of the test source's voltage or current
// before the impedances are replaced, each element then replaced (see
// CSolveurModele::DerivationTheveninExacte); from the trees when the state gave no such
// fraction or it is small (CSolveurModele::kTermesLusSurLArbre).
void CSolveurModeleAC::FormulesThevenin(const CDipoleSourceCourant& source) {
    CLitteralPtr t = laStructure->litteraux->GetLitteral(modele->notationSource);
    if (grandeurSource) {
        const auto partages = std::make_shared<CFractionExacte::Substitution::PolynomesPartages>();
        if (t) derivation = CSolveurModele::DerivationTheveninExacte(*grandeurSource, *t, Remplacer(partages),
                                                                          elementsExacts, PreparerDenominateur(partages));
        derivationDeLaGrandeur = derivation.correct;
        return;
    }
    auto exacte = [&](int n) -> std::shared_ptr<const CFractionExacte> {
        CEquipotentielle* e = source.Equipotentielle(n);
        return e && e->potentiel ? FractionAvantRemplacement(*e->potentiel) : nullptr;
    };
    const auto v1 = exacte(1);
    const auto v2 = exacte(2);
    if (t && v1 && v2 && v1->GetContexte() == v2->GetContexte()) {
        const CFractionExacte u = CFractionExacte::Difference(*v1, *v2);
        if (!CSolveurModele::LueSurLArbre(u)) {
            const auto partages = std::make_shared<CFractionExacte::Substitution::PolynomesPartages>();
            derivation = CSolveurModele::DerivationTheveninExacte(u, *t, Remplacer(partages), elementsExacts,
                                                                       PreparerDenominateur(partages));
            if (derivation.correct) return;
        }
    }
    derivation = CSolveurModele::DerivationThevenin(source, *litterauxCalcules, laStructure->litteraux.get(),
                                                    modele->notationSource);
}

void CSolveurModeleAC::FormulesNorton(const CDipoleSourceTension& source) {
    CLitteralPtr t = laStructure->litteraux->GetLitteral(modele->notationSource);
    if (grandeurSource) {
        const auto partages = std::make_shared<CFractionExacte::Substitution::PolynomesPartages>();
        if (t) derivation = CSolveurModele::DerivationNortonExacte(*grandeurSource, *t, Remplacer(partages),
                                                                        elementsExacts, PreparerDenominateur(partages));
        derivationDeLaGrandeur = derivation.correct;
        return;
    }
    CBranche* b = source.branche;
    const auto courant = b && b->intensite ? FractionAvantRemplacement(*b->intensite) : nullptr;
    if (t && courant && !CSolveurModele::LueSurLArbre(*courant)) {
        CFractionExacte g = *courant;
        // The current through the source against its direction.
        if (b->DipoleDirect(&source)) g.ChangerDeSigne();
        const auto partages = std::make_shared<CFractionExacte::Substitution::PolynomesPartages>();
        derivation = CSolveurModele::DerivationNortonExacte(g, *t, Remplacer(partages), elementsExacts,
                                                                     PreparerDenominateur(partages));
        if (derivation.correct) return;
    }
    derivation = CSolveurModele::DerivationNorton(source, laStructure->litteraux.get(), modele->notationSource);
}

CSolveurModele::Remplacement CSolveurModeleAC::Remplacer(Partages partages) const {
    return [this, partages](const CFractionExacte& f) { return FractionRemplacee(f, nullptr, partages.get()); };
}

CSolveurModele::PreparationDenominateur CSolveurModeleAC::PreparerDenominateur(Partages partages) const {
    return [this, partages](const CFractionExacte& f) { PreparerDenominateurRemplace(f, partages.get()); };
}
