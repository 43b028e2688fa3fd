/*
 * Ties the ends of dipole models into one vertex of the circuit graph and writes that vertex's
 * current law from them. The constructor stores this object's address in the models and Menage
 * takes it out again, so the links hold only while the object lives. The constructor leaves
 * brancheSortante and potentiel unset; the current-law methods take an entry beyond the end of
 * brancheSortante as entering.
 */
#include "analysis/CEquipotentielle.h"

#include <algorithm>

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "analysis/CDipoleSortieAO.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CEquipotentielle::CEquipotentielle(std::vector<CDipoleModeleAnalysePtr> dipoles,
                                   std::vector<bool> sortants, std::vector<std::string> notations)
    : dipole(std::move(dipoles)), sortant(std::move(sortants)),
      notationsPotentiel(std::move(notations)) {
    // The two arrays run in parallel: sortant[i] tells which end of dipole[i] lies here.
    CAssertion::CodeCorrect(dipole.size() == sortant.size(), CodeAssertion::kPrecondition);
    for (size_t i = 0; i < dipole.size(); ++i)
        if (dipole[i]) dipole[i]->SetEquipotentielle(NumeroBorne(sortant[i]), this);
}

CEquipotentielle::~CEquipotentielle() { Menage(); }

void CEquipotentielle::Menage() {
    for (size_t i = 0; i < dipole.size() && i < sortant.size(); ++i) {
        const int n = NumeroBorne(sortant[i]);
        // A link is cleared only if it still points here, so a model end since attached to another
        // equipotential keeps its new link.
        if (dipole[i] && dipole[i]->Equipotentielle(n) == this) dipole[i]->SetEquipotentielle(n, nullptr);
    }
    // With dipole empty, a second call, such as the destructor's after an explicit Menage, does
    // nothing.
    dipole.clear();
}

CDipoleModeleAnalyse* CEquipotentielle::AutreDipole(const CDipoleModele* d) const {
    // A model listed twice is passed over at both entries, so a vertex holding only d gives nil.
    for (auto& m : dipole)
        if (m.get() != d) return m.get();
    return nullptr;
}

bool CEquipotentielle::EntreeCompteDansLoiDesNoeuds(size_t i) const {
    const CBranche* b = i < dipole.size() && dipole[i] ? dipole[i]->branche : nullptr;
    return !(b != nullptr && b->estUneBoucle);
}

PExpAlg CEquipotentielle::EquationDeNoeud() const {
    PExpAlg e = ExpNombre(0);
    for (size_t i = 0; i < dipole.size(); ++i) {
        const CBranche* b = dipole[i] ? dipole[i]->branche : nullptr;
        // This test comes before loop branches are skipped, so a loop branch without a definition
        // also makes the whole equation nil.
        if (b == nullptr || b->intensite == nullptr || b->intensite->formuleDefinition == nullptr)
            return nullptr;
        if (!EntreeCompteDansLoiDesNoeuds(i)) continue;
        const bool sort = i < brancheSortante.size() && brancheSortante[i];
        PExpAlg f = b->intensite->formuleDefinition->Clone();
        // For i1 leaving, i2 entering and i3 leaving, the sum grows as 0 + i1 - i2 + i3.
        e = sort ? ExpSomme(e->Clone(), std::move(f)) : ExpDifference(e->Clone(), std::move(f));
    }
    return e;
}

std::string CEquipotentielle::Listing() const {
    std::string t = "Equipotentielle ";
    if (potentiel) t += potentiel->Notation() + " : ";
    for (size_t i = 0; i < dipole.size(); ++i)
        t += dipole[i]->NomDipole() + " b" + std::to_string(NumeroBorne(sortant[i])) + "   ";
    t += "\n    Notations du potentiel sur le schema : ";
    for (auto& n : notationsPotentiel) t += n + "   ";
    if (potentiel && potentiel->formule) t += "\nformule : " + potentiel->formule->Texte(false);
    t += "\n";
    return t;
}

std::string CEquipotentielle::ListingNoeud() const {
    std::string t = "Noeud : ";
    for (size_t i = 0; i < dipole.size(); ++i) {
        const CBranche* b = dipole[i] ? dipole[i]->branche : nullptr;
        if (b == nullptr || b->intensite == nullptr) continue;
        t += (i < brancheSortante.size() && brancheSortante[i]) ? " + " : " - ";
        t += b->intensite->Notation();
    }
    t += "\n";
    return t;
}

std::vector<CEquipotentielle*> CEquipotentielle::JointesParTensionsFixes(const CEquipotentielle* reference) {
    std::vector<CEquipotentielle*> liste{this};
    // The list is also the work queue: equipotentials appended below are visited in turn. The
    // index stays valid when push_back reallocates, which an iterator would not.
    for (std::size_t p = 0; p < liste.size(); ++p) {
        for (auto& d : liste[p]->dipole) {
            if (!d->TensionConstante() || !d->IntensiteNonConstante()) continue;
            if (dynamic_cast<const CDipoleSortieAO*>(d.get()) != nullptr) continue;
            CEquipotentielle* autre = d->AutreEquipotentielle(liste[p]);
            // Skipping those already listed ends the search on closed loops of fixed voltages.
            if (autre == nullptr || std::find(liste.begin(), liste.end(), autre) != liste.end()) continue;
            if (autre == reference) return {this};
            liste.push_back(autre);
        }
    }
    return liste;
}
