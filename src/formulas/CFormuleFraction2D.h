#pragma once
// A fraction: item 1 the numerator, item 2 the bar, item 3 the denominator, both parts
// centred on the bar, which lies on the fraction's base line.
#include "formulas/CFormule2D.h"

class CFormuleFraction2D : public CFormule2D {
public:
    // Two plain nodes that no node holds; an outer bracket pair of each is dropped.
    CFormuleFraction2D(const PFormule2D& numerateur, const PFormule2D& denominateur);

    void InsererItem(int32_t, const PItemFormule2D&) override {}
    void VariationDimensionsFormuleIncluse(CFormule2D* f, int32_t dw, int32_t dh, int32_t L) override;
    void AjustementParentheses() override {}
    void SupprimerItem(int32_t) override {}
    PItemFormule2D ExtraireItem(int32_t) override { return nullptr; }
    int32_t IndexLimiteExpression(int32_t, bool) const override { return 0; }

protected:
    std::shared_ptr<CFormule2D> NouvelleInstanceVide() const override;

private:
    CFormuleFraction2D() = default;
};
