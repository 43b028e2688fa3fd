#include "analysis/ModuleManqueDeMemoire.h"

#include <new>

#include "analysis/CSolveur.h"
#include "core/App.h"
#include "core/CPilote.h"

namespace ModuleManqueDeMemoire {

bool gCalculSansManqueDeMemoire(const std::function<void()>& calcul) {
    try {
        calcul();
        return true;
    } catch (const std::bad_alloc&) {
        // Everything the computation held is freed by now: the message has that room.
        gSignalerManqueDeMemoire();
        return false;
    }
}

void gSignalerManqueDeMemoire() {
    if (CPilote* p = App::GetPiloteActif()) p->AfficherMessage(CSolveur::kMemoireInsuffisante, 2, false);
}

} // namespace ModuleManqueDeMemoire
