/*
 * Builds segment ends under a given ID; both copy methods go through that constructor, so copying
 * an end draws no number from the shared counter.
 */
#include "circuit/CBorneSegment.h"

#include "core/CAssertion.h"

CBorneSegment::CBorneSegment(int32_t x, int32_t y, int32_t idElement, int32_t idBorne) {
    IDborne = idBorne;
    i = x;
    j = y;
    IDelement = idElement;
}

std::shared_ptr<CPosition> CBorneSegment::Clone() const { return CloneBorne(); }

std::shared_ptr<CBorneSegment> CBorneSegment::CloneBorne() const {
    auto b = std::make_shared<CBorneSegment>(i, j, IDelement, IDborne);
    CAssertion::ObjetExistant(b, CodeAssertion::kCreation);
    return b;
}
