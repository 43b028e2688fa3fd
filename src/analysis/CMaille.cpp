/*
 * Follows a closed path from node to node and stores it as two parallel lists, branche and
 * directe. The listing, the nodes and the voltage equation read both at the same index, so their
 * lengths must stay equal.
 */
#include "analysis/CMaille.h"

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CGroupeEquipotentielles.h"
#include "analysis/CTrajet.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CMaille::CMaille(const CTrajet& trajet) {
    CAssertion::CodeCorrect(trajet.EstUneMaille(), CodeAssertion::kPrecondition);
    // c is the node reached so far: a branch from A to B met at B is stored with directe false,
    // and c moves to A.
    CEquipotentielle* c = trajet.depart;
    for (auto& b : trajet.branche) {
        branche.push_back(b);
        if (b->Extremite(1) == c) {
            directe.push_back(true);
            c = b->Extremite(2);
        } else {
            directe.push_back(false);
            c = b->Extremite(1);
        }
    }
}

std::string CMaille::Listing() const {
    std::string t;
    for (size_t i = 0; i < branche.size(); ++i) {
        const auto& d = branche[i]->dipole;
        if (directe[i])
            for (auto it = d.begin(); it != d.end(); ++it) t += (*it)->NomDipole() + " ";
        else
            for (auto it = d.rbegin(); it != d.rend(); ++it) t += (*it)->NomDipole() + " ";
    }
    return t + "\n";
}

std::shared_ptr<CGroupeEquipotentielles> CMaille::Noeuds() const {
    auto g = std::make_shared<CGroupeEquipotentielles>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    for (size_t i = 0; i < branche.size(); ++i) {
        // Takes the end where the loop enters the branch; the last branch's exit is the starting
        // node, already added first.
        CEquipotentielle* e = branche[i]->Extremite(directe[i] ? 1 : 2);
        g->Ajouter(e);
    }
    return g;
}

PExpAlg CMaille::EquationDeMaille() const {
    PExpAlg a = ExpNombre(0);
    for (size_t i = 0; i < branche.size(); ++i) {
        const auto& u = branche[i]->tension;
        if (!u || !u->formuleDefinition) return nullptr;
        // With u1 walked forwards and u2 backwards, this builds 0 + u1 - u2 from clones, leaving
        // the branches' definitions out of the new tree.
        a = directe[i] ? ExpSomme(a->Clone(), u->formuleDefinition->Clone())
                       : ExpDifference(a->Clone(), u->formuleDefinition->Clone());
    }
    return a;
}
