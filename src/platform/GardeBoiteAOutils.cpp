#include "platform/GardeBoiteAOutils.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "platform/Cede.h"

namespace platform {

namespace {

// The guards alive on this thread; the refusals served on this thread.
thread_local int tProfondeur = 0;
thread_local unsigned long tRefusServis = 0;

std::atomic<void*> gReserve{nullptr};
std::atomic<const char*> gMessageSansMemoire{"Out of memory."};

// The wait of this thread for the memory under way: when it began, and when the heap
// was last found without room. A request that waits looks every millisecond, so that
// a look long after the last one (the thread got on with its work in between) begins
// a new wait.
thread_local std::chrono::steady_clock::time_point tAttenteDebut{};
thread_local std::chrono::steady_clock::time_point tAttenteDernier{};
constexpr auto kEntreDeuxAttentes = std::chrono::milliseconds(100);

// The memory does not come back: nothing can be made any more, not even the message
// in a window. The memory message is written to the error stream (with no request to
// the heap) and the process ends as it does at a failed check, at once, without the
// ordinary closing steps: the files on disk stay as they were.
[[noreturn]] void FinirSansMemoire() {
    const char* message = gMessageSansMemoire.load();
    const ssize_t ecrit = ::write(STDERR_FILENO, message, std::strlen(message));
    const ssize_t fin = ::write(STDERR_FILENO, "\n", 1);
    (void)ecrit;
    (void)fin;
    std::_Exit(kCodeSortieSansMemoire);
}

// Under a guard, once the reserve is given back: whether the heap has room again for as
// much as the reserve held (a block of that size taken from the heap itself and given
// back at once); when it has not, a millisecond goes by first, in which another thread
// (a stopped computation unwinding) may give memory back. A wait that has found no room
// for kAttenteMemoireMax ends the process on the memory message: the request can
// neither be made nor thrown through the toolkit's frames.
void AttendreLaMemoire() {
    if (void* sonde = std::malloc(kTailleReserve)) {
        std::free(sonde);
        tAttenteDebut = {};
        return;
    }
    const auto maintenant = std::chrono::steady_clock::now();
    if (tAttenteDebut == std::chrono::steady_clock::time_point{} || maintenant - tAttenteDernier > kEntreDeuxAttentes)
        tAttenteDebut = maintenant;
    tAttenteDernier = maintenant;
    if (maintenant - tAttenteDebut >= kAttenteMemoireMax) FinirSansMemoire();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// What the program's operator new calls when the memory refuses an allocation: the
// reserve goes back to the heap; under a guard, the allocation is made again (every
// time: the toolkit's operation must end whole; while the memory lasts), elsewhere the
// refusal is thrown where it happened, for the program's own handling.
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

void DefinirMessageSansMemoire(const char* message) { gMessageSansMemoire = message; }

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
