#include "platform/GardeBoiteAOutils.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace platform {

namespace {

// The guards alive on this thread, and whether an allocation was refused under them.
thread_local int tProfondeur = 0;
thread_local bool tRefusServi = false;

std::atomic<void*> gReserve{nullptr};

// What the program's operator new calls when the memory refuses an allocation: the
// reserve goes back to the heap; under a guard, the allocation is made again (once:
// a second refusal under the same guards finds nothing more to give back), elsewhere
// the refusal is thrown where it happened, for the program's own handling.
void GestionnaireRefus() {
    RendreReserve();
    if (tProfondeur > 0 && !tRefusServi) {
        tRefusServi = true;
        return;
    }
    throw std::bad_alloc();
}

void Entrer() {
    // The handler stays for the whole process once the first guard has been made.
    static const bool installe = [] {
        std::set_new_handler(&GestionnaireRefus);
        return true;
    }();
    (void)installe;
    // The outermost guard starts with the reserve, when the memory allows it.
    if (++tProfondeur == 1) ReprendreReserve();
}

// Leaves one guard; true when it was the outermost one and a refusal was served under
// the guards, which is then no longer pending.
bool Sortir() {
    if (--tProfondeur > 0) return false;
    ReprendreReserve();
    const bool refus = tRefusServi;
    tRefusServi = false;
    return refus;
}

} // namespace

GardeBoiteAOutils::GardeBoiteAOutils() { Entrer(); }

GardeBoiteAOutils::~GardeBoiteAOutils() {
    if (!quitte) Sortir();
}

void GardeBoiteAOutils::Quitter() {
    if (QuitterSansLever()) throw std::bad_alloc();
}

bool GardeBoiteAOutils::QuitterSansLever() {
    if (quitte) return false;
    quitte = true;
    return Sortir();
}

bool GardeBoiteAOutils::Active() { return tProfondeur > 0; }

bool ReserveTenue() { return gReserve.load() != nullptr; }

bool RendreReserve() {
    void* p = gReserve.exchange(nullptr);
    std::free(p);
    return p != nullptr;
}

bool ReprendreReserve() {
    if (gReserve.load() != nullptr) return true;
    // From the heap itself, not through operator new: taking the reserve is never a
    // refusal of the program's.
    void* p = std::malloc(kTailleReserve);
    if (p == nullptr) return false;
    void* attendu = nullptr;
    if (!gReserve.compare_exchange_strong(attendu, p)) std::free(p);
    return true;
}

} // namespace platform
