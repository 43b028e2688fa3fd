#pragma once
// A cross of two strokes, centred on its position (the group's X and Y).
#include <cstdint>

#include "platform/Color.h"
#include "platform/Group2D.h"

class CPosition;

class CCroix2D : public platform::Group2D {
public:
    CCroix2D(const CPosition& centre, int32_t taille, platform::Color couleur);
};
