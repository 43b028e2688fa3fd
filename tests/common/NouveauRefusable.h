#pragma once
// An allocation refused on purpose, for the tests of what the memory cannot hold: the
// program's operator new (replaced by NouveauRefusableOperateurs.h, in one source file
// of the test program) refuses one allocation, once, on the thread that armed it.
#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace nouveau_refusable {

// The allocations left on this thread before the one that is refused (-1: none is).
inline thread_local long tAvantRefus = -1;
// Whether an allocation was refused since the last Armer (on any thread).
inline std::atomic<bool> gRefusFait{false};

// Whether the leak check leaves this thread's allocations alone (between Armer and
// Desarmer): a library that is not exception-safe (Qt's painter and fonts, when a text
// is measured) keeps what it had allocated before the refusal.
inline thread_local bool tFuitesLaissees = false;

// The allocation after `avant` more allocations on the calling thread throws
// std::bad_alloc; the ones after it succeed again.
inline void Armer(long avant) {
    gRefusFait = false;
    tAvantRefus = avant;
#if defined(__SANITIZE_ADDRESS__)
    if (!tFuitesLaissees) __lsan_disable();
#endif
    tFuitesLaissees = true;
}
// No allocation of the calling thread is refused any more.
inline void Desarmer() {
    tAvantRefus = -1;
#if defined(__SANITIZE_ADDRESS__)
    if (tFuitesLaissees) __lsan_enable();
#endif
    tFuitesLaissees = false;
}
inline bool Refusee() { return gRefusFait; }

} // namespace nouveau_refusable
