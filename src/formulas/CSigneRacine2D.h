#pragma once
// The radical sign of a root: a short down-stroke, a long up-stroke over the whole
// height and a bar over the radicand, resized in place with its root.
#include "formulas/CItemFormule2D.h"

class CSigneRacine2D : public CItemFormule2D {
public:
    // At least 2 lines.
    CSigneRacine2D(int32_t largeur, int32_t nombreLignes);

    int32_t nombreLignes = 2;

    bool ContientLePoint(int32_t x, int32_t y) const override;
    platform::Object2DPtr Representation2D() override;
    int32_t Bas() const override;
    int32_t Hauteur() const override;
    void ModifierPlacement(int32_t) override {}
    void SetCouleur(platform::Color c) override;
    // New width and height in pixels (the height a whole number of lines).
    void NouvellesDimensions(int32_t largeur, int32_t hauteur);
    std::shared_ptr<CItemFormule2D> Cloner() const override;

private:
    CSigneRacine2D() = default;
};
