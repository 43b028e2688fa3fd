// The circuit document's File and Circuit items chosen in a report window and in the
// help window, through those windows' own menu bars and shortcuts: they show the
// circuit's state (enabled, check marks, "Switch on" / "Switch off", the recent
// files), act on the one circuit document as in the circuit window (its save
// question, its dialogs), and bring the circuit window to the front when they act.
// The items the circuit window alone enables stay disabled there.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "common/ImagesEssai.h"
#include "FenetreTestSupport.h"
#include "app/FenetreDocumentation.h"
#include "app/FenetreRapport.h"
#include "app/ISolveurCircuit.h"
#include "app/MenuBarApp.h"
#include "app/RessourcesZandrup.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"

using namespace fenetre_test;

namespace {

class SolveurEssai : public ISolveurCircuit {
public:
    bool Allumer(CSchema&, int32_t regime, std::string&) override {
        regimes.push_back(regime);
        return true;
    }
    void Eteindre() override { ++extinctions; }
    std::vector<int32_t> regimes;
    int extinctions = 0;
};

enum class Sorte { kRapport, kAide };

class MenusCircuit : public FenetreTest, public ::testing::WithParamInterface<Sorte> {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        CMarquot::SetSolveur(solveur);
    }
    void TearDown() override {
        std::vector<QPointer<QWidget>> fenetres;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<FenetreRapport*>(w) != nullptr || dynamic_cast<FenetreDocumentation*>(w) != nullptr)
                fenetres.emplace_back(w);
        for (const QPointer<QWidget>& w : fenetres) delete w.data();
        CMarquot::SetSolveur(nullptr);
        FenetreTest::TearDown();
    }

    // A report window or the help window, active, the student working in it.
    QMainWindow* Ouvrir() {
        QMainWindow* w = nullptr;
        if (GetParam() == Sorte::kRapport) {
            w = new FenetreRapport;
            w->show();
        } else {
            w = AppZandrup::OuvrirDocumentation(RessourcesZandrup::AideZandrup(), AppZandrup::kTitreAide, "");
        }
        EXPECT_NE(w, nullptr);
        Activer(w);
        return w;
    }
    static void Activer(QWidget* w) {
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    static ConteneurDoc2D* Vue(QMainWindow* w) {
        if (auto* r = dynamic_cast<FenetreRapport*>(w)) return r->Conteneur();
        return static_cast<FenetreDocumentation*>(w)->Conteneur();
    }
    // The window's menus refreshed as when the File menu opens.
    static void Rafraichir(QMainWindow* w) {
        QMenu* fichier = MenuBarApp::Menu(w->menuBar(), "FileMenu");
        ASSERT_NE(fichier, nullptr);
        emit fichier->aboutToShow();
    }
    static QAction* Item(QMainWindow* w, const char* nom) {
        Rafraichir(w);
        QAction* a = MenuBarApp::Item(w->menuBar(), nom);
        EXPECT_NE(a, nullptr) << nom;
        return a;
    }
    // Chooses the item of the window's own bar as the user does; false when disabled.
    static bool ChoisirDans(QMainWindow* w, const char* nom) {
        QAction* a = Item(w, nom);
        if (a == nullptr || !a->isEnabled()) return false;
        a->trigger();
        QApplication::processEvents();
        return true;
    }
    bool CircuitDevant() const { return QApplication::activeWindow() == fenetre; }

    std::shared_ptr<SolveurEssai> solveur = std::make_shared<SolveurEssai>();
};

} // namespace

TEST_P(MenusCircuit, TheItemsShowTheCircuitDocumentsState) {
    QMainWindow* w = Ouvrir();
    // Modified, with a selection: the circuit window itself offers Save, Save as and
    // Export, and its regime's instruments.
    Remplir();
    pilote->Schema().ToutSelectionner();
    ASSERT_TRUE(Active("FichierEXporter"));
    ASSERT_TRUE(Active("MenuSolution"));
    for (const char* nom : {"FichierNouveau", "FichierOuvrir", "FichierImporter", "menuRegimeContinu",
                            "menuRegimeSinusoidal", "menuMarcheArret"})
        EXPECT_TRUE(Item(w, nom)->isEnabled()) << nom;
    for (const char* nom : {"FichierEnregistrer", "FichierEnregistrerSous", "FichierEXporter", "MenuSolution",
                            "menuEquations", "MenuCourbe", "FichierOuvrirRecent"})
        EXPECT_FALSE(Item(w, nom)->isEnabled()) << nom;
    EXPECT_TRUE(Item(w, "menuRegimeContinu")->isChecked());
    EXPECT_FALSE(Item(w, "menuRegimeSinusoidal")->isChecked());
    EXPECT_EQ(Item(w, "menuMarcheArret")->text().toStdString(), "Switch on");
    // Switched on from the circuit window: the item reads "Switch off" here too.
    pilote->ExecuterCommande(1);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(Item(w, "menuMarcheArret")->text().toStdString(), "Switch off");
    // As the student sees the menus when they open.
    for (const char* nom : {"FileMenu", "menuCircuit"}) {
        QMenu* menu = MenuBarApp::Menu(w->menuBar(), nom);
        menu->popup(w->mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        testsupport::GarderImage(menu->grab(), QString("menus_circuit_%1_%2.png").arg(nom).arg(static_cast<int>(GetParam())));
        menu->hide();
    }
    pilote->ExecuterCommande(2);
    EXPECT_EQ(Item(w, "menuMarcheArret")->text().toStdString(), "Switch on");
    // Without a resolution the circuit window disables the switch, and so does this one.
    CMarquot::SetSolveur(nullptr);
    EXPECT_FALSE(Item(w, "menuMarcheArret")->isEnabled());
    CMarquot::SetSolveur(solveur);
    // Without a circuit window, nothing of the circuit is offered, and nothing runs.
    delete pilote->Fenetre();
    fenetre = nullptr;
    for (const char* nom : {"FichierNouveau", "FichierOuvrir", "FichierImporter", "menuRegimeContinu",
                            "menuRegimeSinusoidal", "menuMarcheArret", "FichierOuvrirRecent"})
        EXPECT_FALSE(Item(w, nom)->isEnabled()) << nom;
    EXPECT_TRUE(Item(w, "NouveauRapport")->isEnabled());
    EXPECT_TRUE(Item(w, "DocumentationAide")->isEnabled());
}

TEST_P(MenusCircuit, SwitchAndRegimeActOnTheCircuit) {
    QMainWindow* w = Ouvrir();
    Remplir();
    ASSERT_TRUE(ChoisirDans(w, "menuMarcheArret"));
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(solveur->regimes, std::vector<int32_t>{0});
    EXPECT_EQ(fenetre->Bouton("boutonONOFF")->text().toStdString(), "Switch off");
    EXPECT_TRUE(CircuitDevant());
    Activer(w);
    EXPECT_EQ(Item(w, "menuMarcheArret")->text().toStdString(), "Switch off");
    ASSERT_TRUE(ChoisirDans(w, "menuMarcheArret"));
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(solveur->extinctions, 1);

    // The regime in force: nothing happens, and nothing comes forward.
    Activer(w);
    ASSERT_TRUE(ChoisirDans(w, "menuRegimeContinu"));
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 0);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_TRUE(Item(w, "menuRegimeContinu")->isChecked());

    // The other regime on a modified circuit: the circuit window's question first;
    // Cancel keeps the document.
    reponses = {"Annuler"};
    ASSERT_TRUE(ChoisirDans(w, "menuRegimeSinusoidal"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0]);   // with Cancel
    EXPECT_EQ(parentsQuestions[0], fenetre);
    EXPECT_TRUE(CircuitDevant());
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 0);
    EXPECT_EQ(NombreElements(), 4);
    EXPECT_FALSE(Item(w, "menuRegimeSinusoidal")->isChecked());
    Activer(w);
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(ChoisirDans(w, "menuRegimeSinusoidal"));
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 1);
    EXPECT_EQ(fenetre->Bouton("boutonRegime")->text().toStdString(), "Alternating current");
    EXPECT_TRUE(Item(w, "menuRegimeSinusoidal")->isChecked());
    EXPECT_FALSE(Item(w, "menuRegimeContinu")->isChecked());
    // Back to DC: the new document is not modified, so no question.
    Activer(w);
    ASSERT_TRUE(ChoisirDans(w, "menuRegimeContinu"));
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 0);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(Item(w, "menuRegimeContinu")->isChecked());
}

TEST_P(MenusCircuit, NewImportAndOpenWorkOnTheCircuitDocument) {
    QMainWindow* w = Ouvrir();
    Remplir();
    fichiers = {Chemin("a.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    pilote->Schema().ToutSelectionner();
    ASSERT_TRUE(pilote->ExporterFichierDans(Chemin("selection.zqn")));
    pilote->Schema().ViderSelection();
    Placer("CResistance", 60, 20);
    ASSERT_TRUE(fenetre->EstModifiee());

    // New on a modified circuit: its question, in the circuit window; Cancel keeps it.
    reponses = {"Annuler"};
    ASSERT_TRUE(ChoisirDans(w, "FichierNouveau"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(parentsQuestions[0], fenetre);
    EXPECT_TRUE(CircuitDevant());
    EXPECT_EQ(NombreElements(), 5);
    EXPECT_EQ(pilote->Fichier(), Chemin("a.zqn"));
    // "Don't save": the document is emptied.
    Activer(w);
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(ChoisirDans(w, "FichierNouveau"));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(NombreElements(), 0);
    EXPECT_FALSE(fenetre->EstModifiee());
    EXPECT_TRUE(Titre().startsWith("Zandrup : Circuit ")) << Titre().toStdString();

    // Import adds the exported selection, through the circuit window's dialog.
    Activer(w);
    titresDialogues.clear();
    fichiers = {Chemin("selection.zqn")};
    ASSERT_TRUE(ChoisirDans(w, "FichierImporter"));
    EXPECT_EQ(titresDialogues, std::vector<std::string>{"Import"});
    EXPECT_EQ(NombreElements(), 4);
    EXPECT_TRUE(CircuitDevant());

    // Open: the question for the imported circuit, then the file's dialog and the file.
    Activer(w);
    titresDialogues.clear();
    reponses = {"NePasEnregistrer"};
    fichiers = {Chemin("a.zqn")};
    ASSERT_TRUE(ChoisirDans(w, "FichierOuvrir"));
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_EQ(titresDialogues, std::vector<std::string>{"Open"});
    EXPECT_EQ(Titre().toStdString(), "Zandrup : a.zqn");
    EXPECT_EQ(NombreElements(), 4);
    EXPECT_FALSE(fenetre->EstModifiee());
    EXPECT_TRUE(CircuitDevant());
    EXPECT_TRUE(boites.empty());
}

TEST_P(MenusCircuit, OpenRecentOpensTheFileInTheCircuitWindow) {
    QMainWindow* w = Ouvrir();
    Remplir();
    fichiers = {Chemin("recent.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    ASSERT_TRUE(ChoisirDans(w, "FichierNouveau"));   // saved: no question
    EXPECT_TRUE(questions.empty());
    Placer("CResistance", 20, 20);

    QAction* recent = Item(w, "FichierOuvrirRecent");
    ASSERT_TRUE(recent->isEnabled());
    ASSERT_NE(recent->menu(), nullptr);
    ASSERT_EQ(recent->menu()->actions().size(), 1);
    EXPECT_EQ(recent->menu()->actions()[0]->text().toStdString(), "recent.zqn");
    // Modified: the question first, in the circuit window; Cancel opens nothing.
    Activer(w);
    reponses = {"Annuler"};
    recent->menu()->actions()[0]->trigger();
    QApplication::processEvents();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(parentsQuestions[0], fenetre);
    EXPECT_TRUE(CircuitDevant());
    EXPECT_EQ(NombreElements(), 1);
    Activer(w);
    reponses = {"NePasEnregistrer"};
    recent = Item(w, "FichierOuvrirRecent");
    ASSERT_EQ(recent->menu()->actions().size(), 1);
    recent->menu()->actions()[0]->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Titre().toStdString(), "Zandrup : recent.zqn");
    EXPECT_EQ(NombreElements(), 4);
    EXPECT_TRUE(CircuitDevant());
}

TEST_P(MenusCircuit, ShortcutsNewAndOpenFromTheWindow) {
    QMainWindow* w = Ouvrir();
    Remplir();
    fichiers = {Chemin("b.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    Placer("CResistance", 60, 20);
    QWidget* canvas = Vue(w)->Canvas();
    canvas->setFocus();

    reponses = {"NePasEnregistrer"};
    QTest::keyClick(canvas, Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(NombreElements(), 0);
    EXPECT_TRUE(CircuitDevant());

    Activer(w);
    canvas->setFocus();
    titresDialogues.clear();
    fichiers = {Chemin("b.zqn")};
    QTest::keyClick(canvas, Qt::Key_O, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(titresDialogues, std::vector<std::string>{"Open"});
    EXPECT_EQ(Titre().toStdString(), "Zandrup : b.zqn");
    EXPECT_EQ(NombreElements(), 4);
    EXPECT_EQ(questions.size(), 1u);   // the new document was not modified
}

INSTANTIATE_TEST_SUITE_P(RapportEtAide, MenusCircuit, ::testing::Values(Sorte::kRapport, Sorte::kAide),
                         [](const ::testing::TestParamInfo<Sorte>& info) {
                             return std::string(info.param == Sorte::kRapport ? "Report" : "Help");
                         });
