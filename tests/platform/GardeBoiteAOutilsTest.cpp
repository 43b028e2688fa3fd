// The guard of calls into the toolkit and the memory reserve: a refusal of operator new
// under a guard is served once (the reserve given back, the request made again) and
// counted; a second one under the same outermost guard, or one outside any guard, is
// thrown; the outermost guard's end takes the reserve again; a service that model code
// asks for throws the refusal it served once it has returned. Under a limit of the
// address space, the reserve given back at a refusal is room for what follows, and it
// is taken again only once the memory allows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/GardeBoiteAOutils.h"

using platform::GardeBoiteAOutils;

// What operator new calls when the memory refuses a request.
static void Refus() {
    std::new_handler gestionnaire = std::get_new_handler();
    ASSERT_NE(gestionnaire, nullptr);
    gestionnaire();
}

TEST(GardeBoiteAOutils, ARefusalUnderAGuardIsServedOnceAndCounted) {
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
            // Nothing more to give back under the same outermost guard.
            GardeBoiteAOutils interieure;
            EXPECT_THROW(Refus(), std::bad_alloc);
        }
        // An inner guard's end leaves the reserve to the outermost one.
        EXPECT_FALSE(platform::ReserveTenue());
    }
    EXPECT_TRUE(platform::ReserveTenue());
    EXPECT_FALSE(GardeBoiteAOutils::Active());
    // Outside any guard the reserve goes back all the same, and the refusal is thrown.
    EXPECT_THROW(Refus(), std::bad_alloc);
    EXPECT_FALSE(platform::ReserveTenue());
    EXPECT_EQ(GardeBoiteAOutils::RefusServis(), avant + 1);
    // A later outermost guard starts with the reserve and serves again.
    {
        GardeBoiteAOutils garde;
        EXPECT_TRUE(platform::ReserveTenue());
        EXPECT_NO_THROW(Refus());
    }
    EXPECT_EQ(GardeBoiteAOutils::RefusServis(), avant + 2);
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

// In a child process whose address space is bounded a little above what it holds: the
// memory filled in blocks until operator new refuses one; the reserve given back then,
// 3 MB of small blocks still find room; a guard made then cannot take the reserve
// again; once the blocks are freed, the next guard takes it.
TEST(GardeBoiteAOutils, TheReserveGivenBackAtARefusalIsRoomForWhatFollows) {
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        { GardeBoiteAOutils garde; }
        if (!platform::ReserveTenue()) _exit(16);
        std::vector<std::unique_ptr<char[]>> blocs;
        blocs.reserve(100000);
        unsigned long long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        const auto tenu = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        rlimit limite{tenu + (rlim_t{64} << 20), tenu + (rlim_t{64} << 20)};
        if (setrlimit(RLIMIT_AS, &limite) != 0) _exit(32);
        constexpr std::size_t kBloc = std::size_t{256} << 10;
        bool refuse = false;
        while (!refuse && blocs.size() < blocs.capacity()) {
            try {
                blocs.emplace_back(new char[kBloc]);
                std::memset(blocs.back().get(), 1, kBloc);
            } catch (const std::bad_alloc&) {
                refuse = true;
            }
        }
        int code = refuse ? 0 : 64;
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
