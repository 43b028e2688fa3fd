#pragma once
// The record by which one trace of the oscilloscope is described to its panel (the
// channel buttons and the channel menu): notation, ID, colour and kind. Filled once
// by its constructor, read only afterwards.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Color.h"

class CDonneesOscillogramme {
public:
    // Kinds of trace: a current, a voltage, a potential, a source current or voltage.
    enum Type : int32_t { kIntensite = 1, kTension = 2, kPotentiel = 3, kSource = 4 };

    CDonneesOscillogramme(int32_t id, const std::string& notation, platform::Color couleur, int32_t type = 0)
        : notation(notation), ID(id), couleur(couleur), type(type) {}

    const std::string notation;
    const int32_t ID;
    const platform::Color couleur;
    const int32_t type;
};

using CDonneesOscillogrammePtr = std::shared_ptr<CDonneesOscillogramme>;
