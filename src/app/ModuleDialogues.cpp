#include "app/ModuleDialogues.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/DialogueSauverAvantDeFermer.h"

namespace ModuleDialogues {

std::function<std::string(const std::string&, const std::string&, const std::string&)> gChoisirFichierEnregistrement;
std::function<std::string(const std::string&, const std::string&)> gChoisirFichierOuverture;
std::function<void(const std::string&)> gBoiteMessage;
std::function<std::string(QWidget*, bool)> gQuestionSauver;
QWidget* gParent = nullptr;

namespace {

std::string EnregistrementQt(const std::string& titre, const std::string& nom, const std::string& filtre) {
    return QFileDialog::getSaveFileName(gParent, QString::fromStdString(titre), QString::fromStdString(nom),
                                        QString::fromStdString(filtre))
        .toStdString();
}

std::string OuvertureQt(const std::string& titre, const std::string& filtre) {
    return QFileDialog::getOpenFileName(gParent, QString::fromStdString(titre), QString(),
                                        QString::fromStdString(filtre))
        .toStdString();
}

void BoiteQt(const std::string& texte) {
    QMessageBox boite(gParent);
    boite.setText(QString::fromStdString(texte));
    boite.exec();
}

std::string QuestionQt(QWidget* parent, bool annulable) {
    DialogueSauverAvantDeFermer dialogue(parent);
    dialogue.BoutonAnnuler()->setVisible(annulable);
    dialogue.exec();
    return dialogue.choixUtilisateur;
}

struct Installation {
    Installation() { Defauts(); }
} installation;

} // namespace

void Defauts() {
    gChoisirFichierEnregistrement = EnregistrementQt;
    gChoisirFichierOuverture = OuvertureQt;
    gBoiteMessage = BoiteQt;
    gQuestionSauver = QuestionQt;
}

} // namespace ModuleDialogues
