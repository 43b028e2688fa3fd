/*
 * Defines global values that start empty or zero, so InitialisationCaracteresSpeciaux has to run
 * before the strings or numbers are read.
 */
#include "core/ConstantesApp.h"

#include <cmath>

#include "platform/Systeme.h"
#include "platform/Texte.h"

namespace ConstantesApp {

std::string gTAB;
std::string gBeta;
std::string gOhm;
std::string gPhi;
std::string gOmega;
std::string gCaracterePi;
std::string gCaractereFlecheDroite;
double gPi = 0.0;
double g2Pi = 0.0;

void InitialisationCaracteresSpeciaux(bool grec) {
    gTAB = platform::Chr(9);
    gBeta = platform::Chr(0x00DF);
    if (grec) {
        gOhm = platform::Chr(0x03A9);
        gPhi = platform::Chr(0x03B8);
        gOmega = platform::Chr(0x03C9);
        gCaracterePi = platform::Chr(0x03C0);
        gCaractereFlecheDroite = platform::Chr(0x2192);
    } else {
        gOhm = "Ohm";
        gPhi = "Phi";
        gOmega = "w";
        gCaracterePi = "pi";
        gCaractereFlecheDroite = ">";
    }
    // The arc tangent of 1 is a quarter of pi, so four times it gives pi in double precision. g2Pi
    // is computed from gPi and must follow it.
    gPi = 4.0 * std::atan(1.0);
    g2Pi = 2.0 * gPi;
}

std::string gBooleanToText(bool b) { return b ? "true" : "false"; }

platform::Color gCouleurTexteSelectionne() { return platform::CouleurSurlignage(); }

} // namespace ConstantesApp
