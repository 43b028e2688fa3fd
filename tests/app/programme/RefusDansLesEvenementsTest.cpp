// In the application's own path (AppZandrup's dispatch of events, the real circuit
// window and its Switch on/off button): a timer whose handler the memory refuses, while
// a switch-on lets events run (the yields of an inline solve, or the wait behind the
// waiting window while the resolution thread solves). The handler is cut at the
// event's dispatch, or its refusal is served from the memory reserve by a guard of the
// toolkit (as a repaint's is) and the handler ends whole; either way the switch-on
// ends as one that the memory could not hold (the
// circuit off, the message that it is too large, nothing of its results left), and
// once the memory is back the next press switches the circuit on with its right
// values. A handler refused outside any computation is told at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <chrono>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "FenetreProgrammeTestSupport.h"
#include "../../analysis/DessinCircuit.h"
#include "../../analysis/GrilleCarree.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/AppZandrup.h"
#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleDialogues.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

// A timer of the window's thread whose handler the memory refuses once it is armed:
// while a circuit is being switched on when `pendantAllumage`, at any time otherwise.
// The refusal is thrown out of the handler, or (`servi`) served under a guard of the
// toolkit, as operator new has it served.
class TimerRefuse : public QObject {
public:
    explicit TimerRefuse(bool pendantAllumage, bool servi = false) : pendantAllumage_(pendantAllumage), servi_(servi) {
        startTimer(0);
    }
    bool arme = false;
    int refus = 0;

protected:
    void timerEvent(QTimerEvent*) override {
        if (!arme || (pendantAllumage_ && !ModuleCalculSimulateur::ResolutionEnCours())) return;
        arme = false;
        ++refus;
        if (!servi_) throw std::bad_alloc();
        platform::GardeBoiteAOutils garde;
        const unsigned long servis = platform::GardeBoiteAOutils::RefusServis();
        std::get_new_handler()();
        EXPECT_EQ(platform::GardeBoiteAOutils::RefusServis(), servis + 1);
    }

private:
    bool pendantAllumage_;
    bool servi_;
};

class RefusDansLesEvenements : public programme_test::FenetreProgramme {
protected:
    void TearDown() override {
        if (pilote->LeCircuitEstAllume()) Presser();
        pilote->Nouveaudocument();
        QApplication::processEvents();
    }

    // The Switch on/off button pressed, and the events it leaves behind run. The
    // yields of a computation run events at most every 50 ms: the press comes long
    // enough after the last one.
    std::string Message() const { return fenetre->TexteMessage().toStdString(); }
    double Lecture(const std::shared_ptr<CBloc>& appareil) const {
        auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(appareil->GetLitteral()->Notation());
        EXPECT_NE(l, nullptr);
        return l ? l->valeur : NAN;
    }
    // The circuit off with the message of a switch-on that the memory could not hold,
    // and no reading of its results.
    void EteintFauteDeMemoire() {
        EXPECT_FALSE(pilote->LeCircuitEstAllume());
        EXPECT_EQ(Message(), CSolveur::kMemoireInsuffisante);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        EXPECT_FALSE(pilote->Simulateur()->GetCircuit()->EstEnFonctionnement());
    }

};

} // namespace

// A divider (two resistor branches: solved inline, on the window's thread): the timer
// runs in a yield of the solve.
TEST_F(RefusDansLesEvenements, ATimerRefusedInAnInlineSwitchOnEndsItOnTheMemoryMessage) {
    const std::shared_ptr<CBloc> u = Diviseur();
    const double attendue = 12.0 * 3000.0 / 4000.0;
    for (const bool servi : {false, true}) {
        SCOPED_TRACE(servi ? "served" : "thrown");
        TimerRefuse timer(true, servi);
        timer.arme = true;
        Presser();
        ASSERT_EQ(timer.refus, 1) << "the switch-on let no event run";
        EteintFauteDeMemoire();
        Presser();
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
        EXPECT_EQ(Message(), "The circuit is on and is correct.");
        EXPECT_NEAR(Lecture(u), attendue, 1e-12 * attendue);
        Presser();
        ASSERT_FALSE(pilote->LeCircuitEstAllume());
    }
}

// A grid with shunts (solved on the resolution thread behind the waiting window): the
// timer runs in the wait. The same grid switched on undisturbed first gives the reading
// that the press after the refused one must give again.
TEST_F(RefusDansLesEvenements, ATimerRefusedInTheWaitOfAThreadedSwitchOnEndsItOnTheMemoryMessage) {
    const grille_carree::Grille g = grille_carree::Dessiner(pilote->Schema(), 3, false, true, false);
    const std::shared_ptr<CBloc> u = g.voltmetre[0][2];
    ASSERT_NE(u, nullptr);
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
    const double avant = Lecture(u);
    Presser();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    for (const bool servi : {false, true}) {
        SCOPED_TRACE(servi ? "served" : "thrown");
        TimerRefuse timer(true, servi);
        timer.arme = true;
        Presser();
        ASSERT_EQ(timer.refus, 1) << "the switch-on let no event run";
        EteintFauteDeMemoire();
        Presser();
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
        EXPECT_EQ(Message(), "The circuit is on and is correct.");
        EXPECT_EQ(Lecture(u), avant);
        Presser();
        ASSERT_FALSE(pilote->LeCircuitEstAllume());
    }
}

// Outside any computation, the refused handler is told at once, and the window goes on.
TEST_F(RefusDansLesEvenements, ATimerRefusedOutsideAComputationIsToldAtOnce) {
    TimerRefuse timer(false);
    timer.arme = true;
    QTest::qWait(20);
    ASSERT_EQ(timer.refus, 1);
    EXPECT_EQ(Message(), CSolveur::kMemoireInsuffisante);
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
}
