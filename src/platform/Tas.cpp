#include "platform/Tas.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Sanitizers.h"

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
// The requests not yet served by the running trim (0: none runs).
std::atomic<int> gDemandesLiberation{0};
} // namespace

void RendreMemoireLibreEnFond() {
    if (gDemandesLiberation.fetch_add(1) != 0) return;
    try {
        std::thread([] {
            int servies = 1;
            for (;;) {
                RendreMemoireLibre();
                // The requests that came meanwhile ask for one more round.
                int vues = servies;
                if (gDemandesLiberation.compare_exchange_strong(vues, 0)) return;
                servies = vues;
            }
        }).detach();
    } catch (...) {
        // No thread to be had: the memory is given back here.
        gDemandesLiberation = 0;
        RendreMemoireLibre();
    }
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

std::size_t MemoireDisponible() {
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

} // namespace platform
