// Collecting a thread once its body has ended, without waiting for what the thread
// does after it: what the body wrote is there, an exception that left it is thrown
// again once, and the thread's own end goes on by itself.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/Thread.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {
std::atomic<bool> gFinDuFil{false};
// A thread-local object whose destruction, after the body, takes a while.
struct Lent {
    int valeur = 0;
    ~Lent() {
        std::this_thread::sleep_for(1s);
        gFinDuFil = true;
    }
};
} // namespace

TEST(ThreadFinCorps, JoinBodyReturnsOnceTheBodyHasEndedNotTheThread) {
    gFinDuFil = false;
    Thread th;
    int ecrit = 0;
    ASSERT_TRUE(th.Run([&] {
        thread_local Lent lent;
        lent.valeur = 7;
        ecrit = lent.valeur;
    }));
    th.JoinBody();
    EXPECT_EQ(ecrit, 7);
    EXPECT_EQ(th.State(), Thread::NotRunning);
    EXPECT_FALSE(gFinDuFil) << "waited for the thread's own end";
    // Collected: a second call, Join and the destructor do nothing more.
    th.JoinBody();
    th.Join();
    for (int k = 0; k < 500 && !gFinDuFil; ++k) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(gFinDuFil);
    // A new run on the same object after it.
    bool encore = false;
    ASSERT_TRUE(th.Run([&] { encore = true; }));
    th.JoinBody();
    EXPECT_TRUE(encore);
}

TEST(ThreadFinCorps, JoinBodyThrowsTheBodysExceptionOnce) {
    Thread th;
    ASSERT_TRUE(th.Run([] { throw std::runtime_error("body failed"); }));
    EXPECT_THROW(th.JoinBody(), std::runtime_error);
    EXPECT_NO_THROW(th.JoinBody());
    EXPECT_NO_THROW(th.Join());
}

// A step's own look at the stop: inside a zone it ends the step once the user has
// stopped, outside any zone (the window's own work) it lets it go on.
TEST(ThreadFinCorps, ArreterSiDemandeStopsInsideAZoneOnly) {
    bool arrete = false;
    SetUserCancelledHook([&arrete] { return arrete; });
    EXPECT_NO_THROW(ArreterSiDemande());
    arrete = true;
    EXPECT_NO_THROW(ArreterSiDemande());
    {
        ZoneArretable zone;
        EXPECT_THROW(ArreterSiDemande(), ArretDemande);
        arrete = false;
        EXPECT_NO_THROW(ArreterSiDemande());
    }
    SetUserCancelledHook(nullptr);
}
