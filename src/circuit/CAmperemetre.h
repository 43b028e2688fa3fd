#pragma once
// The ammeter: names the current that flows through it (I1 …); there is no voltage
// across it. Its arrow points from terminal 1 towards terminal 2.
#include <string>
#include <vector>

#include "circuit/CAppareilMesure.h"

class CAmperemetre : public CAppareilMesure {
public:
    std::string GetClassID() const override;
    void InitialisationParDefaut() override;
    std::vector<CDipoleModelePtr> ConstruireModele() override;
};
