#include "app/FenetreZandrup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/AppZandrup.h"
#include "app/CConfigurationMarquot.h"
#include "app/CMarquot.h"
#include "app/MenuBarApp.h"
#include "app/ModuleDialogues.h"
#include "app/RessourcesZandrup.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "editor/CCanvasSchema.h"
#include "editor/CConteneurInstrument.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/CMessagerUtilisateur.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/CChampTexte.h"
#include "editor/ConteneurMessages.h"
#include "editor/ConteneurSchema.h"
#include "editor/ModuleRessourcesEditeur.h"

namespace {

struct DefBouton {
    const char* nom;
    const char* legende;
};

const DefBouton kBoutons[] = {
    {"boutonRegime", "Direct current"},
    {"boutonONOFF", "Switch on"},
    {"boutonSolution", "Solution"},
    {"boutonVerificationEquation", "Equations"},
    {"boutonEditionFormules", "Formulas"},
    {"boutonCourbes", "Graph"},
    {"boutonDipoleEquivalent", "Equivalent circuit"},
    {"boutonOscillo", "Oscilloscope"},
    {"boutonFonctionTransfert", "Transfer function"},
    {"boutonReponseEnFrequence", "Frequency response"},
};

const char* Legende(const QString& nom) {
    for (const auto& b : kBoutons)
        if (nom == b.nom) return b.legende;
    return nullptr;
}

QWidget* NouveauConteneur(const char* nom, int largeurMin, int hauteurMin) {
    auto* w = new QWidget;
    w->setObjectName(nom);
    w->setMinimumSize(largeurMin, hauteurMin);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return w;
}

} // namespace

FenetreZandrup::FenetreZandrup() {
    evtOpenEnCours = true;
    // The editors' panels draw the application's pictures.
    if (!ModuleRessourcesEditeur::gFournisseurImages)
        ModuleRessourcesEditeur::gFournisseurImages = [](const std::string& nom) {
            return RessourcesZandrup::Image(QString::fromStdString(nom));
        };
    setObjectName("FenetreZandrup");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Zandrup[*]");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF8, 0xF8, 0xF8));
    setPalette(pal);
    setAutoFillBackground(true);

    // The close box of the panels is one of the application's pictures.
    CConteneurInstrument::imageCaseFermeture = [](bool enfonce) {
        return enfonce ? RessourcesZandrup::iconeCaseFermetureEnfonce() : RessourcesZandrup::iconeCaseFermeture();
    };
    ConstruireMenus();
    ConstruireBarreOutil();
    ConstruireColonnes();

    // The window's size: at most 900 x 640, within the screen.
    QRect ecran = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : QRect(0, 0, 900, 664);
    const int w = std::min(900, ecran.width());
    const int h = std::min(640, ecran.height() - 24);
    const int largeur2 = std::max(static_cast<int>(0.38 * w), kLargeurMinColonne1);
    const int largeur1 = w - largeur2 - kLargeurSeparateur;
    resize(w, h);
    largeurColonne2 = largeur2;
    colonnes->setSizes({largeur1, largeur2});
    colonne1->setSizes({h * 2 / 3, h / 3});
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
    qApp->installEventFilter(this);
    evtOpenEnCours = false;
}

FenetreZandrup::~FenetreZandrup() {
    qApp->removeEventFilter(this);
    if (ModuleDialogues::gParent == this) ModuleDialogues::gParent = nullptr;
    if (pilote) pilote->FermetureFenetre();
}

void FenetreZandrup::SetPilote(CMarquot* p) {
    if (pilote != nullptr) return;
    CAssertion::CodeCorrect(p != nullptr, "0000001");
    pilote = p;
    ModuleDialogues::gParent = this;
}

// ==================================================================== construction

void FenetreZandrup::Relier(const char* nom, void (FenetreZandrup::*action)()) {
    if (QAction* a = Item(nom)) connect(a, &QAction::triggered, this, action);
}

void FenetreZandrup::ConstruireMenus() {
    MenuBarApp::Construire(menuBar());
    Relier("FichierNouveau", &FenetreZandrup::_FichierNouveau_Action);
    Relier("FichierOuvrir", &FenetreZandrup::_FichierOuvrir_Action);
    Relier("FichierEnregistrer", &FenetreZandrup::_FichierEnregistrer_Action);
    Relier("FichierEnregistrerSous", &FenetreZandrup::_FichierEnregistrerSous_Action);
    Relier("FichierImporter", &FenetreZandrup::_FichierImporter_Action);
    Relier("FichierExporter", &FenetreZandrup::_FichierExporter_Action);
    Relier("FileQuit", &FenetreZandrup::Quitter);
    Relier("menuMarcheArret", &FenetreZandrup::_menuMarcheArret_Action);
    Relier("menuRegimeContinu", &FenetreZandrup::_menuRegimeContinu_Action);
    Relier("menuRegimeSinusoidal", &FenetreZandrup::_menuRegimeSinusoidal_Action);
    Relier("EditPreferences", &FenetreZandrup::_EditPreferences_Action);
    const std::pair<const char*, bool (::ConteneurSchema::*)()> edition[] = {
        {"EditCut", &::ConteneurSchema::EditCut}, {"EditCopy", &::ConteneurSchema::EditCopy},
        {"EditPaste", &::ConteneurSchema::EditPaste}, {"EditSelectAll", &::ConteneurSchema::EditSelectAll}};
    for (const auto& [nom, commande] : edition)
        if (QAction* a = Item(nom)) connect(a, &QAction::triggered, this, [this, c = commande] { EditionSchema(c); });
    Relier("DocumentationAide", &FenetreZandrup::_DocumentationAide_Action);
    Relier("DocumentationAProposDeZandrup", &FenetreZandrup::_DocumentationAProposDeZandrup_Action);
    const std::pair<const char*, int32_t> instruments[] = {
        {"MenuSolution", 3}, {"menuEquations", 4}, {"MenuFormules", 5}, {"MenuCourbe", 6},
        {"MenuDipoleEquivalent", 7}, {"MenuOscillo", 10}, {"MenuFonctionTransfert", 11},
        {"MenuReponseEnFrequence", 12}};
    for (const auto& [nom, code] : instruments)
        if (QAction* a = Item(nom)) connect(a, &QAction::triggered, this, [this, c = code] { Commande(c); });
    for (QAction* a : menuBar()->actions())
        if (a->menu()) connect(a->menu(), &QMenu::aboutToShow, this, &FenetreZandrup::Event_EnableMenuItems);
    if (QMenu* fenetres = MenuBarApp::Menu(menuBar(), "MenuFenetre"))
        connect(fenetres, &QMenu::aboutToShow, this, &FenetreZandrup::_MenuFenetre_Refresh);
    Event_EnableMenuItems();
}

void FenetreZandrup::ConstruireBarreOutil() {
    barreOutil = addToolBar("barreOutilMarquot");
    barreOutil->setObjectName("barreOutilMarquot");
    barreOutil->setMovable(false);
    barreOutil->setFloatable(false);
    barreOutil->setIconSize(QSize(RessourcesZandrup::kTailleImageBouton, RessourcesZandrup::kTailleImageBouton));
    barreOutil->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (int k = 0; k < 7; ++k) InsertionBoutonBarreOutil(kBoutons[k].nom);
    connect(barreOutil, &QToolBar::actionTriggered, this, &FenetreZandrup::barreOutilMarquot_Action);
}

void FenetreZandrup::ConstruireColonnes() {
    colonnes = new QSplitter(Qt::Horizontal, this);
    colonnes->setObjectName("colonnes");
    colonnes->setHandleWidth(kLargeurSeparateur);
    colonnes->setChildrenCollapsible(false);

    colonne1 = new QSplitter(Qt::Vertical);
    colonne1->setObjectName("colonne1");
    colonne1->setHandleWidth(kLargeurSeparateur);
    colonne1->setChildrenCollapsible(false);
    conteneurSchema = NouveauConteneur("conteneurSchema", kLargeurMinColonne1, kHauteurMinSchema);
    conteneurNomenclature = NouveauConteneur("conteneurNomenclature", kLargeurMinColonne1, kHauteurMinNomenclature);
    colonne1->addWidget(conteneurSchema);
    colonne1->addWidget(conteneurNomenclature);
    colonne1->setStretchFactor(0, 1);
    colonne1->setStretchFactor(1, 0);

    colonne2 = new QSplitter(Qt::Vertical);
    colonne2->setObjectName("colonne2");
    colonne2->setHandleWidth(kLargeurSeparateur);
    colonne2->setChildrenCollapsible(false);
    colonne2->setMinimumWidth(kLargeurMinColonne1);

    rectangleDroit = new QFrame;
    rectangleDroit->setObjectName("RectangleDroit");
    rectangleDroit->setFrameShape(QFrame::Panel);
    rectangleDroit->setFrameShadow(QFrame::Sunken);
    rectangleDroit->setLineWidth(2);
    rectangleDroit->setAutoFillBackground(true);
    QPalette p = rectangleDroit->palette();
    p.setColor(QPalette::Window, Qt::white);
    rectangleDroit->setPalette(p);
    colonne2->addWidget(rectangleDroit);

    colonnes->addWidget(colonne1);
    colonnes->addWidget(colonne2);
    colonnes->setStretchFactor(0, 1);
    colonnes->setStretchFactor(1, 0);
    if (colonnes->handle(1)) colonnes->handle(1)->setObjectName("separateurVertical");
    setCentralWidget(colonnes);

    auto ajuster = [this] {
        AjusterHauteurMinimumFenetre();
        AjusterLargeurMinimumFenetre();
    };
    connect(colonnes, &QSplitter::splitterMoved, this, ajuster);
    connect(colonne1, &QSplitter::splitterMoved, this, ajuster);
    connect(colonne2, &QSplitter::splitterMoved, this, ajuster);
}

QWidget* FenetreZandrup::SeparateurVertical() const { return colonnes->handle(1); }
QWidget* FenetreZandrup::RectangleDroit() const { return rectangleDroit; }

// ==================================================================== panels

bool FenetreZandrup::InstallerConteneur(QWidget* panneau) {
    if (panneau == nullptr) return false;
    int occupe = 0;
    for (int k = 0; k < colonne2->count(); ++k) {
        QWidget* w = colonne2->widget(k);
        if (w == rectangleDroit || w->isHidden()) continue;
        occupe += w->minimumHeight() + kLargeurSeparateur;
    }
    auto* conteneur = qobject_cast<CConteneurInstrument*>(panneau);
    if (conteneur) panneau->setMinimumHeight(std::max(panneau->minimumHeight(), conteneur->HauteurMinimum()));
    // Before the window shows its columns have no size yet: the panel gets its room
    // when the window is laid out.
    if (isVisible() &&
        (colonne2->height() - occupe < panneau->minimumHeight() || colonne2->width() < panneau->minimumWidth()))
        return false;
    const int hauteurDessin = panneau->height();
    colonne2->insertWidget(colonne2->indexOf(rectangleDroit), panneau);
    panneau->show();
    if (conteneur != nullptr && isVisible()) {
        // An instrument panel takes its design height, or the smaller room left above
        // the filler.
        QList<int> tailles = colonne2->sizes();
        const int i = colonne2->indexOf(panneau), j = colonne2->indexOf(rectangleDroit);
        const int libre = tailles[i] + tailles[j] - rectangleDroit->minimumHeight();
        const int voulue = std::max(panneau->minimumHeight(), std::min(hauteurDessin, libre));
        tailles[j] += tailles[i] - voulue;
        tailles[i] = voulue;
        colonne2->setSizes(tailles);
    }
    if (conteneur) conteneur->FinInstallation();
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
    return true;
}

bool FenetreZandrup::InstallerConteneur(CConteneurInstrument* panneau) {
    if (panneau == nullptr) return false;
    if (panneau->numeroColonne != 1) return InstallerConteneur(static_cast<QWidget*>(panneau));
    QWidget* hote = panneau->jusquEnBas ? conteneurNomenclature : conteneurSchema;
    if (!hote->layout()->isEmpty()) return false;
    if (auto* s = dynamic_cast<::ConteneurSchema*>(panneau)) {
        editeurSchema = s;
        editeurSchema->setObjectName("editeurSchema");
    } else if (auto* n = dynamic_cast<ConteneurEditeurNomenclature*>(panneau)) {
        editeurNomenclature = n;
        editeurNomenclature->setObjectName("editeurNomenclature");
    }
    hote->setMinimumHeight(std::max(hote->minimumHeight(), panneau->HauteurMinimum()));
    hote->layout()->addWidget(panneau);
    panneau->show();
    panneau->FinInstallation();
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
    return true;
}

void FenetreZandrup::SuppressionConteneur(CConteneurInstrument* panneau) {
    if (panneau == editeurSchema) editeurSchema = nullptr;
    if (panneau == editeurNomenclature) editeurNomenclature = nullptr;
    QWidget* hote = panneau->parentWidget();
    if (hote == conteneurSchema || hote == conteneurNomenclature) {
        hote->layout()->removeWidget(panneau);
        panneau->hide();
        panneau->setParent(nullptr);
        panneau->deleteLater();
    } else {
        SuppressionConteneur(static_cast<QWidget*>(panneau));
    }
    if (pilote) pilote->SuppressionConteneur(panneau);
}

void FenetreZandrup::SuppressionConteneur(QWidget* panneau) {
    if (colonne2->indexOf(panneau) < 0 && colonne1->indexOf(panneau) < 0) return;
    panneau->hide();
    panneau->setParent(nullptr);
    panneau->deleteLater();
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
}

void FenetreZandrup::FermetureInstrumentsMesure() {
    for (int k = colonne2->count() - 1; k >= 0; --k) {
        QWidget* w = colonne2->widget(k);
        if (w == rectangleDroit) continue;
        if (qobject_cast<CConteneurInstrument*>(w) != nullptr) {
            w->close();   // the panel's closing sequence takes it out of the column
        } else {
            w->hide();
            w->deleteLater();
            w->setParent(nullptr);
        }
    }
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
}

void FenetreZandrup::EditionSchema(bool (::ConteneurSchema::*commande)()) {
    if (editeurSchema != nullptr) (editeurSchema->*commande)();
    Event_EnableMenuItems();
}

void FenetreZandrup::ResetPanneaux() {
    if (editeurNomenclature != nullptr) editeurNomenclature->MAJAffichage();
    conteneurSchema->update();
    conteneurNomenclature->update();
}

CMessagerUtilisateur* FenetreZandrup::Messager() const {
    return pilote != nullptr ? pilote->Configuration().messager.get() : nullptr;
}

QString FenetreZandrup::TexteMessage() const {
    CMessagerUtilisateur* m = Messager();
    ConteneurMessages* p = m != nullptr && m->ConteneurAffiche() ? m->Panneau() : nullptr;
    return p != nullptr ? p->champMessage->toPlainText() : QString();
}

bool FenetreZandrup::AjustementHauteurConteneur(CConteneurInstrument* panneau, int difference) {
    const int i = colonne2->indexOf(panneau);
    const int j = colonne2->indexOf(rectangleDroit);
    if (i < 0 || j < 0) return false;
    if (!isVisible()) return true;   // laid out when the window shows
    QList<int> tailles = colonne2->sizes();
    const int voulue = std::max(panneau->minimumHeight(), tailles[i] + difference);
    const int d = voulue - tailles[i];
    if (d > tailles[j] - rectangleDroit->minimumHeight()) return false;
    tailles[i] += d;
    tailles[j] -= d;
    colonne2->setSizes(tailles);
    return true;
}

// ==================================================================== size rules

void FenetreZandrup::AjusterLargeurMinimumFenetre() {
    // Column 1 keeps at least its minimum width beside the splitter and column 2 whole.
    const int bordure = isVisible() ? width() - centralWidget()->width() : 0;
    const int largeur2 = isVisible() ? colonnes->sizes().value(1) : largeurColonne2;
    setMinimumWidth(kLargeurMinColonne1 + kLargeurSeparateur + std::max(largeur2, kLargeurMinColonne1) +
                    std::max(0, bordure));
}

void FenetreZandrup::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!premierAffichage) return;
    premierAffichage = false;
    // The columns take their widths once the window has its size.
    const int total = colonnes->width() - kLargeurSeparateur;
    colonnes->setSizes({std::max(total - largeurColonne2, kLargeurMinColonne1), largeurColonne2});
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
}

void FenetreZandrup::AjusterHauteurMinimumFenetre() {
    // The schematic panel keeps 365 pixels above the component list, and column 2
    // keeps every shown panel at its minimum height.
    const int haut = isVisible() ? height() - centralWidget()->height()
                                 : menuBar()->sizeHint().height() + barreOutil->sizeHint().height();
    const int h1 = kHauteurMinSchema + kLargeurSeparateur + conteneurNomenclature->minimumHeight();
    int h2 = 0;
    for (int k = 0; k < colonne2->count(); ++k) {
        QWidget* w = colonne2->widget(k);
        if (w->isHidden()) continue;
        if (h2 > 0) h2 += kLargeurSeparateur;
        h2 += w->minimumHeight();
    }
    setMinimumHeight(std::max(h1, h2) + std::max(0, haut));
}

void FenetreZandrup::RedimensionnementFenetre() {
    if (evtOpenEnCours) return;
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
}

void FenetreZandrup::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    RedimensionnementFenetre();
}

void FenetreZandrup::Geometrie(int32_t& largeur, int32_t& hauteur, int32_t& separateur) const {
    largeur = centralWidget()->width();
    hauteur = centralWidget()->height();
    separateur = colonnes->handle(1) ? colonnes->handle(1)->x() : 0;
}

// ==================================================================== document state

void FenetreZandrup::DonneesModifiees() {
    estModifiee = true;
    setWindowModified(true);
}

void FenetreZandrup::DonneesSynchroniseesAvecFichier() {
    estModifiee = false;
    // Every panel forgets its change, so that its next one marks the document again.
    for (CConteneurInstrument* panneau : findChildren<CConteneurInstrument*>()) panneau->SetDonneesModifiees(false);
    setWindowModified(false);
}

bool FenetreZandrup::EnregistrerAvantDeFermerEtValidation(bool appQuitting) {
    if (!estModifiee) return true;
    const std::string choix = ModuleDialogues::gQuestionSauver(this, !appQuitting);
    if (choix == "Enregistrer") return pilote != nullptr && pilote->Enregistrer();
    if (choix == "NePasEnregistrer") return true;
    return false;
}

bool FenetreZandrup::ValidationChangementRegime() {
    if (!EnregistrerAvantDeFermerEtValidation(false)) return false;
    if (pilote) pilote->Nouveaudocument();
    MiseAJourTitreFenetre();
    return true;
}

void FenetreZandrup::FinitionOuvertureFenetre() {
    // The schematic canvas and the component list show each other's selection.
    if (editeurSchema != nullptr && editeurNomenclature != nullptr) {
        editeurSchema->canvasSchema->SetListBoxNomenclature(editeurNomenclature->listBoxNomenclature);
        editeurNomenclature->listBoxNomenclature->SetCanvasSchema(editeurSchema->canvasSchema);
    }
    if (pilote == nullptr) return;
    ConfigurationBarreOutil(pilote->RegimeDeFoctionnement());
    SetEtatBouton("boutonRegime", pilote->RegimeDeFoctionnement() == 1);
    SetEtatBouton("boutonONOFF", pilote->LeCircuitEstAllume());
    DonneesSynchroniseesAvecFichier();
    Event_EnableMenuItems();
}

void FenetreZandrup::Rafraichir() {
    conteneurSchema->update();
    conteneurNomenclature->update();
    update();
}

void FenetreZandrup::MiseAJourTitreFenetre() {
    const std::string nom = pilote ? pilote->NomDuDocument() : std::string();
    setWindowTitle(QString::fromStdString(App::GetNomApplication() + " : " + nom) + "[*]");
    setWindowModified(estModifiee);
}

void FenetreZandrup::AppliquerPreference(const std::string& cle) {
    if (cle != "nombreChiffresSignificatifs" && cle != "anglesAffichesEnDegre") return;
    // The component list shows its values again with the new digits or angle unit.
    if (editeurNomenclature != nullptr && editeurNomenclature->listBoxNomenclature != nullptr)
        editeurNomenclature->listBoxNomenclature->MAJAffichage();
}

// ==================================================================== close

void FenetreZandrup::Quitter() {
    enTrainDeQuitter = true;
    if (!close()) enTrainDeQuitter = false;
}

void FenetreZandrup::closeEvent(QCloseEvent* e) {
    if (!EnregistrerAvantDeFermerEtValidation(enTrainDeQuitter)) {
        e->ignore();
        return;
    }
    FermetureInstrumentsMesure();
    if (pilote) pilote->FermetureFenetre();
    pilote = nullptr;
    e->accept();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
}

// ==================================================================== menus

QAction* FenetreZandrup::Item(const QString& nom) const { return MenuBarApp::Item(menuBar(), nom); }

bool FenetreZandrup::eventFilter(QObject* o, QEvent* e) {
    // Before a shortcut is dispatched, the menus are brought in step with the document.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->window() == this) Event_EnableMenuItems();
    }
    return QMainWindow::eventFilter(o, e);
}

void FenetreZandrup::Event_EnableMenuItems() {
    MenuBarApp::EtatAutomatique(menuBar());
    if (pilote == nullptr) return;
    if (estModifiee) {
        Item("FichierEnregistrer")->setEnabled(true);
        Item("FichierEnregistrerSous")->setEnabled(true);
        if (pilote->SelectionSchemaNonVide()) Item("FichierEXporter")->setEnabled(true);
    }
    QAction* recent = Item("FichierOuvrirRecent");
    recent->setEnabled(pilote->ConstruireMenuOuvrirFichierRecent(recent->menu()));
    QAction* marche = Item("menuMarcheArret");
    marche->setText(pilote->LeCircuitEstAllume() ? "Switch off" : "Switch on");
    // Without a resolution the circuit cannot be switched on.
    marche->setEnabled(CMarquot::SolveurDisponible());
    const int32_t r = pilote->RegimeDeFoctionnement();
    QAction* dc = Item("menuRegimeContinu");
    QAction* ac = Item("menuRegimeSinusoidal");
    dc->setCheckable(true);
    ac->setCheckable(true);
    if (r == 0 || r == 1) {
        dc->setChecked(r == 0);
        ac->setChecked(r == 1);
    }
    const std::pair<const char*, int> instruments[] = {
        {"MenuSolution", 3}, {"menuEquations", 1}, {"MenuFormules", 1}, {"MenuCourbe", 3},
        {"MenuDipoleEquivalent", 3}, {"MenuOscillo", 2}, {"MenuFonctionTransfert", 2},
        {"MenuReponseEnFrequence", 2}};
    for (const auto& [nom, masque] : instruments) {
        if (r == 0 && (masque & 1)) Item(nom)->setEnabled(true);
        if (r == 1 && (masque & 2)) Item(nom)->setEnabled(true);
    }
    if (QAction* b = Bouton("boutonONOFF")) b->setEnabled(CMarquot::SolveurDisponible() || pilote->LeCircuitEstAllume());
    // The Edit items the schematic editor enables.
    if (editeurSchema != nullptr)
        for (const std::string& nom : editeurSchema->Event_EnableMenuItems())
            if (QAction* a = Item(QString::fromStdString(nom))) a->setEnabled(true);
}

void FenetreZandrup::_MenuFenetre_Refresh() {
    QMenu* menu = MenuBarApp::Menu(menuBar(), "MenuFenetre");
    if (menu == nullptr) return;
    menu->clear();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<QMenu*>(w) != nullptr) continue;
        QString titre = w->windowTitle();
        titre.remove("[*]");
        QAction* a = menu->addAction(titre);
        connect(a, &QAction::triggered, w, [w] {
            w->show();
            w->raise();
            w->activateWindow();
        });
    }
}

void FenetreZandrup::Commande(int32_t code) {
    if (pilote) pilote->ExecuterCommande(code);
    Event_EnableMenuItems();
}

void FenetreZandrup::_FichierNouveau_Action() {
    if (!EnregistrerAvantDeFermerEtValidation(false)) return;
    pilote->Nouveaudocument();
    Rafraichir();
    MiseAJourTitreFenetre();
}

void FenetreZandrup::_FichierOuvrir_Action() {
    if (!EnregistrerAvantDeFermerEtValidation(false)) return;
    pilote->Ouvrir();
    Rafraichir();
    MiseAJourTitreFenetre();
}

void FenetreZandrup::_FichierEnregistrer_Action() {
    pilote->Enregistrer();
    MiseAJourTitreFenetre();
}

void FenetreZandrup::_FichierEnregistrerSous_Action() {
    pilote->EnregistrerSous();
    MiseAJourTitreFenetre();
}

void FenetreZandrup::_FichierImporter_Action() {
    pilote->Importer();
    Rafraichir();
}

void FenetreZandrup::_FichierExporter_Action() { pilote->Exporter(); }

void FenetreZandrup::_menuMarcheArret_Action() {
    const QString t = Item("menuMarcheArret")->text();
    if (t == "Switch on") Commande(1);
    else if (t == "Switch off") Commande(2);
}

void FenetreZandrup::_menuRegimeContinu_Action() {
    if (pilote->RegimeDeFoctionnement() != 0) Commande(9);
    else Event_EnableMenuItems();
}

void FenetreZandrup::_menuRegimeSinusoidal_Action() {
    if (pilote->RegimeDeFoctionnement() != 1) Commande(8);
    else Event_EnableMenuItems();
}

void FenetreZandrup::_EditPreferences_Action() { AppZandrup::_EditPreferences_Action(); }
void FenetreZandrup::_DocumentationAide_Action() { AppZandrup::_DocumentationAide_Action(); }
void FenetreZandrup::_DocumentationAProposDeZandrup_Action() { AppZandrup::_DocumentationAProposDeZandrup_Action(); }

// ==================================================================== toolbar

QAction* FenetreZandrup::Bouton(const QString& nom) const {
    for (QAction* a : barreOutil->actions())
        if (a->objectName() == nom) return a;
    return nullptr;
}

void FenetreZandrup::barreOutilMarquot_Action(QAction* item) {
    const QString nom = item->objectName();
    const QString legende = item->text();
    int32_t code = 0;
    if (nom == "boutonONOFF") code = legende == "Switch on" ? 1 : legende == "Switch off" ? 2 : 0;
    else if (nom == "boutonRegime") code = legende == "Direct current" ? 8 : legende == "Alternating current" ? 9 : 0;
    else if (nom == "boutonSolution") code = 3;
    else if (nom == "boutonVerificationEquation") code = 4;
    else if (nom == "boutonEditionFormules") code = 5;
    else if (nom == "boutonCourbes") code = 6;
    else if (nom == "boutonDipoleEquivalent") code = 7;
    else if (nom == "boutonOscillo") code = 10;
    else if (nom == "boutonFonctionTransfert") code = 11;
    else if (nom == "boutonReponseEnFrequence") code = 12;
    if (code != 0) Commande(code);
}

void FenetreZandrup::SetEtatBouton(const std::string& nom, bool etat) {
    const auto actions = barreOutil->actions();
    QAction* a = nullptr;
    if (nom == "boutonONOFF" && actions.size() > 1) {
        a = actions[1];
        a->setText(etat ? "Switch off" : "Switch on");
    } else if (nom == "boutonRegime" && !actions.isEmpty()) {
        a = actions[0];
        a->setText(etat ? "Alternating current" : "Direct current");
    }
    if (a) a->setIcon(RessourcesZandrup::ImageDuBouton(a->objectName(), a->text()));
}

void FenetreZandrup::ConfigurationBarreOutil(int32_t regime) {
    const auto actions = barreOutil->actions();
    if (actions.isEmpty()) return;
    const QString legende = actions[0]->text();
    if (regime == 0 && legende == "Alternating current") {
        SuppressionBoutonBarreOutil("boutonOscillo");
        SuppressionBoutonBarreOutil("boutonFonctionTransfert");
        SuppressionBoutonBarreOutil("boutonReponseEnFrequence");
        InsertionBoutonBarreOutil("boutonEditionFormules");
    } else if (regime == 1 && legende == "Direct current") {
        SuppressionBoutonBarreOutil("boutonEditionFormules");
        InsertionBoutonBarreOutil("boutonOscillo");
        InsertionBoutonBarreOutil("boutonFonctionTransfert");
        InsertionBoutonBarreOutil("boutonReponseEnFrequence");
    }
}

void FenetreZandrup::SuppressionBoutonBarreOutil(const QString& nom) {
    if (QAction* a = Bouton(nom)) {
        barreOutil->removeAction(a);
        a->deleteLater();
    }
}

void FenetreZandrup::InsertionBoutonBarreOutil(const QString& nom) {
    const char* legende = Legende(nom);
    if (legende == nullptr || Bouton(nom) != nullptr) return;
    auto* a = new QAction(legende, barreOutil);
    a->setObjectName(nom);
    a->setIcon(RessourcesZandrup::ImageDuBouton(nom, legende));
    // The formulas button keeps its place after the equations button; the others go last.
    QAction* avant = nullptr;
    if (nom == "boutonEditionFormules") avant = Bouton("boutonCourbes");
    if (avant) barreOutil->insertAction(avant, a);
    else barreOutil->addAction(a);
    if (QWidget* w = barreOutil->widgetForAction(a)) w->setObjectName(nom);
}
