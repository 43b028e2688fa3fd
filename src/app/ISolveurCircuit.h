#pragma once
// What the circuit window needs of the resolution: switch a circuit on (solve it) and
// off. The resolution layer provides an implementation and installs it with
// CMarquot::SetSolveur; while none is installed the switch-on command is disabled.
#include <cstdint>
#include <string>

#include "analysis/CSimulateur.h"
#include "circuit/CSchema.h"

class ISolveurCircuit {
public:
    virtual ~ISolveurCircuit() = default;
    // Solves the schema in the regime (0 DC, 1 AC). True when an operating point was
    // found; otherwise `messageEchec` holds the failure text to show.
    virtual bool Allumer(CSchema& schema, int32_t regime, std::string& messageEchec) = 0;
    // Solves with the document's own resolution driver, which outlives the switch-on.
    virtual bool AllumerSimulateur(CSimulateur& simulateur, std::string& messageEchec) {
        return Allumer(*simulateur.GetSchema(), simulateur.regime, messageEchec);
    }
    // Drops the results.
    virtual void Eteindre() = 0;
    // The resolution driver of the circuit switched on; nullptr while it is off.
    virtual CSimulateur* Simulateur() const { return nullptr; }
};
