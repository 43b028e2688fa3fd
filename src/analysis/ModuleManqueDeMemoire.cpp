#include "analysis/ModuleManqueDeMemoire.h"

#include <new>

#include "analysis/CSolveur.h"
#include "core/App.h"
#include "core/CPilote.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"

namespace ModuleManqueDeMemoire {

bool gCalculSansManqueDeMemoire(const std::function<void()>& calcul) {
    try {
        platform::CalculCedant cedant;
        calcul();
        // A timer or a repaint that its yields let in was refused its memory: the
        // computation is one that the memory could not hold.
        if (cedant.Refusee()) throw std::bad_alloc();
        return true;
    } catch (const std::bad_alloc&) {
        // Everything the computation held is freed by now: the message has that room.
        gSignalerManqueDeMemoire();
        return false;
    }
}

bool gCalculSansManqueDeMemoire(const std::function<void()>& calcul, bool& signale) {
    const bool fait = gCalculSansManqueDeMemoire(calcul);
    if (fait && signale) gRetirerManqueDeMemoire();
    signale = !fait;
    return fait;
}

void gRetirerManqueDeMemoire() {
    if (CPilote* p = App::GetPiloteActif()) p->RetirerMessage(CSolveur::kMemoireInsuffisante);
}

void gSignalerManqueDeMemoire() {
    try {
        // The message is said from the memory reserve, however short the memory is.
        platform::GardeBoiteAOutils garde;
        if (CPilote* p = App::GetPiloteActif()) p->AfficherMessage(CSolveur::kMemoireInsuffisante, 2, false);
    } catch (const std::bad_alloc&) {
        // A step of the message that gave up on its own: the computation is given up
        // all the same.
    }
}

} // namespace ModuleManqueDeMemoire
