/*
 * Puts one document view under the application's menu bar and routes menu items by name: Print to
 * the view, application commands to AppZandrup, circuit items to ModuleMenusCircuit.
 * Event_EnableMenuItems recomputes the item states at construction, when a menu is about to open
 * and before a shortcut is tried. The size limits follow the view's outline and page, and
 * AjustementDimensions fits the window to a page within the screen. The window deletes itself when
 * closed, so it must be created with new.
 */
#include "app/FenetreDocumentation.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

#include "app/AppZandrup.h"
#include "app/FenetreRapport.h"
#include "app/MenuBarApp.h"
#include "app/ModuleDialogues.h"
#include "app/ModuleMenusCircuit.h"
#include "core/FileTypesZandrup.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"

namespace {

// The menu items whose handlers the report and help windows give to their view.
constexpr const char* kItemsDuConteneur[] = {"EditPaste",      "RapportNouvellePage",     "RapportSupprimerPage",
                                             "RapportEnregistrer", "RapportEnregistrerSous", "EditCopy",
                                             "EditPasteImage", "RapportFormatImpression", "RapportImprimer",
                                             "RapportExporter"};

} // namespace

FenetreDocumentation::FenetreDocumentation() {
    setAttribute(Qt::WA_DeleteOnClose);
    MenuBarApp::Construire(menuBar());
    conteneur = new ConteneurDoc2D(ConteneurDoc2D::kAide, false, this, this);
    setCentralWidget(conteneur);
    setWindowTitle("Report");
    // The limits come before the resize because minimumWidth() is read there: with an outline 350
    // wide the minimum is 650, and the window opens at 650 instead of 600.
    DimensionsLimitesConteneurDocModifiees();
    setMinimumHeight(200);
    resize(std::max(600, minimumWidth()), 399 + HauteurBarre());

    auto relier = [this](const char* nom, std::function<void()> action) {
        MenuBarApp::Relier(menuBar(), nom, this, std::move(action));
    };
    relier("RapportImprimer", [this] { conteneur->_RapportImprimer_Action(); });
    relier("FileQuit", [] { AppZandrup::_FileQuit_Action(); });
    // The dialogs of this window's own commands belong to it.
    relier("DocumentationAide", [this] {
        ModuleDialogues::QuestionsDe questions(this);
        AppZandrup::_DocumentationAide_Action();
    });
    relier("DocumentationAProposDeZandrup", [this] {
        ModuleDialogues::QuestionsDe questions(this);
        AppZandrup::_DocumentationAProposDeZandrup_Action();
    });
    relier("EditPreferences", [] { AppZandrup::_EditPreferences_Action(); });
    // New, Open, Open recent, Import and the Circuit items act on the circuit document.
    ModuleMenusCircuit::Relier(menuBar(), this);
    relier("NouveauRapport", [] { (new FenetreRapport)->show(); });
    relier("RapportOuvrir", [this] {
        ModuleDialogues::QuestionsDe questions(this);
        // An empty path means that no file was chosen. OuvrirRapport may return nullptr, after its
        // own message, and otherwise returns a window that still has to be shown.
        const std::string chemin = ModuleDialogues::gCheminOuverture("Open report", FileTypesZandrup::RapportZandrup());
        if (!chemin.empty())
            if (auto* f = FenetreRapport::OuvrirRapport(chemin)) f->show();
    });
    if (QMenu* fenetres = MenuBarApp::Menu(menuBar(), "MenuFenetre"))
        connect(fenetres, &QMenu::aboutToShow, this, [fenetres] { MenuBarApp::RemplirMenuFenetres(fenetres); });
    for (QAction* a : menuBar()->actions())
        if (a->menu()) connect(a->menu(), &QMenu::aboutToShow, this, &FenetreDocumentation::Event_EnableMenuItems);
    // The items are brought up to date before a shortcut is tried.
    conteneur->Canvas()->installEventFilter(this);
    conteneur->installEventFilter(this);
    Event_EnableMenuItems();
}

// The filter only refreshes the items and lets the event go on. A disabled action does not answer
// its shortcut, so stale states would block a valid shortcut or let an invalid one run.
bool FenetreDocumentation::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) Event_EnableMenuItems();
    return QMainWindow::eventFilter(o, e);
}

FenetreDocumentation::~FenetreDocumentation() = default;

QAction* FenetreDocumentation::Item(const char* nom) const { return MenuBarApp::Item(menuBar(), nom); }

// isVisibleTo answers as if the window were already shown, so the bar counts during construction
// too, and sizeHint() does not wait for a layout. A hidden bar counts for 0.
int FenetreDocumentation::HauteurBarre() const {
    return menuBar()->isVisibleTo(this) ? menuBar()->sizeHint().height() : 0;
}

// The order matters: items without a handler are disabled first, the circuit items are then
// updated, and the view's items are all switched off before those it names are switched on. A name
// that the bar does not hold is skipped.
void FenetreDocumentation::Event_EnableMenuItems() {
    // The items of the bar that this window does not answer show disabled here; those
    // of the circuit document follow the circuit window.
    MenuBarApp::DesactiverItemsSansAction(menuBar());
    ModuleMenusCircuit::Actualiser(menuBar());
    // Of the view's items, only those the view enables in documentation mode (Print).
    for (const char* nom : kItemsDuConteneur)
        if (QAction* a = Item(nom)) a->setEnabled(false);
    for (const auto& nom : conteneur->Event_EnableMenuItems())
        if (QAction* a = Item(nom.c_str())) a->setEnabled(true);
}

// Does nothing until the constructor has assigned the view. With an outline of 200 and a page of
// 600, the width may range from 500 to 800.
void FenetreDocumentation::DimensionsLimitesConteneurDocModifiees() {
    if (!conteneur) return;
    setMaximumHeight(conteneur->HauteurPourPageEntiere() + HauteurBarre());
    setMaximumWidth(conteneur->LargeurPlanAffiche() + conteneur->LargeurPage());
    setMinimumWidth(conteneur->LargeurPlanAffiche() + 300);
}

void FenetreDocumentation::AjustementDimensions() {
    QScreen* ecran = QGuiApplication::primaryScreen();
    // Without a screen, 1024 x 768 is assumed, which limits the window to 974 x 718.
    const QRect zone = ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
    AjustementDimensions(zone.width(), zone.height());
}

// Each dimension is the smaller of the whole page's size and the available size less 50. resize()
// still keeps the result within the window's minimum and maximum.
void FenetreDocumentation::AjustementDimensions(int largeurDisponible, int hauteurDisponible) {
    const int l = std::min(largeurDisponible - 50, static_cast<int>(conteneur->LargeurTotalePourPageComplete()));
    const int h = std::min(hauteurDisponible - 50,
                           static_cast<int>(conteneur->HauteurTotalePourPageComplete()) + HauteurBarre());
    resize(l, h);
}

void FenetreDocumentation::AfficherLaRubrique(const std::string& rubrique) { conteneur->AfficherLaRubrique(rubrique); }
