/*
 * Builds and copies block terminals under an ID given by the caller, so that a copy still answers
 * to the ID of its original.
 */
#include "circuit/CBorneBloc.h"

#include "core/CAssertion.h"

CBorneBloc::CBorneBloc(int32_t x, int32_t y, int32_t idElement, int32_t idBorne) {
    IDborne = idBorne;
    i = x;
    j = y;
    IDelement = idElement;
}

std::shared_ptr<CPosition> CBorneBloc::Clone() const { return CloneBorne(); }

std::shared_ptr<CBorneBloc> CBorneBloc::CloneBorne() const {
    auto b = std::make_shared<CBorneBloc>(i, j, IDelement, IDborne);
    CAssertion::ObjetExistant(b, CodeAssertion::kCreation);
    return b;
}
