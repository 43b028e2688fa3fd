#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/CGestionErreurFatale.h"
#include "app/DialogueErreurFatale.h"

namespace {

// A handler whose dialog and process end are recorded instead of shown and run.
struct Temoin {
    CGestionErreurFatale g;
    std::vector<std::string> codes, textes;
    std::vector<int> sorties;
    QThread* filDuDialogue = nullptr;
    Temoin() {
        g.montrer = [this](const std::string& c, const std::string& t) {
            codes.push_back(c);
            textes.push_back(t);
            filDuDialogue = QThread::currentThread();
        };
        g.terminer = [this](int code) { sorties.push_back(code); };
    }
};

} // namespace

TEST(CGestionErreurFatale, OnTheGuiThreadShowsTheDialogThenEndsWithAFailureCode) {
    Temoin t;
    t.g.Traiter("0000002");
    ASSERT_EQ(t.codes, std::vector<std::string>{"0000002"});
    EXPECT_EQ(t.textes[0], "Sorry, an error occurred, the application must quit.\nError : 0000002");
    ASSERT_EQ(t.sorties.size(), 1u);
    EXPECT_NE(t.sorties[0], 0);
}

TEST(CGestionErreurFatale, FromAWorkerTheGuiThreadShowsTheDialog) {
    Temoin t;
    std::atomic<bool> fini{false};
    std::thread travailleur([&] {
        t.g.Traiter("0403061");
        fini = true;
    });
    // The worker waits for the GUI thread, which shows the dialog when it runs its events.
    for (int i = 0; i < 500 && !fini; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    travailleur.join();
    EXPECT_TRUE(fini);
    EXPECT_EQ(t.codes, std::vector<std::string>{"0403061"});
    EXPECT_EQ(t.filDuDialogue, QCoreApplication::instance()->thread());
    ASSERT_EQ(t.sorties.size(), 1u);
    EXPECT_NE(t.sorties[0], 0);
}

// The GUI thread waits for the failing worker itself and runs no event meanwhile (the
// program's end waits so for the thread that gives results up): the worker does not
// wait for good; it ends the process, the dialog's message on the error stream, and the
// hand-off it left behind shows nothing once the GUI thread runs its events again.
TEST(CGestionErreurFatale, AWorkerThatTheGuiThreadWaitsForEndsTheProcessItself) {
    Temoin t;
    t.g.delaiPriseEnCharge = std::chrono::milliseconds(20);
    testing::internal::CaptureStderr();
    std::thread travailleur([&] { t.g.Traiter("1712261"); });
    travailleur.join();
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(t.codes.empty());
    EXPECT_EQ(t.sorties, std::vector<int>{CGestionErreurFatale::kCodeSortie});
    EXPECT_NE(erreurs.find("Sorry, an error occurred, the application must quit.\nError : 1712261"), std::string::npos)
        << erreurs;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(t.codes.empty());
    EXPECT_EQ(t.sorties.size(), 1u);
}

// Once the GUI thread runs no more event loop (the application is ending), a worker's
// failure ends the process from the worker at once, however long it would otherwise
// wait for the GUI thread.
TEST(CGestionErreurFatale, OnceTheEventLoopsHaveEndedAWorkerEndsTheProcessAtOnce) {
    Temoin t;
    t.g.delaiPriseEnCharge = std::chrono::hours(24);
    t.g.FinDesEvenements();
    testing::internal::CaptureStderr();
    std::thread travailleur([&] { t.g.Traiter("1712262"); });
    travailleur.join();
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(t.codes.empty());
    EXPECT_EQ(t.sorties, std::vector<int>{CGestionErreurFatale::kCodeSortie});
    EXPECT_NE(erreurs.find("Error : 1712262"), std::string::npos) << erreurs;
}

// The event loops end just as the GUI thread would take up the failure of a worker that
// already waits for it: the worker is let go and ends the process itself.
TEST(CGestionErreurFatale, AWorkerAlreadyWaitingIsLetGoWhenTheEventLoopsEnd) {
    Temoin t;
    t.g.delaiPriseEnCharge = std::chrono::hours(24);
    // The failure handed over reaches the handler as a call posted to it: the loops
    // end there instead of serving it.
    struct FinAuLieuDeLaRemise : QObject {
        CGestionErreurFatale& g;
        bool vue = false;
        explicit FinAuLieuDeLaRemise(CGestionErreurFatale& gestion) : g(gestion) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::MetaCall) return false;
            vue = true;
            g.FinDesEvenements();
            return true;
        }
    } filtre(t.g);
    t.g.installEventFilter(&filtre);
    std::atomic<bool> fini{false};
    testing::internal::CaptureStderr();
    std::thread travailleur([&] {
        t.g.Traiter("1712263");
        fini = true;
    });
    while (!fini) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    travailleur.join();
    const std::string erreurs = testing::internal::GetCapturedStderr();
    t.g.removeEventFilter(&filtre);
    EXPECT_TRUE(filtre.vue);
    EXPECT_TRUE(t.codes.empty());
    EXPECT_EQ(t.sorties, std::vector<int>{CGestionErreurFatale::kCodeSortie});
    EXPECT_NE(erreurs.find("Error : 1712263"), std::string::npos) << erreurs;
}

// What the user had not saved is kept first, on the GUI thread, whichever thread failed:
// then the dialog, then the end. A keeping that throws leaves the dialog and the end as
// they are; once the event loops have ended (the quit has dealt with the documents)
// nothing is kept.
TEST(CGestionErreurFatale, TheWorkIsKeptOnTheGuiThreadBeforeTheDialogAndTheEnd) {
    struct Cas {
        const char* nom;
        bool depuisUnTravailleur;
        bool sauverLeve;
        bool finDesEvenements;
        int sauvegardesAttendues;
    };
    for (const Cas& c : {Cas{"gui thread", false, false, false, 1}, Cas{"worker", true, false, false, 1},
                         Cas{"keeping throws", false, true, false, 1}, Cas{"loops ended", false, false, true, 0}}) {
        SCOPED_TRACE(c.nom);
        Temoin t;
        std::vector<std::string> ordre;
        int sauvegardes = 0;
        QThread* filDeLaSauvegarde = nullptr;
        t.g.sauver = [&] {
            ++sauvegardes;
            filDeLaSauvegarde = QThread::currentThread();
            ordre.push_back("kept");
            if (c.sauverLeve) throw std::runtime_error("no room");
        };
        auto montrer = t.g.montrer;
        t.g.montrer = [&, montrer](const std::string& code, const std::string& texte) {
            ordre.push_back("dialog");
            montrer(code, texte);
        };
        if (c.finDesEvenements) t.g.FinDesEvenements();
        if (c.depuisUnTravailleur) {
            std::atomic<bool> fini{false};
            std::thread travailleur([&] {
                t.g.Traiter("3012263");
                fini = true;
            });
            while (!fini) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            travailleur.join();
        } else {
            t.g.Traiter("3012263");
        }
        EXPECT_EQ(sauvegardes, c.sauvegardesAttendues);
        if (sauvegardes > 0) {
            EXPECT_EQ(filDeLaSauvegarde, QCoreApplication::instance()->thread());
            EXPECT_EQ(ordre, (std::vector<std::string>{"kept", "dialog"}));
        }
        EXPECT_EQ(t.codes, std::vector<std::string>{"3012263"});
        EXPECT_EQ(t.sorties, std::vector<int>{CGestionErreurFatale::kCodeSortie});
    }
}

TEST(CGestionErreurFatale, ModalDialogReturnsWhenOKIsPressed) {
    QTimer::singleShot(0, [] { DialogueErreurFatale::Acces()->PushButtonOK->click(); });
    CGestionErreurFatale::DialogueErreur("0000001", "first");
    // The dialog closed; a later failure gets a fresh one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogueErreurFatale* d = DialogueErreurFatale::Acces();
    EXPECT_TRUE(d->EditFieldTexteErreur->toPlainText().isEmpty());
    delete d;
}

TEST(CGestionErreurFatale, SecondFailureDuringTheModalWaitReusesTheDialog) {
    std::string texteVu, codeVu;
    QTimer::singleShot(0, [&] {
        // A failure while the dialog is open: it shows the latest text and code.
        QTimer::singleShot(0, [&] {
            DialogueErreurFatale* d = DialogueErreurFatale::Acces();
            texteVu = d->EditFieldTexteErreur->toPlainText().toStdString();
            codeVu = d->numErreur;
            d->PushButtonOK->click();
        });
        CGestionErreurFatale::DialogueErreur("0000002", "second");
    });
    CGestionErreurFatale::DialogueErreur("0000001", "first");
    EXPECT_EQ(texteVu, "second");
    EXPECT_EQ(codeVu, "0000002");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
