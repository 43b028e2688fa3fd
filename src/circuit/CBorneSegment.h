#pragma once
// An end of a wire or of a strap.
#include <cstdint>
#include <memory>

#include "circuit/CBorne.h"

class CBorneSegment : public CBorne {
public:
    CBorneSegment() = default;
    // A terminal at (x, y) for the element, with a new terminal ID.
    CBorneSegment(int32_t x, int32_t y, int32_t idElement) : CBorne(x, y, idElement) {}
    // A terminal with all four values given; the terminal ID counter is not touched.
    CBorneSegment(int32_t x, int32_t y, int32_t idElement, int32_t idBorne);

    // A copy of the same class, position, element ID and terminal ID.
    std::shared_ptr<CPosition> Clone() const override;
    std::shared_ptr<CBorneSegment> CloneBorne() const;

protected:
    std::string GenreListing() const override { return " de segment "; }
};

using CBorneSegmentPtr = std::shared_ptr<CBorneSegment>;
