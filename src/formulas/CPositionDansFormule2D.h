#pragma once
// A place between two items of one plain formula node of a tree: the caret of the
// formula editor and the insertion point of the builder. index i stands after item i,
// 0 before the first item. A position never lies directly in a fraction, power or
// root node, only in their parts.
#include <cstdint>
#include <memory>

#include "formulas/CFormule2D.h"

class CRectangle;

class CPositionDansFormule2D {
public:
    CPositionDansFormule2D(const PFormule2D& formule, int32_t index);
    virtual ~CPositionDansFormule2D() = default;

    static bool PositionValide(const CFormule2D* formule, int32_t index);
    static std::shared_ptr<CPositionDansFormule2D> NouvellePosition(const PFormule2D& formule, int32_t index);

    // Fatal for a place that is not valid.
    virtual void Set(const PFormule2D& formule, int32_t index);
    // Index 0 of the top node of the tree.
    virtual void Reset();
    // One step to the right (left) through the structure.
    void PositionSuivante();
    void PositionPrecedente();
    const PFormule2D& GetFormule() const { return formule; }
    int32_t GetIndex() const { return index; }
    PItemFormule2D ItemAvant() const;
    PItemFormule2D ItemApres() const;
    int32_t TypeItemAvant() const;
    int32_t TypeItemApres() const;
    // Where the caret of this place is drawn, in the coordinates of the top node.
    virtual std::shared_ptr<CRectangle> Rectangle() const;

protected:
    PFormule2D formule;
    int32_t index = 0;
};
