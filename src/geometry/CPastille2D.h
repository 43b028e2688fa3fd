#pragma once
// The junction dot of the board: a disc of diameter half a grid step, centred one
// pixel right of and below the node's pixel position.
#include <cstdint>

#include "platform/Color.h"
#include "platform/OvalShape.h"

class CPosition;

class CPastille2D : public platform::OvalShape {
public:
    CPastille2D(const CPosition& noeud, int32_t pas, platform::Color couleur);
    // Follows a change of the grid step: the dot lies and is sized as one made with
    // the new step. An old step of 0 leaves the dot as it is.
    virtual void ChangementEchelle(int32_t ancienPas, int32_t nouveauPas);
};
