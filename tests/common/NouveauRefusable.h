#pragma once
// An allocation refused on purpose, for the tests of what the memory cannot hold: the
// program's operator new (replaced by NouveauRefusableOperateurs.h, in one source file
// of the test program) refuses one allocation, once, on the thread that armed it. The
// leak check of the sanitizers' run looks at everything a refused computation
// abandoned: it must have been given back.
#include <atomic>

namespace nouveau_refusable {

// The allocations left on this thread before the one that is refused (-1: none is).
inline thread_local long tAvantRefus = -1;
// Whether an allocation was refused since the last Armer (on any thread).
inline std::atomic<bool> gRefusFait{false};

// The allocation after `avant` more allocations on the calling thread throws
// std::bad_alloc; the ones after it succeed again.
inline void Armer(long avant) {
    gRefusFait = false;
    tAvantRefus = avant;
}
// No allocation of the calling thread is refused any more.
inline void Desarmer() { tAvantRefus = -1; }
inline bool Refusee() { return gRefusFait; }

} // namespace nouveau_refusable
