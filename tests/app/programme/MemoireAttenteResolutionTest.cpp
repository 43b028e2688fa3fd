// In the application's own path (AppZandrup's dispatch, the real circuit window, its
// Switch on/off button and the waiting window): a 4 × 4 resistor grid read on every
// node, whose solve on the resolution thread takes seconds, switched on while an event
// that the wait lets run finds no memory: a timer whose handler the memory refuses (the
// refusal thrown to the dispatch), or a repaint of the schematic in a shortage (every
// request refused from its first, served by the paint's guard). The refusal stops the
// resolution thread as Stop does: the solve's own progress (its looks at the user's
// stop) stays far from the end that an undisturbed solve reaches, and the press ends
// on the memory message with the circuit off, without its results. The next press
// switches the grid on with the readings of an independent nodal solve. The times are
// measured and printed, not asserted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "../../analysis/GrilleCarree.h"
#include "../../analysis/OracleAC.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "analysis/CThreadResolution.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/AppZandrup.h"
#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleDialogues.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "common/NouveauRefusableOperateurs.h"
#include "editor/CCanvasSchema.h"
#include "platform/Thread.h"

namespace {

using Horloge = std::chrono::steady_clock;

// How the event that the wait lets run is refused.
enum class Refus { TimerLance, PeintureEnPenurie };

// The refusal, once the resolution thread runs: a timer of the window's thread that
// either throws std::bad_alloc from its handler, or repaints the schematic, whose paint
// then runs in a shortage (every request refused from its first). It keeps the moment
// of the refusal and whether the thread was still running then.
class Refuseur : public QObject {
public:
    Refuseur(Refus r, QWidget* canvas) : refus_(r), canvas_(canvas) {
        canvas_->installEventFilter(this);
        startTimer(0);
    }
    bool arme = false;
    int refus = 0;
    bool filEnCours = false;
    Horloge::time_point quand{};

protected:
    void timerEvent(QTimerEvent*) override {
        auto fil = ModuleCalculSimulateur::ThreadCalcul();
        if (!arme || !fil || !fil->EnCours()) return;
        arme = false;
        filEnCours = true;
        quand = Horloge::now();
        ++refus;
        if (refus_ == Refus::TimerLance) throw std::bad_alloc();
        peindre_ = true;
        canvas_->repaint();
        peindre_ = false;
    }
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (objet != canvas_ || e->type() != QEvent::Paint || !peindre_ || dedans_) return false;
        // The paint itself, in the shortage.
        dedans_ = true;
        nouveau_refusable::ArmerPenurie(0, {});
        QCoreApplication::sendEvent(canvas_, e);
        nouveau_refusable::Desarmer();
        dedans_ = false;
        return true;
    }

private:
    Refus refus_;
    QWidget* canvas_;
    bool peindre_ = false;
    bool dedans_ = false;
};

class MemoireAttenteResolution : public ::testing::TestWithParam<Refus> {
protected:
    void SetUp() override {
        app = qobject_cast<AppZandrup*>(QCoreApplication::instance());
        ASSERT_NE(app, nullptr);
        pilote = app->Pilote();
        ASSERT_NE(pilote, nullptr);
        fenetre = pilote->Fenetre();
        ASSERT_NE(fenetre, nullptr);
        ModuleDialogues::gQuestionSauver = [](QWidget*, bool, const std::string&) {
            return std::string("NePasEnregistrer");
        };
        fenetre->show();
        QApplication::setActiveWindow(fenetre);
        QApplication::processEvents();
        // The resolution thread's looks at the user's stop: the solve's own progress.
        platform::SetUserCancelledHook([this] {
            if (std::this_thread::get_id() != filFenetre) ++regards;
            return false;
        });
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        nouveau_refusable::Desarmer();
        if (pilote->LeCircuitEstAllume()) Presser();
        pilote->Nouveaudocument();
        QApplication::processEvents();
    }

    void Presser() {
        // The yields run events at most every 50 ms: the press comes after the last.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        fenetre->Event_EnableMenuItems();
        fenetre->Bouton("boutonONOFF")->trigger();
        QApplication::processEvents();
    }
    std::string Message() const { return fenetre->TexteMessage().toStdString(); }

    // The grid, its source of 10 V, and every node's potential by a nodal solve.
    void Grille() {
        g = grille_carree::Dessiner(pilote->Schema(), 4, false, false, true);
        g.source->GetLitteral()->valeur = 10;
        oracle_ac::Reseau oracle;
        oracle.masse = 0;
        oracle.omega = 1;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
                if (j + 1 < 4)
                    oracle.Ajouter({oracle_ac::Type::R, Noeud(i, j), Noeud(i, j + 1),
                                    g.horizontale[ui][uj]->GetLitteral()->valeur});
                if (i + 1 < 4)
                    oracle.Ajouter({oracle_ac::Type::R, Noeud(i + 1, j), Noeud(i, j),
                                    g.verticale[ui][uj]->GetLitteral()->valeur});
            }
        oracle.Ajouter({oracle_ac::Type::E, 0, Noeud(0, 0), 10});
        std::vector<oracle_ac::Complexe> i;
        ASSERT_TRUE(oracle.Resoudre(potentiels, i));
    }
    // The far corner is the ground.
    static int Noeud(int i, int j) { return i == 3 && j == 3 ? 0 : 1 + 4 * i + j; }

    // What the readings of the circuit on do not agree with, empty when all do.
    std::string LecturesFausses() const {
        std::string faux;
        int lues = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const auto& u = g.voltmetre[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
                if (!u) continue;
                ++lues;
                auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(u->GetLitteral()->Notation());
                const double attendue = (potentiels[static_cast<std::size_t>(Noeud(i, j))] - potentiels[0]).real();
                if (!l || std::fabs(l->valeur - attendue) > 1e-9 * std::fabs(attendue) + 1e-12)
                    faux += "node (" + std::to_string(i) + ", " + std::to_string(j) + ") reads " +
                            (l ? std::to_string(l->valeur) : std::string("nothing")) + ", not " +
                            std::to_string(attendue) + "\n";
            }
        if (lues < 10) faux += "only " + std::to_string(lues) + " readings\n";
        return faux;
    }

    AppZandrup* app = nullptr;
    CMarquot* pilote = nullptr;
    FenetreZandrup* fenetre = nullptr;
    grille_carree::Grille g;
    std::vector<oracle_ac::Complexe> potentiels;
    std::atomic<long> regards{0};
    std::thread::id filFenetre = std::this_thread::get_id();
};

} // namespace

TEST_P(MemoireAttenteResolution, ARefusalInAnEventOfTheWaitStopsTheSolveAndEndsOnTheMemoryMessage) {
    ASSERT_NO_FATAL_FAILURE(Grille());
    // The schematic's canvas (a widget of no meta-object of its own).
    CCanvasSchema* canvas = nullptr;
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        if (auto* c = dynamic_cast<CCanvasSchema*>(w); c != nullptr && canvas == nullptr) canvas = c;
    ASSERT_NE(canvas, nullptr);
    // Undisturbed: the solve's progress to its end, and its time.
    regards = 0;
    auto debut = Horloge::now();
    Presser();
    const double entier = std::chrono::duration<double>(Horloge::now() - debut).count();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
    ASSERT_EQ(LecturesFausses(), "");
    const long total = regards.load();
    ASSERT_GT(total, 1000);
    Presser();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());

    Refuseur refuseur(GetParam(), canvas);
    refuseur.arme = true;
    regards = 0;
    Presser();
    const auto fin = Horloge::now();
    ASSERT_EQ(refuseur.refus, 1) << "the wait let no event run";
    EXPECT_TRUE(refuseur.filEnCours);
    const long faits = regards.load();
    // Stopped long before its end.
    EXPECT_LT(faits, total / 2) << faits << " of " << total;
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(Message(), CSolveur::kMemoireInsuffisante);
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    EXPECT_FALSE(pilote->Simulateur()->GetCircuit()->EstEnFonctionnement());
    const double jusquAuMessage = std::chrono::duration<double>(fin - refuseur.quand).count();
    std::printf("[ measure  ] undisturbed switch-on %.3f s; from the refusal to the memory message %.3f s; "
                "the solve's progress %ld of %ld\n",
                entier, jusquAuMessage, faits, total);
    RecordProperty("secondsFromTheRefusalToTheMessage", std::to_string(jusquAuMessage));

    // The memory back: the next press switches the grid on, right.
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
    EXPECT_EQ(Message(), "The circuit is on and is correct.");
    EXPECT_EQ(LecturesFausses(), "");
}

INSTANTIATE_TEST_SUITE_P(Evenements, MemoireAttenteResolution,
                         ::testing::Values(Refus::TimerLance, Refus::PeintureEnPenurie),
                         [](const ::testing::TestParamInfo<Refus>& i) {
                             return std::string(i.param == Refus::TimerLance ? "ATimerThrown" : "APaintInAShortage");
                         });
