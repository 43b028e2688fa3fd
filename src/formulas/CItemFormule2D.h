#pragma once
// One item of a typeset formula: a character, an operator, a bracket, a sign or a
// formula node. A box `largeur` pixels wide, one 15-pixel line high for a plain item,
// whose top-left corner (posX, posY) is given in the coordinates of the formula node
// that holds it. Its drawing rep2D stands at (posX + rep2DX0, posY + rep2DY0) in the
// drawing group of that node, and moves with the box.
#include <cstdint>
#include <memory>
#include <string>

#include "formulas/CStyleItem2D.h"
#include "platform/Color.h"
#include "platform/Object2D.h"

class CRectangle;

class CItemFormule2D : public std::enable_shared_from_this<CItemFormule2D> {
public:
    // The font of all formula text.
    static std::string police2D;

    // A character item; a letter given the complex-notation marker is bold and 2 wider.
    // The sign of a number's exponent (signeDeNombre, an operator "+" or "-" read as
    // part of the number) is drawn as its character, as wide as it, not as a sign
    // between two terms.
    CItemFormule2D(const std::string& caractere, int32_t largeur, int32_t type, int32_t placement,
                   const std::string& modificateur, bool signeDeNombre = false);
    virtual ~CItemFormule2D() = default;
    CItemFormule2D(const CItemFormule2D&) = delete;
    CItemFormule2D& operator=(const CItemFormule2D&) = delete;

    int32_t largeur = 0;
    int32_t posX = 0;
    int32_t posY = 0;
    std::string caractere;
    int32_t type = 0;
    int32_t placement = 0;
    std::shared_ptr<CStyleItem2D> style;
    platform::Object2DPtr rep2D;
    int32_t rep2DX0 = 0;
    int32_t rep2DY0 = 0;
    std::string modificateur;
    bool signeDeNombre = false;

    virtual void DeplacerDe(int32_t dx, int32_t dy);
    virtual bool ContientLePoint(int32_t x, int32_t y) const;
    // A new drawing of the item at its current place, size, placement and style.
    virtual platform::Object2DPtr Representation2D();
    int32_t Gauche() const { return posX; }
    int32_t Droite() const { return posX + largeur; }
    int32_t Haut() const { return posY; }
    virtual int32_t Bas() const;
    virtual int32_t Hauteur() const;
    void ResetPosition();
    virtual void ModifierPlacement(int32_t p);
    std::shared_ptr<CRectangle> RectangleDansFormule() const;
    virtual void SetCouleur(platform::Color c);

    // True for a formula node (CFormule2D and its kinds).
    virtual bool EstUneFormule() const { return false; }
    // A deep copy: same fields, a copy of the style and of the live drawing.
    virtual std::shared_ptr<CItemFormule2D> Cloner() const;

protected:
    CItemFormule2D() = default;
    // Copies the item's own fields (and a copy of its style and drawing) into `c`.
    void CopierChampsDans(CItemFormule2D& c) const;
};

using PItemFormule2D = std::shared_ptr<CItemFormule2D>;
