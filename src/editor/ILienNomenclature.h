#pragma once
// What the schematic canvas asks of the component list box it is linked to: rebuild
// its rows after elements were added or removed, and show the row of one element
// (0: no row).
#include <cstdint>

class ILienNomenclature {
public:
    virtual ~ILienNomenclature() = default;
    virtual void MAJAffichage() = 0;
    virtual void SelectionnerElement(int32_t id) = 0;
};
