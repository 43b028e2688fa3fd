#pragma once
// The selection highlight of the formula editor: a filled rectangle in the system's
// selection colour, drawn beneath the formula.
#include <memory>

#include "platform/RectShape.h"

class CRectangle;

class CRectSelection2D {
public:
    CRectSelection2D();

    std::shared_ptr<platform::RectShape> rep2D;

    void Placement(const CRectangle& r);
    std::shared_ptr<CRectangle> Rectangle() const;
    bool Visible() const { return rep2D->Fill != 0; }
    void SetVisible(bool v) { rep2D->Fill = v ? 100 : 0; }
};
