// The Solution panel's height through a switch-on that was stopped: its document says
// the circuit is not solved in two lines, so the panel shrinks to them; the next
// Solution, taller than the room the window has, gets back the height the panel had
// before, instead of staying shrunk (a growth the window cannot give whole used to
// leave it as it was). The same after a switch-off. A height the user drags the panel
// to is the one it comes back to; dragged while shrunk, it stays where the user left it.
// After a definition made in the Formulas panel switched the circuit off, the next
// switch-on gives the Solution back the height it had, whichever of the two panels
// stands above the other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../analysis/GrilleCarree.h"
#include "ArretTenuTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "SolutionFenetreTestSupport.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/CSeparateurHorizontal.h"
#include "app/FenetreAttenteResolution.h"
#include "algebra/CLitteral.h"
#include "circuit/CBloc.h"
#include "common/ImagesEssai.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CBoutonPalette.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/FenetreMessage.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEditeurGrandeur.h"
#include "formulas/qt/ConteneurSolution.h"
#include "formulas/qt/DialogueEditionGrandeur.h"

using namespace fenetre_test;

namespace {

class HauteurSolutionFenetre : public FenetreGraphesTest {
protected:
    void ApresFenetre() override {
        FenetreGraphesTest::ApresFenetre();
        attente = std::make_shared<FenetreAttenteResolution>();
        ModuleCalculSimulateur::InstallerFenetreAttente(attente);
        // Stop is pressed as soon as the waiting window shows, when asked; the solve
        // waits for it at its first look at the stop.
        attente->surAffichage = [this](FenetreAttenteResolution& a) {
            if (arreter && a.BoutonArret()) QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
        };
        tenu = std::make_unique<ArretTenu>();
    }
    void TearDown() override {
        tenu.reset();
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        // The message windows opened when the window had no room for the message panel.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreMessage*>(w); f && f->isVisible()) f->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FenetreGraphesTest::TearDown();
    }
    // A 3 x 3 resistor grid read on every node, whose Solution is taller than the room
    // that the window gives it under the Formulas panel; the Formulas panel open first,
    // unless it is to stand under the Solution.
    void Preparer(bool formulesDAbord = true, int hauteurFenetre = 640) {
        grille = grille_carree::Dessiner(pilote->Schema(), grille_carree::Options{3, 3, false, false, true});
        fenetre->EditeurNomenclature()->MAJAffichage();
        fenetre->resize(1280, hauteurFenetre);
        QApplication::processEvents();
        if (formulesDAbord) {
            ASSERT_TRUE(Choisir("MenuFormules"));
        }
    }
    // A definition added through the Formulas panel's + button and the dialog's fields,
    // the formula typed as keys; true when the dialog took it.
    bool Definir(const std::string& notation, const std::string& unite, const std::string& touches) {
        auto l = fenetre->findChildren<ConteneurEditeurGrandeur*>();
        if (l.size() != 1) return false;
        bool pris = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<DialogueEditionGrandeur*>(QApplication::activeModalWidget());
            if (d == nullptr) return;
            QTest::keyClicks(d->EditFieldNotation, QString::fromStdString(notation));
            QTest::keyClicks(d->EditFieldUnite, QString::fromStdString(unite));
            d->canvasEditeurFormule->setFocus();
            QTest::keyClicks(d->canvasEditeurFormule, QString::fromStdString(touches));
            QTest::mouseClick(d->PushButtonOK, Qt::LeftButton);
            pris = QApplication::activeModalWidget() != d;
            if (!pris) QTest::mouseClick(d->PushButtonAnnuler, Qt::LeftButton);
        });
        CBoutonPalette* b = l.front()->boutonAjouterGrandeur;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        QApplication::processEvents();
        return pris;
    }
    void Presser(bool arret = false) {
        Arreter(arret);
        fenetre->Event_EnableMenuItems();
        fenetre->Bouton("boutonONOFF")->trigger();
        QApplication::processEvents();
        Arreter(false);
    }
    void Arreter(bool arret) {
        arreter = arret;
        tenu->Armer(arret);
    }
    ConteneurSolution* Panneau() const {
        auto l = fenetre->findChildren<ConteneurSolution*>();
        return l.size() == 1 ? l.front() : nullptr;
    }
    bool Arrete() const {
        return !pilote->LeCircuitEstAllume() &&
               pilote->Simulateur()->GetCircuit()->MessageErreurResolution() == CSolution::kCalculsInterrompus;
    }

    std::shared_ptr<FenetreAttenteResolution> attente;
    bool arreter = false;
    grille_carree::Grille grille;
    std::unique_ptr<ArretTenu> tenu;
};

} // namespace

TEST_F(HauteurSolutionFenetre, AfterAStopTheNextSolutionGetsBackItsHeight) {
    struct Cas {
        const char* nom;
        // From the Solution just chosen to its shrunk, two-line document.
        std::function<void(HauteurSolutionFenetre&)> reduire;
    };
    ASSERT_NO_FATAL_FAILURE(Preparer());
    // The Solution chosen, its switch-on stopped; then off and on again, stopped.
    Arreter(true);
    ASSERT_TRUE(Choisir("MenuSolution"));
    Arreter(false);
    ConteneurSolution* p = Panneau();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Arrete());
    // Installed at the room left, then shrunk to its two lines.
    const int petite = p->height();
    EXPECT_EQ(EnTeteSolution(*fenetre).rfind("Circuit not solved", 0), 0u);
    EXPECT_EQ(p->HauteurVoulue(), petite);
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    const int pleine = p->height();
    // Taller than the room: the panel takes the height it was installed at, to the
    // bottom of the room.
    EXPECT_GT(p->HauteurVoulue(), pleine);
    EXPECT_GT(pleine, 2 * petite);
    testsupport::GarderImage(fenetre->grab(), "solution_hauteur_allumee.png");
    for (const char* chemin : {"switched off", "stopped"}) {
        SCOPED_TRACE(chemin);
        Presser();
        ASSERT_FALSE(pilote->LeCircuitEstAllume());
        if (std::string(chemin) == "stopped") {
            Presser(true);
            ASSERT_TRUE(Arrete());
            testsupport::GarderImage(fenetre->grab(), "solution_hauteur_arretee.png");
        }
        EXPECT_EQ(p->height(), petite);
        Presser();
        ASSERT_TRUE(pilote->LeCircuitEstAllume());
        EXPECT_EQ(p->height(), pleine);
    }
    testsupport::GarderImage(fenetre->grab(), "solution_hauteur_rallumee.png");

    // The height the user drags it to is the one it comes back to; dragged while it is
    // shrunk, it stays where the user left it.
    auto tirer = [&](int dy) {
        CSeparateurHorizontal* s = nullptr;
        for (auto* c : fenetre->findChildren<CSeparateurHorizontal*>())
            if (c->isVisible() && c->y() == p->y() + p->height()) s = c;
        ASSERT_NE(s, nullptr);
        const QPoint milieu(s->width() / 2, s->height() / 2);
        QTest::mousePress(s, Qt::LeftButton, {}, milieu);
        QTest::mouseMove(s, milieu + QPoint(0, dy));
        QTest::mouseRelease(s, Qt::LeftButton, {}, milieu + QPoint(0, dy));
        QApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(tirer(-100));
    ASSERT_EQ(p->height(), pleine - 100);
    Presser();
    EXPECT_EQ(p->height(), petite);
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(p->height(), pleine - 100);
    Presser();
    ASSERT_EQ(p->height(), petite);
    ASSERT_NO_FATAL_FAILURE(tirer(60));
    ASSERT_EQ(p->height(), petite + 60);
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(p->height(), petite + 60);
}

namespace {

struct CasDefinition {
    // The Formulas panel opened before the Solution (above it) or after (under it).
    bool formulesDAbord;
    int hauteurFenetre;
};

class HauteurSolutionApresDefinition : public HauteurSolutionFenetre,
                                       public ::testing::WithParamInterface<CasDefinition> {};

} // namespace

// A definition made in the Formulas panel switches the circuit off, and the Solution
// shrinks to its two lines; the next switch-on gives it back at least the height it
// had before, taken from the room it gave when it shrank (the panel under it keeps none
// of it); so does the one after a switch-off. In some windows the Solution had shrunk
// once already, alone in the column, before the Formulas panel came under it.
TEST_P(HauteurSolutionApresDefinition, TheNextSwitchOnGivesTheSolutionItsHeight) {
    const CasDefinition c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Preparer(c.formulesDAbord, c.hauteurFenetre));
    ASSERT_TRUE(Choisir("MenuSolution"));
    if (!c.formulesDAbord) {
        ASSERT_TRUE(Choisir("MenuFormules"));
    }
    ConteneurSolution* p = Panneau();
    auto formules = fenetre->findChildren<ConteneurEditeurGrandeur*>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(formules.size(), 1);
    ConteneurEditeurGrandeur* f = formules.front();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    ASSERT_EQ(f->y() > p->y(), !c.formulesDAbord);
    const int pleine = p->height(), haut = p->y(), formulesAvant = f->height();
    // Twice the source's voltage.
    ASSERT_TRUE(Definir("K", "V", grille.source->GetLitteral()->Notation() + "*2"));
    QApplication::processEvents();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(EnTeteSolution(*fenetre).rfind("Circuit not solved", 0), 0u);
    EXPECT_LT(p->height(), pleine);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "switched on after the definition" : "switched off and on again");
        if (k > 0) {
            Presser();
            ASSERT_FALSE(pilote->LeCircuitEstAllume());
        }
        Presser();
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
        // At least as tall as before, and the panel under it keeps none of the room the
        // Solution gave it when it shrank.
        EXPECT_EQ(p->y(), haut);
        EXPECT_GE(p->height(), pleine);
        if (!c.formulesDAbord) {
            EXPECT_LE(f->height(), formulesAvant);
        }
        // The view fills the panel under its title band.
        EXPECT_EQ(p->ConteneurDocSolution2D->height(), p->height() - 31);
    }
    testsupport::GarderImage(fenetre->grab(), QString("solution_apres_definition_%1_%2.png")
                                                  .arg(c.formulesDAbord ? "formules_dessus" : "formules_dessous")
                                                  .arg(c.hauteurFenetre));
}

INSTANTIATE_TEST_SUITE_P(Fenetres, HauteurSolutionApresDefinition,
                         ::testing::Values(CasDefinition{true, 600}, CasDefinition{true, 640}, CasDefinition{true, 760},
                                           CasDefinition{false, 600}, CasDefinition{false, 620},
                                           CasDefinition{false, 640}, CasDefinition{false, 760}),
                         [](const ::testing::TestParamInfo<CasDefinition>& i) {
                             return std::string(i.param.formulesDAbord ? "FormulasAbove" : "FormulasBelow") +
                                    std::to_string(i.param.hauteurFenetre);
                         });
