#include "platform/GardeBoiteAOutils.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Cede.h"

namespace platform {

namespace {

// The guards alive on this thread; whether the outermost one has served a refusal;
// the refusals served on this thread.
thread_local int tProfondeur = 0;
thread_local bool tRefusServi = false;
thread_local unsigned long tRefusServis = 0;

std::atomic<void*> gReserve{nullptr};

// What the program's operator new calls when the memory refuses an allocation: the
// reserve goes back to the heap; under a guard, the allocation is made again (once per
// outermost guard), elsewhere the refusal is thrown where it happened, for the
// program's own handling.
void GestionnaireRefus() {
    RendreReserve();
    if (tProfondeur > 0 && !tRefusServi) {
        tRefusServi = true;
        ++tRefusServis;
        // An event that a computation's yield let in: the computation was refused.
        SignalerRefusServi();
        return;
    }
    throw std::bad_alloc();
}

} // namespace

GardeBoiteAOutils::GardeBoiteAOutils() {
    // The handler stays for the whole process once the first guard has been made.
    static const bool installe = [] {
        std::set_new_handler(&GestionnaireRefus);
        return true;
    }();
    (void)installe;
    // The outermost guard starts with the reserve, when the memory allows it.
    if (++tProfondeur == 1) ReprendreReserve();
}

GardeBoiteAOutils::~GardeBoiteAOutils() {
    if (--tProfondeur > 0) return;
    tRefusServi = false;
    ReprendreReserve();
}

bool GardeBoiteAOutils::Active() { return tProfondeur > 0; }

unsigned long GardeBoiteAOutils::RefusServis() { return tRefusServis; }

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
