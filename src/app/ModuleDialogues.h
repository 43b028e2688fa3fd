#pragma once
// The questions the program asks the user: file choices, message boxes and the
// save-before-closing question. Each goes through a replaceable function, so that a
// test can answer it; by default each shows the Qt dialog.
#include <functional>
#include <string>

class QWidget;

namespace ModuleDialogues {

// A file to write: title, proposed name, name filter. Empty when cancelled.
extern std::function<std::string(const std::string& titre, const std::string& nomPropose, const std::string& filtre)>
    gChoisirFichierEnregistrement;
// An existing file to read: title, name filter. Empty when cancelled.
extern std::function<std::string(const std::string& titre, const std::string& filtre)> gChoisirFichierOuverture;
// A modal message box with one OK button.
extern std::function<void(const std::string& texte)> gBoiteMessage;
// The save-before-closing question: "Enregistrer", "NePasEnregistrer" or "Annuler".
extern std::function<std::string(QWidget* parent, bool annulable)> gQuestionSauver;

// The parent of the dialogs shown by default (the circuit window), or nullptr.
extern QWidget* gParent;

// Back to the Qt dialogs.
void Defauts();

} // namespace ModuleDialogues
