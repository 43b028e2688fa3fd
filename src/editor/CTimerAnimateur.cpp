/*
 * Marche draws and starts the ticks, Event_Action erases and draws in turn while it counts down,
 * and Reset drops the animator.
 */
#include "editor/CTimerAnimateur.h"

#include "editor/CAnimateur2DClignotant.h"

CTimerAnimateur::CTimerAnimateur() {
    Action = [this] { Event_Action(); };
}

void CTimerAnimateur::Marche(CAnimateur2DClignotant* animateur, int32_t nombre, int32_t periode) {
    if (animateur == nullptr) return;
    monAnimateur = animateur;
    SetPeriod(periode / 2);
    nombreDePeriodesRestant = nombre;
    clignotantAllume = true;
    monAnimateur->DessinerObjet();
    SetMode(ModeMultiple);
}

void CTimerAnimateur::Event_Action() {
    if (monAnimateur == nullptr) {
        Reset();
        return;
    }
    clignotantAllume = !clignotantAllume;
    if (clignotantAllume) {
        monAnimateur->DessinerObjet();
        return;
    }
    monAnimateur->EffacerObjet();
    // With nombre 2 the ticks erase, draw and erase: the count goes 2, 1, 0 and the third tick
    // ends it.
    --nombreDePeriodesRestant;
    if (nombreDePeriodesRestant <= 0) {
        // Off before the animator is told, so that a Marche started from its answer is not
        // switched off afterwards.
        SetMode(ModeOff);
        // Last use of this timer: the animator's answer may reset or drop it.
        monAnimateur->ClignotementTermine();
    }
}

void CTimerAnimateur::Arret() { Reset(); }

void CTimerAnimateur::Reset() {
    monAnimateur = nullptr;
    SetMode(ModeOff);
    nombreDePeriodesRestant = 0;
    clignotantAllume = false;
}
