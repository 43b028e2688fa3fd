// A shortage of memory through the program's operator new (every request refused from
// one on): under a guard of the toolkit every request is made, each refusal counted,
// however many; outside one each is thrown. A thread that the toolkit did not start
// yields for the first time in a shortage without a request: the yield asks the
// toolkit nothing.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "common/NouveauRefusableOperateurs.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Thread.h"

using platform::GardeBoiteAOutils;

TEST(Penurie, UnderAGuardEveryRequestIsMadeAndCountedOutsideEachIsThrown) {
    std::vector<std::unique_ptr<std::string>> faits;
    faits.reserve(1000);
    const unsigned long avant = GardeBoiteAOutils::RefusServis();
    int lances = 0;
    {
        GardeBoiteAOutils garde;
        nouveau_refusable::ArmerPenurie(0, {});
        for (int k = 0; k < 1000; ++k) {
            try {
                faits.push_back(std::make_unique<std::string>(100, 'z'));
            } catch (const std::bad_alloc&) {
                ++lances;
            }
        }
        nouveau_refusable::Desarmer();
    }
    EXPECT_EQ(lances, 0);
    ASSERT_EQ(faits.size(), 1000u);
    EXPECT_EQ(*faits.back(), std::string(100, 'z'));
    // A string and its text: two requests each.
    EXPECT_EQ(GardeBoiteAOutils::RefusServis(), avant + 2000);
    EXPECT_TRUE(platform::ReserveTenue());
    faits.clear();
    nouveau_refusable::ArmerPenurie(0, {});
    for (int k = 0; k < 10; ++k) {
        try {
            faits.push_back(std::make_unique<std::string>(100, 'z'));
        } catch (const std::bad_alloc&) {
            ++lances;
        }
    }
    nouveau_refusable::Desarmer();
    EXPECT_EQ(lances, 10);
    EXPECT_TRUE(faits.empty());
    EXPECT_EQ(GardeBoiteAOutils::RefusServis(), avant + 2000);
}

// Threads that the toolkit did not start (the resolution thread's kind), each in a
// shortage from its first request on: their first yields, of every kind, inside a zone
// of a computation or not, make no request and throw nothing.
TEST(Penurie, ANewThreadsFirstYieldsMakeNoRequest) {
    { GardeBoiteAOutils garde; }  // the handler of refusals installed
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("thread " + std::to_string(k));
        platform::Thread fil;
        bool lance = false, refuse = true;
        ASSERT_TRUE(fil.Run([&lance, &refuse, k] {
            nouveau_refusable::ArmerPenurie(0, {});
            try {
                if (k % 2 == 0) {
                    platform::Cede();
                } else {
                    platform::ZoneArretable zone;
                    platform::CederOuArreter();
                }
                for (unsigned n = 0; n < 4 * platform::kPasEntreDeuxCedes; ++n) {
                    platform::CedeParPas();
                    platform::CederOuArreterParPas();
                }
                platform::ZoneArretable zone;
                for (int n = 0; n < 200; ++n) platform::CederOuArreter();
            } catch (...) {
                lance = true;
            }
            refuse = nouveau_refusable::Refusee();
            nouveau_refusable::Desarmer();
        }));
        fil.Join();
        EXPECT_FALSE(lance);
        EXPECT_FALSE(refuse);
    }
}
