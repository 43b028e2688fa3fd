#pragma once
// A square root: item 1 the radical sign, item 2 the radicand, set 15 pixels right of
// the node's left edge and one line below its top.
#include "formulas/CFormule2D.h"

class CFormuleRacine2D : public CFormule2D {
public:
    explicit CFormuleRacine2D(const PFormule2D& radicande);

    void InsererItem(int32_t, const PItemFormule2D&) override {}
    void VariationDimensionsFormuleIncluse(CFormule2D* f, int32_t dw, int32_t dh, int32_t L) override;
    void AjustementParentheses() override {}
    void SupprimerItem(int32_t) override {}
    PItemFormule2D ExtraireItem(int32_t) override { return nullptr; }
    void ModifierPlacement(int32_t) override {}

protected:
    std::shared_ptr<CFormule2D> NouvelleInstanceVide() const override;

private:
    CFormuleRacine2D() = default;
};
