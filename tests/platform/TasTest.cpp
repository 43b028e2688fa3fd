// The heap policy: a burst of small blocks made and freed leaves the heap its margin
// of free memory, ready for the next burst, instead of giving it back to the system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/Tas.h"
#include "platform/Sanitizers.h"

// A sanitizer that brings its own allocator is out of the setting's reach.
#if defined(ZANDRUP_SANITIZER_ALLOCATOR)
#define ZANDRUP_TAS_GLIBC 0
#elif defined(__GLIBC__)
#define ZANDRUP_TAS_GLIBC 1
#else
#define ZANDRUP_TAS_GLIBC 0
#endif

TEST(Tas, FreedMemoryStaysAtTheHeapsTop) {
#if ZANDRUP_TAS_GLIBC
    platform::ReglerTas();
    {
        // 8 MB in blocks of 200 bytes, each written to (pages taken from the system).
        std::vector<std::unique_ptr<char[]>> blocs(40000);
        for (auto& b : blocs) {
            b.reset(new char[200]);
            b[0] = 1;
            b[199] = 2;
        }
        EXPECT_EQ(blocs.back()[199], 2);
    }
    // All freed: the top of the main heap keeps at least half the margin.
    const struct mallinfo2 m = mallinfo2();
    EXPECT_GE(m.keepcost, platform::kMargeTas / 2);
    EXPECT_LE(m.keepcost, platform::kMargeTas + (std::size_t{1} << 20));
#else
    GTEST_SKIP() << "no glibc heap here";
#endif
}

namespace {
// The resident set of the process, in MiB (0 when unknown).
double ResidentMiB() {
    double v = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char ligne[256];
        while (std::fgets(ligne, sizeof ligne, f))
            if (std::strncmp(ligne, "VmRSS:", 6) == 0) v = std::atof(ligne + 6) / 1024.0;
        std::fclose(f);
    }
    return v;
}
} // namespace

// Many megabytes of small blocks freed, one block left at the heap's top so that the
// freed memory cannot simply go back from the top: the freed pages are given back
// all the same, and a heap with little free memory is left as it is.
TEST(Tas, FreedMemoryGoesBackToTheSystemAfterALargeDrop) {
#if ZANDRUP_TAS_GLIBC
    platform::ReglerTas();
    platform::RendreMemoireLibre();
    EXPECT_FALSE(platform::RendreMemoireLibre());
    std::unique_ptr<char[]> dernier;
    {
        std::vector<std::unique_ptr<char[]>> blocs(1000000);
        for (auto& b : blocs) {
            b.reset(new char[200]);
            std::memset(b.get(), 1, 200);
        }
        dernier.reset(new char[200]);
        dernier[0] = 3;
        const double plein = ResidentMiB();
        blocs.clear();
        blocs.shrink_to_fit();
        const double libre = ResidentMiB();
        EXPECT_TRUE(platform::RendreMemoireLibre());
        const double rendu = ResidentMiB();
        // About 200 MiB were taken; freeing alone keeps them, the trim gives most back.
        EXPECT_GT(plein - rendu, 150.0) << plein << " " << libre << " " << rendu;
        EXPECT_GT(libre - rendu, 100.0) << plein << " " << libre << " " << rendu;
    }
    EXPECT_EQ(dernier[0], 3);
#else
    GTEST_SKIP() << "no glibc heap here";
#endif
}

// Large blocks freed at the heap's top give nothing back by themselves: the freed top
// stays for the next solve (the system would take its pages back right there, some
// tenths of a second a gigabyte, on the thread that frees: the resolution thread
// answering a Stop, or as it ends), and goes back only when asked.
TEST(Tas, AFreedTopStaysInTheHeapUntilAsked) {
#if ZANDRUP_TAS_GLIBC
    platform::ReglerTas();
    constexpr std::size_t kBloc = std::size_t{24} << 20;  // under the own-pages size
    static_assert(kBloc < platform::kSeuilPagesPropres);
    // What earlier work left free in the heap is taken first, so that the blocks
    // measured come from the heap's top and grow it.
    std::vector<std::unique_ptr<char[]>> avant;
    const std::size_t depart = mallinfo2().arena;
    while (mallinfo2().arena <= depart && avant.size() < 64) avant.emplace_back(new char[kBloc]);
    const std::size_t base = mallinfo2().arena;
    {
        std::vector<std::unique_ptr<char[]>> blocs;
        blocs.reserve(4);
        for (int k = 0; k < 4; ++k) {
            blocs.emplace_back(new char[kBloc]);
            std::memset(blocs.back().get(), 1, kBloc);
        }
        ASSERT_GE(mallinfo2().arena, base + 3 * kBloc);
        while (!blocs.empty()) blocs.pop_back();  // the topmost first
    }
    // The 96 MiB stay in the heap, well beyond its margin.
    EXPECT_GE(mallinfo2().arena, base + 3 * kBloc);
    avant.clear();
    EXPECT_TRUE(platform::RendreMemoireLibre());
    EXPECT_LT(mallinfo2().arena, base);
#else
    GTEST_SKIP() << "no glibc heap here";
#endif
}

// The same given back on a thread of its own: the call returns at once, the pages go
// back shortly after, and requests that come while a trim runs (from several threads
// at once) are served without any thread left behind waiting.
TEST(Tas, FreedMemoryGoesBackInTheBackground) {
#if ZANDRUP_TAS_GLIBC
    platform::ReglerTas();
    platform::RendreMemoireLibre();
    std::unique_ptr<char[]> dernier;
    {
        std::vector<std::unique_ptr<char[]>> blocs(1000000);
        for (auto& b : blocs) {
            b.reset(new char[200]);
            std::memset(b.get(), 1, 200);
        }
        dernier.reset(new char[200]);
        dernier[0] = 3;
        const double plein = ResidentMiB();
        blocs.clear();
        blocs.shrink_to_fit();
        std::vector<std::thread> demandeurs;
        for (int k = 0; k < 4; ++k) demandeurs.emplace_back([] { platform::RendreMemoireLibreEnFond(); });
        for (auto& d : demandeurs) d.join();
        platform::RendreMemoireLibreEnFond();
        double rendu = ResidentMiB();
        for (int k = 0; k < 200 && plein - rendu <= 150.0; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            rendu = ResidentMiB();
        }
        EXPECT_GT(plein - rendu, 150.0) << plein << " " << rendu;
    }
    EXPECT_EQ(dernier[0], 3);
#else
    GTEST_SKIP() << "no glibc heap here";
#endif
}

// Under a limit of the address space (in a child process), what the heaps hold free
// counts as memory the process can still take: a result of many small blocks made
// and freed (kept by the heap, one block left at its top) leaves the memory available
// as it was before it was made, within a few megabytes; while the blocks live, it is
// less by about their size.
TEST(Tas, FreedMemoryInTheHeapCountsAsAvailable) {
#if ZANDRUP_TAS_GLIBC && defined(__linux__)
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        platform::ReglerTas();
        unsigned long long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        const auto tenu = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        rlimit limite{tenu + (rlim_t{1} << 30), tenu + (rlim_t{1} << 30)};
        if (setrlimit(RLIMIT_AS, &limite) != 0) _exit(10);
        const double avant = static_cast<double>(platform::MemoireDisponible());
        std::unique_ptr<char[]> dernier;
        double pendant = 0;
        {
            // 200 MB in blocks of 200 bytes.
            std::vector<std::unique_ptr<char[]>> blocs(1000000);
            for (auto& b : blocs) {
                b.reset(new char[200]);
                std::memset(b.get(), 1, 200);
            }
            dernier.reset(new char[200]);
            dernier[0] = 3;
            pendant = static_cast<double>(platform::MemoireDisponible());
        }
        const double apres = static_cast<double>(platform::MemoireDisponible());
        const double mo = 1024.0 * 1024.0;
        int code = 0;
        if (pendant > avant - 150 * mo) code |= 1;
        if (apres < avant - 16 * mo) code |= 2;
        if (dernier[0] != 3) code |= 4;
        _exit(code);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), 0) << "1: the live blocks not counted, 2: the freed ones not available again";
#else
    GTEST_SKIP() << "no glibc heap here";
#endif
}

namespace {
// The address space of the process, in MiB (0 when unknown).
double EspaceAdressesMiB() {
    double v = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char ligne[256];
        while (std::fgets(ligne, sizeof ligne, f))
            if (std::strncmp(ligne, "VmSize:", 7) == 0) v = std::atof(ligne + 7) / 1024.0;
        std::fclose(f);
    }
    return v;
}
} // namespace

// Many threads that allocate at once (a window toolkit's, the resolution thread) take
// no heap of their own beyond the process's few: the address space grows by their
// stacks alone, where a heap per thread would reserve 64 MiB each, which an
// address-space limit counts as taken. Run in a child process, whose threads are its
// own.
TEST(Tas, ThreadsThatAllocateReserveNoHeapsOfTheirOwn) {
#if ZANDRUP_TAS_GLIBC && defined(__linux__)
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        platform::ReglerTas();
        constexpr int kFils = 24;
        constexpr std::size_t kPile = std::size_t{1} << 20;
        const double avant = EspaceAdressesMiB();
        pthread_barrier_t tous;
        pthread_barrier_init(&tous, nullptr, kFils + 1);
        std::vector<pthread_t> fils(kFils);
        pthread_attr_t attributs;
        pthread_attr_init(&attributs);
        pthread_attr_setstacksize(&attributs, kPile);
        for (auto& f : fils) {
            if (pthread_create(
                    &f, &attributs,
                    [](void* b) -> void* {
                        void* bloc = std::malloc(1000);
                        static_cast<volatile char*>(bloc)[0] = 1;
                        pthread_barrier_wait(static_cast<pthread_barrier_t*>(b));
                        pthread_barrier_wait(static_cast<pthread_barrier_t*>(b));
                        std::free(bloc);
                        return nullptr;
                    },
                    &tous) != 0)
                std::_Exit(3);
        }
        // Every thread holds its block: the address space with all of them.
        pthread_barrier_wait(&tous);
        const double pendant = EspaceAdressesMiB();
        pthread_barrier_wait(&tous);
        for (auto& f : fils) pthread_join(f, nullptr);
        // Their stacks and guard pages, and at most one heap of 64 MiB more.
        const double permis = kFils * (kPile / 1048576.0 + 0.1) + 64 + 8;
        std::_Exit(pendant - avant <= permis ? 0 : 1);
    }
    int statut = 0;
    ASSERT_EQ(waitpid(pid, &statut, 0), pid);
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0) << "the threads reserved heaps of their own";
#else
    GTEST_SKIP() << "no glibc heap here";
#endif
}

namespace {
// A table of mappings in the format of /proc/self/maps, written to a file of its own.
std::string TableDeCartes(const char* texte) {
    char nom[] = "/tmp/zandrup-cartes-XXXXXX";
    const int fd = mkstemp(nom);
    if (fd < 0) return {};
    FILE* f = fdopen(fd, "w");
    std::fputs(texte, f);
    std::fclose(f);
    return nom;
}
} // namespace

// The room of a thread's heap read from the mappings: a read-write anonymous mapping
// that starts a 64 MiB reservation and the rest of it without access, up to the
// reservation's end; the largest such room (one thread computes, and takes from one
// heap). Not a stack's guard page below its stack, nor a library's gap, nor a
// reservation of another kind (not ending on a multiple of 64 MiB, or not after a
// read-write part), nor a line past the buffer's length.
TEST(Tas, AThreadsHeapRoomIsReadFromTheMappings) {
    const std::string longue(700, 'x');
    const std::string texte =
        "55d0a0000000-55d0a0021000 rw-p 00000000 00:00 0                          [heap]\n"
        // A thread's heap: 16 MiB used, 48 MiB of room.
        "7f0000000000-7f0001000000 rw-p 00000000 00:00 0 \n"
        "7f0001000000-7f0004000000 ---p 00000000 00:00 0 \n"
        // Another: 32 MiB of room.
        "7f0008000000-7f000a000000 rw-p 00000000 00:00 0 \n"
        "7f000a000000-7f000c000000 ---p 00000000 00:00 0 \n"
        // A stack's guard page, then its stack.
        "7f000ffff000-7f0010000000 ---p 00000000 00:00 0 \n"
        "7f0010000000-7f0010800000 rw-p 00000000 00:00 0 \n"
        // A reservation after a read-write part, not ending on a multiple of 64 MiB.
        "7f0020000000-7f0020100000 rw-p 00000000 00:00 0 \n"
        "7f0020100000-7f0023f00000 ---p 00000000 00:00 0 \n"
        // A library's gap, of a file, where a heap's room would end.
        "7f0030000000-7f0031000000 rw-p 00000000 08:01 4242                       /usr/lib/libexemple.so." +
        longue +
        "\n"
        "7f0031000000-7f0034000000 ---p 00100000 08:01 4242                       /usr/lib/libexemple.so\n"
        // A reservation without a read-write part before it.
        "7f0040000000-7f0044000000 ---p 00000000 00:00 0 \n";
    const std::string chemin = TableDeCartes(texte.c_str());
    ASSERT_FALSE(chemin.empty());
    EXPECT_EQ(platform::ReserveDeTasDeFil(chemin.c_str()), std::size_t{48} << 20);
    unlink(chemin.c_str());
    EXPECT_EQ(platform::ReserveDeTasDeFil("/nonexistent/maps"), 0u);
}

#if ZANDRUP_TAS_GLIBC && defined(__linux__)
namespace {
// Blocks taken until nothing more is given, from 1 MiB down to 4 KiB (what the heaps
// hold free in small pieces too); their bytes. Freed after.
std::size_t PrendreToutCeQuiEstDonne() {
    std::vector<void*> pris;
    pris.reserve(1 << 18);
    std::size_t total = 0;
    for (std::size_t bloc = std::size_t{1} << 20; bloc >= 4096; bloc /= 4) {
        while (pris.size() < pris.capacity()) {
            void* p = std::malloc(bloc);
            if (!p) break;
            pris.push_back(p);
            total += bloc;
        }
    }
    for (void* p : pris) std::free(p);
    return total;
}

// The physical memory that the system says it has available, in bytes.
double MemoireSystemeDisponible() {
    double v = 0;
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char ligne[256];
        while (std::fgets(ligne, sizeof ligne, f))
            if (std::strncmp(ligne, "MemAvailable:", 13) == 0) v = std::atof(ligne + 13) * 1024.0;
        std::fclose(f);
    }
    return v;
}
} // namespace
#endif

// Under a limit of the address space (in a child process), after a thread has made its
// heap (a 64 MiB reservation, most of it not yet used): what the estimate says the
// process can still take is what it can take, blocks asked until none is given, within
// a few megabytes, the room of that heap and the free blocks of the heaps included.
TEST(Tas, UnderAnAddressSpaceLimitTheEstimateIsWhatCanBeTaken) {
#if ZANDRUP_TAS_GLIBC && defined(__linux__) && !defined(ZANDRUP_SANITIZER_SHADOW)
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        platform::ReglerTas();
        std::thread([] {
            void* b = std::malloc(100000);
            static_cast<volatile char*>(b)[0] = 1;
            std::free(b);
        }).join();
        // Some free blocks in the heaps too.
        {
            std::vector<std::unique_ptr<char[]>> blocs(100000);
            for (auto& b : blocs) b.reset(new char[200]);
        }
        std::size_t espace = 0;
        if (FILE* f = std::fopen("/proc/self/status", "r")) {
            char ligne[256];
            while (std::fgets(ligne, sizeof ligne, f))
                if (std::strncmp(ligne, "VmSize:", 7) == 0) espace = std::strtoull(ligne + 7, nullptr, 10) * 1024;
            std::fclose(f);
        }
        const rlim_t borne = static_cast<rlim_t>(espace) + (rlim_t{256} << 20);
        rlimit limite{borne, borne};
        if (setrlimit(RLIMIT_AS, &limite) != 0) std::_Exit(10);
        const double dit = static_cast<double>(platform::MemoireDisponible());
        const double pris = static_cast<double>(PrendreToutCeQuiEstDonne());
        const double mo = 1024.0 * 1024.0;
        std::_Exit(pris > dit + 24 * mo ? 1 : pris < dit - 24 * mo ? 2 : 0);
    }
    int statut = 0;
    ASSERT_EQ(waitpid(pid, &statut, 0), pid);
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0) << "1: more could be taken than told, 2: less";
#else
    GTEST_SKIP() << "no glibc heap here, or a sanitizer's shadow memory takes the address space";
#endif
}

// Without a limit of the address space (in a child process), the physical memory: the
// free blocks of the heaps count beside what the system has available while their
// pages are still in memory, and no longer once they went back to the system (the
// system then has them among its available memory: they would count twice).
TEST(Tas, FreedPagesGivenBackToTheSystemCountOnce) {
#if ZANDRUP_TAS_GLIBC && defined(__linux__)
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        platform::ReglerTas();
        rlimit sans{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &sans);
        // What the estimate counts beyond the system's own figure, read on both sides.
        auto enPlus = [](bool auPlus) {
            const double a = MemoireSystemeDisponible();
            const double d = static_cast<double>(platform::MemoireDisponible());
            const double b = MemoireSystemeDisponible();
            return d - (auPlus ? std::min(a, b) : std::max(a, b));
        };
        std::unique_ptr<char[]> dernier;
        std::vector<std::unique_ptr<char[]>> blocs(1000000);
        for (auto& b : blocs) {
            b.reset(new char[200]);
            std::memset(b.get(), 1, 200);
        }
        dernier.reset(new char[200]);
        dernier[0] = 3;
        blocs.clear();
        blocs.shrink_to_fit();
        const double mo = 1024.0 * 1024.0;
        int code = 0;
        // About 200 MiB free in the heap, in memory.
        if (enPlus(false) < 150 * mo) code |= 1;
        if (!platform::RendreMemoireLibre()) code |= 4;
        if (enPlus(true) > 50 * mo) code |= 2;
        if (dernier[0] != 3) code |= 8;
        std::_Exit(code);
    }
    int statut = 0;
    ASSERT_EQ(waitpid(pid, &statut, 0), pid);
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0)
        << "1: the free blocks in memory not counted, 2: those given back counted twice, 4: nothing given back";
#else
    GTEST_SKIP() << "no glibc heap here";
#endif
}
