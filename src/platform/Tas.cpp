#include "platform/Tas.h"

#include <algorithm>
#include <atomic>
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

#include <pthread.h>

#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"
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

namespace {

// The objects given up and the memory asked back, served by one thread, started at the
// first of them and kept to the program's end: a thread's first steps take memory that
// the system cannot refuse without ending the process (its records of the thread's own
// objects), which a thread started in a shortage would meet. Never destroyed: that
// thread reaches it until its very end, after the program's.
struct Abandons {
    std::mutex verrou;
    // Told when the thread has nothing left to do, and when it has ended.
    std::condition_variable fini;
    // Told to the thread: work, the queue let go, the program's end.
    std::condition_variable travail;
    std::deque<std::shared_ptr<const void>> file;
    // Taken from the queue and not destroyed yet.
    int enDestruction = 0;
    bool rendreMemoire = false;
    bool enRendu = false;
    bool retenus = false;
    bool finDemandee = false;
    std::thread* fil = nullptr;
    bool filEnCours = false;
    // The running thread has made its own set-up (below).
    bool filPret = false;
    // What the thread does first (PreparerFilAbandons), and the last set-up it made.
    void (*preparation)() = nullptr;
    void (*preparationFaite)() = nullptr;

    bool Oisif() const { return file.empty() && enDestruction == 0 && !rendreMemoire && !enRendu; }
};

Abandons*& LAdresseDesAbandons() {
    static Abandons* a = new Abandons();
    return a;
}

Abandons& LesAbandons() { return *LAdresseDesAbandons(); }

// The thread that gives up results, and how often a destruction there gives memory back.
thread_local bool tFilDesAbandons = false;
std::atomic<int> gPasDeRendu{kPasDeRendu};

void Servir() {
    // A refusal in the set-up below is thrown to it.
    FilDuProgramme();
    tFilDesAbandons = true;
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
        a.preparationFaite = preparation;
        a.fini.notify_all();
    };
    preparer();
    a.filPret = true;
    a.fini.notify_all();
    for (;;) {
        preparer();
        if (a.retenus && !a.finDemandee) {
            a.travail.wait(verrou);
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
            a.enRendu = true;
            verrou.unlock();
            RendreMemoireLibre();
            verrou.lock();
            a.enRendu = false;
        } else if (a.finDemandee) {
            a.filEnCours = false;
            a.filPret = false;
            a.fini.notify_all();
            return;
        } else {
            a.fini.notify_all();
            a.travail.wait(verrou);
        }
    }
}

// The program's end: the thread ends once what it was given is done, and is waited for.
void TerminerAbandons() {
    Abandons& a = LesAbandons();
    std::thread* fil = nullptr;
    {
        std::lock_guard<std::mutex> verrou(a.verrou);
        a.finDemandee = true;
        a.travail.notify_all();
        fil = a.fil;
        a.fil = nullptr;
    }
    if (fil && fil->joinable()) fil->join();
    delete fil;
}

// Has the thread serve what is queued (the lock held); false when no thread can be had.
// A thread started has made its set-up when this returns: its own records are made while
// there is room for them, never later, once a limit or a new computation may have taken
// it.
bool Servie(std::unique_lock<std::mutex>& verrou, Abandons& a) {
    if (a.finDemandee) return false;
    if (a.filEnCours) {
        a.travail.notify_all();
        return true;
    }
    static const bool installe = [] {
        // The program's end waits for the thread: nothing is left being destroyed while
        // the process's own objects go.
        std::atexit(TerminerAbandons);
        // A child process made by fork has none of its parent's threads: it starts
        // afresh, with a queue of its own.
        pthread_atfork(nullptr, nullptr, [] { LAdresseDesAbandons() = new Abandons(); });
        return true;
    }();
    (void)installe;
    if (!PlacePourUnFil()) return false;
    try {
        a.fil = new std::thread(Servir);
    } catch (...) {
        return false;
    }
    a.filEnCours = true;
    a.fini.wait(verrou, [&a] { return a.filPret || !a.filEnCours; });
    return true;
}

} // namespace

void RendreEntreDeuxParts() {
    if (!tFilDesAbandons) return;
#if defined(__GLIBC__) && !defined(ZANDRUP_SANITIZER_ALLOCATOR)
    thread_local std::chrono::steady_clock::time_point dernier{};
    const auto maintenant = std::chrono::steady_clock::now();
    if (maintenant - dernier < std::chrono::milliseconds(gPasDeRendu.load(std::memory_order_relaxed))) return;
    // What the parts destroyed since the last time freed: the heaps' margins kept.
    malloc_trim(kMargeTas);
    // The time between two is the destruction's own.
    dernier = std::chrono::steady_clock::now();
#endif
}

void ReglerPasDeRendu(int millisecondes) { gPasDeRendu.store(millisecondes); }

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

} // namespace

void PreparerFilAbandons(void (*preparation)()) {
    Abandons& a = LesAbandons();
    std::unique_lock<std::mutex> verrou(a.verrou);
    a.preparation = preparation;
    a.travail.notify_all();
    // A thread already running makes it before this returns.
    if (preparation)
        a.fini.wait(verrou, [&a, preparation] { return !a.filEnCours || a.preparationFaite == preparation; });
}

void RetenirAbandons(bool retenir) {
    Abandons& a = LesAbandons();
    std::lock_guard<std::mutex> verrou(a.verrou);
    a.retenus = retenir;
    a.travail.notify_all();
    a.fini.notify_all();
}

void AttendreAbandons() {
    Abandons& a = LesAbandons();
    std::unique_lock<std::mutex> verrou(a.verrou);
    a.fini.wait(verrou, [&a] { return !a.filEnCours || a.Oisif(); });
}

namespace {

// The value of the line "cle value kB" of a file of /proc, in bytes; false without it.
bool LireKo(const char* chemin, const char* cle, std::size_t& octets) {
    bool lu = false;
    if (FILE* f = std::fopen(chemin, "r")) {
        const std::size_t n = std::strlen(cle);
        char ligne[256];
        while (std::fgets(ligne, sizeof ligne, f)) {
            if (std::strncmp(ligne, cle, n) != 0) continue;
            octets = static_cast<std::size_t>(std::strtoull(ligne + n, nullptr, 10)) * 1024;
            lu = true;
            break;
        }
        std::fclose(f);
    }
    return lu;
}

} // namespace

std::size_t ReserveDeTasDeFil(const char* cartes) {
    // A heap of its own that the allocator gives threads (glibc: a "non-main arena")
    // reserves kReserveTasDeFil of address space at an address that is a multiple of
    // it, and makes its pages readable and writable as it grows: one mapping of
    // anonymous memory read-write from the start, then the rest, without access, to
    // the end of the reservation. The threads given that heap take from it, the others
    // only when their own refuses: a computation, on one thread, is counted the room
    // of one heap, the largest.
    std::size_t reserve = 0;
    FILE* f = std::fopen(cartes, "r");
    if (!f) return 0;
    char ligne[512];
    unsigned long long finPrecedente = 0;
    bool precedenteLibreEcriture = false;
    while (std::fgets(ligne, sizeof ligne, f)) {
        unsigned long long debut = 0, fin = 0, decalage = 0, inode = 0;
        char droits[8] = {}, peripherique[16] = {};
        int lus = 0;
        const bool lue = std::sscanf(ligne, "%llx-%llx %7s %llx %15s %llu %n", &debut, &fin, droits, &decalage,
                                     peripherique, &inode, &lus) >= 6;
        // An anonymous mapping has neither inode nor name.
        const bool anonyme = lue && inode == 0 && (ligne[lus] == '\0' || ligne[lus] == '\n');
        if (anonyme && std::strcmp(droits, "---p") == 0 && precedenteLibreEcriture && debut == finPrecedente &&
            fin % kReserveTasDeFil == 0 && fin - debut < kReserveTasDeFil)
            reserve = std::max(reserve, static_cast<std::size_t>(fin - debut));
        precedenteLibreEcriture = anonyme && std::strcmp(droits, "rw-p") == 0;
        finPrecedente = fin;
        // A line longer than the buffer: the rest of it is read and left.
        while (!std::strchr(ligne, '\n') && std::fgets(ligne, sizeof ligne, f)) {
        }
    }
    std::fclose(f);
    return reserve;
}

namespace {

// What the process can take now, without waiting for what is being given up.
std::size_t MemoireDisponibleSansAttente() {
    std::size_t disponible = SIZE_MAX;
#if defined(__linux__)
#if defined(__GLIBC__) && !defined(ZANDRUP_SANITIZER_ALLOCATOR)
    const struct mallinfo2 tas = mallinfo2();
    // What the heaps hold free (the blocks of a result just freed): the process's to
    // take again, within the address space it already has.
    const std::size_t libre = tas.fordblks;
    const std::size_t enUsage = tas.uordblks + tas.hblkhd;
#else
    const std::size_t libre = 0, enUsage = 0;
#endif
    // The physical memory: what the system has available, and the free blocks of the
    // heaps that are still in memory (the system counts them as taken; those whose
    // pages went back to it are among what it has available already). Those are at
    // most what the process holds in anonymous memory beyond its blocks in use.
    std::size_t memoire = 0;
    if (LireKo("/proc/meminfo", "MemAvailable:", memoire)) {
        std::size_t anonyme = 0;
        if (!LireKo("/proc/self/status", "RssAnon:", anonyme)) anonyme = 0;
        disponible = memoire + std::min(libre, anonyme - std::min(anonyme, enUsage));
    }
    // The address space: what its limit leaves beyond the mappings of the process (its
    // size as the limit counts it), with the room inside them that is the heaps' to
    // give again: their free blocks, and what a thread's heap reserved and has not yet
    // made usable.
    rlimit limite{};
    if (getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) {
        std::size_t espace = 0;
        if (!LireKo("/proc/self/status", "VmSize:", espace)) espace = 0;
        const auto borne = static_cast<std::size_t>(limite.rlim_cur);
        const std::size_t reste = (borne > espace ? borne - espace : 0) + libre + ReserveDeTasDeFil("/proc/self/maps");
        disponible = std::min(disponible, reste);
    }
#endif
    return disponible;
}

} // namespace

std::size_t MemoireDisponible() {
    // A result being given up is memory the process takes back as it is destroyed. The
    // estimate waits for it only when it could matter: when less is free than the
    // process's heaps hold (the result among it). With more free than that, the
    // estimate is at least half what it will be, and nothing waits.
    if (DestructionsEnCours()) {
        const std::size_t sansAttente = MemoireDisponibleSansAttente();
        if (sansAttente >= TenuParLesTas()) return sansAttente;
        AttendreDestructions();
    }
    return MemoireDisponibleSansAttente();
}

bool PlacePour(double prix, double seuil, std::size_t (*disponible)()) {
    return prix < seuil || prix <= static_cast<double>(disponible());
}

} // namespace platform
