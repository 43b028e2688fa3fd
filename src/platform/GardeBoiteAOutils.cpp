#include "platform/GardeBoiteAOutils.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "platform/Cede.h"

namespace platform {

namespace {

// The guards alive on this thread; the refusals served on this thread.
thread_local int tProfondeur = 0;
thread_local unsigned long tRefusServis = 0;

std::atomic<void*> gReserve{nullptr};

// Under a guard, once the reserve is given back: whether the heap has room again for as
// much as the reserve held (a block of that size taken from the heap itself and given
// back at once); when it has not, a millisecond goes by first, in which another thread
// (a stopped computation unwinding) may give memory back.
void AttendreLaMemoire() {
    if (void* sonde = std::malloc(kTailleReserve)) {
        std::free(sonde);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// What the program's operator new calls when the memory refuses an allocation: the
// reserve goes back to the heap; under a guard, the allocation is made again (every
// time: the toolkit's operation must end whole), elsewhere the refusal is thrown where
// it happened, for the program's own handling.
void GestionnaireRefus() {
    const bool rendue = RendreReserve();
    if (tProfondeur == 0) throw std::bad_alloc();
    ++tRefusServis;
    // An event that a computation's yield or wait let in: the computation was refused.
    SignalerRefusServi();
    if (!rendue) AttendreLaMemoire();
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
    if (--tProfondeur == 0) ReprendreReserve();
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
