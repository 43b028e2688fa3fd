#include "app/AppZandrup.h"

#include "algebra/ModuleExpAlg.h"
#include "analysis/CDemontage.h"
#include "analysis/CSolveur.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "analysis/ModuleManqueDeMemoire.h"
#include "circuit/ModuleCircuit.h"
#include "documents/CElement2D.h"
#include "documents/ModuleDocuments.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "editor/CCanvasSchema.h"
#include "geometry/CCadre.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/qt/EvenementsBoiteAOutils.h"
#include "platform/Group2D.h"
#include "geometry/ModuleGeometrie.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <new>

#include "app/CConfigurationMarquot.h"
#include "app/CMarquot.h"
#include "app/CPlacementFenetres.h"
#include "app/CSolveurSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "circuit/CPressePapierZandrup.h"
#include "app/DialoguePreferences.h"
#include "app/FenetreAProposDeZandrup.h"
#include "app/FenetreDocumentation.h"
#include "app/FenetreRapport.h"
#include "app/RessourcesZandrup.h"
#include "core/CObjectStream.h"
#include "documents/CDocument2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleCopiesDeSecours.h"
#include "app/ModuleDialogues.h"
#include "core/FileTypesZandrup.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"
#include "instruments/COscillogrammeSinusoide.h"
#include "platform/Beep.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CPerformanceApplication.h"
#include "core/CPreferencesZandrup.h"
#include "core/CVersionApplication.h"
#include "core/ConstantesApp.h"
#include "platform/Fatal.h"
#include "platform/Fonts.h"
#include "platform/Systeme.h"

AppZandrup::AppZandrup(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Zandrup");
    // The windows made from now on belong to the desktop entry; the icon comes with the
    // first window's first picture (IdentifierApresPremiereImage).
    setDesktopFileName("zandrup");
}

void AppZandrup::IdentifierAuBureau() {
    setWindowIcon(RessourcesZandrup::IconeApplication());
    setDesktopFileName("zandrup");
}

namespace {

// Watches a window and, once it has been painted, gives every window the
// application's icon; then goes.
class IdentificationApresPremiereImage : public QObject {
public:
    explicit IdentificationApresPremiereImage(QWidget* fenetre) : QObject(fenetre) { fenetre->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            o->removeEventFilter(this);
            // After the paint in progress, not inside it.
            QTimer::singleShot(0, qApp, [] { AppZandrup::IdentifierAuBureau(); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void AppZandrup::IdentifierApresPremiereImage(QWidget* fenetre) {
    if (fenetre != nullptr) new IdentificationApresPremiereImage(fenetre);
}

AppZandrup::~AppZandrup() {
    // No event loop runs from here on: a worker's failed check (the results the window
    // and the document give up are destroyed on a thread of their own) ends the process
    // from that worker instead of waiting for this thread.
    gestionErreurs.FinDesEvenements();
    if (pilote && pilote->Fenetre()) delete pilote->Fenetre();
    pilote.reset();
    ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
    CMarquot::SetSolveur(nullptr);
    IPiloteSimulateur::GetPilote = nullptr;
    CPressePapierZandrup::pressePapier.reset();
    InstallerGlisserSchemaVersDocuments(false);
    platform::SetFatalHandler(nullptr);   // the handler is a member of this object
    App::SetPiloteActif(nullptr);
    App::preferences.reset();
    App::createurObjet.reset();
    App::performances.reset();
    App::versionZandrup.reset();
}

bool AppZandrup::EcranSuffisant(int largeur, int hauteur) {
    return largeur >= kLargeurEcranMin && hauteur >= kHauteurEcranMin;
}

std::string AppZandrup::ChoixPolice(const std::function<bool(const std::string&)>& policeInstallee) {
    if (policeInstallee("Verdana")) return "Verdana";
    if (policeInstallee("Arial")) return "Arial";
    return "System";
}

std::shared_ptr<CObjectCreator> AppZandrup::NouveauCreateurObjet() {
    auto createur = std::make_shared<CObjectCreator>();
    // Each layer that holds persistent classes registers their stream constructors.
    ModuleExpAlg::EnregistrerClasses(*createur);
    ModuleGeometrie::EnregistrerClasses(*createur);
    ModuleCircuit::EnregistrerClasses(*createur);
    ModuleDocuments::EnregistrerClasses(*createur);
    return createur;
}

std::optional<int> AppZandrup::Event_Open() {
    // The assertion object, with the handler that shows the fatal-error dialog.
    App::assertion = std::make_shared<CAssertion>();
    if (!App::assertion) return 1;
    gestionErreurs.Installer();
    // What the user had not saved is kept in recovery copies before the dialog ends the
    // process; an exception that nothing caught ends the same way.
    gestionErreurs.sauver = &ModuleCopiesDeSecours::gSauverApresErreur;
    platform::FatalOnTerminate(kCodeExceptionNonTraitee);
    // A shortage of memory that lasts ends the process on the memory message, once the
    // results are given back and the modified documents written to recovery copies.
    platform::DefinirMessageSansMemoire(CSolveur::kMemoireInsuffisante);
    ModuleCopiesDeSecours::Installer();
    // The set-up of the thread that gives results up, before that thread runs: the
    // first switch-off then waits for nothing of its work.
    CDemontage::PreparerFilDesAbandons();

    // A screen too small for the main window is refused.
    platform::TailleEcran ecran = platform::TailleEcranDisponible();
    if (!EcranSuffisant(ecran.largeur, ecran.hauteur)) {
        IdentifierAuBureau();
        QMessageBox boite;
        boite.setIcon(QMessageBox::Warning);
        boite.setText(kMessageEcranTropPetit);
        boite.exec();
        return kCodeSortieEcran;
    }

    // The version, and the timing probe that waits for code being measured.
    App::versionZandrup = App::NouvelleVersionZandrup();
    App::performances = std::make_shared<CPerformanceApplication>();
    CAssertion::ObjetExistant(App::performances, CodeAssertion::kCreation);

    // The interface font, always 12 pixels.
    App::policeApplication = ChoixPolice([](const std::string& nom) { return platform::FontExists(nom); });
    App::taillePoliceApplication = 12;

    // The object factory.
    App::createurObjet = NouveauCreateurObjet();
    CAssertion::ObjetExistant(App::createurObjet, CodeAssertion::kCreation);

    // The preferences, read from their file or created with the defaults. A changed
    // value is passed on to the open document once documents exist.
    App::preferences = std::make_shared<CPreferencesZandrup>(App::GetNomEtVersionApplication());
    CAssertion::ObjetExistant(App::preferences, CodeAssertion::kCreation);

    // The application quits when its last window closes.
    setQuitOnLastWindowClosed(true);
    // Every window opens inside the screen's available area.
    CPlacementFenetres::Installer();

    // The special characters: Greek letters unless the font fell back to "System".
    ConstantesApp::InitialisationCaracteresSpeciaux(App::policeApplication != "System");

    // The module initialisers: first the algebra tables and the constants j and pi.
    ModuleExpAlg::InitialisationModuleExpAlg();
    // The graph text metrics and the calibre table, then the colour table.
    ModuleCourbes::InitialisationModuleCourbes();
    ModuleCouleurs::InitialisationModuleCouleurs();
    // The font and the alphabet of every typeset formula.
    CCreateurFormule2D::Initialisation(App::policeApplication, ModuleFormules2D::gAlphabet2DStandard());
    // The oscilloscope's sine table.
    COscillogrammeSinusoide::Initialisation();

    // A changed preference reaches the open document.
    App::preferences->appliquerPreference = [](const std::string& cle) {
        if (CMarquot* p = CMarquot::GetPiloteActif()) p->AppliquerPreference(cle);
    };
    platform::SetBeepHook([] { QApplication::beep(); });
    App::afficheurAide = &AppZandrup::AfficherAideZandrup;
    ConteneurDoc2D::imagesBoutons = [](const char* nom) { return RessourcesZandrup::Image(nom).toImage(); };

    // The analysis layer's maker of dipole models, the controller look-up of the
    // resolution driver, the switch-on and the waiting window of long resolutions.
    ModuleAnalyse::EnregistrerClasses();
    IPiloteSimulateur::GetPilote = [](int32_t id) -> IPiloteSimulateur* { return CMarquot::GetPilote(id); };
    CMarquot::SetSolveur(NouveauSolveur());
    ModuleCalculSimulateur::InstallerFenetreAttente(std::make_shared<FenetreAttenteResolution>());

    // The measuring instruments available, with their panels.
    CConfigurationMarquot::EnregistrerInstrumentsDisponibles();

    // The internal clipboard.
    CPressePapierZandrup::pressePapier = std::make_shared<CPressePapierZandrup>();
    InstallerGlisserSchemaVersDocuments(true);

    // The first circuit document, empty; then the recovery copies that the end of an
    // earlier run left (a lack of memory, a failed check) are offered.
    NouveauPiloteMarquot();
    ModuleCopiesDeSecours::gProposerReouverture(pilote.get());
    return std::nullopt;
}

void AppZandrup::InstallerGlisserSchemaVersDocuments(bool installer) {
    if (!installer) {
        CCanvasSchema::donneesElementDrag = nullptr;
        return;
    }
    CCanvasSchema::donneesElementDrag = [](std::shared_ptr<platform::Group2D> dessin, const CCadre& cadre) {
        const CElement2D element(std::move(dessin), cadre);
        return ModuleEchangeDoc2D::gTexteElement(element);
    };
}

std::shared_ptr<CSolveurSimulateur> AppZandrup::NouveauSolveur() {
    auto solveur = std::make_shared<CSolveurSimulateur>([] {
        CMarquot* p = CMarquot::GetPiloteActif();
        return p ? p->GetIDpilote() : 0;
    });
    return solveur;
}

CMarquot* AppZandrup::NouveauPiloteMarquot(const std::string& fichier) {
    pilote = std::make_unique<CMarquot>(fichier, true);
    if (FenetreZandrup* f = pilote->Fenetre()) {
        // The window shows first; the desktop then asks for every size of the icon.
        if (windowIcon().isNull()) IdentifierApresPremiereImage(f);
        f->show();
    }
    return pilote.get();
}

void AppZandrup::Event_OpenDocument(const std::string& fichier) {
    OuvrirDocumentRemis(fichier, pilote.get(), [this](const std::string& f) { return NouveauPiloteMarquot(f); });
}

void AppZandrup::OuvrirLigneDeCommande(const std::string& fichier) {
    OuvrirFichierLigneDeCommande(fichier, pilote.get(),
                                 [this](const std::string& f) { return NouveauPiloteMarquot(f); });
}

namespace {
// Whether the file's name gives it that type.
bool EstDuType(const std::string& fichier, const platform::FileType& attendu) {
    const platform::FileType* type = FileTypesZandrup::TypeDuFichier(fichier);
    return type != nullptr && type->Name == attendu.Name;
}
} // namespace

void AppZandrup::OuvrirDocumentRemis(const std::string& fichier, CMarquot* pilote,
                                     const FabriquePilote& nouveauPilote) {
    if (fichier.empty() || !platform::FichierExiste(fichier)) return;
    const bool circuit = EstDuType(fichier, FileTypesZandrup::CircuitZandrup());
    const bool rapport = EstDuType(fichier, FileTypesZandrup::RapportZandrup());
    if (pilote == nullptr) {
        // The circuit document comes first, empty unless the file is a circuit.
        pilote = nouveauPilote(circuit ? fichier : std::string());
        if (circuit) return;
    } else if (circuit) {
        // The same question as File > Open, then the file replaces the document.
        pilote->OuvrirRecentAvecQuestion(fichier);
        return;
    }
    if (rapport)
        if (FenetreRapport* f = FenetreRapport::OuvrirRapport(fichier)) f->show();
}

void AppZandrup::OuvrirFichierLigneDeCommande(const std::string& fichier, CMarquot* pilote,
                                              const FabriquePilote& nouveauPilote) {
    if (fichier.empty()) return;
    if (!platform::FichierExiste(fichier)) {
        const bool rapport = EstDuType(fichier, FileTypesZandrup::RapportZandrup());
        if (pilote == nullptr) nouveauPilote(std::string());
        ModuleDialogues::gBoiteMessage(std::string(FenetreRapport::kErreurOuverture) + "\n" + "Error " +
                                       (rapport ? kCodeRapportIntrouvable : kCodeCircuitIntrouvable));
        return;
    }
    OuvrirDocumentRemis(fichier, pilote, nouveauPilote);
}

std::string AppZandrup::EnTeteFichier(const std::string& nomType) {
    const std::string cr = "\r";
    return "Application:" + App::GetNomApplication() + cr + "Version:" + App::GetVersionApplication() + cr +
           "Langue:En" + cr + "Type fichier:" + nomType + cr + "----------------";
}

std::string AppZandrup::EnTeteFichierAcceptable(const std::string& entete) {
    const char* incorrect = "en tete incorrect";
    if (entete.empty()) return incorrect;
    std::vector<std::string> lignes = platform::Split(entete, "\r");
    // The application line is compared as ordinary text (letter case ignored).
    if (lignes.size() < 2 || lignes.back() != "----------------" ||
        !platform::TexteEgal(lignes.front(), "Application:" + App::GetNomApplication()))
        return incorrect;
    // The version is what follows the line's first 8 characters (the length of
    // "Version:"), whatever those are.
    const std::string version = platform::Mid(lignes[1], 9);
    // The version must read as two whole numbers joined by a dot (a stage may follow).
    std::vector<std::string> parties = platform::Split(version, ".");
    auto nombre = [](const std::string& t) {
        if (t.empty() || t.size() > 9) return false;
        for (char c : t)
            if (c < '0' || c > '9') return false;
        return true;
    };
    if (parties.size() < 2 || !nombre(parties[0]) || !nombre(parties[1])) return incorrect;
    auto v = App::versionZandrup ? App::versionZandrup : App::NouvelleVersionZandrup();
    if (v->EstAnterieureA(version)) return "version du fichier non compatible";
    return "en tete fichier acceptable";
}

std::string AppZandrup::TypeEnTete(const std::string& entete) {
    for (const std::string& l : platform::Split(entete, "\r"))
        if (l.rfind("Type fichier:", 0) == 0) return l.substr(13);
    return std::string();
}

bool AppZandrup::_FileQuit_Action() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<FenetreZandrup*>(w); f != nullptr && f->isVisible()) {
            f->Quitter();
            return false;
        }
    QApplication::closeAllWindows();
    return false;
}

bool AppZandrup::_EditPreferences_Action() {
    DialoguePreferences::Afficher();
    return false;
}

void AppZandrup::AfficherAideZandrup(const std::string& rubrique) {
    OuvrirDocumentation(RessourcesZandrup::AideZandrup(), kTitreAide, rubrique);
}

FenetreDocumentation* AppZandrup::OuvrirDocumentation(const std::string& texte, const std::string& titre,
                                                     const std::string& rubrique) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<FenetreDocumentation*>(w);
        if (!f || !platform::TexteEgal(f->windowTitle().toStdString(), titre)) continue;
        f->show();
        f->raise();
        f->activateWindow();
        if (!rubrique.empty()) f->AfficherLaRubrique(rubrique);
        return f;
    }
    auto erreur = [](const char* code) {
        ModuleDialogues::gBoiteMessage(std::string(kDocumentationIndisponible) + "\n" + "Error " + code);
    };
    CObjectStream flux(texte);
    std::shared_ptr<CDocument2D> doc = flux.ReadObjectAs<CDocument2D>("CDocument2D");
    if (!doc || flux.AnErrorOccurred()) {
        erreur("0312061");
        return nullptr;
    }
    flux.Close();
    auto* f = new FenetreDocumentation;
    if (!f->Conteneur()->NouveauDocument(doc)) {
        delete f;
        erreur("0312062");
        return nullptr;
    }
    f->setWindowTitle(QString::fromStdString(titre));
    f->AjustementDimensions();
    if (!rubrique.empty()) f->AfficherLaRubrique(rubrique);
    QScreen* ecran = QGuiApplication::primaryScreen();
    f->move(f->x(), (ecran ? ecran->availableGeometry().top() : 0) + 30);
    f->show();
    return f;
}

bool AppZandrup::_DocumentationAide_Action() {
    AfficherAideZandrup("");
    return false;
}

bool AppZandrup::_DocumentationAProposDeZandrup_Action() {
    QWidget* parent = ModuleDialogues::gParentDialogues();
    FenetreAProposDeZandrup fenetre(parent);
    fenetre.exec();
    ModuleDialogues::gRamenerDevant(parent);
    return false;
}

bool AppZandrup::notify(QObject* receiver, QEvent* event) {
    try {
        // The toolkit's own work (paints, repaints, layouts) ends whole.
        if (platform::EvenementDeLaBoiteAOutils(*event)) {
            platform::GardeBoiteAOutils garde;
            return QApplication::notify(receiver, event);
        }
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // A refused allocation that no step of the action turned into its message: the
        // action is given up there (what it held is freed by now) and the documents are
        // kept. An event that a computation's yield or wait let run (a timer, a repaint)
        // is the computation's: it ends as one the memory could not hold and says so;
        // otherwise the user is told here that the memory does not suffice.
        if (!platform::SignalerRefusDansUnCalcul()) ModuleManqueDeMemoire::gSignalerManqueDeMemoire();
    } catch (...) {
        CAssertion::CodeCorrect(false, kCodeExceptionNonTraitee);
    }
    return true;
}
