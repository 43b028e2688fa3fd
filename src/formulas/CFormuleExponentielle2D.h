#pragma once
// A power: item 1 the base, item 2 the power sign, item 3 the exponent, side by side;
// the sign and the exponent stay on the node's first line.
#include "formulas/CFormule2D.h"

class CSignePuissance2D;

class CFormuleExponentielle2D : public CFormule2D {
public:
    CFormuleExponentielle2D(const PFormule2D& base, const std::shared_ptr<CSignePuissance2D>& signe,
                            const PFormule2D& exposant);

    void InsererItem(int32_t, const PItemFormule2D&) override {}
    void VariationDimensionsFormuleIncluse(CFormule2D* f, int32_t dw, int32_t dh, int32_t L) override;
    void AjustementParentheses() override {}
    void SupprimerItem(int32_t) override {}
    PItemFormule2D ExtraireItem(int32_t) override { return nullptr; }
    int32_t IndexLimiteExpression(int32_t, bool) const override { return 0; }

protected:
    std::shared_ptr<CFormule2D> NouvelleInstanceVide() const override;

private:
    CFormuleExponentielle2D() = default;
};
