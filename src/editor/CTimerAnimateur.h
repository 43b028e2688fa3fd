#pragma once
// The repeating timer that makes a blinking animator blink: at each tick the drawing
// is shown or hidden in turn; once hidden for the last time the timer stops and tells
// the animator that the blinking is over.
#include <QTimer>

class CAnimateur2DClignotant;

class CTimerAnimateur : public QTimer {
public:
    CTimerAnimateur();
    // Shows the drawing at once, then flips every period / 2 ms for `nombre` blinks.
    void Marche(CAnimateur2DClignotant* animateur, int nombre, int periode);
    void Arret();
    void Reset();
    // One tick (the timer's timeout).
    void Event_Action();

    CAnimateur2DClignotant* monAnimateur = nullptr;
    int nombreDePeriodesRestant = 0;
    bool clignotantAllume = false;
};
