/*
 * Extends a caret place with a second index in the same formula, so that the two enclose a run of
 * items. Set and Reset bring both ends together, and SetFinSelection then moves the end while the
 * anchor stays. The end may lie on either side of the anchor, which the two item index methods put
 * in order for Rectangle.
 */
#include "formulas/CSelectionDansFormule2D.h"

#include "core/CAssertion.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"

CSelectionDansFormule2D::CSelectionDansFormule2D(const PFormule2D& f, int32_t i)
    : CPositionDansFormule2D(f, i), indexFin(i) {}

std::shared_ptr<CSelectionDansFormule2D> CSelectionDansFormule2D::NouvelleSelection(const PFormule2D& f, int32_t i) {
    if (!PositionValide(f.get(), i)) return nullptr;
    auto s = std::make_shared<CSelectionDansFormule2D>(f, i);
    CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
    return s;
}

void CSelectionDansFormule2D::Set(const PFormule2D& f, int32_t i) {
    CPositionDansFormule2D::Set(f, i);
    indexFin = index;
}

void CSelectionDansFormule2D::Reset() {
    CPositionDansFormule2D::Reset();
    indexFin = 0;
}

void CSelectionDansFormule2D::SetFinSelection(int32_t i) {
    if (PositionValide(formule.get(), i)) indexFin = i;
}

int32_t CSelectionDansFormule2D::IndexPremierItem() const {
    // Anchor 2 with end 5, or anchor 5 with end 2, both select items 3 to 5. An empty selection
    // returns the anchor itself as first and last, so EstVide must be asked before using them.
    if (index < indexFin) return index + 1;
    if (indexFin < index) return indexFin + 1;
    return index;
}

int32_t CSelectionDansFormule2D::IndexDernierItem() const { return index < indexFin ? indexFin : index; }

std::shared_ptr<CRectangle> CSelectionDansFormule2D::Rectangle() const {
    std::shared_ptr<CRectangle> r;
    if (!EstVide()) {
        PItemFormule2D premier = formule->GetItem(IndexPremierItem());
        CAssertion::ObjetExistant(premier, "0505062");
        r = premier->RectangleDansFormule();
        for (int32_t i = IndexPremierItem() + 1; i <= IndexDernierItem(); ++i)
            if (PItemFormule2D x = formule->GetItem(i)) r = r->UnionAvecRectangle(*x->RectangleDansFormule());
    } else {
        r = std::make_shared<CRectangle>(0, 0, 0, 0);
    }
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    r->DeplacerDe(*formule->PositionAbsolue());
    return r;
}
