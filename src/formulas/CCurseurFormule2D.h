#pragma once
// The caret of the formula editor: a bar on the right edge of a rectangle and an
// underline along its bottom, shown and hidden by the strokes' opacity.
#include <memory>

#include "platform/CurveShape.h"
#include "platform/Group2D.h"

class CRectangle;

class CCurseurFormule2D {
public:
    CCurseurFormule2D();

    std::shared_ptr<platform::Group2D> rep2D;
    bool actif = false;

    void Placement(const CRectangle& r);
    std::shared_ptr<platform::CurveShape> TraitHorizontal() const;
    std::shared_ptr<platform::CurveShape> TraitVertical() const;
    std::shared_ptr<CRectangle> Rectangle() const;
    bool Visible() const;
    void SetVisible(bool v);
};
