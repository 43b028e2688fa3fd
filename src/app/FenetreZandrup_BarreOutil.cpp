/*
 * Builds the window's toolbar, turns a click into a numeric command and swaps buttons when the
 * regime changes. The buttons carry the state themselves: the object name identifies an action,
 * and the captions of the regime and on/off buttons say which state the window shows. A click
 * reads both to choose the code given to Commande. Changes of state come back through
 * SetEtatBouton and ConfigurationBarreOutil, which rewrite captions and insert or remove actions.
 */
#include "app/FenetreZandrup.h"

#include <QAction>
#include <QToolBar>

#include "analysis/ModuleManqueDeMemoire.h"
#include "app/RessourcesZandrup.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

struct DefBouton {
    const char* nom;
    const char* legende;
};

// The order matters: the first seven entries make the initial bar, and LegendeBouton and
// ConfigurationBarreOutil expect the regime button at index 0 and the on/off button at index 1.
// The last three are inserted only for regime 1.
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

} // namespace

void FenetreZandrup::ConstruireBarreOutil() {
    barreOutil = addToolBar("barreOutilMarquot");
    barreOutil->setObjectName("barreOutilMarquot");
    barreOutil->setMovable(false);
    barreOutil->setFloatable(false);
    barreOutil->setIconSize(QSize(RessourcesZandrup::kTailleImageBouton, RessourcesZandrup::kTailleImageBouton));
    barreOutil->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (int k = 0; k < 7; ++k) InsertionBoutonBarreOutil(kBoutons[k].nom);
    // Connected to the bar and not to each action, so buttons inserted later are handled without
    // another connection.
    connect(barreOutil, &QToolBar::actionTriggered, this, &FenetreZandrup::barreOutilMarquot_Action);
}

QAction* FenetreZandrup::Bouton(const QString& nom) const {
    for (QAction* a : barreOutil->actions())
        if (a->objectName() == nom) return a;
    return nullptr;
}

// The two toggle buttons choose their code from the caption shown at the click: "Switch on" gives
// 1, "Switch off" gives 2. An unknown name or caption leaves 0 and runs nothing, so a caption
// changed elsewhere must be changed here too.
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
    // A lack of memory ends in its message before it reaches the toolkit's frames.
    if (code != 0) ModuleManqueDeMemoire::gCalculSansManqueDeMemoire([&] { Commande(code); });
}

void FenetreZandrup::SetEtatBouton(const std::string& nom, bool etat) {
    platform::AppelBoiteAOutils([&] { LegendeBouton(nom, etat); });
}

void FenetreZandrup::LegendeBouton(const std::string& nom, bool etat) {
    const auto actions = barreOutil->actions();
    QAction* a = nullptr;
    if (nom == "boutonONOFF" && actions.size() > 1) {
        a = actions[1];
        a->setText(etat ? "Switch off" : "Switch on");
    } else if (nom == "boutonRegime" && !actions.isEmpty()) {
        a = actions[0];
        a->setText(etat ? "Alternating current" : "Direct current");
    }
    // Comes after setText because the image is chosen from the new caption.
    if (a) a->setIcon(RessourcesZandrup::ImageDuBouton(a->objectName(), a->text()));
}

// The caption of the first button must still show the regime being left: call this before
// SetEtatBouton changes it, or neither branch runs. Going to regime 1 turns seven buttons into
// nine (one out, three in); going back to 0 restores seven.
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
        // Deferred, so the action outlives any signal it is still delivering; removeAction has
        // already hidden it from Bouton.
        a->deleteLater();
    }
}

void FenetreZandrup::InsertionBoutonBarreOutil(const QString& nom) {
    const char* legende = Legende(nom);
    // An unknown name or a button already present changes nothing, so names stay unique in the
    // bar.
    if (legende == nullptr || Bouton(nom) != nullptr) return;
    auto* a = new QAction(legende, barreOutil);
    a->setObjectName(nom);
    a->setIcon(RessourcesZandrup::ImageDuBouton(nom, legende));
    // The formulas button keeps its place after the equations button; the others go last.
    QAction* avant = nullptr;
    if (nom == "boutonEditionFormules") avant = Bouton("boutonCourbes");
    if (avant) barreOutil->insertAction(avant, a);
    else barreOutil->addAction(a);
    // The bar creates the button widget when the action is added, so it can be named only now.
    if (QWidget* w = barreOutil->widgetForAction(a)) w->setObjectName(nom);
}
