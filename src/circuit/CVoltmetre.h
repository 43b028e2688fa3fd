#pragma once
// The voltmeter: names the voltage between its terminals (U1 …); no current flows
// through it. Its arrow points at terminal 1.
#include <string>
#include <vector>

#include "circuit/CAppareilMesure.h"

class CVoltmetre : public CAppareilMesure {
public:
    std::string GetClassID() const override;
    void InitialisationParDefaut() override;
    std::vector<CDipoleModelePtr> ConstruireModele() override;
};
