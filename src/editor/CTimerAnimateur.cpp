#include "editor/CTimerAnimateur.h"

#include "editor/CAnimateur2DClignotant.h"

CTimerAnimateur::CTimerAnimateur() {
    setSingleShot(false);
    QObject::connect(this, &QTimer::timeout, this, [this] { Event_Action(); });
}

void CTimerAnimateur::Marche(CAnimateur2DClignotant* animateur, int nombre, int periode) {
    if (animateur == nullptr) return;
    monAnimateur = animateur;
    setInterval(periode / 2);
    nombreDePeriodesRestant = nombre;
    clignotantAllume = true;
    animateur->DessinerObjet();
    start();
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
    --nombreDePeriodesRestant;
    if (nombreDePeriodesRestant <= 0) {
        stop();
        CAnimateur2DClignotant* a = monAnimateur;
        monAnimateur = nullptr;
        a->ClignotementTermine();
    }
}

void CTimerAnimateur::Arret() { Reset(); }

void CTimerAnimateur::Reset() {
    monAnimateur = nullptr;
    stop();
    nombreDePeriodesRestant = 0;
    clignotantAllume = false;
}
