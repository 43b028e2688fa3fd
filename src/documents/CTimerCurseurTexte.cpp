/*
 * Turns each tick of a platform timer into one TopTimer call on the caret, between Marche and
 * Arret.
 */
#include "documents/CTimerCurseurTexte.h"

#include "documents/CCurseurTexte.h"

CTimerCurseurTexte::CTimerCurseurTexte(CCurseurTexte* curseur) : monCurseur(curseur) {
    SetMode(ModeOff);
    SetPeriod(kPeriode);
    Action = [this] { Event_Action(); };
}

void CTimerCurseurTexte::Event_Action() {
    // A tick without a caret does nothing.
    if (monCurseur) monCurseur->TopTimer();
}

void CTimerCurseurTexte::Marche() { SetMode(ModeMultiple); }

void CTimerCurseurTexte::Arret() { SetMode(ModeOff); }
