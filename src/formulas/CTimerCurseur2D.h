#pragma once
// The caret's blink timer: every 500 ms while it runs, one blink step of its control.
#include "platform/Timer.h"

class IControleEditeurFormule2D;

class CTimerCurseur2D : public platform::Timer {
public:
    explicit CTimerCurseur2D(IControleEditeurFormule2D* controle);

    IControleEditeurFormule2D* canvasEditeur = nullptr;

    void Event_Action();
    void Marche() { SetMode(ModeMultiple); }
    void Arret() { SetMode(ModeOff); }
    // Stops and forgets the control.
    void Menage();
};
