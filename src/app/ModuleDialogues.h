#pragma once
// The questions the program asks the user: file choices, message boxes and the
// save-before-closing question. Each goes through a replaceable function, so that a
// test can answer it; by default each shows the Qt dialog.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/FileType.h"

namespace ModuleDialogues {

// A file to write: title, proposed name, name filter. Empty when cancelled.
extern std::function<std::string(const std::string& titre, const std::string& nomPropose, const std::string& filtre)>
    gChoisirFichierEnregistrement;
// An existing file to read: title, name filter. Empty when cancelled.
extern std::function<std::string(const std::string& titre, const std::string& filtre)> gChoisirFichierOuverture;
// A modal message box with one OK button.
extern std::function<void(const std::string& texte)> gBoiteMessage;
// The question asked before a file chosen to be written is written over: "<name> already
// exists. Do you want to replace it?"; true to replace it.
extern std::function<bool(const std::string& chemin)> gQuestionRemplacer;
// The save-before-closing question: "Enregistrer", "NePasEnregistrer" or "Annuler".
// Without `annulable` the question has no Cancel; `nomApplication` is its name line
// (the application's name, or "Zandrup (Report)" for a report).
extern std::function<std::string(QWidget* parent, bool annulable, const std::string& nomApplication)> gQuestionSauver;

// The file a document of `type` is written to: the user's choice through
// gChoisirFichierEnregistrement, with the type's extension added when the chosen name
// does not end with it, so that Open finds the file again. A file that cannot take the
// document is refused first: `refus` gives the message that says why (empty when the
// file may be written), shown through gBoiteMessage. Only then is an existing file's
// replacement asked through gQuestionRemplacer. Empty when cancelled or refused.
std::string gCheminEnregistrement(const std::string& titre, const std::string& nomPropose,
                                  const platform::FileType& type,
                                  const std::function<std::string(const std::string& chemin)>& refus = {});
// A file of `type` to read, through gChoisirFichierOuverture. Empty when cancelled.
std::string gCheminOuverture(const std::string& titre, const platform::FileType& type);

// The parent of the dialogs shown by default when no other window asks (the circuit
// window), or nullptr.
extern QWidget* gParent;

// While it lives, the questions come from `fenetre` (a report or help window running
// one of its own commands): the dialogs shown by default belong to it, and it comes
// back to the front when they close. The window that asked before is restored after.
class QuestionsDe {
public:
    explicit QuestionsDe(QWidget* fenetre);
    ~QuestionsDe();
    QuestionsDe(const QuestionsDe&) = delete;
    QuestionsDe& operator=(const QuestionsDe&) = delete;

private:
    QPointer<QWidget> precedente;
};

// The window that the dialogs shown by default belong to: the one that asks, or else
// gParent.
QWidget* gParentDialogues();
// Brings the window that a dialog belonged to back to the front once it has closed.
void gRamenerDevant(QWidget* fenetre);

// Back to the Qt dialogs.
void Defauts();

} // namespace ModuleDialogues
