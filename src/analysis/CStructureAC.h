#pragma once
// The structure of an AC circuit: the phase reference, the impedance-carrying models
// and the notations of the input and output voltages of the circuit seen as a filter.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/CStructure.h"

class CStructureAC : public CStructure {
public:
    explicit CStructureAC(int32_t idSchema);

    void ResetDonnees() override;

    std::string referencePhases;
    std::vector<int32_t> IDImpedance;
    // [0] the input voltage notation, [1] the output voltage notation.
    std::array<std::string, 2> notationTensionFiltre;
};
