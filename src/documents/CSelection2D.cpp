/*
 * Pairs each change of the group with the marking of the elements concerned, then calls the owner
 * once the set is already up to date.
 */
#include "documents/CSelection2D.h"

#include <vector>

void CSelection2D::Notifier() const {
    if (conteneurDoc) conteneurDoc();
}

void CSelection2D::Ajouter(const CElement2DPtr& element, bool poignees) {
    if (!element) return;
    CGroupeElements2D::Ajouter(element);
    element->Selectionner(poignees);
    Notifier();
}

void CSelection2D::Retirer(int32_t id) {
    auto e = Element(id);
    // An element that is not selected: nothing changes and the owner is not told.
    if (!e) return;
    e->Deselectionner();
    CGroupeElements2D::Retirer(id);
    Notifier();
}

void CSelection2D::Vider() {
    if (Count() == 0) return;
    // Removals shift the positions, so the elements are listed beforehand.
    std::vector<CElement2DPtr> elements;
    for (int k = 1; k <= Count(); ++k) elements.push_back(ElementNumero(k));
    for (const auto& e : elements) {
        if (e) e->Deselectionner();
        // The base version is called so that the owner hears once, not once per element.
        CGroupeElements2D::Retirer(e->GetID());
    }
    Notifier();
}
