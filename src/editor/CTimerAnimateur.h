#pragma once
// The timer that makes a blinking animator blink: the drawing is shown at once, then
// at every half period it is hidden or shown in turn; each hidden half ends one
// period, and when no period is left the timer switches itself off and tells the
// animator that the blinking is over.
#include <cstdint>

#include "platform/Timer.h"

class CAnimateur2DClignotant;

class CTimerAnimateur : public platform::Timer {
public:
    CTimerAnimateur();
    // Keeps the animator, ticks every periode / 2 ms (mode 2), sets `nombre` periods
    // to run and draws the object at once. Without an animator, nothing changes.
    void Marche(CAnimateur2DClignotant* animateur, int32_t nombre, int32_t periode);
    void Arret();
    // Forgets the animator and switches the timer off; draws and erases nothing.
    // (Stands in for the timer's own Reset.)
    void Reset();
    // One tick: flips the drawing; the last hidden half ends the blinking.
    void Event_Action();

    CAnimateur2DClignotant* monAnimateur = nullptr;
    int32_t nombreDePeriodesRestant = 0;
    bool clignotantAllume = false;
};
