#pragma once
// The application's reaction to a failed internal check, installed as the platform's
// fatal handler. On the GUI thread it keeps the user's work first (the recovery copies
// of the modified documents, `sauver`), then shows the fatal-error dialog modally, then
// ends the process with a non-zero exit code. On any other thread it hands the code to the
// GUI thread (queued), which does the same, and waits there: the failing thread never
// goes on. A GUI thread that does not take the failure up (it runs no more event loop,
// the application is ending, or it is waiting for the failing thread itself) leaves
// the failing thread to end the process, the message written to the error stream.
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class CGestionErreurFatale : public QObject {
    Q_OBJECT
public:
    // The exit code of a process ended by a failed check.
    static constexpr int kCodeSortie = 1;
    // How long a failing worker waits for the GUI thread to take its failure up.
    static constexpr std::chrono::milliseconds kDelaiPriseEnCharge{5000};

    explicit CGestionErreurFatale(QObject* parent = nullptr);
    // A worker still waiting is let go: it ends the process itself.
    ~CGestionErreurFatale() override;

    // Makes this object the platform's fatal handler.
    void Installer();

    // A failed check with this code, from any thread. Returns only when `terminer`
    // returns (never with the default one).
    void Traiter(const std::string& code);

    // The GUI thread runs no more event loop (the application is ending): a worker's
    // failure, from now on or already waiting, ends the process from that worker, its
    // message on the error stream.
    void FinDesEvenements();

    // Shows the fatal-error dialog modally with the text and the code, and returns
    // when it has closed. A dialog already open (a second failure during the modal
    // wait) is reused: its text and code become the latest ones.
    static void DialogueErreur(const std::string& code, const std::string& texte);

    // What is kept of the user's work before the dialog shows, on the GUI thread (none
    // by default; the application writes its recovery copies): not once the event
    // loops have ended, when the quit has dealt with the documents. What it throws is
    // given up. How the dialog is shown (DialogueErreur by default) and how the process
    // ends (at once, with the exit code, by default); tests plug in their own.
    std::function<void()> sauver;
    std::function<void(const std::string& code, const std::string& texte)> montrer;
    std::function<void(int codeSortie)> terminer;
    // How long a worker waits for the GUI thread to take its failure up
    // (kDelaiPriseEnCharge unless a test shortens it).
    std::chrono::milliseconds delaiPriseEnCharge = kDelaiPriseEnCharge;

private:
    void TraiterSurFilGraphique(const std::string& code);
    // What the workers that wait share with the GUI thread and with this object's end.
    struct Remises;
    std::shared_ptr<Remises> remises_;
};
