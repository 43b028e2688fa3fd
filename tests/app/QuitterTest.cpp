// Quitting with modified documents, through the real windows: the circuit's question,
// then every modified report's, all asked while every window is still open; while
// quitting no question offers Cancel, a report's question reads "Zandrup (Report)",
// and a report whose Save finds no file stops the whole quit with every window left
// open and nothing lost. Closing the circuit window by its close box asks with Cancel,
// and a Cancel there leaves everything as it was.
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "FenetreTestSupport.h"
#include "app/DialogueSauverAvantDeFermer.h"
#include "app/FenetreRapport.h"
#include "app/MenuBarApp.h"
#include "documents/qt/ConteneurDoc2D.h"

using namespace fenetre_test;

namespace {

class QuitterTest : public FenetreTest {
protected:
    void TearDown() override {
        for (const QPointer<FenetreRapport>& f : rapports) delete f.data();
        FenetreTest::TearDown();
    }
    // A report window with a change not saved.
    FenetreRapport* RapportModifie() {
        auto* f = new FenetreRapport;
        f->show();
        f->Conteneur()->NouvellePage();
        QApplication::processEvents();
        EXPECT_TRUE(f->Conteneur()->documentModifie());
        rapports.emplace_back(f);
        return f;
    }
    // Quit, as the user chooses it in the window's File menu.
    static void Quitter(QWidget* fenetreMenu) {
        QAction* quitter = MenuBarApp::Item(static_cast<QMainWindow*>(fenetreMenu)->menuBar(), "FileQuit");
        ASSERT_NE(quitter, nullptr);
        ASSERT_TRUE(quitter->isEnabled());
        quitter->trigger();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool CircuitOuvert() const { return pilote->Fenetre() == fenetre && fenetre->isVisible(); }

    std::vector<QPointer<FenetreRapport>> rapports;
};

// The questions of the real dialog, answered from a list: what each one showed.
struct QuestionVue {
    QString nom;
    bool annulerVisible = false;
    QWidget* parent = nullptr;
};

class RepondeurDialogue {
public:
    explicit RepondeurDialogue(std::deque<const char*> boutons) : aCliquer(std::move(boutons)) {
        // The real question; the file choices and messages stay the test's.
        auto enregistrement = ModuleDialogues::gChoisirFichierEnregistrement;
        auto ouverture = ModuleDialogues::gChoisirFichierOuverture;
        auto boite = ModuleDialogues::gBoiteMessage;
        auto remplacer = ModuleDialogues::gQuestionRemplacer;
        ModuleDialogues::Defauts();
        ModuleDialogues::gChoisirFichierEnregistrement = enregistrement;
        ModuleDialogues::gChoisirFichierOuverture = ouverture;
        ModuleDialogues::gBoiteMessage = boite;
        ModuleDialogues::gQuestionRemplacer = remplacer;
        QObject::connect(&minuterie, &QTimer::timeout, [this] { Repondre(); });
        minuterie.start(5);
    }
    std::vector<QuestionVue> vues;

private:
    void Repondre() {
        auto* d = qobject_cast<DialogueSauverAvantDeFermer*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible() || aCliquer.empty()) return;
        vues.push_back({d->StaticTextNomApplication()->text(), d->BoutonAnnuler()->isVisible(), d->parentWidget()});
        d->findChild<QPushButton*>(aCliquer.front())->click();
        aCliquer.pop_front();
    }
    std::deque<const char*> aCliquer;
    QTimer minuterie;
};

} // namespace

// Quitting shows the real question for the circuit, then for the report: neither has
// Cancel, the report's name line reads "Zandrup (Report)", each sits on its own window.
TEST_F(QuitterTest, QuittingAsksEveryQuestionWithoutCancelAndNamesTheReport) {
    Remplir();
    FenetreRapport* rapport = RapportModifie();
    QPointer<FenetreRapport> suivi(rapport);
    RepondeurDialogue repondeur({"BoutonNePasEnregistrer", "BoutonNePasEnregistrer"});
    Quitter(fenetre);
    ASSERT_EQ(repondeur.vues.size(), 2u);
    EXPECT_EQ(repondeur.vues[0].nom, "Zandrup");
    EXPECT_FALSE(repondeur.vues[0].annulerVisible);
    EXPECT_EQ(repondeur.vues[0].parent, fenetre);
    EXPECT_EQ(repondeur.vues[1].nom, "Zandrup (Report)");
    EXPECT_FALSE(repondeur.vues[1].annulerVisible);
    EXPECT_EQ(repondeur.vues[1].parent, rapport);
    // Every window is closed.
    EXPECT_EQ(pilote->Fenetre(), nullptr);
    EXPECT_TRUE(suivi.isNull() || !suivi->isVisible());
}

// Closing the circuit window by its close box: the circuit's question has Cancel, and a
// Cancel keeps every window and every change; the reports' questions then come without
// Cancel.
TEST_F(QuitterTest, ACancelInTheCircuitQuestionKeepsEveryWindow) {
    Remplir();
    FenetreRapport* r1 = RapportModifie();
    FenetreRapport* r2 = RapportModifie();
    RepondeurDialogue annuler({"BoutonAnnuler"});
    EXPECT_FALSE(fenetre->close());
    ASSERT_EQ(annuler.vues.size(), 1u);
    EXPECT_TRUE(annuler.vues[0].annulerVisible);
    EXPECT_EQ(annuler.vues[0].nom, "Zandrup");
    EXPECT_TRUE(CircuitOuvert());
    EXPECT_TRUE(fenetre->EstModifiee());
    for (FenetreRapport* r : {r1, r2}) {
        EXPECT_TRUE(r->isVisible());
        EXPECT_TRUE(r->Conteneur()->documentModifie());
    }

    RepondeurDialogue fermer({"BoutonNePasEnregistrer", "BoutonNePasEnregistrer", "BoutonNePasEnregistrer"});
    EXPECT_TRUE(fenetre->close());
    QApplication::processEvents();
    ASSERT_EQ(fermer.vues.size(), 3u);
    EXPECT_TRUE(fermer.vues[0].annulerVisible);
    for (int k : {1, 2}) {
        EXPECT_FALSE(fermer.vues[k].annulerVisible);
        EXPECT_EQ(fermer.vues[k].nom, "Zandrup (Report)");
    }
    EXPECT_EQ(pilote->Fenetre(), nullptr);
    for (const QPointer<FenetreRapport>& r : rapports) EXPECT_TRUE(r.isNull() || !r->isVisible());
}

// A report answered "Save" whose file choice is cancelled stops the whole quit before
// anything closes: the circuit window, both reports and all their changes stay. The
// next quit, answered Save everywhere, writes every file and ends.
TEST_F(QuitterTest, ACancelledSaveOfAReportStopsTheWholeQuit) {
    Remplir();
    FenetreRapport* r1 = RapportModifie();
    FenetreRapport* r2 = RapportModifie();
    reponses = {"NePasEnregistrer", "NePasEnregistrer", "Enregistrer"};
    fichiers = {""};
    Quitter(fenetre);
    EXPECT_EQ(questions, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(nomsQuestions, (std::vector<std::string>{"Zandrup", "Zandrup (Report)", "Zandrup (Report)"}));
    EXPECT_EQ(parentsQuestions, (std::vector<QWidget*>{fenetre, r1, r2}));
    EXPECT_TRUE(CircuitOuvert());
    EXPECT_TRUE(fenetre->EstModifiee());
    EXPECT_GT(NombreElements(), 0);
    for (FenetreRapport* r : {r1, r2}) {
        EXPECT_TRUE(r->isVisible());
        EXPECT_TRUE(r->Conteneur()->documentModifie());
    }

    // Quit again, from a report's own File menu, saving everything.
    questions.clear();
    reponses = {"Enregistrer", "Enregistrer", "Enregistrer"};
    fichiers = {Chemin("circuit.zqn"), Chemin("un.zqk"), Chemin("deux.zqk")};
    Quitter(r2);
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_EQ(pilote->Fenetre(), nullptr);
    for (const char* f : {"circuit.zqn", "un.zqk", "deux.zqk"}) EXPECT_FALSE(Lire(Chemin(f)).empty()) << f;
    for (const QPointer<FenetreRapport>& r : rapports) EXPECT_TRUE(r.isNull() || !r->isVisible());
}

// Reports without changes, and the help, close with the circuit window without a word.
TEST_F(QuitterTest, UnchangedReportsCloseWithoutAQuestion) {
    auto* r = new FenetreRapport;
    r->show();
    rapports.emplace_back(r);
    QPointer<FenetreRapport> suivi(r);
    Quitter(fenetre);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(pilote->Fenetre(), nullptr);
    EXPECT_TRUE(suivi.isNull() || !suivi->isVisible());
}

// A report closed on its own, while the program goes on, still offers Cancel, with its
// own name line.
TEST_F(QuitterTest, AReportClosedAloneOffersCancel) {
    FenetreRapport* r = RapportModifie();
    reponses = {"Annuler"};
    EXPECT_FALSE(r->close());
    EXPECT_EQ(questions, std::vector<bool>{true});
    EXPECT_EQ(nomsQuestions, std::vector<std::string>{"Zandrup (Report)"});
    EXPECT_TRUE(r->isVisible());
    EXPECT_TRUE(CircuitOuvert());
}
