/*
 * Drives CPerformanceApplication with a scripted clock so that the durations are exact. DebutTest
 * takes the first reading and each Top a further one, and FinTest, which reads no clock, sets the
 * report line: parameters, an empty field, then the durations.
 */
#include <gtest/gtest.h>

#include "core/CPerformanceApplication.h"

namespace {

// A probe whose clock reads the values given, one per reading (microseconds).
struct Sonde {
    CPerformanceApplication p;
    std::vector<double> temps;
    size_t i = 0;
    explicit Sonde(std::vector<double> t) : temps(std::move(t)) {
        // The clock keeps a pointer to this object, so a Sonde must stay where it was built. One
        // reading too many makes at() throw, which fails the test.
        p.horloge = [this] { return temps.at(i++); };
    }
};

} // namespace

TEST(CPerformanceApplication, NoStepNoParameterGivesOneTabAndTheLineEnd) {
    Sonde s({1000});
    s.p.DebutTest();
    s.p.FinTest();
    EXPECT_EQ(s.p.texteRapport, "\t\n");
}

TEST(CPerformanceApplication, DurationsInMillisecondsWithThreeDecimals) {
    // 2500 - 1000 = 1500 gives 1.500, and 14845.6 - 2500 = 12345.6 rounds to 12.346.
    Sonde s({1000, 2500, 14845.6, 15095.6});
    s.p.DebutTest();
    s.p.Top();
    s.p.Top();
    s.p.parametre = {"n", "4"};
    s.p.FinTest();
    EXPECT_EQ(s.p.texteRapport, "n\t4\t\t1.500\t12.346\n");
    s.p.Top();   // the series goes on: a second report has three durations
    s.p.FinTest();
    EXPECT_EQ(s.p.texteRapport, "n\t4\t\t1.500\t12.346\t.250\n");
}

TEST(CPerformanceApplication, NewSeriesForgetsTheOldOneButKeepsTheReport) {
    Sonde s({0, 100, 200});
    s.p.DebutTest();
    s.p.Top();
    s.p.parametre = {"a"};
    s.p.FinTest();
    s.p.DebutTest();
    EXPECT_TRUE(s.p.duree.empty());
    EXPECT_TRUE(s.p.parametre.empty());
    EXPECT_EQ(s.p.texteRapport, "a\t\t.100\n");
}

TEST(CPerformanceApplication, TopBeforeAnyStartMeasuresFromZero) {
    Sonde s({3000});
    s.p.Top();
    ASSERT_EQ(s.p.duree.size(), 1u);
    EXPECT_EQ(s.p.duree[0], 3000.0);
}

TEST(CPerformanceApplication, MillisecondPattern) {
    struct Cas { double us; const char* texte; };
    // 999999.6 is 999.9996 ms and rounds up to 1000.000.
    for (const Cas& c : {Cas{250, ".250"}, Cas{0, ".000"}, Cas{1500, "1.500"}, Cas{12345.6, "12.346"},
                         Cas{999999.6, "1000.000"}, Cas{123456789, "123456.789"}}) {
        EXPECT_EQ(CPerformanceApplication::TexteMillisecondes(c.us), c.texte) << c.us;
    }
}
