#pragma once
// The sign between the base and the exponent of a power: a "^" in exponent size,
// shown only while it is selected (drawn in the selection colour).
#include "formulas/CItemFormule2D.h"

class CSignePuissance2D : public CItemFormule2D {
public:
    explicit CSignePuissance2D(int32_t largeur);

    platform::Object2DPtr Representation2D() override;
    void SetCouleur(platform::Color c) override;
    bool Visible() const { return affiche; }
    void SetVisible(bool v);
    std::shared_ptr<CItemFormule2D> Cloner() const override;

private:
    CSignePuissance2D() = default;
    bool affiche = false;
};
