#include "instruments/CProprietesFiltre.h"

std::string CProprietesFiltre::TypeQuadripole() const {
    switch (nature) {
        case 1: return "Low-pass filter";
        case 2: return "High-pass filter";
        case 3: return "Band-pass filter";
        case 4: return "Band-stop filter";
        case -2: return "Amplifier";
        case -3: return "Integrator";
        case -4: return "Derivator";
        default: return "";
    }
}
