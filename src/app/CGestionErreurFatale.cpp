#include "app/CGestionErreurFatale.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "app/DialogueErreurFatale.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Fatal.h"

struct CGestionErreurFatale::Remises {
    std::mutex verrou;
    std::condition_variable change;
    bool finDesEvenements = false;
};

namespace {

// One failure handed to the GUI thread: taken up there, or given up by the worker that
// waited for it in vain (the GUI thread then leaves it), and done.
struct Remise {
    bool prise = false;
    bool renoncee = false;
    bool faite = false;
};

// The lock under which a worker writes its call to the GUI thread and the GUI thread
// reads it.
std::mutex& VerrouDesAppels() {
    static std::mutex verrou;
    return verrou;
}

} // namespace

CGestionErreurFatale::CGestionErreurFatale(QObject* parent) : QObject(parent), remises_(std::make_shared<Remises>()) {
    montrer = &CGestionErreurFatale::DialogueErreur;
    terminer = [](int codeSortie) {
        // The process ends here, without the ordinary closing steps: the documents'
        // files stay as they were (what the user had not saved is in the recovery
        // copies, written beside them).
        std::fflush(nullptr);
        std::_Exit(codeSortie);
    };
}

CGestionErreurFatale::~CGestionErreurFatale() { FinDesEvenements(); }

void CGestionErreurFatale::Installer() {
    platform::SetFatalHandler([this](const std::string& code) { Traiter(code); });
}

void CGestionErreurFatale::FinDesEvenements() {
    {
        std::lock_guard<std::mutex> verrou(remises_->verrou);
        remises_->finDesEvenements = true;
    }
    remises_->change.notify_all();
}

void CGestionErreurFatale::Traiter(const std::string& code) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;   // no GUI at all: the platform ends the process
    // Which thread this is, is not asked of the toolkit: on a thread that it did not
    // start (the thread that gives results up, at the program's end too) its answer
    // makes its record of that thread.
    if (platform::FilDeLApplication()) {
        TraiterSurFilGraphique(code);
        return;
    }
    // A worker never touches a widget: the GUI thread shows the dialog, and this thread
    // waits until that is done (for good, since the process then ends). The GUI thread
    // may not take it up: it runs no more event loop (the application is ending), or it
    // waits for this very thread (the end of the program waits for the thread that gives
    // results up). This thread then ends the process itself once that is known, or once
    // the GUI thread has not taken the failure up within the delay.
    // What the wait reaches is copied first: this object may end meanwhile.
    const std::shared_ptr<Remises> remises = remises_;
    std::function<void(int)> finIci;
    std::shared_ptr<Remise> remise;
    try {
        finIci = terminer;
        remise = std::make_shared<Remise>();
    } catch (...) {
        // No memory for the hand-off: ended here, below.
    }
    const std::chrono::milliseconds delai = delaiPriseEnCharge;
    // What the GUI thread's call reads.
    struct Appel {
        std::string code;
        std::shared_ptr<Remises> remises;
        std::shared_ptr<Remise> remise;
    };
    std::unique_lock<std::mutex> verrou(remises->verrou);
    bool remiseFaite = false;
    if (remise && !remises->finDesEvenements) {
        // What is handed over (the code, the hand-off, the call itself) is made under the
        // lock that the GUI thread takes before it reads them: the hand-off is ordered by
        // the program's own synchronisation, not only by the toolkit's queue (which the
        // thread sanitizer cannot see into).
        try {
            // The call's own captures are written under a lock that the GUI thread takes
            // before it reads them, reached without them.
            std::lock_guard<std::mutex> appel(VerrouDesAppels());
            remiseFaite = QMetaObject::invokeMethod(
                this,
                [this, appel = std::make_shared<Appel>(Appel{code, remises, remise})] {
                    std::string code;
                    std::shared_ptr<Remises> remises;
                    std::shared_ptr<Remise> remise;
                    {
                        std::lock_guard<std::mutex> lu(VerrouDesAppels());
                        code = appel->code;
                        remises = appel->remises;
                        remise = appel->remise;
                    }
                    {
                        std::lock_guard<std::mutex> recu(remises->verrou);
                        // The worker has ended the process itself (a test's ending returns).
                        if (remise->renoncee) return;
                        remise->prise = true;
                    }
                    remises->change.notify_all();
                    TraiterSurFilGraphique(code);
                    {
                        std::lock_guard<std::mutex> fin(remises->verrou);
                        remise->faite = true;
                    }
                    remises->change.notify_all();
                },
                Qt::QueuedConnection);
        } catch (...) {
            remiseFaite = false;
        }
    }
    if (remiseFaite)
        remises->change.wait_for(verrou, delai, [&] { return remise->prise || remises->finDesEvenements; });
    if (remise && remise->prise) {
        remises->change.wait(verrou, [&] { return remise->faite; });
        return;
    }
    if (remise) remise->renoncee = true;
    verrou.unlock();
    // The message the dialog would have shown, on the error stream (without a way to
    // end, the platform ends the process once this returns).
    try {
        std::fprintf(stderr, "%s\n", CAssertion::TexteErreur(code).c_str());
    } catch (...) {
        std::fprintf(stderr, "Error : %s\n", code.c_str());
    }
    std::fflush(nullptr);
    if (finIci) finIci(kCodeSortie);
}

void CGestionErreurFatale::TraiterSurFilGraphique(const std::string& code) {
    bool fin = false;
    {
        std::lock_guard<std::mutex> verrou(remises_->verrou);
        fin = remises_->finDesEvenements;
    }
    if (sauver && !fin) {
        try {
            sauver();
        } catch (...) {
            // What could be kept is.
        }
    }
    if (montrer) montrer(code, CAssertion::TexteErreur(code));
    if (terminer) terminer(kCodeSortie);
}

void CGestionErreurFatale::DialogueErreur(const std::string& code, const std::string& texte) {
    DialogueErreurFatale::Acces()->Initialisation(code, texte);
    DialogueErreurFatale* d = DialogueErreurFatale::Acces();
    if (d->isVisible()) {
        // Already in its modal wait further up this thread: wait for the same closing.
        QEventLoop attente;
        QObject::connect(d, &QDialog::finished, &attente, &QEventLoop::quit);
        attente.exec();
    } else {
        d->exec();
    }
}
