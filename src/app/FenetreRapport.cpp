/*
 * Hosts an editable report and manages its file: opening, saving, the question before closing and
 * the recovery of a backup copy. Saves end in EnregistrerFichierDans, which writes the text built
 * by TexteFichier; OuvrirRapport reads the same layout back, header first and document next.
 * fichierRapport ties a window to its file, is empty until there is one, and lets FenetreDuFichier
 * keep two windows off the same file. Menu states are recomputed as in the help window. The window
 * deletes itself when closed, so it must be created with new.
 */
#include "app/FenetreRapport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "app/AppZandrup.h"
#include "app/CPlacementFenetres.h"
#include "app/MenuBarApp.h"
#include "app/ModuleDialogues.h"
#include "app/ModuleMenusCircuit.h"
#include "core/App.h"
#include "core/CObjectStream.h"
#include "core/FileTypesZandrup.h"
#include "documents/CDocument2D.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "platform/Fichiers.h"

namespace {

// Raised by each construction and not lowered when a window closes, so a number in a "Report n"
// title is not given twice in a run.
int32_t numFenetreRapport = 0;

} // namespace

int32_t FenetreRapport::NombreFenetresOuvertes() { return numFenetreRapport; }

FenetreRapport::FenetreRapport() {
    setAttribute(Qt::WA_DeleteOnClose);
    MenuBarApp::Construire(menuBar());
    conteneur = new ConteneurDoc2D(ConteneurDoc2D::kRapport, true, this, this);
    setCentralWidget(conteneur);
    // The view reports changes through this callback, and the window shows them as Qt's modified
    // mark in place of the "[*]" in its title. A title set without "[*]" would have nowhere to
    // show it.
    conteneur->DonneesModifiees = [this](bool v) { DonneesModifiees(v); };
    DimensionsLimitesConteneurDocModifiees();
    ++numFenetreRapport;
    setWindowTitle(QString("Report %1[*]").arg(numFenetreRapport));
    setMinimumHeight(200);
    // The bar has not been laid out yet, so its size hint stands in for its height.
    resize(std::max(600, minimumWidth()), 399 + menuBar()->sizeHint().height());

    auto relier = [this](const char* nom, std::function<void()> action) {
        MenuBarApp::Relier(menuBar(), nom, this, std::move(action));
    };
    relier("RapportNouvellePage", [this] { conteneur->NouvellePage(); });
    relier("RapportSupprimerPage", [this] {
        // A report keeps at least one page: on the last one the command does nothing.
        if (conteneur->Document().NombreDePages() > 1) conteneur->SupprimerPageCourante();
    });
    relier("RapportFormatImpression", [this] { conteneur->_RapportFormatImpression_Action(); });
    relier("RapportExporter", [this] { conteneur->_RapportExporter_Action(); });
    // The dialogs of this window's own commands belong to it.
    relier("DocumentationAide", [this] {
        ModuleDialogues::QuestionsDe questions(this);
        AppZandrup::_DocumentationAide_Action();
    });
    relier("DocumentationAProposDeZandrup", [this] {
        ModuleDialogues::QuestionsDe questions(this);
        AppZandrup::_DocumentationAProposDeZandrup_Action();
    });
    relier("RapportEnregistrer", [this] { _RapportEnregistrer_Action(); });
    relier("RapportEnregistrerSous", [this] { _RapportEnregistrerSous_Action(); });
    relier("RapportImprimer", [this] { conteneur->_RapportImprimer_Action(); });
    // Edit: the canvas first while it edits a text, then the view.
    relier("EditCut", [this] { conteneur->Canvas()->_EditCut_Action(); });
    relier("EditSelectAll", [this] { conteneur->Canvas()->_EditSelectAll_Action(); });
    relier("EditCopy", [this] {
        if (!conteneur->Canvas()->_EditCopy_Action()) conteneur->_EditCopy_Action();
    });
    relier("EditPaste", [this] {
        if (!conteneur->Canvas()->_EditPaste_Action()) conteneur->_EditPaste_Action();
    });
    relier("EditPasteImage", [this] { conteneur->_EditPasteImage_Action(); });
    relier("FileQuit", [] { AppZandrup::_FileQuit_Action(); });
    relier("EditPreferences", [] { AppZandrup::_EditPreferences_Action(); });
    if (QMenu* fenetres = MenuBarApp::Menu(menuBar(), "MenuFenetre"))
        connect(fenetres, &QMenu::aboutToShow, this, [fenetres] { MenuBarApp::RemplirMenuFenetres(fenetres); });
    // New, Open, Open recent, Import and the Circuit items act on the circuit document.
    ModuleMenusCircuit::Relier(menuBar(), this);
    relier("NouveauRapport", [] { (new FenetreRapport)->show(); });
    relier("RapportOuvrir", [this] {
        ModuleDialogues::QuestionsDe questions(this);
        const std::string chemin = ModuleDialogues::gCheminOuverture("Open report", FileTypesZandrup::RapportZandrup());
        if (!chemin.empty())
            if (auto* f = OuvrirRapport(chemin)) f->show();
    });
    // Only the bar's top-level menus are connected; each one refreshes all the items just before
    // it opens.
    for (QAction* a : menuBar()->actions())
        if (a->menu()) connect(a->menu(), &QMenu::aboutToShow, this, &FenetreRapport::Event_EnableMenuItems);
    // The items are brought up to date before a shortcut of the canvas is tried.
    conteneur->Canvas()->installEventFilter(this);
    conteneur->installEventFilter(this);
    Event_EnableMenuItems();
}

// Qt sends ShortcutOverride before it tries the shortcuts, so the refresh comes in time to decide
// whether the action may run. The event itself is not consumed.
bool FenetreRapport::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) Event_EnableMenuItems();
    return QMainWindow::eventFilter(o, e);
}

FenetreRapport::~FenetreRapport() = default;

QAction* FenetreRapport::Item(const char* nom) const { return MenuBarApp::Item(menuBar(), nom); }

void FenetreRapport::Event_EnableMenuItems() {
    // The items of the bar that this window does not answer show disabled here; those
    // of the circuit document follow the circuit window.
    MenuBarApp::DesactiverItemsSansAction(menuBar());
    ModuleMenusCircuit::Actualiser(menuBar());
    for (const char* nom : {"EditCut", "EditSelectAll", "EditCopy", "EditPaste", "EditPasteImage", "RapportNouvellePage", "RapportSupprimerPage",
                            "RapportEnregistrer", "RapportEnregistrerSous", "RapportImprimer"})
        if (QAction* a = Item(nom)) a->setEnabled(false);
    // The view's list has the last word on the items just switched off, so these lines must follow
    // the disabling loop.
    for (const auto& nom : conteneur->Event_EnableMenuItems())
        if (QAction* a = Item(nom.c_str())) a->setEnabled(true);
    // Creating and opening a report do not depend on the state of this one.
    for (const char* nom : {"NouveauRapport", "RapportOuvrir"})
        if (QAction* a = Item(nom)) a->setEnabled(true);
}

void FenetreRapport::DimensionsLimitesConteneurDocModifiees() {
    if (!conteneur) return;
    const int barre = menuBar()->isVisible() ? menuBar()->height() : 0;
    setMaximumHeight(conteneur->HauteurPourPageEntiere() + barre);
    setMaximumWidth(conteneur->LargeurPlanAffiche() + conteneur->LargeurPage());
    setMinimumWidth(conteneur->LargeurPlanAffiche() + 300);
    // A width left by LargeurPlanModifiee is applied only after the new limits are set, since
    // resize() would otherwise be cut by the old ones. A negative value means that none is
    // waiting; resetting it makes the resize happen once, so later calls leave the user's width
    // alone.
    if (largeurApresPlan >= 0) {
        resize(largeurApresPlan, height());
        largeurApresPlan = -1;
        // A window placed on the screen stays inside its available area.
        if (isVisible() && testAttribute(Qt::WA_Moved)) CPlacementFenetres::PlacerDansEcran(this);
    }
}

void FenetreRapport::LargeurPlanModifiee(int difference) {
    // While the window is being made, it takes its opening width afterwards.
    if (!conteneur) return;
    // The width is only noted here and is applied by the next
    // DimensionsLimitesConteneurDocModifiees. A window 700 wide whose outline grows by 150 notes
    // 850, which leaves the page area as wide as before.
    largeurApresPlan = width() + difference;
}

void FenetreRapport::DonneesModifiees(bool modifie) { setWindowModified(modifie); }

// Returns the header followed by the document, in the order OuvrirRapport reads them, or an empty
// string if the stream reports an error.
std::string FenetreRapport::TexteFichier() const {
    CObjectStream flux("");
    flux.WriteText(AppZandrup::EnTeteFichier(kNomTypeRapport));
    flux.WriteObject(conteneur->DocumentPartage().get());
    if (flux.AnErrorOccurred()) return std::string();
    flux.Close();
    return flux.GetStreamText();
}

// Returns true only when the file has been written. A refusal or a failure shows a message, except
// for an empty path, and leaves the window's path, title and modified state as they were.
bool FenetreRapport::EnregistrerFichierDans(const std::string& chemin) {
    if (chemin.empty()) return false;
    if (const std::string refus = RefusEnregistrement(chemin); !refus.empty()) {
        ModuleDialogues::gBoiteMessage(refus);
        return false;
    }
    conteneur->Canvas()->ViderLaSelection();
    const std::string texte = TexteFichier();
    // The empty text is tested first, so a failed serialisation does not reach the disk and an
    // existing file is not replaced by nothing.
    if (texte.empty() || !platform::EnregistrerFichier(chemin, texte)) {
        ModuleDialogues::gBoiteMessage(kErreurEnregistrement);
        return false;
    }
    // From here the window belongs to this file: Save writes to it without asking, and
    // FenetreDuFichier compares against it.
    fichierRapport = chemin;
    setWindowTitle(QFileInfo(QString::fromStdString(chemin)).fileName() + "[*]");
    conteneur->SetDocumentModifie(false);
    return true;
}

std::string FenetreRapport::RefusEnregistrement(const std::string& chemin) const {
    // Written over the file that another window shows, its next save would undo this
    // one, or this one its own.
    return FenetreDuFichier(chemin, this) != nullptr ? kFichierOuvertAilleurs : std::string();
}

// The chooser is handed the refusal test as a callback. EnregistrerFichierDans makes the same test
// again, which also covers a Save to the known path, where no chooser is opened.
std::string FenetreRapport::CheminChoisi(const char* titre, const char* nomPropose) const {
    return ModuleDialogues::gCheminEnregistrement(titre, nomPropose, FileTypesZandrup::RapportZandrup(),
                                                  [this](const std::string& c) { return RefusEnregistrement(c); });
}

// Returns false only when no path was chosen. True means that a save was attempted: a failure is
// reported by EnregistrerFichierDans, and its result is not passed on.
bool FenetreRapport::_RapportEnregistrer_Action() {
    ModuleDialogues::QuestionsDe questions(this);
    if (!fichierRapport.empty()) {
        EnregistrerFichierDans(fichierRapport);
        return true;
    }
    const std::string chemin = CheminChoisi("Save report", "Report");
    if (chemin.empty()) return false;
    EnregistrerFichierDans(chemin);
    return true;
}

// Asks for a path even when the report has one. After a successful write the window goes over to
// the new file; after a failure it stays with the old one.
bool FenetreRapport::_RapportEnregistrerSous_Action() {
    ModuleDialogues::QuestionsDe questions(this);
    const std::string chemin = CheminChoisi("Save report as", "");
    if (chemin.empty()) return false;
    EnregistrerFichierDans(chemin);
    return true;
}

// Returns true when the window may close. An unmodified report passes without a question and
// "NePasEnregistrer" passes without a write; "Enregistrer" passes only if the write succeeds. Any
// other answer, or no path chosen, keeps the window open.
bool FenetreRapport::EnregistrerAvantDeFermerEtValidation(bool quitter) {
    if (!conteneur->documentModifie()) return true;
    ModuleDialogues::QuestionsDe questions(this);
    const std::string choix =
        ModuleDialogues::gQuestionSauver(this, !quitter, App::GetNomApplication() + " (Report)");
    if (choix == "NePasEnregistrer") return true;
    if (choix != "Enregistrer") return false;
    std::string chemin = fichierRapport;
    if (chemin.empty()) chemin = CheminChoisi("Save report", "");
    if (chemin.empty()) return false;
    // A failed write keeps the window open with its changes.
    return EnregistrerFichierDans(chemin);
}

// Once fermetureValidee is set the question is skipped. Accepting the event also deletes the
// window, through WA_DeleteOnClose; ignoring it leaves the report open.
void FenetreRapport::closeEvent(QCloseEvent* e) {
    if (fermetureValidee || EnregistrerAvantDeFermerEtValidation(false))
        e->accept();
    else
        e->ignore();
}

FenetreRapport* FenetreRapport::FenetreDuFichier(const std::string& chemin, const FenetreRapport* sauf) {
    // The same file, however its path is spelt (relative, through a link).
    auto fichier = [](const std::string& c) { return QFileInfo(QString::fromStdString(c)).canonicalFilePath(); };
    if (chemin.empty()) return nullptr;
    const QString cible = fichier(chemin);
    // A file that does not exist has no canonical path, so a new name given in a save matches no
    // window.
    if (cible.isEmpty()) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<FenetreRapport*>(w);
        // A window counts only while it is visible and has a path. A minimised window is still
        // visible for Qt and is found; one that is closed but not yet deleted is not.
        if (f && f != sauf && f->isVisible() && !f->fichierRapport.empty() && fichier(f->fichierRapport) == cible)
            return f;
    }
    return nullptr;
}

// Returns the window already showing this file, or a new one that the caller must show. A file
// that cannot be read, has an unsuitable header or yields no document gives a message and nullptr,
// before any window is made.
FenetreRapport* FenetreRapport::OuvrirRapport(const std::string& chemin) {
    // A second window on the same file would save over the first one's file.
    if (FenetreRapport* ouverte = FenetreDuFichier(chemin)) {
        if (ouverte->isMinimized()) ouverte->showNormal();
        ouverte->raise();
        ouverte->activateWindow();
        return ouverte;
    }
    // Several failures share a text, and the code tells them apart: kErreurOuverture comes with
    // 0104062 when the file cannot be read and with 0104065 when its document cannot.
    auto message = [](const char* texte, const char* code) {
        ModuleDialogues::gBoiteMessage(std::string(texte) + "\n" + "Error " + code);
    };
    std::string contenu;
    if (chemin.empty() || !platform::LireFichier(chemin, contenu, kTailleMaxFichier)) {
        message(kErreurOuverture, "0104062");
        return nullptr;
    }
    CObjectStream flux(contenu);
    const std::string entete = flux.AnErrorOccurred() ? std::string() : flux.ReadText();
    const std::string verdict = AppZandrup::EnTeteFichierAcceptable(entete);
    // This verdict is handled before the general test below, which would otherwise report such a
    // file as corrupted.
    if (verdict == "version du fichier non compatible") {
        message(kVersionPosterieure, "0104064");
        return nullptr;
    }
    // A header that is not a report's (another file type included) is not a report.
    if (verdict != "en tete fichier acceptable" || AppZandrup::TypeEnTete(entete) != kNomTypeRapport) {
        message(kFichierCorrompu, "0104063");
        return nullptr;
    }
    std::shared_ptr<CDocument2D> doc = flux.ReadObjectAs<CDocument2D>("CDocument2D");
    // Both tests are needed: the object may be absent, or the stream may have met an error
    // although an object was returned.
    if (!doc || flux.AnErrorOccurred()) {
        message(kErreurOuverture, "0104065");
        return nullptr;
    }
    auto* f = new FenetreRapport;
    if (!f->conteneur->NouveauDocument(doc)) {
        message(kFichierCorrompu, "0104066");
        return f;
    }
    // The path and title are set only after the view has taken the document.
    f->fichierRapport = chemin;
    f->setWindowTitle(QFileInfo(QString::fromStdString(chemin)).fileName() + "[*]");
    return f;
}

// Opens the backup copy but ties the window to the path in original, so the next Save writes there
// and not to the copy. With an empty original the report has no file yet: it gets a numbered
// title, and Save asks for a path.
FenetreRapport* FenetreRapport::ReprendreCopieDeSecours(const std::string& copie, const std::string& original) {
    FenetreRapport* f = OuvrirRapport(copie);
    if (f == nullptr) return nullptr;
    f->fichierRapport = original;
    if (original.empty()) f->setWindowTitle(QString("Report %1[*]").arg(numFenetreRapport));
    else f->setWindowTitle(QFileInfo(QString::fromStdString(original)).fileName() + "[*]");
    // Marked as modified because the recovered content has not been saved to its own file: closing
    // the window then asks the question.
    f->conteneur->SetDocumentModifie(true);
    return f;
}
