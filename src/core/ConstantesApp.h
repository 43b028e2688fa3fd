#pragma once
// Process-wide constants: the special characters written in notations, units and
// formulas (Greek letters, or plain words when the interface font cannot show them),
// TAB, pi and two pi, the texts of Booleans and the colour of selected text.
#include <string>

#include "platform/Color.h"

namespace ConstantesApp {

extern std::string gTAB;
extern std::string gBeta;
extern std::string gOhm;
extern std::string gPhi;
extern std::string gOmega;
extern std::string gCaracterePi;
extern std::string gCaractereFlecheDroite;
extern double gPi;
extern double g2Pi;

// Sets every constant: Greek letters and symbols when `grec` is true, plain words otherwise.
void InitialisationCaracteresSpeciaux(bool grec);

// "true" or "false", in lower case.
std::string gBooleanToText(bool b);

// The colour selected text is painted in: the system's highlight colour, read at each call.
platform::Color gCouleurTexteSelectionne();

} // namespace ConstantesApp
