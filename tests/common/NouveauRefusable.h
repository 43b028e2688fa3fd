#pragma once
// An allocation refused on purpose, for the tests of what the memory cannot hold: the
// program's operator new (replaced by NouveauRefusableOperateurs.h, in one source file
// of the test program) refuses one allocation, once, on the thread that armed it; or,
// in a shortage, every allocation from one on. The leak check of the sanitizers' run
// looks at everything a refused computation abandoned: it must have been given back.
#include <atomic>
#include <cstddef>

#include "platform/GardeBoiteAOutils.h"

namespace nouveau_refusable {

// The allocations left on this thread before the one that is refused (-1: none is).
inline thread_local long tAvantRefus = -1;
// Whether an allocation was refused since the last Armer (on any thread).
inline std::atomic<bool> gRefusFait{false};
// In a shortage (ArmerPenurie): whether one is armed on this thread, the room that the
// program's memory reserve makes when it is given back, the room free now, and whether
// the reserve was held when last looked at.
inline thread_local bool tPenurie = false;
inline thread_local bool tLiberationsFontPlace = true;
inline thread_local bool tFinAuPremierLance = false;
inline thread_local bool (*tRefuserEncore)() = nullptr;
inline thread_local std::size_t tPlaceRendue = 0;
inline thread_local std::size_t tPlace = 0;
inline thread_local bool tReserveVue = false;
// The requests refused in the shortages of this thread.
inline thread_local long tRefusPenurie = 0;
// The requests still to be refused in a row once the first one is (ArmerSerie).
inline thread_local long tSerie = 0;

// The allocation after `avant` more allocations on the calling thread throws
// std::bad_alloc; the ones after it succeed again.
inline void Armer(long avant) {
    gRefusFait = false;
    tPenurie = false;
    tRefuserEncore = nullptr;
    tSerie = 0;
    tAvantRefus = avant;
}
// The `n` requests in a row after `avant` more allocations on the calling thread are
// refused (each one once: a request that the program's new handler lets go on is made
// at its next try); the ones after them succeed again.
inline void ArmerSerie(long avant, long n) {
    Armer(n > 0 ? avant : -1);
    tSerie = n > 0 ? n - 1 : 0;
}
// How a shortage goes on: the room that the memory reserve makes when the program gives
// it back; whether this thread's frees make room too (else other threads take every
// freed byte); whether the shortage ends at the first refusal that the program's own
// code is thrown (the memory it then frees as it gives its step up is room enough);
// whether a refused request is refused again at its next try, asked at each try
// (null: it is made then; when refused again, it is made once the room holds it).
struct Penurie {
    std::size_t place = 0;
    bool liberations = false;
    bool jusquAuPremierLance = false;
    bool (*encore)() = nullptr;
};
// A shortage from the allocation after `avant` more on the calling thread: every request
// of this thread is refused from then on (the program's new handler is called), but
// those that fit in the room the shortage leaves. The reserve is taken again only when
// that room holds it, as the heap would have it (a taking that the room cannot hold
// is undone: the reserve given back as if it had failed). A refused request that the
// handler returns from is made (the handler made room for it, or waited until the
// memory had some), unless the shortage refuses it again (Penurie::encore).
inline void ArmerPenurie(long avant, Penurie p) {
    gRefusFait = false;
    tPenurie = true;
    tSerie = 0;
    tLiberationsFontPlace = p.liberations;
    tFinAuPremierLance = p.jusquAuPremierLance;
    tRefuserEncore = p.encore;
    tPlaceRendue = p.place;
    tPlace = 0;
    tReserveVue = platform::ReserveTenue();
    tAvantRefus = avant;
}
// No allocation of the calling thread is refused any more.
inline void Desarmer() {
    tAvantRefus = -1;
    tPenurie = false;
    tRefuserEncore = nullptr;
    tSerie = 0;
}
inline bool Refusee() { return gRefusFait; }

// The reserve given back or taken again since the shortage last looked at it.
inline void RegarderReserve() {
    const bool tenue = platform::ReserveTenue();
    if (tenue == tReserveVue) return;
    if (!tenue) {
        tPlace += tPlaceRendue;
    } else if (tPlace >= tPlaceRendue) {
        tPlace -= tPlaceRendue;
    } else {
        platform::RendreReserve();
        return;
    }
    tReserveVue = tenue;
}

// A block of `taille` bytes freed by the calling thread.
inline void Rendu(std::size_t taille) {
    if (tPenurie && tLiberationsFontPlace && tAvantRefus == 0) tPlace += taille;
}

// A refused request of the calling thread was thrown to the program's code.
inline void RefusLance() {
    if (tPenurie && tFinAuPremierLance) Desarmer();
}

// Whether the request of `taille` bytes that the calling thread makes now is refused.
inline bool Refuser(std::size_t taille) {
    if (tAvantRefus < 0) return false;
    if (tAvantRefus > 0) {
        --tAvantRefus;
        return false;
    }
    if (!tPenurie) {
        if (tSerie > 0) --tSerie;
        else tAvantRefus = -1;
        gRefusFait = true;
        return true;
    }
    RegarderReserve();
    if (taille <= tPlace) {
        tPlace -= taille;
        return false;
    }
    gRefusFait = true;
    ++tRefusPenurie;
    return true;
}

} // namespace nouveau_refusable
