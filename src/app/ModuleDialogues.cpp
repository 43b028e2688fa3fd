/*
 * Puts file choices, message boxes and the save question to the user, and works out which window
 * they belong to. The two path functions call the replaceable functions, bound at program start to
 * the Qt versions in the unnamed namespace. Most of those Qt versions take their parent from
 * gParentDialogues, which prefers the window registered by a living QuestionsDe to gParent, and
 * hand it to gRamenerDevant once the dialog has closed; QuestionQt is given its parent by the
 * caller. An empty path stands for a cancelled or refused choice throughout.
 */
#include "app/ModuleDialogues.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "app/DialogueSauverAvantDeFermer.h"
#include "core/FileTypesZandrup.h"
#include "platform/Fichiers.h"

namespace ModuleDialogues {

// These are called without a check for emptiness, and an empty std::function throws
// std::bad_function_call, so a replacement must be callable; Defauts restores all five at once.
std::function<std::string(const std::string&, const std::string&, const std::string&)> gChoisirFichierEnregistrement;
std::function<std::string(const std::string&, const std::string&)> gChoisirFichierOuverture;
std::function<void(const std::string&)> gBoiteMessage;
std::function<bool(const std::string&)> gQuestionRemplacer;
std::function<std::string(QWidget*, bool, const std::string&)> gQuestionSauver;
QWidget* gParent = nullptr;

namespace {

// The window whose command asks the questions; null when none does (or it is gone).
QPointer<QWidget>& Demandeuse() {
    // A QPointer turns null by itself when its widget is destroyed, so a window deleted while
    // registered here is not used as a parent afterwards.
    static QPointer<QWidget> f;
    return f;
}

// The extension named by a filter such as "Circuit Zandrup (*.zqn)", or empty.
QString ExtensionDuFiltre(const QString& filtre) {
    // For "Circuit Zandrup (*.zqn)" the opening is at 16 and the closing parenthesis at 22, so the
    // three characters from 19 on, "zqn", are returned. The leading "(*." is skipped because
    // setDefaultSuffix takes a bare extension.
    const qsizetype debut = filtre.indexOf("(*.");
    const qsizetype fin = filtre.indexOf(')', debut);
    if (debut < 0 || fin < 0) return QString();
    return filtre.mid(debut + 3, fin - debut - 3).trimmed();
}

// The dialogs start in the folder last used, or the user's documents folder; the
// folder of a chosen file is remembered for the next one.
QString DossierDepart() { return QString::fromStdString(platform::DossierDepartDialogues()); }

std::string EnregistrementQt(const std::string& titre, const std::string& nom, const std::string& filtre) {
    QWidget* parent = gParentDialogues();
    QFileDialog dialogue(parent, QString::fromStdString(titre), DossierDepart(), QString::fromStdString(filtre));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    // The replacement is asked afterwards (gCheminEnregistrement), once the file is
    // known to be one that may be written.
    dialogue.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt adds this suffix to a typed name that has none, so the dialog already returns the
    // completed name.
    dialogue.setDefaultSuffix(ExtensionDuFiltre(QString::fromStdString(filtre)));
    dialogue.selectFile(QString::fromStdString(nom));
    const bool accepte = dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty();
    gRamenerDevant(parent);
    return accepte ? dialogue.selectedFiles().first().toStdString() : std::string();
}

std::string OuvertureQt(const std::string& titre, const std::string& filtre) {
    QWidget* parent = gParentDialogues();
    const std::string chemin =
        QFileDialog::getOpenFileName(parent, QString::fromStdString(titre), DossierDepart(), QString::fromStdString(filtre))
            .toStdString();
    gRamenerDevant(parent);
    return chemin;
}

bool RemplacerQt(const std::string& chemin) {
    QWidget* parent = gParentDialogues();
    const QString nom = QFileInfo(QString::fromStdString(chemin)).fileName();
    QMessageBox boite(QMessageBox::Warning, QString(),
                      QString("%1 already exists.\nDo you want to replace it?").arg(nom), QMessageBox::Yes | QMessageBox::No,
                      parent);
    // Enter on the untouched box answers No, which leaves the existing file alone; replacing it
    // takes a deliberate Yes.
    boite.setDefaultButton(QMessageBox::No);
    const bool oui = boite.exec() == QMessageBox::Yes;
    gRamenerDevant(parent);
    return oui;
}

void BoiteQt(const std::string& texte) {
    QWidget* parent = gParentDialogues();
    QMessageBox boite(parent);
    boite.setText(QString::fromStdString(texte));
    boite.exec();
    gRamenerDevant(parent);
}

std::string QuestionQt(QWidget* parent, bool annulable, const std::string& nomApplication) {
    DialogueSauverAvantDeFermer dialogue(parent);
    dialogue.BoutonAnnuler()->setVisible(annulable);
    if (!nomApplication.empty()) dialogue.StaticTextNomApplication()->setText(QString::fromStdString(nomApplication));
    dialogue.exec();
    gRamenerDevant(parent);
    return dialogue.choixUtilisateur;
}

// Must stay below the std::function definitions: objects of one source file are constructed in the
// order they are defined, so the functions exist when this constructor fills them. Placed before
// them, their own construction could empty them again.
struct Installation {
    Installation() { Defauts(); }
} installation;

} // namespace

std::string gCheminEnregistrement(const std::string& titre, const std::string& nomPropose,
                                  const platform::FileType& type,
                                  const std::function<std::string(const std::string&)>& refus) {
    std::string chemin = gChoisirFichierEnregistrement(titre, nomPropose, FileTypesZandrup::FiltreDialogue(type));
    if (chemin.empty()) return chemin;
    // Done before the refusal and the existence test, so that both judge the file that will really
    // be written and not the name as typed.
    chemin = FileTypesZandrup::AvecExtension(chemin, type);
    // Remembered as soon as a file is chosen, so the next dialog starts there even if this file is
    // then refused or its replacement declined.
    platform::RetenirDossierDialogues(chemin);
    // No question about a file that would be refused whatever the answer.
    if (refus) {
        if (const std::string message = refus(chemin); !message.empty()) {
            gBoiteMessage(message);
            return std::string();
        }
    }
    if (QFileInfo::exists(QString::fromStdString(chemin)) && !gQuestionRemplacer(chemin)) return std::string();
    return chemin;
}

std::string gCheminOuverture(const std::string& titre, const platform::FileType& type) {
    const std::string chemin = gChoisirFichierOuverture(titre, FileTypesZandrup::FiltreDialogue(type));
    platform::RetenirDossierDialogues(chemin);
    return chemin;
}

// These objects nest like a stack: if a second is built while a first lives, its end puts the
// first one's window back. They must therefore end in reverse order, as local variables do. If the
// earlier window has been destroyed meanwhile, null is restored and gParent serves again.
QuestionsDe::QuestionsDe(QWidget* fenetre) : precedente(Demandeuse().data()) { Demandeuse() = fenetre; }

QuestionsDe::~QuestionsDe() { Demandeuse() = precedente; }

QWidget* gParentDialogues() { return Demandeuse() ? Demandeuse().data() : gParent; }

void gRamenerDevant(QWidget* fenetre) {
    if (fenetre == nullptr) return;
    QWidget* w = fenetre->window();
    // A window closed under the dialog (the question of a window that closes) stays so.
    if (!w->isVisible()) return;
    w->raise();
    w->activateWindow();
}

void Defauts() {
    gChoisirFichierEnregistrement = EnregistrementQt;
    gChoisirFichierOuverture = OuvertureQt;
    gBoiteMessage = BoiteQt;
    gQuestionRemplacer = RemplacerQt;
    gQuestionSauver = QuestionQt;
}

} // namespace ModuleDialogues
