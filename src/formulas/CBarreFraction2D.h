#pragma once
// The bar of a fraction: one horizontal line across the box, 7 pixels below its top.
#include "formulas/CItemFormule2D.h"

class CBarreFraction2D : public CItemFormule2D {
public:
    explicit CBarreFraction2D(int32_t largeur);
    platform::Object2DPtr Representation2D() override;
    void SetCouleur(platform::Color c) override;
    // A new length; the left end stays.
    void NouvelleLargeur(int32_t largeur);
    std::shared_ptr<CItemFormule2D> Cloner() const override;

private:
    CBarreFraction2D() = default;
};
