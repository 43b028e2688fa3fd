// Objects given up in the background: the call returns at once and the objects are
// destroyed on another thread, one after the other in the order given, whatever the
// thread that gave them up; nothing given up is lost or destroyed twice; the wait for
// them ends once they are all gone; the estimate of the memory available waits for the
// destructions under way when memory is short, and stops waiting when the computation
// that asks is stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Fatal.h"
#include "platform/Sanitizers.h"
#include "platform/Tas.h"
#include "platform/Thread.h"

#if defined(__linux__)
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Notes the thread that destroys it and its rank among the destructions.
struct Temoin {
    struct Journal {
        std::mutex verrou;
        std::vector<int> ordre;
        std::vector<std::thread::id> fils;
    };
    Temoin(Journal& j, int n) : journal(j), numero(n) {}
    ~Temoin() {
        std::lock_guard<std::mutex> v(journal.verrou);
        journal.ordre.push_back(numero);
        journal.fils.push_back(std::this_thread::get_id());
    }
    Journal& journal;
    int numero;
};

// Held while it lives, let go at its end whatever the test does.
struct Retenue {
    Retenue() { platform::RetenirAbandons(true); }
    ~Retenue() { platform::RetenirAbandons(false); }
};

} // namespace

TEST(AbandonsEnFond, ObjectsAreDestroyedOnAnotherThreadInTheOrderGiven) {
    Temoin::Journal journal;
    std::vector<std::weak_ptr<Temoin>> temoins;
    {
        Retenue retenue;
        for (int n = 0; n < 50; ++n) {
            auto t = std::make_shared<Temoin>(journal, n);
            temoins.push_back(t);
            platform::AbandonnerEnFond(std::move(t));
        }
        // Given up: none destroyed by the call, all waiting.
        EXPECT_TRUE(platform::DestructionsEnCours());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> v(journal.verrou);
        EXPECT_TRUE(journal.ordre.empty());
    }
    platform::AttendreAbandons();
    EXPECT_FALSE(platform::DestructionsEnCours());
    for (const auto& t : temoins) EXPECT_TRUE(t.expired());
    ASSERT_EQ(journal.ordre.size(), 50u);
    for (int n = 0; n < 50; ++n) {
        EXPECT_EQ(journal.ordre[static_cast<size_t>(n)], n);
        EXPECT_NE(journal.fils[static_cast<size_t>(n)], std::this_thread::get_id());
    }
}

// Several threads give up objects while the queue is served; an object still shared
// elsewhere is destroyed where its last reference goes, and the others once, each.
TEST(AbandonsEnFond, ObjectsFromSeveralThreadsAreEachDestroyedOnce) {
    Temoin::Journal journal;
    auto partage = std::make_shared<Temoin>(journal, -1);
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([&journal, &partage, f] {
            for (int k = 0; k < 200; ++k) {
                platform::AbandonnerEnFond(std::make_shared<Temoin>(journal, f * 1000 + k));
                if (k % 50 == 0) platform::AbandonnerEnFond(partage);
                if (k % 70 == 0) platform::RendreMemoireLibreEnFond();
            }
        });
    for (auto& f : fils) f.join();
    platform::AttendreAbandons();
    {
        std::lock_guard<std::mutex> v(journal.verrou);
        ASSERT_EQ(journal.ordre.size(), 800u);
        std::vector<int> vus(4000, 0);
        for (int n : journal.ordre) {
            ASSERT_GE(n, 0);
            ++vus[static_cast<size_t>(n)];
        }
        for (int f = 0; f < 4; ++f)
            for (int k = 0; k < 200; ++k) EXPECT_EQ(vus[static_cast<size_t>(f * 1000 + k)], 1);
        // Each thread's own objects in the order it gave them.
        std::vector<int> dernier(4, -1);
        for (int n : journal.ordre) {
            EXPECT_GT(n % 1000, dernier[static_cast<size_t>(n / 1000)]);
            dernier[static_cast<size_t>(n / 1000)] = n % 1000;
        }
    }
    // The shared one lives on here, and goes here.
    partage.reset();
    std::lock_guard<std::mutex> v(journal.verrou);
    ASSERT_EQ(journal.ordre.size(), 801u);
    EXPECT_EQ(journal.ordre.back(), -1);
    EXPECT_EQ(journal.fils.back(), std::this_thread::get_id());
}

TEST(AbandonsEnFond, NothingGivenUpLeavesNothingToWaitFor) {
    platform::AttendreAbandons();
    platform::AbandonnerEnFond(nullptr);
    EXPECT_FALSE(platform::DestructionsEnCours());
    platform::AttendreAbandons();
}

// The memory estimate counts what is being destroyed as what it frees when memory is
// short (in a child process, under a limit of the address space a little above what it
// holds): it waits for the destructions, on the thread that asks, unless that thread's
// computation is stopped; with room to spare it does not wait.
TEST(AbandonsEnFond, TheMemoryEstimateWaitsForTheDestructionsWhenShort) {
#if !defined(__GLIBC__) || defined(ZANDRUP_SANITIZER_ALLOCATOR) || !defined(__linux__)
    GTEST_SKIP() << "no glibc heap here, or a sanitizer's allocator";
#else
    struct Cas {
        const char* nom;
        bool limite, arrete;
    };
    for (const Cas& c : {Cas{"short", true, false}, Cas{"short, stopped", true, true}, Cas{"room", false, false}}) {
        SCOPED_TRACE(c.nom);
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            platform::ReglerTas();
            // The estimate counts, beyond the limit, the room the heaps hold within the
            // address space already taken (free blocks, a thread's heap's reserve): the
            // blocks given up, in small blocks, are 100 MB and twice that room.
            const struct mallinfo2 tas = mallinfo2();
            const std::size_t dedans = tas.fordblks + platform::ReserveDeTasDeFil("/proc/self/maps");
            const std::size_t taille = (std::size_t{100} << 20) + 2 * dedans;
            auto blocs = std::make_shared<std::vector<std::unique_ptr<char[]>>>(taille / 200);
            for (auto& b : *blocs) {
                b.reset(new char[200]);
                std::memset(b.get(), 1, 200);
            }
            std::weak_ptr<const void> temoin = blocs;
            platform::RetenirAbandons(true);
            platform::AbandonnerEnFond(std::move(blocs));
            if (c.limite) {
                unsigned long long pages = 0;
                if (FILE* f = std::fopen("/proc/self/statm", "r")) {
                    if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
                    std::fclose(f);
                }
                const auto tenu = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
                rlimit limite{tenu + (rlim_t{30} << 20), tenu + (rlim_t{30} << 20)};
                if (setrlimit(RLIMIT_AS, &limite) != 0) _exit(10);
            }
            std::atomic<bool> mesure{false};
            std::atomic<std::size_t> valeur{0};
            platform::Thread calcul;
            if (!calcul.Run([&] {
                    valeur = platform::MemoireDisponible();
                    mesure = true;
                }))
                _exit(11);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Short, the estimate waits; with room, it has answered.
            if (mesure.load() == c.limite) _exit(12);
            if (c.arrete) calcul.RequestStop();
            else platform::RetenirAbandons(false);
            calcul.Join();
            if (!mesure) _exit(13);
            const bool vivant = !temoin.expired();
            // Stopped, it answered before the destruction, less than the blocks; waited
            // for, what they held counts as free.
            if (c.limite && c.arrete && (!vivant || valeur >= taille)) _exit(14);
            if (c.limite && !c.arrete && (vivant || valeur < taille)) _exit(15);
            platform::RetenirAbandons(false);
            platform::AttendreAbandons();
            _exit(temoin.expired() ? 0 : 16);
        }
        int statut = 0;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        ASSERT_TRUE(WIFEXITED(statut));
        EXPECT_EQ(WEXITSTATUS(statut), 0);
    }
#endif
}

namespace {
std::atomic<bool> gPreparee{false};
std::thread::id gFilPrepare;
void Preparer() {
    gFilPrepare = std::this_thread::get_id();
    gPreparee = true;
}
} // namespace

// The thread's set-up is made on it, once, before anything is destroyed there, and is
// over when the object is given up: what a limit or a computation takes next leaves it
// its records. Every object given up then goes to that thread.
TEST(AbandonsEnFond, TheThreadsSetUpIsMadeBeforeTheCallReturns) {
    platform::AttendreAbandons();
    gPreparee = false;
    platform::PreparerFilAbandons(&Preparer);
    Temoin::Journal journal;
    for (int essai = 0; essai < 3; ++essai) {
        SCOPED_TRACE(essai);
        std::weak_ptr<Temoin> temoin;
        {
            Retenue retenue;
            auto t = std::make_shared<Temoin>(journal, essai);
            temoin = t;
            platform::AbandonnerEnFond(std::move(t));
            EXPECT_TRUE(gPreparee.load());
            EXPECT_FALSE(temoin.expired());
        }
        platform::AttendreAbandons();
        EXPECT_TRUE(temoin.expired());
        std::lock_guard<std::mutex> v(journal.verrou);
        ASSERT_EQ(journal.fils.size(), static_cast<std::size_t>(essai + 1));
        EXPECT_EQ(journal.fils.back(), gFilPrepare);
        EXPECT_NE(gFilPrepare, std::this_thread::get_id());
    }
    platform::PreparerFilAbandons(nullptr);
}

// Under an address-space limit that leaves no room for a thread's stack and heap (in a
// child process), an object given up is destroyed at once where it is given up: a
// thread started there could end the process as the C library records its
// thread-local objects. With room, it goes to the thread.
TEST(AbandonsEnFond, InAShortageOfAddressSpaceTheObjectIsDestroyedWhereItIsGivenUp) {
#if defined(ZANDRUP_SANITIZER_SHADOW) || !defined(__linux__)
    GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
#else
    platform::AttendreAbandons();
    for (const int mib : {16, 64, 1024}) {
        SCOPED_TRACE(mib);
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            Temoin::Journal journal;
            auto t = std::make_shared<Temoin>(journal, 1);
            unsigned long long pages = 0;
            if (FILE* f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
                std::fclose(f);
            }
            const auto tenu = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
            rlimit limite{tenu + (static_cast<rlim_t>(mib) << 20), RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &limite) != 0) _exit(10);
            platform::AbandonnerEnFond(std::move(t));
            const bool ici = [&journal] {
                std::lock_guard<std::mutex> v(journal.verrou);
                return !journal.fils.empty() && journal.fils.front() == std::this_thread::get_id();
            }();
            platform::AttendreAbandons();
            std::lock_guard<std::mutex> v(journal.verrou);
            if (journal.fils.size() != 1) _exit(11);
            const bool attendu = mib < 160;
            _exit(ici == attendu ? 0 : 12);
        }
        int statut = 0;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        ASSERT_TRUE(WIFEXITED(statut));
        EXPECT_EQ(WEXITSTATUS(statut), 0);
    }
#endif
}

// A failed check while an object given up is destroyed, with no handler to show it,
// ends the process from that thread with the failure's exit code, the code on the error
// stream: the program's closing steps, which wait for that very thread, are not run.
TEST(AbandonsEnFond, AFailedCheckInADestructionEndsTheProcessWithItsExitCode) {
    platform::AttendreAbandons();
    // In a child process started afresh (the thread-safe style).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::SetFatalHandler(nullptr);
            struct Fautif {
                ~Fautif() { platform::Fatal("1712264"); }
            };
            platform::AbandonnerEnFond(std::make_shared<Fautif>());
            platform::AttendreAbandons();
            std::_Exit(20);
        },
        ::testing::ExitedWithCode(1), "Fatal error: 1712264");
}

namespace {

// The process's anonymous memory in memory (RssAnon), in bytes; 0 when not told.
[[maybe_unused]] std::size_t AnonymeResident() {
    std::size_t octets = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char ligne[256];
        while (std::fgets(ligne, sizeof ligne, f))
            if (std::strncmp(ligne, "RssAnon:", 8) == 0) octets = std::strtoull(ligne + 8, nullptr, 10) * 1024;
        std::fclose(f);
    }
    return octets;
}

} // namespace

// An object given up that is destroyed part after part gives the memory of each part back
// to the system as it goes (here at every part), not once the whole object is gone: the
// heap the window's thread allocates from is then held a part's give-back at a time.
TEST(AbandonsEnFond, ADestructionGivesTheMemoryOfEachPartBackAsItGoes) {
#if !defined(__GLIBC__) || defined(ZANDRUP_SANITIZER_ALLOCATOR)
    GTEST_SKIP() << "the system's allocator gives nothing back on request";
#else
    // In a child process of its own: the heap this leaves (its free blocks given back)
    // is no other test's.
    platform::AttendreAbandons();
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        close(tube[0]);
        platform::ReglerPasDeRendu(0);
        constexpr std::size_t kPartie = std::size_t{64} << 20, kBloc = 1024;
        // The readings of the anonymous memory in memory: before the first part goes,
        // and after each part and its give-back.
        std::vector<std::size_t> residents;
        residents.reserve(8);
        struct Tout {
            std::vector<std::vector<std::unique_ptr<char[]>>> parties;
            std::vector<std::size_t>* residents = nullptr;
            ~Tout() {
                residents->push_back(AnonymeResident());
                while (!parties.empty()) {
                    parties.pop_back();
                    platform::RendreEntreDeuxParts();
                    residents->push_back(AnonymeResident());
                }
            }
        };
        auto tout = std::make_shared<Tout>();
        tout->residents = &residents;
        tout->parties.reserve(4);
        for (int k = 0; k < 4; ++k) {
            auto& p = tout->parties.emplace_back();
            p.reserve(kPartie / kBloc);
            for (std::size_t n = 0; n < kPartie / kBloc; ++n) {
                p.emplace_back(new char[kBloc]);
                std::memset(p.back().get(), 1, kBloc);
            }
        }
        platform::AbandonnerEnFond(std::move(tout));
        platform::AttendreAbandons();
        // Each part's memory back (the heap's margin aside) before the next part goes.
        bool juste = residents.size() == 5 && residents[0] > 4 * kPartie;
        std::string lu;
        for (std::size_t k = 0; k < residents.size(); ++k) {
            lu += std::to_string(residents[k] >> 20) + " MiB; ";
            if (k > 0) juste = juste && residents[k] + k * kPartie < residents[0] + (std::size_t{32} << 20);
        }
        if (write(tube[1], lu.data(), lu.size()) < 0) _exit(3);
        _exit(juste ? 0 : 1);
    }
    close(tube[1]);
    std::string lu;
    char morceau[256];
    for (ssize_t n; (n = read(tube[0], morceau, sizeof morceau)) > 0;) lu.append(morceau, static_cast<std::size_t>(n));
    close(tube[0]);
    int statut = 0;
    ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFEXITED(statut)) << lu;
    EXPECT_EQ(WEXITSTATUS(statut), 0) << "anonymous memory before the parts go, then after each: " << lu;
#endif
}
