#pragma once
// A report window: one document view in report mode filling the window, its own
// menu bar whose Report and Edit items go to the view (the circuit document's File and
// Circuit items to the circuit window), the report file (saved through
// a temporary file renamed over the target), the modified mark and the question
// before a modified report closes.
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <string>

#include "documents/qt/FenetreDoc2D.h"

class CDocument2D;
class ConteneurDoc2D;
class QAction;

class FenetreRapport : public QMainWindow, public FenetreDoc2D {
public:
    static constexpr const char* kNomTypeRapport = "Rapport Zandrup";
    static constexpr const char* kErreurEnregistrement = "An error occurred. The file is not saved.";
    static constexpr const char* kFichierCorrompu = "Corrupted file";
    static constexpr const char* kFichierOuvertAilleurs =
        "Another window shows this report. Close that window or choose another name.";
    static constexpr const char* kErreurOuverture = "An error occurred when opening file.";
    static constexpr const char* kVersionPosterieure =
        "The file was saved with a later version of the application. It can't be opened";
    // The largest report file read.
    static constexpr std::size_t kTailleMaxFichier = 64u * 1024u * 1024u;

    FenetreRapport();
    ~FenetreRapport() override;

    // A new report window showing the report read from the file, or nullptr after a
    // message when the file cannot be read or is not a sound report. A file that a
    // report window shows already is not read again: that window comes to the front
    // and is the one returned.
    static FenetreRapport* OuvrirRapport(const std::string& chemin);
    // The next start: a new report window showing the report of a recovery copy, as
    // the report of `original` (none: an untitled one) with changes that its file does
    // not have; nullptr after a message when the copy cannot be read.
    static FenetreRapport* ReprendreCopieDeSecours(const std::string& copie, const std::string& original);
    // The shown report window whose file is the same file as `chemin`, or nullptr.
    static FenetreRapport* FenetreDuFichier(const std::string& chemin, const FenetreRapport* sauf = nullptr);
    // The number of report windows opened since start-up.
    static int32_t NombreFenetresOuvertes();

    ConteneurDoc2D* Conteneur() const { return conteneur; }
    const std::string& Fichier() const { return fichierRapport; }
    QAction* Item(const char* nom) const;

    // The window's size limits follow the view's; after the outline was shown or
    // hidden, the window's width has changed by the list's width, within those limits
    // and the screen's available area.
    void DimensionsLimitesConteneurDocModifiees() override;
    void LargeurPlanModifiee(int difference) override;
    void DonneesModifiees(bool modifie);

    // The bytes of the report file of the shown document.
    std::string TexteFichier() const;
    // Writes the report to the file; a message and false when it fails (the file, the
    // name and the modified mark are then unchanged).
    bool EnregistrerFichierDans(const std::string& chemin);
    bool _RapportEnregistrer_Action();
    bool _RapportEnregistrerSous_Action();
    // True when the window may close; asks first when the report is modified. The
    // question's name line reads "Zandrup (Report)"; while the application quits
    // (`quitter`) it has no Cancel.
    bool EnregistrerAvantDeFermerEtValidation(bool quitter);
    // The quit has had this window's answer: its close asks nothing more.
    void FermetureValidee() { fermetureValidee = true; }
    void Event_EnableMenuItems();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Why the report may not be written to `chemin` (another window shows that file),
    // or empty.
    std::string RefusEnregistrement(const std::string& chemin) const;
    // The file chosen in the save dialog, refused before any question about replacing
    // it when it may not be written; empty when cancelled or refused.
    std::string CheminChoisi(const char* titre, const char* nomPropose) const;

    ConteneurDoc2D* conteneur = nullptr;
    std::string fichierRapport;
    bool fermetureValidee = false;
    // The width the window takes once the view has set its limits for the outline
    // shown or hidden; -1 when none is due.
    int largeurApresPlan = -1;
};
