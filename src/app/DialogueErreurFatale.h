#pragma once
// The fatal-error dialog: the apology and the code of the failed check in a
// read-only field, "OK" to close, "Send a report" to mail a bug report to the maker.
// At most one exists at a time: Acces() gives the open one or makes a new one.
#include <QDialog>
#include <QUrl>

#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;

class DialogueErreurFatale : public QDialog {
    Q_OBJECT
public:
    // The open dialog, or a new one.
    static DialogueErreurFatale* Acces();

    // Puts the text in the field (replacing what it held) and keeps the code.
    void Initialisation(const std::string& code, const std::string& texte);

    void PushButtonOK_Action();
    void PushButtonEnvoyerRapport_Action();

    // The mail link of a bug report for a code: the subject names the application,
    // its version, the platform, the processor, the interface language and the code.
    static QUrl LienRapport(const std::string& code);
    // The subject of that mail.
    static std::string SujetRapport(const std::string& code);

    // Opens a link with the system (the desktop's mail program for a mail link);
    // tests plug in their own.
    static std::function<void(const QUrl&)> ouvrirLien;

    // The code of the failed check, kept for the report.
    std::string numErreur;

    QPlainTextEdit* EditFieldTexteErreur = nullptr;
    QPushButton* PushButtonOK = nullptr;
    QPushButton* PushButtonEnvoyerRapport = nullptr;

protected:
    // Escape does not close the dialog: it has no cancel button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    explicit DialogueErreurFatale(QWidget* parent = nullptr);
};
