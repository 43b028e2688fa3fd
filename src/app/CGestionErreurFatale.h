#pragma once
// The application's reaction to a failed internal check, installed as the platform's
// fatal handler. On the GUI thread it shows the fatal-error dialog modally, then ends
// the process with a non-zero exit code. On any other thread it hands the code to the
// GUI thread (queued), which does the same, and waits there: the failing thread never
// goes on.
#include <QObject>

#include <functional>
#include <string>

class CGestionErreurFatale : public QObject {
    Q_OBJECT
public:
    // The exit code of a process ended by a failed check.
    static constexpr int kCodeSortie = 1;

    explicit CGestionErreurFatale(QObject* parent = nullptr);

    // Makes this object the platform's fatal handler.
    void Installer();

    // A failed check with this code, from any thread. Returns only when `terminer`
    // returns (never with the default one).
    void Traiter(const std::string& code);

    // Shows the fatal-error dialog modally with the text and the code, and returns
    // when it has closed. A dialog already open (a second failure during the modal
    // wait) is reused: its text and code become the latest ones.
    static void DialogueErreur(const std::string& code, const std::string& texte);

    // How the dialog is shown (DialogueErreur by default) and how the process ends
    // (at once, with the exit code, by default); tests plug in their own.
    std::function<void(const std::string& code, const std::string& texte)> montrer;
    std::function<void(int codeSortie)> terminer;

private:
    void TraiterSurFilGraphique(const std::string& code);
};
