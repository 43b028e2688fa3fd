/*
 * Builds the menu bar from one table and then serves as the way to reach, bind and enable its
 * items. No pointer to an item is kept: Item walks the bar's menus by object name, and the binding
 * and menu-role code go through it. State lives on the actions as two dynamic properties, one set
 * from the table and one set when an item is bound. Construire has to run first. EtatAutomatique
 * sets items from the table's flag, while DesactiverItemsSansAction only takes enabling away from
 * plain items, so it belongs after the bindings and after any EtatAutomatique.
 */
#include "app/MenuBarApp.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QMenuBar>
#include <QWidget>

#include <vector>

#include "documents/qt/PaletteFormatDoc2D.h"

namespace MenuBarApp {

namespace {

struct DefItem {
    const char* nom;
    const char* texte;
    const char* raccourci;   // letter with the command key, or nullptr
    bool autoEnable;
};

struct DefMenu {
    const char* nom;
    const char* texte;
    // The backing array lives as long as the table that Construire declares; a DefMenu copied out
    // of that function would keep a dangling list.
    std::initializer_list<DefItem> items;
};

// Separators and the submenu pass through the same final steps as plain items, so they too carry a
// name and the flag.
QAction* Ajouter(QMenu* menu, const DefItem& d) {
    QAction* a;
    if (QString(d.texte) == "-") {
        a = menu->addSeparator();
    } else if (QString(d.nom) == "FichierOuvrirRecent") {
        QMenu* sous = menu->addMenu(d.texte);
        sous->setObjectName("MenuFichierOuvrirRecent");
        // The submenu's own action stands for the item, so Item finds it under the table's name
        // and Menu can get from it to the QMenu.
        a = sous->menuAction();
    } else {
        a = menu->addAction(d.texte);
        // Qt maps "Ctrl" to the Command key on macOS; "N" becomes "Ctrl+N".
        if (d.raccourci) a->setShortcut(QKeySequence(QString("Ctrl+") + d.raccourci));
    }
    a->setObjectName(d.nom);
    a->setProperty("autoEnable", d.autoEnable);
    return a;
}

} // namespace

// Appends without clearing, so call it once per bar: after a second call, lookups would still stop
// at the first set of menus. Names must differ by more than letter case for the same reason.
void Construire(QMenuBar* barre) {
    const DefMenu menus[] = {
        {"FileMenu", "File",
         {{"FichierNouveau", "New", "N", true},
          {"FichierOuvrir", "Open...", "O", true},
          {"FichierOuvrirRecent", "Open recent", nullptr, true},
          {"FichierEnregistrer", "Save", "S", false},
          {"FichierEnregistrerSous", "Save as...", nullptr, false},
          {"FichierImporter", "Import", nullptr, true},
          {"FichierEXporter", "Export", nullptr, false},
          {"FileQuit", "Quit", "Q", true}}},
        {"EditMenu", "Edit",
         {{"EditCut", "Cut", "X", false},
          {"EditCopy", "Copy", "C", false},
          {"EditPaste", "Paste", "V", false},
          {"UntitledSeparator", "-", nullptr, true},
          {"EditionCopierLaCourbe", "Copy graph", nullptr, false},
          {"EditionCollerLaCourbe", "Paste graph", nullptr, false},
          {"EditPasteImage", "Paste image", nullptr, false},
          {"UntitledMenu0", "-", nullptr, true},
          {"EditSelectAll", "Select all", "A", false},
          {"EditPreferences", "Preferences", nullptr, true}}},
        {"menuCircuit", "Circuit",
         {{"menuRegimeContinu", "Direct current", nullptr, true},
          {"menuRegimeSinusoidal", "Alternating current", nullptr, true},
          {"UntitledSeparator1", "-", nullptr, true},
          {"menuMarcheArret", "Switch on", nullptr, true}}},
        {"menuInstruments", "Instruments",
         {{"MenuSolution", "Solution", nullptr, false},
          {"menuEquations", "Equations", nullptr, false},
          {"MenuFormules", "Formulas", nullptr, false},
          {"MenuCourbe", "Graph", nullptr, false},
          {"MenuDipoleEquivalent", "Equivalent circuit", nullptr, false},
          {"MenuOscillo", "Oscilloscope", nullptr, false},
          {"MenuFonctionTransfert", "Transfer function", nullptr, false},
          {"MenuReponseEnFrequence", "Frequency response", nullptr, false}}},
        {"MenuRapport", "Report",
         {{"NouveauRapport", "New report", nullptr, true},
          {"RapportOuvrir", "Open report ...", nullptr, true},
          {"RapportEnregistrer", "Save report", nullptr, false},
          {"RapportEnregistrerSous", "Save report as ...", nullptr, false},
          {"UntitledItem1", "-", nullptr, true},
          {"RapportImprimer", "Print...", nullptr, false},
          {"UntitledSeparator0", "-", nullptr, true},
          {"RapportNouvellePage", "Add a new page", nullptr, false},
          {"RapportSupprimerPage", "Remove current page", nullptr, false}}},
        {"MenuFenetre", "Windows", {}},
        {"MenuDocumentation", "Documentation",
         {{"DocumentationAide", "Help", nullptr, true},
          {"DocumentationAProposDeZandrup", "About Zandrup", nullptr, true}}},
    };
    for (const DefMenu& m : menus) {
        QMenu* menu = barre->addMenu(m.texte);
        menu->setObjectName(m.nom);
        menu->menuAction()->setObjectName(m.nom);
        menu->menuAction()->setProperty("autoEnable", true);
        for (const DefItem& d : m.items) Ajouter(menu, d);
    }
    // On macOS, Qt uses these roles to move the items into the application menu.
    if (QAction* q = Item(barre, "FileQuit")) q->setMenuRole(QAction::QuitRole);
    if (QAction* p = Item(barre, "EditPreferences")) p->setMenuRole(QAction::PreferencesRole);
    if (QAction* a = Item(barre, "DocumentationAProposDeZandrup")) a->setMenuRole(QAction::AboutRole);
}

namespace {

// Depth-first, the menu's own title before its items; the first match wins.
QAction* Chercher(QMenu* menu, const QString& nom) {
    if (menu->menuAction()->objectName().compare(nom, Qt::CaseInsensitive) == 0) return menu->menuAction();
    for (QAction* a : menu->actions()) {
        if (a->objectName().compare(nom, Qt::CaseInsensitive) == 0) return a;
        if (a->menu())
            if (QAction* r = Chercher(a->menu(), nom)) return r;
    }
    return nullptr;
}

// Does not go down into submenus. An action without the property reads as false and is disabled,
// which includes the entries made by RemplirMenuFenetres until that menu is filled again.
void Automatique(QMenu* menu) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        a->setEnabled(a->property("autoEnable").toBool());
    }
}

} // namespace

QAction* Item(QMenuBar* barre, const QString& nom) {
    if (barre == nullptr) return nullptr;
    for (QAction* a : barre->actions()) {
        if (a->menu())
            if (QAction* r = Chercher(a->menu(), nom)) return r;
    }
    return nullptr;
}

// Also null when the name belongs to a plain item, which has no menu.
QMenu* Menu(QMenuBar* barre, const QString& nom) {
    QAction* a = Item(barre, nom);
    return a ? a->menu() : nullptr;
}

void EtatAutomatique(QMenuBar* barre) {
    for (QAction* a : barre->actions())
        if (a->menu()) Automatique(a->menu());
}

namespace {

constexpr const char* kRelie = "actionRelie";

// True when the submenu has an enabled item left, after its own submenus were settled.
bool ReglerSousMenu(QMenu* menu) {
    // Stays false for an empty menu, so "Open recent" with no entries is disabled.
    bool actif = false;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) {
            a->setEnabled(ReglerSousMenu(a->menu()));
        } else if (!a->property(kRelie).toBool()) {
            // A bound item is left as it was, not enabled: "Save", already off through its flag,
            // stays off even when bound.
            a->setEnabled(false);
        }
        actif = actif || a->isEnabled();
    }
    return actif;
}

} // namespace

// An unknown name is ignored silently. Binding twice adds a second connection, and both actions
// then run. The connection ends with the context object.
void Relier(QMenuBar* barre, const char* nom, QObject* contexte, std::function<void()> action) {
    QAction* a = Item(barre, nom);
    if (a == nullptr) return;
    a->setProperty(kRelie, true);
    QObject::connect(a, &QAction::triggered, contexte, [action = std::move(action)] { action(); });
}

void RemplirMenuFenetres(QMenu* menu) {
    if (menu == nullptr) return;
    menu->clear();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The format palette floats over the reports: it is not listed.
        if (!w->isVisible() || qobject_cast<QMenu*>(w) != nullptr || dynamic_cast<PaletteFormatDoc2D*>(w)) continue;
        QString titre = w->windowTitle();
        // Qt's placeholder for the modified mark is still in the raw title: "Report[*]" is listed
        // as "Report".
        titre.remove("[*]");
        QAction* a = menu->addAction(titre);
        // Without this mark, ReglerSousMenu would disable the entry.
        a->setProperty(kRelie, true);
        // The window is also the context, so its destruction cuts the connection and the captured
        // pointer is not used afterwards.
        QObject::connect(a, &QAction::triggered, w, [w] {
            w->show();
            w->raise();
            w->activateWindow();
        });
    }
}

// The result for each top-level menu is dropped: its title keeps its state even when nothing
// inside is enabled.
void DesactiverItemsSansAction(QMenuBar* barre) {
    if (barre == nullptr) return;
    for (QAction* a : barre->actions())
        if (a->menu()) ReglerSousMenu(a->menu());
}

} // namespace MenuBarApp
