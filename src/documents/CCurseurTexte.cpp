/*
 * Places a caret bar at an origin plus a position in the text, and blinks it. Event_Open creates
 * the timer that Clignoter and Arreter switch on and off; without one they change only the caret's
 * own state. Moves and visibility changes end in PlacerBarre and SetVisible, which notify the view
 * through Changement.
 */
#include "documents/CCurseurTexte.h"

#include "documents/CTimerCurseurTexte.h"

CCurseurTexte::CCurseurTexte() = default;

CCurseurTexte::~CCurseurTexte() { Menage(); }

void CCurseurTexte::Event_Open() {
    SetVisible(false);
    BorderColor = platform::Color(0x77, 0x77, 0x77);
    monTimer = std::make_unique<CTimerCurseurTexte>(this);
}

void CCurseurTexte::Event_Close() { Menage(); }

void CCurseurTexte::Menage() {
    if (monTimer) {
        // The back pointer is cleared before the timer is dropped, so it cannot outlive the caret.
        // A second call, from the destructor after Event_Close, finds no timer.
        monTimer->monCurseur = nullptr;
        monTimer->Arret();
    }
    monTimer.reset();
}

void CCurseurTexte::TopTimer() {
    ZoneCanvas c;
    bool dedans = canvasDoc && canvasDoc(c) && c.left < X1 && X1 < c.left + c.width && c.top < Y1 &&
                  Y2 < c.top + c.height;
    SetVisible(dedans ? !Visible : false);
}

void CCurseurTexte::Clignoter() {
    if (monTimer) monTimer->Marche();
    clignotant = true;
}

void CCurseurTexte::Arreter() {
    if (monTimer) monTimer->Arret();
    SetVisible(false);
    clignotant = false;
}

void CCurseurTexte::SetPosition(int32_t position, int32_t ligne, int32_t numero, int32_t px, int32_t py) {
    bool enClignotement = clignotant;
    // Arreter clears clignotant, hence the copy taken first; after the move the bar stays hidden
    // until the next TopTimer.
    if (enClignotement) Arreter();
    positionDansTexte = position;
    numLigne = ligne;
    numCaractere = numero;
    x = px;
    y = py;
    PlacerBarre();
    if (enClignotement) Clignoter();
}

void CCurseurTexte::SetPosition(const CPositionCaractere& p) {
    SetPosition(p.positionDansTexte, p.numLigne, p.numCaractere, p.x, p.y);
}

// The end points follow only at the next SetPosition or DeplacementOrigine.
void CCurseurTexte::SetOrigine(int32_t x0, int32_t y0) {
    X0 = x0;
    Y0 = y0;
}

void CCurseurTexte::DeplacementOrigine(int32_t dx, int32_t dy) {
    bool enClignotement = clignotant;
    if (enClignotement) Arreter();
    X0 += dx;
    Y0 += dy;
    PlacerBarre();
    if (enClignotement) Clignoter();
}

void CCurseurTexte::PlacerBarre() {
    X1 = X0 + x;
    Y1 = Y0 + y;
    X2 = X1;
    Y2 = Y1 + hauteur;
    if (Changement) Changement();
}

void CCurseurTexte::SetVisible(bool visible) {
    if (Visible == visible) return;
    Visible = visible;
    if (Changement) Changement();
}
