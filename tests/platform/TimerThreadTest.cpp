#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Thread.h"
#include "platform/Timer.h"

using namespace platform;

namespace {

// Runs the event loop until `done` holds or `ms` milliseconds have passed.
template <class F>
void SpinUntil(F done, int ms = 2000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(Timer, SingleModeFiresOnceThenTurnsOff) {
    Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.SetPeriod(10);
    t.SetMode(Timer::ModeSingle);
    EXPECT_EQ(fired, 0);  // never inside the call
    SpinUntil([&] { return fired > 0; });
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(t.Mode(), Timer::ModeOff);
    SpinUntil([] { return false; }, 60);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, MultipleModeRepeatsUntilTurnedOff) {
    Timer t;
    int fired = 0;
    t.SetPeriod(5);
    t.Action = [&] {
        if (++fired == 3) t.SetMode(Timer::ModeOff);
    };
    t.SetMode(Timer::ModeMultiple);
    SpinUntil([&] { return fired >= 3; });
    SpinUntil([] { return false; }, 40);
    EXPECT_EQ(fired, 3);
}

TEST(Timer, ResetPostponesTheNextFiring) {
    Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.SetPeriod(300);
    t.SetMode(Timer::ModeSingle);
    SpinUntil([] { return false; }, 150);
    t.Reset();
    SpinUntil([] { return false; }, 150);  // 300 ms after the start, 150 after the reset
    EXPECT_EQ(fired, 0);
    SpinUntil([&] { return fired > 0; });
    EXPECT_EQ(fired, 1);
}

TEST(Timer, ActionMayDestroyItsTimer) {
    auto* t = new Timer;
    bool ran = false;
    t->SetPeriod(1);
    t->Action = [&] {
        ran = true;
        delete t;
    };
    t->SetMode(Timer::ModeMultiple);
    SpinUntil([&] { return ran; });
    EXPECT_TRUE(ran);
    SpinUntil([] { return false; }, 20);  // the released QTimer goes away without firing again
}

// An action that the memory refuses (std::bad_alloc, caught at the dispatch of the
// event) leaves its timer as it was: it fires again, a later action may still destroy
// it, and one destroyed afterwards from outside its action goes without firing again.
TEST(Timer, AnActionCutByARefusalLeavesItsTimerWhole) {
    {
        Timer t;
        int feux = 0;
        t.SetPeriod(1);
        t.Action = [&feux] {
            if (++feux == 1) throw std::bad_alloc();
        };
        t.SetMode(Timer::ModeMultiple);
        SpinUntil([&] { return feux >= 3; });
        EXPECT_GE(feux, 3);
    }
    auto* t = new Timer;
    int feux = 0;
    t->SetPeriod(1);
    t->Action = [&] {
        if (++feux == 1) throw std::bad_alloc();
        delete t;
    };
    t->SetMode(Timer::ModeMultiple);
    SpinUntil([&] { return feux >= 2; });
    EXPECT_EQ(feux, 2);
    SpinUntil([] { return false; }, 20);  // the released QTimer goes away without firing again
    EXPECT_EQ(feux, 2);
}

TEST(Thread, BodyPollsItsStopFlagWithoutAReference) {
    Thread th;
    th.StackSize = 1 << 20;
    std::atomic<bool> started{false};
    std::atomic<int> polls{0};
    bool stoppedFromInside = false;
    EXPECT_EQ(th.State(), Thread::NotRunning);
    ASSERT_TRUE(th.Run([&] {
        started = true;
        while (!platform::StopRequested()) {
            ++polls;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stoppedFromInside = platform::UserCancelled();
    }));
    while (!started) std::this_thread::yield();
    EXPECT_EQ(th.State(), Thread::Running);
    EXPECT_FALSE(th.Run([] {}));  // already running
    EXPECT_FALSE(th.StopRequested());
    th.RequestStop();
    EXPECT_TRUE(th.StopRequested());
    th.Join();
    EXPECT_EQ(th.State(), Thread::NotRunning);
    EXPECT_TRUE(stoppedFromInside);
    EXPECT_GE(polls.load(), 0);
    // The calling (GUI) thread has no stop flag.
    EXPECT_FALSE(platform::StopRequested());
}

TEST(Thread, RunsAgainWithAFreshFlagAndJoinsOnDestruction) {
    std::atomic<bool> flagAtStart{true};
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    {
        Thread th;
        th.Run([] {});
        th.RequestStop();
        th.Join();
        th.Run([&] {
            flagAtStart = platform::StopRequested();
            started = true;
            while (!platform::StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ended = true;
        });
        while (!started) std::this_thread::yield();
    }  // asks the body to stop and waits for it
    EXPECT_FALSE(flagAtStart);
    EXPECT_TRUE(ended);
}

TEST(Thread, ExceptionOfTheBodyIsThrownByJoin) {
    Thread th;
    th.Run([] { throw std::runtime_error("body failed"); });
    EXPECT_THROW(th.Join(), std::runtime_error);
    EXPECT_NO_THROW(th.Join());  // once only
    EXPECT_EQ(th.State(), Thread::NotRunning);
    Thread dropped;
    dropped.Run([] { throw std::runtime_error("never seen"); });
}  // the destructor drops it

// The stack asked for is the stack the body runs on (at least that size), and
// StackLimit tells its lowest address.
TEST(Thread, BodyRunsOnTheStackSizeAskedFor) {
    for (std::size_t voulue : {std::size_t{0xE2000}, std::size_t{4} << 20, std::size_t{20000}}) {
        SCOPED_TRACE(voulue);
        Thread th;
        th.StackSize = voulue;
        std::size_t taille = 0;
        std::uintptr_t bas = 0, limite = 0, ici = 0;
        ASSERT_TRUE(th.Run([&] {
            pthread_attr_t attr;
            ASSERT_EQ(pthread_getattr_np(pthread_self(), &attr), 0);
            void* adresse = nullptr;
            ASSERT_EQ(pthread_attr_getstack(&attr, &adresse, &taille), 0);
            pthread_attr_destroy(&attr);
            bas = reinterpret_cast<std::uintptr_t>(adresse);
            limite = StackLimit();
            ici = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        }));
        th.Join();
        EXPECT_GE(taille, voulue);
        EXPECT_EQ(limite, bas);
        EXPECT_GT(ici, bas);
        EXPECT_LT(ici, bas + taille);
    }
}

TEST(Thread, UserCancelledFollowsTheApplicationHook) {
    bool cancel = false;
    SetUserCancelledHook([&] { return cancel; });
    EXPECT_FALSE(UserCancelled());
    cancel = true;
    EXPECT_TRUE(UserCancelled());
    SetUserCancelledHook(nullptr);
    EXPECT_FALSE(UserCancelled());
}

TEST(Cede, ProcessesEventsAtMostEvery50Ms) {
    int delivered = 0;
    auto post = [&] { QTimer::singleShot(0, [&] { ++delivered; }); };
    SpinUntil([] { return false; }, kCedeIntervalMs + 10);  // any earlier Cede is long past
    post();
    Cede();
    EXPECT_EQ(delivered, 1);
    post();
    Cede();  // too soon after the previous processing
    EXPECT_EQ(delivered, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(kCedeIntervalMs + 5));
    Cede();
    EXPECT_EQ(delivered, 2);
}

TEST(Cede, DoesNothingOnAWorkerThread) {
    int delivered = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(kCedeIntervalMs + 5));
    QTimer::singleShot(0, [&] { ++delivered; });
    std::thread worker([] { Cede(); });
    worker.join();
    EXPECT_EQ(delivered, 0);
    Cede();
    EXPECT_EQ(delivered, 1);
}

TEST(Cede, DoesNothingWhileSuspendedOnItsThread) {
    int delivered = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(kCedeIntervalMs + 5));
    QTimer::singleShot(0, [&] { ++delivered; });
    {
        SansCede sansCede;
        {
            SansCede imbrique;
        }
        EXPECT_TRUE(CedeSuspendu());
        Cede();
        EXPECT_EQ(delivered, 0);
    }
    EXPECT_FALSE(CedeSuspendu());
    Cede();
    EXPECT_EQ(delivered, 1);
}

// User input posted while an operation yields waits until the operation is over, in
// its order; timers run meanwhile.
TEST(Cede, HoldsUserInputBackButRunsTimers) {
    class Journal : public QObject {
    public:
        std::vector<QEvent::Type> recus;
        bool event(QEvent* e) override {
            recus.push_back(e->type());
            return true;
        }
    } journal;
    const QPointF p(3, 4);
    QCoreApplication::postEvent(&journal, new QMouseEvent(QEvent::MouseButtonPress, p, p, Qt::LeftButton,
                                                          Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&journal, new QMouseEvent(QEvent::MouseButtonRelease, p, p, Qt::LeftButton,
                                                          Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(&journal, new QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier));
    int timers = 0;
    QTimer::singleShot(0, [&] { ++timers; });
    std::this_thread::sleep_for(std::chrono::milliseconds(kCedeIntervalMs + 5));
    Cede();
    EXPECT_EQ(timers, 1);
    EXPECT_TRUE(journal.recus.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(journal.recus, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                        QEvent::KeyPress}));
}

// A timer refused its memory in a yield of a computation: the dispatch of its event
// (the tests' application, as the program's) records the refusal on the innermost
// computation that yields, never on an outer one; outside any, nothing is recorded.
// Inside a zone the computation's next yield of a loop throws std::bad_alloc; outside
// one it only yields.
TEST(Cede, ATimerRefusedInAYieldIsTheInnermostComputations) {
    auto refuser = [] { QTimer::singleShot(0, [] { throw std::bad_alloc(); }); };
    auto ceder = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kCedeIntervalMs + 5));
        Cede();
    };
    {
        CalculCedant exterieur;
        {
            CalculCedant interieur;
            refuser();
            ceder();
            EXPECT_TRUE(interieur.Refusee());
            EXPECT_TRUE(RefusDansLeCalcul());
        }
        EXPECT_FALSE(exterieur.Refusee());
        EXPECT_FALSE(RefusDansLeCalcul());
        // Outside a zone the loops' yields go on.
        refuser();
        ceder();
        EXPECT_TRUE(exterieur.Refusee());
        EXPECT_NO_THROW(CederOuArreter());
    }
    {
        CalculCedant calcul;
        ZoneArretable zone;
        EXPECT_NO_THROW(CederOuArreter());
        refuser();
        std::this_thread::sleep_for(std::chrono::milliseconds(kCedeIntervalMs + 5));
        EXPECT_THROW(CederOuArreter(), std::bad_alloc);
    }
    EXPECT_FALSE(RefusDansLeCalcul());
    refuser();
    ceder();
    EXPECT_FALSE(SignalerRefusDansUnCalcul());
}

// A refusal that a guard of the toolkit served in a timer that a yield let in (the
// handler ended whole, nothing reached the dispatch) is the yielding computation's as
// well: inside a zone its next yield of a loop throws std::bad_alloc, and the
// computation's wait for its thread takes it too. One served in the computation's own
// call into the toolkit, or in the code of an inner computation that the timer started,
// is not the outer one's to take.
TEST(Cede, ARefusalServedInAYieldIsTheYieldingComputations) {
    const unsigned long servisAvant = GardeBoiteAOutils::RefusServis();
    auto servir = [] {
        GardeBoiteAOutils garde;
        std::get_new_handler()();  // what operator new calls at a refusal
    };
    auto attendreLeCede = [] { std::this_thread::sleep_for(std::chrono::milliseconds(kCedeIntervalMs + 5)); };
    {
        CalculCedant calcul;
        ZoneArretable zone;
        servir();
        EXPECT_FALSE(calcul.Refusee());
        attendreLeCede();
        EXPECT_NO_THROW(CederOuArreter());
        QTimer::singleShot(0, servir);
        attendreLeCede();
        EXPECT_THROW(CederOuArreter(), std::bad_alloc);
        EXPECT_TRUE(calcul.Refusee());
    }
    {
        CalculCedant exterieur;
        int interieurRefuse = -1;
        QTimer::singleShot(0, [&] {
            CalculCedant interieur;
            servir();
            interieurRefuse = interieur.Refusee();
        });
        attendreLeCede();
        Cede();
        EXPECT_EQ(interieurRefuse, 0);
        EXPECT_FALSE(exterieur.Refusee());
    }
    {
        CalculCedant attente;
        {
            EvenementsDuCalcul evenements;
            QTimer::singleShot(0, servir);
            SpinUntil([&] { return attente.Refusee(); });
        }
        EXPECT_TRUE(attente.Refusee());
    }
    EXPECT_EQ(GardeBoiteAOutils::RefusServis(), servisAvant + 4);
    EXPECT_TRUE(ReserveTenue());
}
