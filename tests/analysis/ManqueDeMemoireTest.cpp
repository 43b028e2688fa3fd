// A computation run again and again within the memory it has: a run that the memory
// cannot hold tells the active document so, once per run; the next run that ends takes
// that message back, once; runs that end after it take nothing back. A run whose yield
// lets in a timer that the memory refuses is one that the memory could not hold.
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <thread>
#include <string>
#include <vector>

#include "analysis/CSolveur.h"
#include "analysis/ModuleManqueDeMemoire.h"
#include "common/PiloteEspion.h"
#include "platform/Cede.h"
#include "platform/Timer.h"

TEST(ManqueDeMemoire, TheNextRunThatEndsTakesTheMessageBack) {
    testsupport::PiloteInstalle p;
    const std::string trop = CSolveur::kMemoireInsuffisante;
    bool signale = false;
    int executions = 0;
    auto calcul = [&executions](bool refuse) {
        return [&executions, refuse] {
            ++executions;
            if (refuse) throw std::bad_alloc();
        };
    };
    struct Pas {
        bool refuse;
        std::vector<std::string> messages, retires;
    };
    const Pas pas[] = {
        {false, {}, {}},
        {true, {trop}, {}},
        {true, {trop, trop}, {}},
        {false, {trop, trop}, {trop}},
        {false, {trop, trop}, {trop}},
        {true, {trop, trop, trop}, {trop}},
        {false, {trop, trop, trop}, {trop, trop}},
    };
    for (const Pas& e : pas) {
        SCOPED_TRACE(executions);
        EXPECT_EQ(ModuleManqueDeMemoire::gCalculSansManqueDeMemoire(calcul(e.refuse), signale), !e.refuse);
        EXPECT_EQ(signale, e.refuse);
        EXPECT_EQ(p.pilote.messages, e.messages);
        EXPECT_EQ(p.pilote.retires, e.retires);
    }
    EXPECT_EQ(executions, 7);
    // The single-run form tells the lack and takes nothing back.
    EXPECT_FALSE(ModuleManqueDeMemoire::gCalculSansManqueDeMemoire(calcul(true)));
    EXPECT_TRUE(ModuleManqueDeMemoire::gCalculSansManqueDeMemoire(calcul(false)));
    EXPECT_EQ(p.pilote.messages.size(), 4u);
    EXPECT_EQ(p.pilote.retires.size(), 2u);
}

TEST(ManqueDeMemoire, ARunWhoseYieldLetsInARefusedTimerIsOneTheMemoryCouldNotHold) {
    testsupport::PiloteInstalle p;
    platform::Timer timer;
    int refus = 0;
    timer.Action = [&refus] {
        ++refus;
        throw std::bad_alloc();
    };
    bool fini = false;
    auto calcul = [&] {
        timer.SetPeriod(0);
        timer.SetMode(platform::Timer::ModeSingle);
        std::this_thread::sleep_for(std::chrono::milliseconds(platform::kCedeIntervalMs + 5));
        platform::Cede();
        fini = true;
    };
    EXPECT_FALSE(ModuleManqueDeMemoire::gCalculSansManqueDeMemoire(calcul));
    EXPECT_EQ(refus, 1);
    // The computation ran to its end (no zone stops it), then counted as refused.
    EXPECT_TRUE(fini);
    EXPECT_EQ(p.pilote.messages, std::vector<std::string>{CSolveur::kMemoireInsuffisante});
    // The next run, undisturbed, ends.
    fini = false;
    EXPECT_TRUE(ModuleManqueDeMemoire::gCalculSansManqueDeMemoire([&fini] { fini = true; }));
    EXPECT_TRUE(fini);
}
