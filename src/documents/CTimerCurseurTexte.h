#pragma once
// The blink timer of the text caret: every 250 ms while on, one blink step.
#include "platform/Timer.h"

class CCurseurTexte;

class CTimerCurseurTexte : public platform::Timer {
public:
    static constexpr int kPeriode = 250;

    explicit CTimerCurseurTexte(CCurseurTexte* curseur);

    CCurseurTexte* monCurseur = nullptr;   // the caret it drives; cleared when the caret closes

    virtual void Event_Action();
    virtual void Marche();   // fires every period
    virtual void Arret();    // off
};
