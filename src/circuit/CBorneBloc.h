#pragma once
// A terminal of a block.
#include <cstdint>
#include <memory>

#include "circuit/CBorne.h"

class CBorneBloc : public CBorne {
public:
    CBorneBloc() = default;
    // A terminal at (x, y) for the element, with a new terminal ID.
    CBorneBloc(int32_t x, int32_t y, int32_t idElement) : CBorne(x, y, idElement) {}
    // A terminal with all four values given; the terminal ID counter is not touched.
    CBorneBloc(int32_t x, int32_t y, int32_t idElement, int32_t idBorne);

    // A copy of the same class, position, element ID and terminal ID.
    std::shared_ptr<CPosition> Clone() const override;
    std::shared_ptr<CBorneBloc> CloneBorne() const;

protected:
    std::string GenreListing() const override { return " de bloc "; }
};

using CBorneBlocPtr = std::shared_ptr<CBorneBloc>;
