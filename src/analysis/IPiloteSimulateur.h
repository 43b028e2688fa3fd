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
    // A changed value whose operating point was stopped or that the memory could not
    // hold: the results are given up (the circuit goes off, as after a switch-on that
    // ended so) and the user is told `message`.
    virtual void ValeursAbandonnees(const std::string& message) { (void)message; }

    // The controller of an ID, or none; installed by the application.
    static inline std::function<IPiloteSimulateur*(int32_t)> GetPilote;
};
