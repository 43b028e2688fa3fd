#pragma once
// The potential label: names the potential of its node relative to the ground (V1 …),
// drawn with three light strokes pointing at the node.
#include <string>

#include "circuit/CEtiquette.h"

class CEtiquettePotentiel : public CEtiquette {
public:
    std::string GetClassID() const override;
    void InitialisationParDefaut() override;

    virtual std::string NotationPotentiel() const;
};
