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

std::size_t MemoireDisponible() {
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
