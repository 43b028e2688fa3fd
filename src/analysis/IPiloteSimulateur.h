#pragma once
// What the resolution driver tells the document controller that owns it. The
// controller implements it; the driver finds it by ID at each notification through
// the look-up the application installs, and holds no reference to it.
#include <cstdint>
#include <functional>
#include <string>

class IPiloteSimulateur {
public:
    virtual ~IPiloteSimulateur() = default;
    virtual void CircuitModifie(bool modifie, bool resultatsEffaces, bool aoSature) = 0;
    virtual void FrequenceModifiee(bool modifie) = 0;
    virtual void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) = 0;

    // The controller of an ID, or none; installed by the application.
    static inline std::function<IPiloteSimulateur*(int32_t)> GetPilote;
};
