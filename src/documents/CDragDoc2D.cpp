/*
 * Starts a gesture with both points at the press, in separate objects.
 */
#include "documents/CDragDoc2D.h"

#include "core/CAssertion.h"

CDragDoc2D::CDragDoc2D(int32_t t, int32_t x, int32_t y) : type(t) {
    pDown = std::make_shared<CPoint>(x, y);
    CAssertion::ObjetExistant(pDown, CodeAssertion::kCreation);
    pDrag = pDown->Clone();
}
