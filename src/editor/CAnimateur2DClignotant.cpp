/*
 * Makes a drawing blink by handing it to a timer, and tells the canvas when the blinking ends.
 */
#include "editor/CAnimateur2DClignotant.h"

#include "editor/CCanvasSchema.h"
#include "editor/CTimerAnimateur.h"

// Defined here, where CTimerAnimateur is a complete type, as the unique_ptr member requires.
CAnimateur2DClignotant::CAnimateur2DClignotant() = default;

CAnimateur2DClignotant::~CAnimateur2DClignotant() {
    // The timer was given a plain pointer to this animator, so it is stopped before the animator
    // disappears.
    if (monTimer) monTimer->Arret();
}

void CAnimateur2DClignotant::Initialisation(std::shared_ptr<platform::Object2D> dessin,
                                            std::shared_ptr<CRectangle> rectangle, int x, int y,
                                            CCanvasSchema* canvas) {
    // Installer places the drawing without showing it; showing is left to the timer.
    if (!Installer(std::move(dessin), std::move(rectangle), x, y, canvas)) return;
    monTimer = std::make_unique<CTimerAnimateur>();
    monTimer->Marche(this, 4, 1000);
}

void CAnimateur2DClignotant::ClignotementTermine() {
    if (support != nullptr) support->FinClignotement();
}

void CAnimateur2DClignotant::Reset() {
    if (support != nullptr && cadre != nullptr) {
        affiche = false;
        support->RafraichirRectangle(*cadre);
    }
    // The timer is stopped but kept until the next Initialisation or the destructor.
    if (monTimer) monTimer->Arret();
    if (support != nullptr) support->DesinscrireAnimateur(this);
    obj2D = nullptr;
    cadre = nullptr;
    support = nullptr;
    initialise = false;
    affiche = false;
}
