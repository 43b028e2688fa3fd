#include "app/ModuleDialogues.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "app/DialogueSauverAvantDeFermer.h"
#include "core/FileTypesZandrup.h"
#include "platform/Fichiers.h"

namespace ModuleDialogues {

std::function<std::string(const std::string&, const std::string&, const std::string&)> gChoisirFichierEnregistrement;
std::function<std::string(const std::string&, const std::string&)> gChoisirFichierOuverture;
std::function<void(const std::string&)> gBoiteMessage;
std::function<std::string(QWidget*, bool, const std::string&)> gQuestionSauver;
QWidget* gParent = nullptr;

namespace {

// The extension named by a filter such as "Circuit Zandrup (*.zqn)", or empty.
QString ExtensionDuFiltre(const QString& filtre) {
    const qsizetype debut = filtre.indexOf("(*.");
    const qsizetype fin = filtre.indexOf(')', debut);
    if (debut < 0 || fin < 0) return QString();
    return filtre.mid(debut + 3, fin - debut - 3).trimmed();
}

// The dialogs start in the folder last used, or the user's documents folder; the
// folder of a chosen file is remembered for the next one.
QString DossierDepart() { return QString::fromStdString(platform::DossierDepartDialogues()); }

std::string EnregistrementQt(const std::string& titre, const std::string& nom, const std::string& filtre) {
    QFileDialog dialogue(gParent, QString::fromStdString(titre), DossierDepart(), QString::fromStdString(filtre));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the extension itself, so that its overwrite question names the
    // file that will really be written.
    dialogue.setDefaultSuffix(ExtensionDuFiltre(QString::fromStdString(filtre)));
    dialogue.selectFile(QString::fromStdString(nom));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return std::string();
    return dialogue.selectedFiles().first().toStdString();
}

std::string OuvertureQt(const std::string& titre, const std::string& filtre) {
    return QFileDialog::getOpenFileName(gParent, QString::fromStdString(titre), DossierDepart(),
                                        QString::fromStdString(filtre))
        .toStdString();
}

void BoiteQt(const std::string& texte) {
    QMessageBox boite(gParent);
    boite.setText(QString::fromStdString(texte));
    boite.exec();
}

std::string QuestionQt(QWidget* parent, bool annulable, const std::string& nomApplication) {
    DialogueSauverAvantDeFermer dialogue(parent);
    dialogue.BoutonAnnuler()->setVisible(annulable);
    if (!nomApplication.empty()) dialogue.StaticTextNomApplication()->setText(QString::fromStdString(nomApplication));
    dialogue.exec();
    return dialogue.choixUtilisateur;
}

struct Installation {
    Installation() { Defauts(); }
} installation;

} // namespace

std::string gCheminEnregistrement(const std::string& titre, const std::string& nomPropose,
                                  const platform::FileType& type) {
    std::string chemin = gChoisirFichierEnregistrement(titre, nomPropose, FileTypesZandrup::FiltreDialogue(type));
    if (chemin.empty()) return chemin;
    chemin = FileTypesZandrup::AvecExtension(chemin, type);
    platform::RetenirDossierDialogues(chemin);
    return chemin;
}

std::string gCheminOuverture(const std::string& titre, const platform::FileType& type) {
    const std::string chemin = gChoisirFichierOuverture(titre, FileTypesZandrup::FiltreDialogue(type));
    platform::RetenirDossierDialogues(chemin);
    return chemin;
}

void Defauts() {
    gChoisirFichierEnregistrement = EnregistrementQt;
    gChoisirFichierOuverture = OuvertureQt;
    gBoiteMessage = BoiteQt;
    gQuestionSauver = QuestionQt;
}

} // namespace ModuleDialogues
