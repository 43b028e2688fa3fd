#include "app/CGestionErreurFatale.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>

#include "app/DialogueErreurFatale.h"
#include "core/CAssertion.h"
#include "platform/Fatal.h"

CGestionErreurFatale::CGestionErreurFatale(QObject* parent) : QObject(parent) {
    montrer = &CGestionErreurFatale::DialogueErreur;
    terminer = [](int codeSortie) {
        // The process ends here, without the ordinary closing steps: a failed check
        // leaves nothing trustworthy to save, and the files on disk stay as they were.
        std::fflush(nullptr);
        std::_Exit(codeSortie);
    };
}

void CGestionErreurFatale::Installer() {
    platform::SetFatalHandler([this](const std::string& code) { Traiter(code); });
}

void CGestionErreurFatale::Traiter(const std::string& code) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;   // no GUI at all: the platform ends the process
    if (QThread::currentThread() == app->thread()) {
        TraiterSurFilGraphique(code);
        return;
    }
    // A worker never touches a widget: the GUI thread shows the dialog; this thread
    // waits until that is done (for good, since the process then ends).
    // What is handed over (the code, the promise, the call itself) is made under a lock
    // that the GUI thread takes before it reads them: the hand-off is ordered by the
    // program's own synchronisation, not only by the toolkit's queue (which the thread
    // sanitizer cannot see into).
    static std::mutex remise;
    auto fait = std::make_shared<std::promise<void>>();
    std::future<void> attente = fait->get_future();
    {
        std::lock_guard<std::mutex> verrou(remise);
        QMetaObject::invokeMethod(
            this,
            [this, code, fait] {
                { std::lock_guard<std::mutex> recu(remise); }
                TraiterSurFilGraphique(code);
                fait->set_value();
            },
            Qt::QueuedConnection);
    }
    attente.wait();
}

void CGestionErreurFatale::TraiterSurFilGraphique(const std::string& code) {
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
