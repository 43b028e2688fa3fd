#pragma once
// A run of consecutive items of one formula node, between an anchor (the inherited
// index) and an end: the items min + 1 .. max of the two places.
#include "formulas/CPositionDansFormule2D.h"

class CSelectionDansFormule2D : public CPositionDansFormule2D {
public:
    CSelectionDansFormule2D(const PFormule2D& formule, int32_t index);

    static std::shared_ptr<CSelectionDansFormule2D> NouvelleSelection(const PFormule2D& formule, int32_t index);

    void Set(const PFormule2D& formule, int32_t index) override;
    void Reset() override;
    // Ignored for an index that is no valid place of the formula.
    void SetFinSelection(int32_t index);
    int32_t GetFinSelection() const { return indexFin; }
    bool EstVide() const { return indexFin == index; }
    int32_t IndexPremierItem() const;
    int32_t IndexDernierItem() const;
    // The area of the selected items, in the coordinates of the top node.
    std::shared_ptr<CRectangle> Rectangle() const override;

private:
    int32_t indexFin = 0;
};
