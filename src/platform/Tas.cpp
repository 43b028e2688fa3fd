#include "platform/Tas.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Cede.h"
#include "platform/Sanitizers.h"
#include "platform/Thread.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReglerTas() {
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, static_cast<int>(kMargeTas));
    // Setting the margin fixes the threshold beyond which a block gets pages of its
    // own (which the allocator would otherwise raise as large blocks are freed): each
    // large array of a solve would then take fresh pages from the system, a fault per
    // page. Blocks up to the allocator's largest threshold come from the heap.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kSeuilPagesPropres));
    // Nor does a free give the heap's top back by itself: a large result freed, or a
    // thread's cached blocks freed as it ends, would have the system take back its
    // pages right there, some tenths of a second a gigabyte on the thread that frees
    // (the resolution thread that answers a Stop, the window's thread that collects
    // it). The pages go back when RendreMemoireLibre is asked, on a thread of its own.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // Each heap of its own that the allocator gives a thread reserves 64 MiB of
    // address space, most of it never used: with one per thread of the window's
    // toolkit the process held some 500 MiB of address space it could not take, which
    // an address-space limit counts all the same. Two heaps serve the window's thread
    // and the resolution thread, which seldom allocate at the same time.
    mallopt(M_ARENA_MAX, kTasAuPlus);
#endif
}

bool RendreMemoireLibre() {
#if defined(__GLIBC__) && !defined(ZANDRUP_SANITIZER_ALLOCATOR)
    // A few margins of free memory are kept: the next solve takes them back at once.
    const struct mallinfo2 m = mallinfo2();
    if (m.fordblks <= 4 * kMargeTas) return false;
    return malloc_trim(kMargeTas) != 0;
#else
    return false;
#endif
}

namespace {

// The objects given up and the memory asked back, served by one thread at a time,
// started when there is work and ending once there is none. Never destroyed: that
// thread reaches it until its very end, after the program's.
struct Abandons {
    std::mutex verrou;
    std::condition_variable fini;
    std::deque<std::shared_ptr<const void>> file;
    // Taken from the queue and not destroyed yet.
    int enDestruction = 0;
    bool rendreMemoire = false;
    bool filEnCours = false;
    // The running thread has made its own set-up (below).
    bool filPret = false;
    bool retenus = false;
    // What the thread does first (PreparerFilAbandons).
    void (*preparation)() = nullptr;
};

Abandons& LesAbandons() {
    static Abandons* a = new Abandons();
    return *a;
}

void Servir() {
    Abandons& a = LesAbandons();
    std::unique_lock<std::mutex> verrou(a.verrou);
    // The set-up made on this thread (one installed once the thread runs is made before
    // the next destruction).
    void (*preparee)() = nullptr;
    auto preparer = [&a, &verrou, &preparee] {
        void (*preparation)() = a.preparation;
        if (preparation == nullptr || preparation == preparee) return;
        verrou.unlock();
        try {
            preparation();
        } catch (...) {
            // Set up as far as it went: what is destroyed here asks the rest itself.
        }
        verrou.lock();
        preparee = preparation;
    };
    preparer();
    a.filPret = true;
    a.fini.notify_all();
    for (;;) {
        preparer();
        if (a.retenus) {
            a.fini.wait(verrou);
        } else if (!a.file.empty()) {
            std::shared_ptr<const void> objet = std::move(a.file.front());
            a.file.pop_front();
            ++a.enDestruction;
            // What the objects freed goes back to the system once they are all gone.
            a.rendreMemoire = true;
            verrou.unlock();
            objet.reset();
            verrou.lock();
            --a.enDestruction;
            if (a.file.empty()) a.fini.notify_all();
        } else if (a.rendreMemoire) {
            a.rendreMemoire = false;
            verrou.unlock();
            RendreMemoireLibre();
            verrou.lock();
        } else {
            a.filEnCours = false;
            a.filPret = false;
            a.fini.notify_all();
            return;
        }
    }
}

// Room enough in the address space for a new thread: its stack, a heap of its own and
// the C library's records of its thread-local objects. Under an address-space limit,
// a thread that finds none of the last ends the process (the C library cannot record
// a thread-local object's destruction and aborts), so that in a shortage the objects
// are destroyed where they are given up. Without a limit there is always room.
bool PlacePourUnFil() {
#if defined(__linux__)
    rlimit limite{};
    if (getrlimit(RLIMIT_AS, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) return true;
    unsigned long long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    const auto tenu = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    // A stack of 8 MiB, and the 128 MiB that the allocator maps to align a new heap.
    constexpr rlim_t kPlace = rlim_t{160} << 20;
    return limite.rlim_cur > tenu && limite.rlim_cur - tenu >= kPlace;
#else
    return true;
#endif
}

// Has the thread serve what is queued (the lock held); false when no thread can be had.
// A thread started has made its set-up when this returns: its own records are made while
// there is room for them, never later, once a limit or a new computation may have taken
// it.
bool Servie(std::unique_lock<std::mutex>& verrou, Abandons& a) {
    if (a.filEnCours) return true;
    if (!PlacePourUnFil()) return false;
    try {
        std::thread(Servir).detach();
    } catch (...) {
        return false;
    }
    a.filEnCours = true;
    // The program's end waits for the thread: nothing is left being destroyed while the
    // process's own objects go.
    static const bool attenteALaFin = std::atexit([] { AttendreAbandons(); }) == 0;
    (void)attenteALaFin;
    a.fini.wait(verrou, [&a] { return a.filPret || !a.filEnCours; });
    return true;
}

} // namespace

void RendreMemoireLibreEnFond() {
    Abandons& a = LesAbandons();
    {
        std::unique_lock<std::mutex> verrou(a.verrou);
        a.rendreMemoire = true;
        if (Servie(verrou, a)) return;
        a.rendreMemoire = false;
    }
    // No thread to be had: the memory is given back here.
    RendreMemoireLibre();
}

void AbandonnerEnFond(std::shared_ptr<const void> objet) noexcept {
    if (!objet) return;
    Abandons& a = LesAbandons();
    {
        std::unique_lock<std::mutex> verrou(a.verrou);
        bool mis = false;
        try {
            a.file.push_back(std::move(objet));
            mis = true;
        } catch (...) {
            // No room in the queue: the object is destroyed here, below.
        }
        if (mis) {
            if (Servie(verrou, a)) return;
            objet = std::move(a.file.back());
            a.file.pop_back();
        }
    }
    objet.reset();
}

bool DestructionsEnCours() {
    Abandons& a = LesAbandons();
    std::lock_guard<std::mutex> verrou(a.verrou);
    return !a.file.empty() || a.enDestruction > 0;
}

namespace {

// The destructions under way, waited for (the stop of the computation that waits ends
// the wait; the window's thread goes on painting meanwhile).
void AttendreDestructions() {
    Abandons& a = LesAbandons();
    for (;;) {
        {
            std::unique_lock<std::mutex> verrou(a.verrou);
            auto fini = [&a] { return a.file.empty() && a.enDestruction == 0; };
            if (fini() || a.fini.wait_for(verrou, std::chrono::milliseconds(10), fini)) return;
        }
        if (UserCancelled()) return;
        Cede();
    }
}

// What the process's heaps hold in use, the objects being given up among it; 0 where
// the allocator does not tell (what it frees does not show in the estimate either).
std::size_t TenuParLesTas() {
#if defined(__GLIBC__) && !defined(ZANDRUP_SANITIZER_ALLOCATOR)
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#else
    return 0;
#endif
}

// While an estimate is made without waiting.
thread_local bool tSansAttente = false;

} // namespace

void PreparerFilAbandons(void (*preparation)()) {
    Abandons& a = LesAbandons();
    std::lock_guard<std::mutex> verrou(a.verrou);
    a.preparation = preparation;
}

void RetenirAbandons(bool retenir) {
    Abandons& a = LesAbandons();
    std::lock_guard<std::mutex> verrou(a.verrou);
    a.retenus = retenir;
    a.fini.notify_all();
}

void AttendreAbandons() {
    Abandons& a = LesAbandons();
    std::unique_lock<std::mutex> verrou(a.verrou);
    a.fini.wait(verrou, [&a] { return !a.filEnCours; });
}

std::size_t MemoireDisponible() {
    // A result being given up is memory the process takes back as it is destroyed. The
    // estimate waits for it only when it could matter: when less is free than the
    // process's heaps hold (the result among it). With more free than that, the
    // estimate is at least half what it will be, and nothing waits.
    if (!tSansAttente && DestructionsEnCours()) {
        tSansAttente = true;
        const std::size_t sansAttente = MemoireDisponible();
        tSansAttente = false;
        if (sansAttente >= TenuParLesTas()) return sansAttente;
        AttendreDestructions();
    }
    std::size_t disponible = SIZE_MAX;
#if defined(__GLIBC__) && !defined(ZANDRUP_SANITIZER_ALLOCATOR)
    // What the heaps hold free (the blocks of a result just freed) is the process's to
    // take again, though the system counts it as taken.
    const std::size_t libre = mallinfo2().fordblks;
#else
    const std::size_t libre = 0;
#endif
#if defined(__linux__)
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char ligne[256];
        while (std::fgets(ligne, sizeof ligne, f))
            if (std::strncmp(ligne, "MemAvailable:", 13) == 0)
                disponible = static_cast<std::size_t>(std::strtoull(ligne + 13, nullptr, 10)) * 1024 + libre;
        std::fclose(f);
    }
    rlimit limite{};
    if (getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) {
        // What the address space already holds, from the pages of the process.
        unsigned long long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        const auto tenu = static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const auto reste = (limite.rlim_cur > tenu ? static_cast<std::size_t>(limite.rlim_cur) - tenu : 0) + libre;
        disponible = std::min(disponible, reste);
    }
#endif
    return disponible;
}

} // namespace platform
