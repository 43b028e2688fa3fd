#pragma once
// A bracket: one stroke as high as the lines it spans, a bowed curve for "(" and ")",
// a vertical segment for "[" and "]". Its type (opening 4, closing 5) decides the way a
// parenthesis bows and how brackets pair.
#include "formulas/CItemFormule2D.h"

class CParenthese2D : public CItemFormule2D {
public:
    // Type 4 or 5; an empty text gives "(" or ")".
    CParenthese2D(int32_t type, const std::string& caractere);

    int32_t nombreLignes = 1;

    platform::Object2DPtr Representation2D() override;
    int32_t Bas() const override;
    int32_t Hauteur() const override;
    void SetCouleur(platform::Color c) override;
    // Stretches the live drawing at its bottom; the top stays.
    void SetNombreDeLignes(int32_t n);
    int32_t GetNombreDeLignes() const { return nombreLignes; }
    std::shared_ptr<CItemFormule2D> Cloner() const override;

private:
    CParenthese2D() = default;
};
