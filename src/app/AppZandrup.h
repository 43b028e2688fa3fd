#pragma once
// The Qt application of Zandrup. Its start-up (Event_Open) creates the process-wide
// services that the rest of the program reaches through App (src/core): the
// assertion object with the fatal-error handler, the version, the interface font,
// the object factory, the preferences and the special characters. It turns an
// exception that no handler caught into a fatal error.
#include <QApplication>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CGestionErreurFatale.h"

class CMarquot;
class FenetreDocumentation;
class CObjectCreator;
class CSolveurSimulateur;

class AppZandrup : public QApplication {
    Q_OBJECT
public:
    // Least available screen size the main window needs.
    static constexpr int kLargeurEcranMin = 630;
    static constexpr int kHauteurEcranMin = 549;
    static constexpr const char* kMessageEcranTropPetit =
        "Sorry, the screen resolution is too small, the main window can't be properly displayed. The screen "
        "minimum screen resolution is 800 x 600";
    // Code of an exception that nothing caught.
    static constexpr const char* kCodeExceptionNonTraitee = "0411051";
    // Exit code when the screen is refused.
    static constexpr int kCodeSortieEcran = 1;

    AppZandrup(int& argc, char** argv);
    // Releases the services in the reverse order of their creation (the preferences
    // write their file back).
    ~AppZandrup() override;

    // The start-up sequence. Nothing when the application goes on; an exit code when
    // it must quit (a screen too small).
    std::optional<int> Event_Open();

    bool notify(QObject* receiver, QEvent* event) override;

    // Gives every window the application's icon, and names the desktop entry the
    // application belongs to (zandrup.desktop), whose icon is the same, so that the
    // desktop shows it in title bars and task lists. The construction names the entry;
    // the icon follows the first window's first picture.
    static void IdentifierAuBureau();
    // IdentifierAuBureau once this window has been painted for the first time: the
    // desktop asks for every size of the icon when a window gets it, and the window
    // does not wait for those pictures to show.
    static void IdentifierApresPremiereImage(QWidget* fenetre);
    // True when a screen with this available size can show the main window.
    static bool EcranSuffisant(int largeur, int hauteur);
    // The interface font: "Verdana" when installed, else "Arial", else "System".
    static std::string ChoixPolice(const std::function<bool(const std::string&)>& policeInstallee);
    // The object factory with the stream constructors of every layer linked in.
    static std::shared_ptr<CObjectCreator> NouveauCreateurObjet();
    // The switch-on through the resolution driver, its results shown in the active
    // document's message panel.
    static std::shared_ptr<CSolveurSimulateur> NouveauSolveur();
    // A schematic picture dragged out of the circuit window carries a document element
    // record, so that a report takes it as a vector picture (false: the bitmap alone).
    static void InstallerGlisserSchemaVersDocuments(bool installer);

    // ---- documents
    // Makes the one circuit document controller, with its window; reads the file
    // first when one is given.
    CMarquot* NouveauPiloteMarquot(const std::string& fichier = std::string());
    CMarquot* Pilote() const { return pilote.get(); }
    // A file handed to the program by the desktop: a circuit file is opened after the
    // save question, as File > Open does; a report file opens in a report window;
    // another kind of file opens nothing. Without a circuit document yet, one is made
    // first (from the circuit file, else empty).
    void Event_OpenDocument(const std::string& fichier);
    // A file named on the command line: as above; a file that does not exist gets the
    // message of the reader of its kind ("An error occurred when opening file.").
    void OuvrirLigneDeCommande(const std::string& fichier);
    // Both, for a given controller (nullptr: none yet) and maker of a controller.
    using FabriquePilote = std::function<CMarquot*(const std::string& fichier)>;
    static void OuvrirDocumentRemis(const std::string& fichier, CMarquot* pilote, const FabriquePilote& nouveauPilote);
    static void OuvrirFichierLigneDeCommande(const std::string& fichier, CMarquot* pilote,
                                            const FabriquePilote& nouveauPilote);
    // The message of a file of the command line that does not exist: a report's reader
    // says "0104062", the circuit's "1609056".
    static constexpr const char* kCodeRapportIntrouvable = "0104062";
    static constexpr const char* kCodeCircuitIntrouvable = "1609056";

    // ---- file header: five lines joined by carriage returns.
    static std::string EnTeteFichier(const std::string& nomType);
    // "en tete incorrect", "version du fichier non compatible" or "en tete fichier acceptable".
    static std::string EnTeteFichierAcceptable(const std::string& entete);
    // The file type name of the "Type fichier:" line, or an empty text.
    static std::string TypeEnTete(const std::string& entete);

    // ---- application menu handlers
    static bool _EditPreferences_Action();
    // Quit, from any window: the circuit window closes as on quitting (its question
    // without Cancel, then every report's), which ends the program; without one,
    // every window is asked to close.
    static bool _FileQuit_Action();
    // Shows the help document at a topic (empty: its start), in the help window
    // titled "Zandrup help".
    static void AfficherAideZandrup(const std::string& rubrique);
    // Brings forward the help window of that title (case ignored), at the topic when
    // one is given; without one, reads the document (an object stream holding one
    // document record) into a new help window fitted to a page, at the topic. A text
    // that does not read, or a document the view refuses, opens no window and says
    // "Unavailable documentation". The window shown, or nullptr.
    static FenetreDocumentation* OuvrirDocumentation(const std::string& texte, const std::string& titre,
                                                    const std::string& rubrique);
    static bool _DocumentationAide_Action();
    static bool _DocumentationAProposDeZandrup_Action();
    static constexpr const char* kDocumentationIndisponible = "Unavailable documentation";
    static constexpr const char* kTitreAide = "Zandrup help";

    CGestionErreurFatale gestionErreurs;

private:
    std::unique_ptr<CMarquot> pilote;
};
