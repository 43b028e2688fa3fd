#include "app/FenetreZandrup.h"


#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/ModuleManqueDeMemoire.h"
#include "app/AppZandrup.h"
#include "app/CSeparateurHorizontal.h"
#include "app/CSeparateurVertical.h"
#include "app/CConfigurationMarquot.h"
#include "app/CMarquot.h"
#include "app/MenuBarApp.h"
#include "app/FenetreRapport.h"
#include "app/ModuleDialogues.h"
#include "core/FileTypesZandrup.h"
#include "app/RessourcesZandrup.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "editor/CCanvasSchema.h"
#include "editor/CConteneurInstrument.h"
#include "editor/CListBoxNomenclature.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CMessagerUtilisateur.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "graphs/qt/ConteneurGraphe.h"
#include "instruments/qt/ConteneurOscilloscope.h"
#include "instruments/qt/ConteneurGrapheBode.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/CChampTexte.h"
#include "editor/ConteneurMessages.h"
#include "editor/ConteneurSchema.h"
#include "editor/ModuleRessourcesEditeur.h"
#include "platform/GardeBoiteAOutils.h"

namespace {
ConteneurDoc2D* VueDocumentActive(QWidget* fenetre);
} // namespace

std::function<QSize()> FenetreZandrup::tailleEcranDisponible = [] {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran != nullptr ? ecran->availableGeometry().size() : QSize(900, 664);
};

namespace {

// A container of column 1. Its minimum height is a property read by the layout, not
// the widget's own minimum, so that the layout's geometry is never bent by the toolkit.
QWidget* NouveauConteneur(const char* nom, int hauteurMin) {
    auto* w = new QWidget;
    w->setObjectName(nom);
    w->setProperty("hauteurMinimum", hauteurMin);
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

    // The canvas's tool cursors are the application's own.
    if (!ModuleRessourcesEditeur::gFournisseurCurseurs)
        ModuleRessourcesEditeur::gFournisseurCurseurs = [](int id) -> std::optional<QCursor> {
            switch (id) {
            case 168: return RessourcesZandrup::CurseurCablage();
            case 169: return RessourcesZandrup::CurseurPastille();
            case 170: return RessourcesZandrup::CurseurPermutation();
            case 171: return RessourcesZandrup::CurseurPince();
            case 172: return RessourcesZandrup::CurseurRotation();
            default: return std::nullopt;
            }
        };
    // The close box of the panels is one of the application's pictures.
    CConteneurInstrument::imageCaseFermeture = [](bool enfonce) {
        return enfonce ? RessourcesZandrup::iconeCaseFermetureEnfonce() : RessourcesZandrup::iconeCaseFermeture();
    };
    ConstruireMenus();
    ConstruireBarreOutil();
    ConstruireColonnes();

    // The window's client area: at most 900 x 640, within the screen's free area (24
    // pixels left for the title bar).
    const QSize ecran = tailleEcranDisponible ? tailleEcranDisponible() : QSize(900, 664);
    hauteurOuverture = std::min(640, ecran.height() - 24);
    resize(std::min(900, ecran.width()), hauteurOuverture);
    OuvertureColonnes();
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
    // A lack of memory ends in its message before it reaches the toolkit's frames.
    if (QAction* a = Item(nom))
        connect(a, &QAction::triggered, this,
                [this, action] { ModuleManqueDeMemoire::gCalculSansManqueDeMemoire([&] { (this->*action)(); }); });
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
    Relier("EditionCopierLaCourbe", &FenetreZandrup::_EditionCopierLaCourbe_Action);
    for (const char* nom : {"EditCut", "EditCopy", "EditPaste", "EditSelectAll"})
        if (QAction* a = Item(nom)) connect(a, &QAction::triggered, this, [this, n = QString(nom)] { Edition(n); });
    Relier("NouveauRapport", &FenetreZandrup::_NouveauRapport_Action);
    Relier("RapportOuvrir", &FenetreZandrup::_RapportOuvrir_Action);
    if (QAction* a = Item("RapportImprimer"))
        connect(a, &QAction::triggered, this, [this] {
            if (ConteneurDoc2D* vue = VueDocumentActive(this)) vue->_RapportImprimer_Action();
            Event_EnableMenuItems();
        });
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

void FenetreZandrup::ConstruireColonnes() {
    zone = new QWidget;
    zone->setObjectName("colonnes");
    setCentralWidget(zone);
    colonne[0] = std::make_unique<CColonneFenetre>();
    colonne[1] = std::make_unique<CColonneFenetre>();

    conteneurSchema = NouveauConteneur("conteneurSchema", kHauteurMinSchema);
    conteneurNomenclature = NouveauConteneur("conteneurNomenclature", kHauteurMinNomenclature);
    conteneurNomenclature->setProperty("jusquEnBas", true);
    conteneurSchema->setParent(zone);
    conteneurNomenclature->setParent(zone);

    separateurVertical = new CSeparateurVertical(zone);

    rectangleDroit = new QFrame(zone);
    rectangleDroit->setObjectName("RectangleDroit");
    rectangleDroit->setFrameShape(QFrame::Panel);
    rectangleDroit->setFrameShadow(QFrame::Sunken);
    rectangleDroit->setLineWidth(2);
    rectangleDroit->setAutoFillBackground(true);
    QPalette p = rectangleDroit->palette();
    p.setColor(QPalette::Window, Qt::white);
    rectangleDroit->setPalette(p);
    rectangleDroit->hide();
}

int FenetreZandrup::LargeurZone() const { return zone->width(); }
int FenetreZandrup::HauteurZone() const { return zone->height(); }

int FenetreZandrup::HauteurMinimumSchema() const {
    // The schematic panel keeps its design minimum (365, the whole palette) when the
    // window's opening height leaves room for it beside the menu bar, the toolbar, the
    // splitter and the component list's minimum; on a smaller screen it gives way, so
    // that the window's minimum height never exceeds its opening height.
    const int barres = std::max(0, height() - HauteurZone());
    const int place = hauteurOuverture - barres - kLargeurSeparateur - kHauteurMinListe;
    return std::clamp(place, kHauteurMinSchemaPetitEcran, kHauteurMinSchema);
}

void FenetreZandrup::OuvertureColonnes() {
    // The central area gets its size from the window before the window shows.
    if (layout() != nullptr) layout()->activate();
    conteneurSchema->setProperty("hauteurMinimum", HauteurMinimumSchema());
    const int minSchema = HauteurMinimumSchema();
    const int w = LargeurZone(), h = HauteurZone();
    CColonneFenetre& c1 = *colonne[0];
    CColonneFenetre& c2 = *colonne[1];
    c2.largeur = std::max(static_cast<int>(0.38 * width()), c2.LargeurMinimum());
    c1.largeur = w - c2.largeur - kLargeurSeparateur;
    c1.bas = c2.bas = 0;
    separateurVertical->setGeometry(c1.largeur, 0, kLargeurSeparateur, h);
    separateurVertical->show();
    largeurPrecedente = w;
    hauteurPrecedente = h;
    // Column 1: the schematic container on two thirds of the height (at least its
    // minimum), the component-list container under it down to the bottom.
    const int hauteurSchema =
        std::max(minSchema, std::min(h * 2 / 3, h - kLargeurSeparateur - kHauteurMinNomenclature));
    conteneurSchema->resize(c1.largeur, hauteurSchema);
    const bool schema = InstallerDansColonne(conteneurSchema, 1, false, minSchema);
    const bool liste = InstallerDansColonne(conteneurNomenclature, 1, true, kHauteurMinNomenclature);
    CAssertion::CodeCorrect(schema && liste, "0000001");
    PlacementRectangleEnBasADroite();
}

QWidget* FenetreZandrup::RectangleDroit() const { return rectangleDroit; }

// ==================================================================== panels

void FenetreZandrup::FermetureInstrumentsMesure() {
    const std::vector<QWidget*> panneaux = colonne[1]->conteneur;
    for (auto k = panneaux.rbegin(); k != panneaux.rend(); ++k) {
        QWidget* w = *k;
        if (qobject_cast<CConteneurInstrument*>(w) != nullptr)
            w->close();   // the panel's closing sequence takes it out of the column
        else
            SuppressionConteneur(w);
    }
    AjusterHauteurMinimumFenetre();
    AjusterLargeurMinimumFenetre();
}

namespace {

// The formula editor of the window that has the focus, if any: the Edit commands
// are its own then, and go nowhere else.
CCanvasEditeurFormule2D* EditeurFormuleActif(QWidget* fenetre) {
    auto* f = dynamic_cast<CCanvasEditeurFormule2D*>(QApplication::focusWidget());
    return f != nullptr && f->window() == fenetre ? f : nullptr;
}

// The panel of class T that holds the keyboard focus in this window, if any.
template <class T>
T* PanneauAvecFocus(QWidget* fenetre) {
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget())
        if (auto* p = dynamic_cast<T*>(w)) return p->window() == fenetre ? p : nullptr;
    return nullptr;
}

// The plot panel (graph, Bode plot or oscilloscope) that holds the object, if any.
CConteneurInstrument* PanneauTrace(QObject* o) {
    for (auto* w = qobject_cast<QWidget*>(o); w != nullptr; w = w->parentWidget())
        if (dynamic_cast<ConteneurGraphe*>(w) || dynamic_cast<ConteneurGrapheBode*>(w) ||
            dynamic_cast<ConteneurOscilloscope*>(w))
            return qobject_cast<CConteneurInstrument*>(w);
    return nullptr;
}

// The document pane of an instrument (Solution, equivalent circuit, filter description)
// that holds the focus in this window, if any: Copy and Print... are its own then.
ConteneurDoc2D* VueDocumentActive(QWidget* fenetre) { return PanneauAvecFocus<ConteneurDoc2D>(fenetre); }

} // namespace

CListBoxNomenclature* FenetreZandrup::ListeAvecFocus() const {
    CListBoxNomenclature* liste = editeurNomenclature != nullptr ? editeurNomenclature->listBoxNomenclature : nullptr;
    return liste != nullptr && liste->ALeFocus() ? liste : nullptr;
}

void FenetreZandrup::Edition(const QString& nom) {
    // The control that has the keyboard focus takes the command: a formula editor
    // handles it alone; the component list copies its row; otherwise the schematic
    // editor (whose canvas acts only while it has the focus).
    if (CCanvasEditeurFormule2D* f = EditeurFormuleActif(this)) {
        if (nom == "EditCut") f->_EditCut_Action();
        else if (nom == "EditCopy") f->_EditCopy_Action();
        else if (nom == "EditPaste") f->_EditPaste_Action();
        else if (nom == "EditSelectAll") f->_EditSelectAll_Action();
    } else if (CListBoxNomenclature* liste = ListeAvecFocus()) {
        if (nom == "EditCopy") liste->_EditCopy_Action();
    } else if (ConteneurDoc2D* vue = VueDocumentActive(this)) {
        if (nom == "EditCopy") vue->_EditCopy_Action();
    } else if (editeurSchema != nullptr) {
        if (nom == "EditCut") editeurSchema->EditCut();
        else if (nom == "EditCopy") editeurSchema->EditCopy();
        else if (nom == "EditPaste") editeurSchema->EditPaste();
        else if (nom == "EditSelectAll") editeurSchema->EditSelectAll();
    }
    Event_EnableMenuItems();
}

void FenetreZandrup::_NouveauRapport_Action() { (new FenetreRapport)->show(); }

void FenetreZandrup::_RapportOuvrir_Action() {
    const std::string chemin = ModuleDialogues::gCheminOuverture("Open report", FileTypesZandrup::RapportZandrup());
    if (chemin.empty()) return;
    if (FenetreRapport* f = FenetreRapport::OuvrirRapport(chemin)) f->show();
}

void FenetreZandrup::TraceUtilise(QObject* o) {
    CConteneurInstrument* panneau = PanneauTrace(o);
    if (panneau == nullptr || panneau->window() != this) return;
    std::erase_if(tracesParUsage, [panneau](const QPointer<CConteneurInstrument>& p) { return p == panneau; });
    tracesParUsage.emplace_back(panneau);
}

CConteneurInstrument* FenetreZandrup::DernierTraceUtilise() const {
    // A panel closed since, or moved to another window, is passed over.
    for (auto p = tracesParUsage.rbegin(); p != tracesParUsage.rend(); ++p)
        if (*p != nullptr && (*p)->window() == this) return *p;
    return nullptr;
}

void FenetreZandrup::_EditionCopierLaCourbe_Action() {
    // The plot of the panel the student used last: clicked, focused or opened.
    CConteneurInstrument* panneau = DernierTraceUtilise();
    if (auto* graphe = dynamic_cast<ConteneurGraphe*>(panneau)) graphe->_EditionCopierLaCourbe_Action();
    else if (auto* bode = dynamic_cast<ConteneurGrapheBode*>(panneau)) bode->_EditionCopierLaCourbe_Action();
    else if (auto* oscillo = dynamic_cast<ConteneurOscilloscope*>(panneau)) oscillo->_EditionCopierLaCourbe_Action();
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

void FenetreZandrup::Geometrie(int32_t& largeur, int32_t& hauteur, int32_t& separateur) const {
    largeur = LargeurZone();
    hauteur = HauteurZone();
    separateur = separateurVertical->x();
}

// ==================================================================== document state

void FenetreZandrup::DonneesModifiees() {
    estModifiee = true;
    setWindowModified(true);
}

void FenetreZandrup::DonneesSynchroniseesAvecFichier() {
    estModifiee = false;
    // Every panel forgets its change, so that its next one marks the document again.
    for (const auto& c : colonne) c->DonneesSynchroniseesAvecFichier();
    setWindowModified(false);
}

bool FenetreZandrup::EnregistrerAvantDeFermerEtValidation(bool appQuitting) {
    if (!estModifiee) return true;
    const std::string choix = ModuleDialogues::gQuestionSauver(this, !appQuitting, App::GetNomApplication());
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
    // The component list takes a quarter of the window's height (at least its minimum),
    // when the window lets column 1's first splitter move that far.
    const CColonneFenetre& c1 = *Colonne(1);
    if (c1.conteneur.size() >= 2 && !c1.separateur.empty()) {
        QWidget* liste = c1.conteneur[1];
        const double cible = std::max<double>(CColonneFenetre::HauteurMinimumPanneau(liste), 0.25 * height());
        const int delta = static_cast<int>(liste->height() - cible);
        CSeparateurHorizontal* s = c1.separateur[0];
        if (delta != 0 && DragSeparateurHorizontal(delta, s)) s->move(s->x(), s->y() + delta);
    }
    ConfigurationBarreOutil(pilote->RegimeDeFoctionnement());
    SetEtatBouton("boutonRegime", pilote->RegimeDeFoctionnement() == 1);
    SetEtatBouton("boutonONOFF", pilote->LeCircuitEstAllume());
    DonneesSynchroniseesAvecFichier();
    Event_EnableMenuItems();
}

void FenetreZandrup::Rafraichir() {
    // The lists read the document again (the common properties too, in AC), the canvas
    // takes the keyboard, and everything is drawn again.
    if (editeurNomenclature != nullptr) editeurNomenclature->MAJAffichage();
    if (editeurSchema != nullptr) editeurSchema->canvasSchema->setFocus(Qt::OtherFocusReason);
    Redessiner();
}

void FenetreZandrup::Redessiner() {
    if (editeurSchema != nullptr) editeurSchema->canvasSchema->update();
    for (QWidget* w : findChildren<QWidget*>()) w->update();
    update();
}

void FenetreZandrup::MiseAJourTitreFenetre() {
    const std::string nom = pilote ? pilote->NomDuDocument() : std::string();
    setWindowTitle(QString::fromStdString(App::GetNomApplication() + " : " + nom) + "[*]");
    setWindowModified(estModifiee);
}

void FenetreZandrup::AppliquerPreference(const std::string& cle) {
    if (cle != "nombreChiffresSignificatifs" && cle != "anglesAffichesEnDegre") return;
    // The lists show their values again with the new digits or angle unit (the common
    // properties' frequency too).
    if (editeurNomenclature != nullptr) editeurNomenclature->MAJAffichage();
    Redessiner();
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
    // Closing this window ends the program: every modified report asks its question
    // now, while every window is still open (without Cancel, the program quits). A
    // report whose Save finds no file stops the whole quit, and nothing is closed.
    // The reports are asked in the order they were opened.
    std::vector<QPointer<FenetreRapport>> rapports;
    const QWidgetList fenetres = QApplication::topLevelWidgets();
    for (QWindow* fenetreSysteme : QGuiApplication::topLevelWindows())
        for (QWidget* w : fenetres)
            if (auto* r = dynamic_cast<FenetreRapport*>(w);
                r != nullptr && r->windowHandle() == fenetreSysteme && r->isVisible())
                rapports.emplace_back(r);
    for (const QPointer<FenetreRapport>& r : rapports) {
        if (r.isNull() || r->EnregistrerAvantDeFermerEtValidation(true)) continue;
        e->ignore();
        return;
    }
    for (const QPointer<FenetreRapport>& r : rapports)
        if (!r.isNull()) r->FermetureValidee();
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
    // The columns follow every change of size of their area.
    if (o == zone && e->type() == QEvent::Resize) RedimensionnementFenetre();
    // Before a shortcut is dispatched, the menus are brought in step with the document.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->window() == this) Event_EnableMenuItems();
    }
    // A plot panel clicked or given the focus by the student becomes the one "Copy graph"
    // takes. The focus that comes back with the window or after a menu is not a use.
    if (e->type() == QEvent::MouseButtonPress) {
        TraceUtilise(o);
    } else if (e->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason)
            TraceUtilise(o);
    }
    return QMainWindow::eventFilter(o, e);
}

void FenetreZandrup::Event_EnableMenuItems() {
    // The menus are brought in step whole; a refusal served meanwhile is no loss.
    platform::GardeBoiteAOutils garde;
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
    // "Copy graph" whenever a graph panel is open, whatever its graph.
    if (!findChildren<ConteneurGraphe*>().isEmpty() || !findChildren<ConteneurOscilloscope*>().isEmpty() ||
        !findChildren<ConteneurGrapheBode*>().isEmpty())
        Item("EditionCopierLaCourbe")->setEnabled(true);
    // The Edit items of the control that has the focus: a formula editor's own, the
    // component list's Copy, or what the schematic editor enables.
    if (CCanvasEditeurFormule2D* f = EditeurFormuleActif(this)) {
        for (const std::string& nom : f->Event_EnableMenuItems())
            if (QAction* a = Item(QString::fromStdString(nom))) a->setEnabled(true);
    } else if (CListBoxNomenclature* liste = ListeAvecFocus()) {
        if (liste->MenuCopierActif()) Item("EditCopy")->setEnabled(true);
    } else if (ConteneurDoc2D* vue = VueDocumentActive(this)) {
        // A pane gives only Copy and Print...
        for (const std::string& nom : vue->Event_EnableMenuItems())
            if (nom == "EditCopy" || nom == "RapportImprimer") Item(QString::fromStdString(nom))->setEnabled(true);
    } else if (editeurSchema != nullptr) {
        for (const std::string& nom : editeurSchema->Event_EnableMenuItems())
            if (QAction* a = Item(QString::fromStdString(nom))) a->setEnabled(true);
    }
}

void FenetreZandrup::_MenuFenetre_Refresh() { MenuBarApp::RemplirMenuFenetres(MenuBarApp::Menu(menuBar(), "MenuFenetre")); }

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

void FenetreZandrup::AuPremierPlan() {
    if (isMinimized()) showNormal();
    else show();
    raise();
    activateWindow();
}

void FenetreZandrup::_EditPreferences_Action() { AppZandrup::_EditPreferences_Action(); }
void FenetreZandrup::_DocumentationAide_Action() { AppZandrup::_DocumentationAide_Action(); }
void FenetreZandrup::_DocumentationAProposDeZandrup_Action() { AppZandrup::_DocumentationAProposDeZandrup_Action(); }
