#pragma once
// The linear amplifier of AC circuits: the operational amplifier, with the AC models.
#include <string>

#include "circuit/CAmpliOp.h"

class CAmpliLineaire : public CAmpliOp {
public:
    std::string GetClassID() const override { return "CAmpliLineaire"; }

protected:
    bool EstLineaire() const override { return true; }
};
