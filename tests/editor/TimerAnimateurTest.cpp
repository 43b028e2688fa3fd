// The blink timer: the object is drawn at once, then hidden and shown in turn at every
// half period; each hidden half ends one period and the last one ends the blinking.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "editor/CAnimateur2DClignotant.h"
#include "editor/CTimerAnimateur.h"

namespace {

// An animator that only records what the timer asks of it, with the time of each call.
class AnimateurTemoin : public CAnimateur2DClignotant {
public:
    void DessinerObjet() override { Noter('D'); }
    void EffacerObjet() override { Noter('E'); }
    void ClignotementTermine() override {
        Noter('T');
        if (surFin) surFin();
    }
    void Noter(char c) {
        journal += c;
        instants.push_back(horloge.isValid() ? horloge.elapsed() : 0);
    }
    std::string journal;
    std::vector<qint64> instants;
    QElapsedTimer horloge;
    std::function<void()> surFin;
};

} // namespace

TEST(CTimerAnimateur, BlinksTheGivenNumberOfPeriodsThenReportsTheEnd) {
    // Each case: the number of periods, the calls seen tick by tick (the first letter
    // is Marche's own drawing).
    struct Cas {
        int nombre;
        std::string attendu;
    };
    const std::vector<Cas> cas = {{4, "DEDEDEDET"}, {1, "DET"}, {0, "DET"}, {-3, "DET"}, {2, "DEDET"}};
    for (const Cas& c : cas) {
        AnimateurTemoin a;
        CTimerAnimateur t;
        t.Marche(&a, c.nombre, 1000);
        EXPECT_EQ(t.Period(), 500);
        EXPECT_EQ(t.Mode(), platform::Timer::ModeMultiple);
        EXPECT_TRUE(t.clignotantAllume);
        EXPECT_EQ(t.monAnimateur, &a);
        for (int k = 0; k < 12 && t.Mode() != platform::Timer::ModeOff; ++k) t.Event_Action();
        EXPECT_EQ(a.journal, c.attendu) << c.nombre << " periods";
        // Finished: off, the count spent, the object erased; the animator is kept until
        // its own answer to the end stops the timer.
        EXPECT_EQ(t.Mode(), platform::Timer::ModeOff);
        EXPECT_LE(t.nombreDePeriodesRestant, 0);
        EXPECT_FALSE(t.clignotantAllume);
        EXPECT_EQ(t.monAnimateur, &a);
    }
}

TEST(CTimerAnimateur, StopAndResetLeaveTheObjectAsItWasAndReportNothing) {
    AnimateurTemoin a;
    CTimerAnimateur t;
    // Marche without an animator leaves the timer as it was.
    t.Marche(nullptr, 4, 1000);
    EXPECT_EQ(t.Mode(), platform::Timer::ModeOff);
    EXPECT_EQ(t.Period(), 1000);
    EXPECT_EQ(t.nombreDePeriodesRestant, 0);
    t.Marche(&a, 4, 1000);
    t.Marche(nullptr, 2, 300);
    EXPECT_EQ(t.monAnimateur, &a);
    EXPECT_EQ(t.Period(), 500);
    EXPECT_EQ(t.nombreDePeriodesRestant, 4);
    // Arret in the lit half: the object stays drawn, no end notice.
    t.Arret();
    EXPECT_EQ(a.journal, "D");
    EXPECT_EQ(t.monAnimateur, nullptr);
    EXPECT_EQ(t.Mode(), platform::Timer::ModeOff);
    EXPECT_EQ(t.nombreDePeriodesRestant, 0);
    EXPECT_FALSE(t.clignotantAllume);
    // A tick that finds no animator resets the timer and draws nothing.
    t.SetMode(platform::Timer::ModeMultiple);
    t.Event_Action();
    EXPECT_EQ(a.journal, "D");
    EXPECT_EQ(t.Mode(), platform::Timer::ModeOff);
}

TEST(CTimerAnimateur, ASecondStartTakesTheNewAnimatorWithoutTouchingThePrevious) {
    AnimateurTemoin premier, second;
    CTimerAnimateur t;
    t.Marche(&premier, 4, 1000);
    t.Event_Action();   // hidden: 3 periods left
    t.Marche(&second, 1, 200);
    EXPECT_EQ(t.Period(), 100);
    EXPECT_EQ(t.nombreDePeriodesRestant, 1);
    EXPECT_TRUE(t.clignotantAllume);
    t.Event_Action();
    EXPECT_EQ(premier.journal, "DE");
    EXPECT_EQ(second.journal, "DET");
    // An odd period is halved downwards.
    t.Marche(&second, 1, 41);
    EXPECT_EQ(t.Period(), 20);
}

TEST(CTimerAnimateur, RunsOnTheEventLoopAtHalfPeriods) {
    AnimateurTemoin a;
    CTimerAnimateur t;
    bool fini = false;
    // The answer to the end stops the timer, as the canvas's does.
    a.surFin = [&] {
        t.Arret();
        fini = true;
    };
    a.horloge.start();
    t.Marche(&a, 3, 80);   // ticks every 40 ms: shown 0-40, 80-120, 160-200; over at 200
    ASSERT_TRUE(QTest::qWaitFor([&] { return fini; }, 5000));
    EXPECT_EQ(a.journal, "DEDEDET");
    ASSERT_EQ(a.instants.size(), 7u);
    for (size_t k = 1; k < 6; ++k) EXPECT_GE(a.instants[k], static_cast<qint64>(40 * k) - 2) << k;
    // The end comes with the last erase, not a tick (40 ms) later; a loaded machine may
    // still put a millisecond or two between the two calls.
    EXPECT_LT(a.instants[6] - a.instants[5], 20);
    EXPECT_EQ(t.Mode(), platform::Timer::ModeOff);
    EXPECT_EQ(t.monAnimateur, nullptr);
    // Nothing more happens afterwards.
    QTest::qWait(120);
    EXPECT_EQ(a.journal, "DEDEDET");
}
