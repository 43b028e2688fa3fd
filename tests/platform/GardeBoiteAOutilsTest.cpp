// The guard of calls into the toolkit and the memory reserve: every refusal of operator
// new under a guard is served (the reserve given back at the first, the request made
// again) and counted, however many come; one outside any guard is thrown; the
// outermost guard's end takes the reserve again; a service that model code asks for
// throws the refusal it served once it has returned. Under a limit of the address
// space, the reserve given back at a refusal is room for what follows, it is taken
// again only once the memory allows it, and a request under a guard that finds no
// memory and no reserve waits until memory is given back, and only so long (a request
// larger than the reserve that only finds the reserve just given back included): the
// application is then asked to give back what it can make again and the request made
// again; a memory that never comes back has it write its recovery copies and say so,
// then ends the process on the memory message. A refusal on a thread that the toolkit
// started is served there, never thrown into its entry.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <QThread>
#include <QThreadPool>

#include "common/NouveauRefusable.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Sanitizers.h"
#include "platform/Thread.h"

using platform::GardeBoiteAOutils;

// What operator new calls when the memory refuses a request.
static void Refus() {
    std::new_handler gestionnaire = std::get_new_handler();
    ASSERT_NE(gestionnaire, nullptr);
    gestionnaire();
}

TEST(GardeBoiteAOutils, EveryRefusalUnderAGuardIsServedAndCounted) {
    unsigned long avant = 0;
    {
        GardeBoiteAOutils garde;
        EXPECT_TRUE(GardeBoiteAOutils::Active());
        ASSERT_TRUE(platform::ReserveTenue());
        avant = GardeBoiteAOutils::RefusServis();
        EXPECT_NO_THROW(Refus());
        EXPECT_FALSE(platform::ReserveTenue());
        EXPECT_EQ(GardeBoiteAOutils::RefusServis(), avant + 1);
        {
            // The reserve is gone: the refusals that follow, under an inner guard as
            // under the outermost one, are served all the same.
            GardeBoiteAOutils interieure;
            for (int k = 0; k < 100; ++k) EXPECT_NO_THROW(Refus());
        }
        // An inner guard's end leaves the reserve to the outermost one.
        EXPECT_FALSE(platform::ReserveTenue());
        for (int k = 0; k < 100; ++k) EXPECT_NO_THROW(Refus());
        EXPECT_EQ(GardeBoiteAOutils::RefusServis(), avant + 201);
    }
    EXPECT_TRUE(platform::ReserveTenue());
    EXPECT_FALSE(GardeBoiteAOutils::Active());
    // Outside any guard the reserve goes back all the same, and the refusal is thrown.
    EXPECT_THROW(Refus(), std::bad_alloc);
    EXPECT_FALSE(platform::ReserveTenue());
    EXPECT_EQ(GardeBoiteAOutils::RefusServis(), avant + 201);
    // A later outermost guard starts with the reserve and serves again.
    {
        GardeBoiteAOutils garde;
        EXPECT_TRUE(platform::ReserveTenue());
        EXPECT_NO_THROW(Refus());
    }
    EXPECT_EQ(GardeBoiteAOutils::RefusServis(), avant + 202);
    EXPECT_EQ(platform::AppelBoiteAOutils([] { return 7; }), 7);
}

// A service of the toolkit asked by model code: the refusal it served is thrown once
// the call has returned, with the reserve taken again; under an outer guard it is left
// to that guard's count.
TEST(GardeBoiteAOutils, AServiceThrowsTheRefusalItServedOnceItHasReturned) {
    bool fini = false;
    EXPECT_THROW(platform::ServiceBoiteAOutils([&fini] {
                     Refus();
                     fini = true;
                 }),
                 std::bad_alloc);
    EXPECT_TRUE(fini);
    EXPECT_TRUE(platform::ReserveTenue());
    EXPECT_EQ(platform::ServiceBoiteAOutils([] { return 2.5; }), 2.5);
    GardeBoiteAOutils garde;
    const unsigned long avant = GardeBoiteAOutils::RefusServis();
    EXPECT_EQ(platform::ServiceBoiteAOutils([] {
                  Refus();
                  return 3;
              }),
              3);
    EXPECT_EQ(GardeBoiteAOutils::RefusServis(), avant + 1);
}

#if defined(__linux__) && !defined(ZANDRUP_SANITIZER_SHADOW)
// Bounds the address space of the calling (child) process 64 MiB above what it maps now.
static bool BornerEspaceAdresses() {
    unsigned long long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    const auto tenu = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    rlimit limite{tenu + (rlim_t{64} << 20), tenu + (rlim_t{64} << 20)};
    return setrlimit(RLIMIT_AS, &limite) == 0;
}

constexpr std::size_t kBloc = std::size_t{256} << 10;

// Fills the memory with blocks (written to) until operator new refuses one, outside any
// guard; true when it did.
static bool Remplir(std::vector<std::unique_ptr<char[]>>& blocs) {
    while (blocs.size() < blocs.capacity()) {
        try {
            blocs.emplace_back(new char[kBloc]);
            std::memset(blocs.back().get(), 1, kBloc);
        } catch (const std::bad_alloc&) {
            return true;
        }
    }
    return false;
}
#endif

// In a child process whose address space is bounded a little above what it holds: the
// memory filled in blocks until operator new refuses one; the reserve given back then,
// 3 MB of small blocks still find room; a guard made then cannot take the reserve
// again; once the blocks are freed, the next guard takes it.
TEST(GardeBoiteAOutils, TheReserveGivenBackAtARefusalIsRoomForWhatFollows) {
#if defined(__linux__) && !defined(ZANDRUP_SANITIZER_SHADOW)
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        { GardeBoiteAOutils garde; }
        if (!platform::ReserveTenue()) _exit(16);
        std::vector<std::unique_ptr<char[]>> blocs;
        blocs.reserve(100000);
        if (!BornerEspaceAdresses()) _exit(32);
        int code = Remplir(blocs) ? 0 : 64;
        if (platform::ReserveTenue()) code |= 1;
        try {
            std::vector<std::unique_ptr<char[]>> petits;
            for (int k = 0; k < 48; ++k) {
                petits.emplace_back(new char[64 << 10]);
                std::memset(petits.back().get(), 2, 64 << 10);
            }
            {
                GardeBoiteAOutils garde;
                if (platform::ReserveTenue()) code |= 2;
            }
        } catch (const std::bad_alloc&) {
            code |= 4;
        }
        blocs.clear();
        {
            GardeBoiteAOutils garde;
            if (!platform::ReserveTenue()) code |= 8;
        }
        _exit(code);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), 0) << "1: the reserve kept at the refusal, 2: taken again with no memory, "
                                       "4: no room after the refusal, 8: not taken again once freed, 64: no refusal";
#else
    GTEST_SKIP() << "an address-space limit is needed (and the sanitizer's shadow memory takes it)";
#endif
}

// In a child process whose address space is bounded: the memory filled twice over (the
// reserve given back at the first refusal, and filled too), so that neither the reserve
// nor any room is left; a guard made then cannot take the reserve. A request under it
// is served all the same: it waits (never thrown into the toolkit's frames) until
// another thread gives memory back, then is made; each of its refusals is counted.
TEST(GardeBoiteAOutils, ARequestUnderAGuardWithNoReserveLeftWaitsForTheMemory) {
#if defined(__linux__) && !defined(ZANDRUP_SANITIZER_SHADOW)
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        { GardeBoiteAOutils garde; }
        if (!platform::ReserveTenue()) _exit(16);
        std::vector<std::unique_ptr<char[]>> blocs;
        blocs.reserve(100000);
        // The thread that gives memory back, made while there is room for its stack.
        std::atomic<bool> rendre{false};
        std::thread rendeur([&] {
            while (!rendre.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            for (std::size_t k = 0; k < blocs.size() / 2; ++k) blocs[k].reset();
        });
        if (!BornerEspaceAdresses()) _exit(32);
        int code = Remplir(blocs) && Remplir(blocs) ? 0 : 64;
        if (platform::ReserveTenue()) code |= 1;
        try {
            GardeBoiteAOutils garde;
            if (platform::ReserveTenue()) code |= 2;
            const unsigned long avant = GardeBoiteAOutils::RefusServis();
            rendre = true;
            std::unique_ptr<char[]> bloc(new char[kBloc]);
            std::memset(bloc.get(), 3, kBloc);
            // Refused again at each look until the memory came back, 50 ms later.
            if (GardeBoiteAOutils::RefusServis() < avant + 2) code |= 4;
            if (GardeBoiteAOutils::RefusServis() == avant) code |= 8;
        } catch (const std::bad_alloc&) {
            code |= 16;
        }
        rendre = true;
        rendeur.join();
        _exit(code);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), 0) << "1: the reserve kept, 2: taken again with no memory, 4: made without "
                                       "waiting, 8: not counted, 16: thrown, 64: no refusal";
#else
    GTEST_SKIP() << "an address-space limit is needed (and the sanitizer's shadow memory takes it)";
#endif
}

// In a child process whose address space is bounded, the memory filled twice over and
// nothing ever given back: a request under a guard waits for the memory only so long,
// then the process ends on the memory message (on the error stream) with the exit code
// of an unrecoverable state, never throwing through the guard and never hanging.
TEST(GardeBoiteAOutils, ARequestUnderAGuardThatTheMemoryNeverServesEndsTheProcessOnTheMessage) {
#if defined(__linux__) && !defined(ZANDRUP_SANITIZER_SHADOW)
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        close(tube[0]);
        dup2(tube[1], STDERR_FILENO);
        platform::DefinirMessageSansMemoire("No memory left for the test.");
        { GardeBoiteAOutils garde; }
        if (!platform::ReserveTenue()) _exit(16);
        std::vector<std::unique_ptr<char[]>> blocs;
        blocs.reserve(100000);
        if (!BornerEspaceAdresses()) _exit(32);
        if (!Remplir(blocs) || !Remplir(blocs)) _exit(64);
        try {
            GardeBoiteAOutils garde;
            std::unique_ptr<char[]> bloc(new char[kBloc]);
            std::memset(bloc.get(), 3, kBloc);
            _exit(8);  // made with no memory
        } catch (const std::bad_alloc&) {
            _exit(4);  // thrown
        }
    }
    close(tube[1]);
    // The child's end, waited for well beyond the bound of its wait (a hang is killed).
    int etat = 0;
    pid_t fini = 0;
    for (int k = 0; k < 6000 && fini == 0; ++k) {
        fini = waitpid(enfant, &etat, WNOHANG);
        if (fini == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (fini == 0) {
        kill(enfant, SIGKILL);
        waitpid(enfant, &etat, 0);
        close(tube[0]);
        FAIL() << "the request waits for the memory for ever";
    }
    ASSERT_EQ(fini, enfant);
    std::string dit;
    char tampon[256];
    for (ssize_t lu; (lu = read(tube[0], tampon, sizeof tampon)) > 0;) dit.append(tampon, static_cast<std::size_t>(lu));
    close(tube[0]);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), platform::kCodeSortieSansMemoire)
        << "4: thrown, 8: made, 16: no reserve, 32: no limit, 64: no refusal";
    EXPECT_EQ(dit, "No memory left for the test.\n");
#else
    GTEST_SKIP() << "an address-space limit is needed (and the sanitizer's shadow memory takes it)";
#endif
}

#if defined(__linux__)
namespace {

// Waits for the child's end, far beyond the bound of its waits; a child that has not
// ended by then is killed (false).
bool AttendreEnfant(pid_t enfant, int& etat) {
    for (int k = 0; k < 6000; ++k) {
        const pid_t fini = waitpid(enfant, &etat, WNOHANG);
        if (fini == enfant) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(enfant, SIGKILL);
    waitpid(enfant, &etat, 0);
    return false;
}

// What a child wrote to its error stream, through a pipe read to its end.
std::string LireTout(int fd) {
    std::string dit;
    char tampon[256];
    for (ssize_t lu; (lu = read(fd, tampon, sizeof tampon)) > 0;) dit.append(tampon, static_cast<std::size_t>(lu));
    close(fd);
    return dit;
}

[[maybe_unused]] void Dire(const char* texte) {
    const ssize_t ecrit = ::write(STDERR_FILENO, texte, std::strlen(texte));
    (void)ecrit;
}

// The blocks that fill the child's memory, which its last resort may give back.
[[maybe_unused]] std::vector<std::unique_ptr<char[]>>* gBlocsEnfant = nullptr;

// A refusal served `profondeur` calls down: another request for each depth.
[[gnu::noinline]] void RefusA(int profondeur) {
    if (profondeur > 0) RefusA(profondeur - 1);
    else Refus();
    asm volatile("" ::: "memory");
}

} // namespace

// A shortage that the program gets through request by request: under a guard with the
// reserve given back, refusals follow one another without a break for longer than any
// one request may wait, each from another request (another depth of calls) that the look
// at the memory finds room for. The program goes on: each request's wait is its own.
// The same request refused again and again for as long, though the look finds room,
// still ends the process on the memory message within the bound.
TEST(GardeBoiteAOutils, RefusalsOfOneRequestAfterAnotherWithoutABreakAreServedBeyondTheBound) {
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        close(tube[0]);
        dup2(tube[1], STDERR_FILENO);
        platform::DefinirMessageSansMemoire("No memory left for the test.");
        GardeBoiteAOutils garde;
        platform::RendreReserve();
        const auto bout = 5 * platform::kAttenteMemoireMax + std::chrono::seconds(1);
        const auto debut = std::chrono::steady_clock::now();
        for (int k = 0; std::chrono::steady_clock::now() - debut < bout; ++k) RefusA(k % 4);
        Dire("served;");
        const auto suite = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - suite < 2 * bout) Refus();
        _exit(8);  // made again for ever
    }
    close(tube[1]);
    int etat = 0;
    const bool fini = AttendreEnfant(enfant, etat);
    const std::string dit = LireTout(tube[0]);
    ASSERT_TRUE(fini);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(dit, "served;No memory left for the test.\n") << "ended before the other requests were served";
    EXPECT_EQ(WEXITSTATUS(etat), platform::kCodeSortieSansMemoire) << "8: the same request made again for ever";
}

namespace {

// The system that the waits below see (platform::ReglerAttenteMemoire): a clock that
// only their looks and sleeps move (a look takes 20 us of it, a sleep its length), and
// a look at the memory that never finds room (the memory comes back a mebibyte at a
// time, less than the look asks for) or always finds it (room, but less than the
// request needs). The looks and the sleeps are counted, with the time slept.
constexpr auto kDureeRegard = std::chrono::microseconds(20);
std::chrono::steady_clock::time_point gHorloge = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
long gRegards = 0;
long gSommes = 0;
std::chrono::microseconds gDormi{0};
std::chrono::steady_clock::time_point Horloge() { return gHorloge; }
void Dormir(std::chrono::milliseconds duree) {
    ++gSommes;
    gDormi += duree;
    gHorloge += duree;
}
bool Regarder(bool place) {
    ++gRegards;
    gHorloge += kDureeRegard;
    return place;
}
bool SansPlace() { return Regarder(false); }
bool AvecPlace() { return Regarder(true); }
long long MsDepuis(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(gHorloge - t).count();
}

constexpr std::size_t kMio = std::size_t{1} << 20;

// A block that the compiler must make, though nothing reads it.
void Garder(const void* p) { asm volatile("" : : "r"(p) : "memory"); }

// In a child: its error stream into the pipe, the memory message, the last resort
// (`liberer` and `sauver`, and a `dire` that says so) and the system above, under a
// guard whose reserve is given back.
void PreparerEnfant(int tube[2], bool (*regarder)(), bool (*liberer)(), void (*sauver)()) {
    close(tube[0]);
    dup2(tube[1], STDERR_FILENO);
    platform::DefinirMessageSansMemoire("No memory left for the test.");
    platform::SecoursSansMemoire secours;
    secours.liberer = liberer;
    secours.sauver = sauver;
    secours.dire = [] { Dire("said;"); };
    platform::DefinirSecoursSansMemoire(secours);
    platform::ReglerAttenteMemoire({.regarder = regarder, .maintenant = &Horloge, .dormir = &Dormir});
}

// When the last request was made, and when the one under way was first asked for; whether
// that one is refused for good, else only until it has waited three quarters of the
// bound.
std::chrono::steady_clock::time_point gDernierServi;
std::chrono::steady_clock::time_point gDebutDemande;
bool gPourDeBon = false;
bool EncoreRefusee() { return gPourDeBon || gHorloge - gDebutDemande < platform::kAttenteMemoireMax * 3 / 4; }

} // namespace

// A program that gets through a shortage request by request, all of them from one place
// of one loop: under a guard with the reserve given back, blocks of a mebibyte, each
// refused once and made at its next try (a mebibyte came back), while the look at the
// memory never finds room (it asks for more), for three times as long as a request may
// wait with none. The program goes on to the end, every refusal served and the
// application never asked to give back: each wait ended when its request was made.
TEST(GardeBoiteAOutils, RequestsOfOneLoopEachMadeAfterItsRefusalGoOnBeyondTheBound) {
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        PreparerEnfant(
            tube, &SansPlace,
            [] {
                Dire("given back;");
                return true;
            },
            [] { Dire("written;"); });
        GardeBoiteAOutils garde;
        platform::RendreReserve();
        const unsigned long avant = GardeBoiteAOutils::RefusServis();
        unsigned long faits = 0;
        const auto debut = gHorloge;
        nouveau_refusable::ArmerPenurie(0, {});
        while (gHorloge - debut < 3 * platform::kAttenteMemoireMax) {
            std::unique_ptr<char[]> bloc(new char[kMio]);
            Garder(bloc.get());
            ++faits;
        }
        nouveau_refusable::Desarmer();
        if (GardeBoiteAOutils::RefusServis() - avant != faits) _exit(2);
        Dire("served;");
        _exit(0);
    }
    close(tube[1]);
    int etat = 0;
    const bool fini = AttendreEnfant(enfant, etat);
    const std::string dit = LireTout(tube[0]);
    ASSERT_TRUE(fini);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(dit, "served;") << "a wait outlived the request it was made for";
    EXPECT_EQ(WEXITSTATUS(etat), 0) << "1: ended on the memory message, 2: not each request refused once";
}

// The end comes only once no request has been served for the whole bound. Requests of
// one loop, each refused at every try until it has waited three quarters of the bound
// (the look never finds room), go on for more than twice the bound; then one is refused
// for good: the application is asked to give back once that one has waited the bound
// since the last request was made, and the process ends once it has waited as long
// again, after the copies are written and said.
TEST(GardeBoiteAOutils, TheEndComesOnlyOnceNoRequestHasBeenServedForTheWholeBound) {
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        PreparerEnfant(
            tube, &SansPlace,
            [] {
                char texte[64];
                std::snprintf(texte, sizeof texte, "given back after %lld ms;", MsDepuis(gDernierServi));
                Dire(texte);
                return true;
            },
            [] {
                char texte[64];
                std::snprintf(texte, sizeof texte, "written after %lld ms;", MsDepuis(gDernierServi));
                Dire(texte);
            });
        GardeBoiteAOutils garde;
        platform::RendreReserve();
        nouveau_refusable::ArmerPenurie(0, {.encore = &EncoreRefusee});
        constexpr int kServies = 6;
        for (int k = 0; k < kServies; ++k) {
            gDebutDemande = gHorloge;
            std::unique_ptr<char[]> bloc(new char[kMio]);
            Garder(bloc.get());
            gDernierServi = gHorloge;
        }
        char texte[32];
        std::snprintf(texte, sizeof texte, "served %d;", kServies);
        Dire(texte);
        gPourDeBon = true;
        try {
            std::unique_ptr<char[]> bloc(new char[kMio]);
            Garder(bloc.get());
            _exit(8);
        } catch (...) {
            _exit(4);
        }
    }
    close(tube[1]);
    int etat = 0;
    const bool fini = AttendreEnfant(enfant, etat);
    const std::string dit = LireTout(tube[0]);
    ASSERT_TRUE(fini) << "the request waits for ever";
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), platform::kCodeSortieSansMemoire) << "4: thrown, 8: made";
    long long rendu = -1, ecrit = -1;
    int lu = 0;
    ASSERT_EQ(std::sscanf(dit.c_str(), "served 6;given back after %lld ms;written after %lld ms;%n", &rendu, &ecrit,
                          &lu),
              2)
        << "ended while requests were being served: " << dit;
    EXPECT_EQ(dit.substr(static_cast<std::size_t>(lu)), "said;No memory left for the test.\n");
    // Past the bound by no more than the longest sleep between two looks, and a look.
    const long long borne = platform::kAttenteMemoireMax.count();
    EXPECT_GE(rendu, borne) << "the application asked before the bound";
    EXPECT_LE(rendu, borne + 10);
    EXPECT_GE(ecrit - rendu, borne) << "the end came before the second wait's bound";
    EXPECT_LE(ecrit - rendu, borne + 10);
}

// One request refused at every try, under a guard with the reserve given back: it waits
// to the bound (with no room found, kAttenteMemoireMax; with room found, too little for
// it, five times as long), the application is asked to give back, the request waits as
// long again, then the copies are written and said and the process ends on the memory
// message. The thread sleeps between any two looks at the memory of one wait (only the
// first look of a wait may have the request made again at once, and so may the giving
// back), and the time of its waits goes by in those sleeps, not in its looks.
TEST(GardeBoiteAOutils, ARequestRefusedForGoodSleepsBetweenItsLooksToTheLastResort) {
    struct Cas {
        bool (*regarder)();
        const char* nom;
        std::chrono::milliseconds borne;
    };
    const Cas cas[] = {{&SansPlace, "no room found", platform::kAttenteMemoireMax},
                       {&AvecPlace, "room found, less than the request", 5 * platform::kAttenteMemoireMax}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        int tube[2];
        ASSERT_EQ(pipe(tube), 0);
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            PreparerEnfant(
                tube, c.regarder,
                [] {
                    char texte[96];
                    std::snprintf(texte, sizeof texte, "given back after %lld ms, %ld looks, %ld sleeps;",
                                  MsDepuis(gDebutDemande), gRegards, gSommes);
                    Dire(texte);
                    return true;
                },
                [] {
                    char texte[128];
                    std::snprintf(texte, sizeof texte, "written after %lld ms, %ld looks, %ld sleeps, %lld ms slept;",
                                  MsDepuis(gDebutDemande), gRegards, gSommes,
                                  static_cast<long long>(gDormi.count() / 1000));
                    Dire(texte);
                });
            GardeBoiteAOutils garde;
            platform::RendreReserve();
            gDebutDemande = gHorloge;
            nouveau_refusable::ArmerPenurie(0, {.encore = [] { return true; }});
            try {
                std::unique_ptr<char[]> bloc(new char[kMio]);
                Garder(bloc.get());
                _exit(8);
            } catch (...) {
                _exit(4);
            }
        }
        close(tube[1]);
        int etat = 0;
        const bool fini = AttendreEnfant(enfant, etat);
        const std::string dit = LireTout(tube[0]);
        ASSERT_TRUE(fini) << "the request waits for ever";
        ASSERT_TRUE(WIFEXITED(etat));
        EXPECT_EQ(WEXITSTATUS(etat), platform::kCodeSortieSansMemoire) << "4: thrown, 8: made";
        long long rendu = -1, ecrit = -1, dormi = -1;
        long regards1 = -1, sommes1 = -1, regards = -1, sommes = -1;
        int lu = 0;
        ASSERT_EQ(std::sscanf(dit.c_str(),
                              "given back after %lld ms, %ld looks, %ld sleeps;written after %lld ms, %ld looks, %ld "
                              "sleeps, %lld ms slept;%n",
                              &rendu, &regards1, &sommes1, &ecrit, &regards, &sommes, &dormi, &lu),
                  7)
            << dit;
        EXPECT_EQ(dit.substr(static_cast<std::size_t>(lu)), "said;No memory left for the test.\n");
        const long long borne = c.borne.count();
        EXPECT_GE(rendu, borne) << "the application asked before the bound";
        EXPECT_LE(rendu, borne + 10);
        EXPECT_GE(ecrit - rendu, borne) << "the end came before the second wait's bound";
        EXPECT_LE(ecrit - rendu, borne + 10);
        EXPECT_GE(sommes1, regards1 - 2) << "looks with no sleep between them before the giving back";
        EXPECT_GE(sommes, regards - 3) << "looks with no sleep between them";
        EXPECT_GE(10 * dormi, 9 * ecrit) << dormi << " ms slept in a wait of " << ecrit << " ms";
    }
}
#endif

// In a child process whose address space is bounded, the memory filled once (the
// reserve given back at that refusal, then taken again by a guard: the only room left
// is the reserve's): a request under the guard twice as large as the reserve is
// refused, the reserve given back, refused again, and the look at the heap finds room
// for the reserve's size. That room does not serve the request: the wait goes on to its
// bound and ends the process on the memory message instead of making it again for ever.
TEST(GardeBoiteAOutils, ARequestLargerThanTheReserveThatTheMemoryNeverServesEndsWithinTheBound) {
#if defined(__linux__) && !defined(ZANDRUP_SANITIZER_SHADOW)
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        close(tube[0]);
        dup2(tube[1], STDERR_FILENO);
        platform::DefinirMessageSansMemoire("No memory left for the test.");
        { GardeBoiteAOutils garde; }
        if (!platform::ReserveTenue()) _exit(16);
        std::vector<std::unique_ptr<char[]>> blocs;
        blocs.reserve(100000);
        if (!BornerEspaceAdresses()) _exit(32);
        if (!Remplir(blocs)) _exit(64);
        try {
            GardeBoiteAOutils garde;
            if (!platform::ReserveTenue()) _exit(2);
            std::unique_ptr<char[]> bloc(new char[2 * platform::kTailleReserve]);
            std::memset(bloc.get(), 3, 2 * platform::kTailleReserve);
            _exit(8);  // made with no memory
        } catch (const std::bad_alloc&) {
            _exit(4);  // thrown
        }
    }
    close(tube[1]);
    int etat = 0;
    const bool fini = AttendreEnfant(enfant, etat);
    const std::string dit = LireTout(tube[0]);
    ASSERT_TRUE(fini) << "the request is made again for ever";
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), platform::kCodeSortieSansMemoire)
        << "2: the reserve not taken again, 4: thrown, 8: made, 16: no reserve, 32: no limit, 64: no refusal";
    EXPECT_EQ(dit, "No memory left for the test.\n");
#else
    GTEST_SKIP() << "an address-space limit is needed (and the sanitizer's shadow memory takes it)";
#endif
}

// The last resort, in a child process whose address space is bounded and filled twice
// over, nothing given back by any thread: a request under a guard waits to the bound,
// then the application is asked, once, to give back what it can make again. When it
// gives memory back (half the blocks), the request is made and the program goes on,
// nothing written; when it gives nothing, the recovery copies are written (with room
// made for them: a block of a megabyte is made there; a refusal there is thrown to
// that code) and said, in that order, and the process ends on the memory message.
TEST(GardeBoiteAOutils, AShortageThatLastsHasTheApplicationGiveBackThenWriteItsCopiesBeforeTheEnd) {
#if defined(__linux__) && !defined(ZANDRUP_SANITIZER_SHADOW)
    struct Cas {
        bool rendre;
        int code;
        const char* dit;
    };
    for (const Cas& cas : {Cas{true, 0, "given back;"},
                           Cas{false, platform::kCodeSortieSansMemoire,
                               "nothing given back;written;refusal thrown;said;No memory left for the test.\n"}}) {
        SCOPED_TRACE(cas.rendre ? "memory given back" : "nothing given back");
        int tube[2];
        ASSERT_EQ(pipe(tube), 0);
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            close(tube[0]);
            dup2(tube[1], STDERR_FILENO);
            platform::DefinirMessageSansMemoire("No memory left for the test.");
            { GardeBoiteAOutils garde; }
            if (!platform::ReserveTenue() || !platform::ReserveSecoursTenue()) _exit(16);
            std::vector<std::unique_ptr<char[]>> blocs;
            blocs.reserve(100000);
            gBlocsEnfant = &blocs;
            platform::SecoursSansMemoire secours;
            secours.liberer = cas.rendre ? +[] {
                Dire("given back;");
                for (std::size_t k = 0; k < gBlocsEnfant->size() / 2; ++k) (*gBlocsEnfant)[k].reset();
                return true;
            }
                                         : +[] {
                                               Dire("nothing given back;");
                                               return false;
                                           };
            secours.sauver = [] {
                if (platform::ReserveSecoursTenue()) Dire("room kept;");
                std::unique_ptr<char[]> copie(new char[std::size_t{1} << 20]);
                std::memset(copie.get(), 4, std::size_t{1} << 20);
                Dire("written;");
                try {
                    std::unique_ptr<char[]> tout(new char[std::size_t{1} << 30]);
                    Dire("made;");
                } catch (const std::bad_alloc&) {
                    Dire("refusal thrown;");
                }
            };
            secours.dire = [] { Dire("said;"); };
            platform::DefinirSecoursSansMemoire(secours);
            if (!BornerEspaceAdresses()) _exit(32);
            if (!Remplir(blocs) || !Remplir(blocs)) _exit(64);
            try {
                GardeBoiteAOutils garde;
                std::unique_ptr<char[]> bloc(new char[kBloc]);
                std::memset(bloc.get(), 3, kBloc);
                _exit(0);
            } catch (const std::bad_alloc&) {
                _exit(4);  // thrown
            }
        }
        close(tube[1]);
        int etat = 0;
        const bool fini = AttendreEnfant(enfant, etat);
        const std::string dit = LireTout(tube[0]);
        ASSERT_TRUE(fini) << "the request waits for ever";
        ASSERT_TRUE(WIFEXITED(etat));
        EXPECT_EQ(WEXITSTATUS(etat), cas.code) << "4: thrown, 16: no reserve, 32: no limit, 64: no refusal";
        EXPECT_EQ(dit, cas.dit);
    }
#else
    GTEST_SKIP() << "an address-space limit is needed (and the sanitizer's shadow memory takes it)";
#endif
}

// A refusal outside any guard on a thread that the toolkit started (a thread of its
// own, one of its pool) is served there and the thread goes on: thrown, it would leave
// the toolkit's thread entry and end the process. On the program's own threads (the
// main thread, a thread it starts) it is thrown, for the program's handling.
TEST(GardeBoiteAOutils, ARefusalOnAThreadThatTheToolkitStartedIsServedThere) {
    // In a child process started afresh (the thread-safe style): a refusal thrown where
    // it should be served ends only the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            { GardeBoiteAOutils garde; }
            static std::atomic<int> servis{0};
            auto refus = [] {
                std::get_new_handler()();
                ++servis;
            };
            QThread* fil = QThread::create(refus);
            fil->start();
            fil->wait();
            delete fil;
            QThreadPool pool;
            pool.start(refus);
            pool.waitForDone();
            int code = servis.load() == 2 ? 0 : 1;
            bool lance = false;
            try {
                std::get_new_handler()();
            } catch (const std::bad_alloc&) {
                lance = true;
            }
            if (!lance) code |= 2;
            std::atomic<bool> lanceSurFil{false};
            platform::Thread propre;
            if (!propre.Run([&lanceSurFil] {
                    try {
                        std::get_new_handler()();
                    } catch (const std::bad_alloc&) {
                        lanceSurFil = true;
                    }
                }))
                code |= 8;
            propre.Join();
            if (!lanceSurFil) code |= 4;
            std::fprintf(stderr,
                         "code %d (1: not served on the toolkit's threads, 2: not thrown on the main thread, "
                         "4: not thrown on the program's thread, 8: no thread)\n",
                         code);
            std::fflush(stderr);
            std::_Exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}
