#include "app/ModuleMenusCircuit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "app/MenuBarApp.h"

namespace ModuleMenusCircuit {

namespace {

// The items answered by the circuit window's handlers ("Open recent" is its submenu's).
constexpr const char* kItems[] = {"FichierNouveau",    "FichierOuvrir",        "FichierImporter",
                                  "menuRegimeContinu", "menuRegimeSinusoidal", "menuMarcheArret"};

FenetreZandrup* FenetreCircuit() {
    CMarquot* pilote = CMarquot::GetPiloteActif();
    return pilote != nullptr ? pilote->Fenetre() : nullptr;
}

// Runs the item as if it were chosen in the circuit window: that window's items are
// brought up to date first, so that an item it shows disabled does not run and the
// Switch item reads the circuit's state.
void Executer(const char* nom) {
    FenetreZandrup* fenetre = FenetreCircuit();
    if (fenetre == nullptr) return;
    fenetre->Event_EnableMenuItems();
    QAction* item = fenetre->Item(nom);
    if (item == nullptr || !item->isEnabled()) return;
    // The regime already in force: the command does nothing, and nothing comes forward.
    if (!(item->isCheckable() && item->isChecked())) fenetre->AuPremierPlan();
    item->trigger();
}

} // namespace

void Relier(QMenuBar* barre, QObject* contexte) {
    for (const char* nom : kItems) MenuBarApp::Relier(barre, nom, contexte, [nom] { Executer(nom); });
}

void Actualiser(QMenuBar* barre) {
    FenetreZandrup* fenetre = FenetreCircuit();
    if (fenetre != nullptr) fenetre->Event_EnableMenuItems();
    for (const char* nom : kItems) {
        QAction* item = MenuBarApp::Item(barre, nom);
        if (item == nullptr) continue;
        const QAction* modele = fenetre != nullptr ? fenetre->Item(nom) : nullptr;
        if (modele == nullptr) {
            item->setEnabled(false);
            continue;
        }
        item->setText(modele->text());
        item->setCheckable(modele->isCheckable());
        item->setChecked(modele->isChecked());
        item->setEnabled(modele->isEnabled());
    }
    // The controller fills the submenu as it fills the circuit window's: its items open
    // their file in the circuit window, after its save question.
    if (QAction* recent = MenuBarApp::Item(barre, "FichierOuvrirRecent")) {
        CMarquot* pilote = fenetre != nullptr ? fenetre->Pilote() : nullptr;
        if (pilote != nullptr) {
            recent->setEnabled(pilote->ConstruireMenuOuvrirFichierRecent(recent->menu()));
        } else {
            if (recent->menu() != nullptr) recent->menu()->clear();
            recent->setEnabled(false);
        }
    }
}

} // namespace ModuleMenusCircuit
