#pragma once
// A strap: a wire joining two distinct grid nodes in any direction, diagonals
// included, with no interior node. It connects its two end nodes and nothing between
// them. Its record is the wire's, under its own class ID.
#include <cstdint>
#include <memory>
#include <string>

#include "circuit/CSegment.h"

class CStrap : public CSegment {
public:
    CStrap() = default;
    // A strap between two distinct nodes, drawn.
    CStrap(const CPosition& p1, const CPosition& p2);
    ~CStrap() override = default;

    std::string GetClassID() const override;
    bool EnregistrementAcceptable() const override;
    bool EstPerpendiculaireA(const CSegment& autre) const override;
    bool EstParalleleA(const CSegment& autre) const override;
    // A strap has no unit step and no length in grid steps: both are internal errors.
    CPositionPtr VecteurUnitaire() const override;
    int32_t Longueur() const override;
    // Always false: no node is inside a strap.
    bool ContientLaPositionInterne(const CPosition& p) const override;
};

using CStrapPtr = std::shared_ptr<CStrap>;
