/*
 * Passes timer ticks on to the editor control, held by a plain pointer that Menage clears.
 */
#include "formulas/CTimerCurseur2D.h"

#include "core/CAssertion.h"
#include "formulas/IControleEditeurFormule2D.h"

CTimerCurseur2D::CTimerCurseur2D(IControleEditeurFormule2D* controle) {
    CAssertion::CodeCorrect(controle != nullptr, "0105061");
    canvasEditeur = controle;
    SetPeriod(500);
    SetMode(ModeOff);
    Action = [this] { Event_Action(); };
}

void CTimerCurseur2D::Event_Action() {
    // A tick delivered after Arret or Menage does nothing.
    if (Mode() != ModeOff && canvasEditeur) canvasEditeur->TopTimer();
}

void CTimerCurseur2D::Menage() {
    SetMode(ModeOff);
    canvasEditeur = nullptr;
}
