#pragma once
// What the desktop tells about itself: the highlight colour of selections and the
// room the main screen leaves for windows.
#include <cstdint>

#include "platform/Color.h"

namespace platform {

// The system's highlight colour, read afresh at each call (it follows a change of
// the desktop's colours made while the program runs).
Color CouleurSurlignage();

struct TailleEcran {
    int largeur = 0;
    int hauteur = 0;
};

// Available size of the main screen in pixels (menu bars and task bars excluded);
// 0 × 0 when there is no screen.
TailleEcran TailleEcranDisponible();

// True while the Command key (Ctrl) is held, as of the input event being handled.
bool ToucheCommandeEnfoncee();

// The system tick count: sixtieths of a second since an arbitrary start, steady.
int32_t TicksSysteme();

} // namespace platform
