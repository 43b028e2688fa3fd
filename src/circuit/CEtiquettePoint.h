#pragma once
// The point label: names a node of the circuit (A, B …, then P1 …), in both regimes.
#include <string>

#include "circuit/CEtiquette.h"

class CEtiquettePoint : public CEtiquette {
public:
    std::string GetClassID() const override;
    void InitialisationParDefaut() override;
};
