#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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
