// The Solution panel's height through a switch-on that was stopped: its document says
// the circuit is not solved in two lines, so the panel shrinks to them; the next
// Solution, taller than the room the window has, gets back the height the panel had
// before, instead of staying shrunk (a growth the window cannot give whole used to
// leave it as it was). The same after a switch-off. A height the user drags the panel
// to is the one it comes back to; dragged while shrunk, it stays where the user left it.
// After a definition made in the Formulas panel switched the circuit off, the next
// switch-on gives the Solution back the height it had, whichever of the two panels
// stands above the other. A Solution taller than its room leaves no blank under its
// column, whatever stands above or under it, through the window's resizes and the
// panels that open and close beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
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
#include "app/CColonneFenetre.h"
#include "editor/CConteneurInstrument.h"
#include "app/CSeparateurHorizontal.h"
#include "app/FenetreAttenteResolution.h"
#include "algebra/CLitteral.h"
#include "circuit/CBloc.h"
#include "common/ImagesEssai.h"
#include "circuit/CNomenclature.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CListBoxNomenclature.h"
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
    void Preparer(bool formulesDAbord = true, int hauteurFenetre = 640,
                  const grille_carree::Options& options = grille_carree::Options{3, 3, false, false, true}) {
        grille = grille_carree::Dessiner(pilote->Schema(), options);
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

namespace {

struct CasColonne {
    bool ac;
    // The Formulas panel open above the Solution (in DC).
    bool formulesDessus;
    int hauteurFenetre;
};

std::string NomCas(const CasColonne& c) {
    return std::string(c.ac ? "AC" : "DC") + (c.formulesDessus ? "FormulasAbove" : "Alone") +
           std::to_string(c.hauteurFenetre);
}

class SolutionRemplitColonne : public HauteurSolutionFenetre, public ::testing::WithParamInterface<CasColonne> {
protected:
    // Column 2 as the user sees it: its panels and splitters one under the other from
    // the top, none under its minimum; its bottom within the window.
    void VerifierColonne(const char* quand) {
        SCOPED_TRACE(quand);
        const CColonneFenetre& c = *fenetre->Colonne(2);
        const int H = fenetre->ZoneColonnes()->height();
        int y = 0;
        for (size_t i = 0; i < c.conteneur.size(); ++i) {
            QWidget* w = c.conteneur[i];
            EXPECT_EQ(w->y(), y) << i;
            EXPECT_GE(w->height(), CColonneFenetre::HauteurMinimumPanneau(w)) << i;
            y += w->height();
            ASSERT_LT(i, c.separateur.size());
            EXPECT_EQ(c.separateur[i]->y(), y) << i;
            y += c.separateur[i]->height();
        }
        EXPECT_EQ(c.bas, y);
        EXPECT_LE(c.bas, H);
        // A Solution whose page needs a scroll bar leaves no blank under the column.
        ConteneurSolution* p = Panneau();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->ConteneurDocSolution2D->height(), p->height() - 31);
        if (p->HauteurVoulue() > p->height()) {
            EXPECT_GT(p->ConteneurDocSolution2D->ScrollBarDocV()->maximum(), 0);
            EXPECT_EQ(c.bas, H) << "blank under the column: " << H - c.bas << " px, the Solution " << p->height()
                                << " px for " << p->HauteurVoulue();
        }
    }
};

} // namespace

// After the switch-on, a Solution taller than the room takes what its column has: the
// blank under the column's last panel too, the panels under it (the message panel)
// moved down with their heights. A lower window takes that height back first, a taller
// one gives it again; a panel opened afterwards takes it back as far as it needs.
TEST_P(SolutionRemplitColonne, ASolutionTallerThanTheRoomLeavesNoBlankUnderItsColumn) {
    const CasColonne c = GetParam();
    // A 3 x 3 grid with a shunt on every node, each node read (in AC each reading takes
    // two lines), or the 3 x 4 one in DC.
    if (c.ac) {
        pilote->ChangerRegime(1);
        ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
    }
    const grille_carree::Options grille = c.ac ? grille_carree::Options{3, 3, true, true, true}
                                               : grille_carree::Options{3, 4, false, true, true};
    ASSERT_NO_FATAL_FAILURE(Preparer(c.formulesDessus, c.hauteurFenetre, grille));
    ASSERT_TRUE(Choisir("MenuSolution"));
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    ConteneurSolution* p = Panneau();
    ASSERT_NE(p, nullptr);
    // The page is taller than the window allows.
    ASSERT_GT(p->HauteurVoulue(), p->height());
    std::vector<std::pair<QWidget*, int>> autres;
    for (QWidget* w : fenetre->Colonne(2)->conteneur)
        if (w != p) autres.emplace_back(w, w->height());
    // In AC the message panel, opened after the Solution took the room, stands under it.
    if (c.ac) {
        ASSERT_EQ(autres.size(), 1u);
        EXPECT_GT(autres.front().first->y(), p->y());
    }
    VerifierColonne("switched on");
    testsupport::GarderImage(p->grab(), QString("solution_colonne_%1.png").arg(QString::fromStdString(NomCas(c))));
    const int pleine = p->height();

    // Lower, as far as the window's minimum allows; then as tall again. The other
    // panels keep their heights.
    const int moins = std::min(40, fenetre->height() - fenetre->minimumHeight());
    fenetre->resize(fenetre->width(), c.hauteurFenetre - moins);
    QApplication::processEvents();
    ASSERT_EQ(fenetre->height(), c.hauteurFenetre - moins);
    VerifierColonne("window lower");
    EXPECT_EQ(p->height(), pleine - moins);
    fenetre->resize(fenetre->width(), c.hauteurFenetre);
    QApplication::processEvents();
    VerifierColonne("window as tall again");
    EXPECT_EQ(p->height(), pleine);
    for (const auto& [w, h] : autres) EXPECT_EQ(w->height(), h);

    // Its close box closes the panel under the Solution: the Solution takes the room.
    if (autres.empty()) return;
    auto* dessous = qobject_cast<CConteneurInstrument*>(autres.back().first);
    ASSERT_NE(dessous, nullptr);
    ASSERT_TRUE(dessous->PositionDansCaseFermeture(dessous->width() - 12, 12));
    QTest::mouseClick(dessous, Qt::LeftButton, {}, QPoint(dessous->width() - 12, 12));
    QApplication::processEvents();
    ASSERT_EQ(fenetre->Colonne(2)->NumeroConteneur(dessous), 0);
    EXPECT_GT(p->height(), pleine);
    VerifierColonne("the panel under it closed");
}

INSTANTIATE_TEST_SUITE_P(Fenetres, SolutionRemplitColonne,
                         ::testing::Values(CasColonne{true, false, 640}, CasColonne{true, false, 700},
                                           CasColonne{false, true, 640}, CasColonne{false, true, 700}),
                         [](const ::testing::TestParamInfo<CasColonne>& i) { return NomCas(i.param); });

// A value typed in the component list while the circuit is on rewrites the Solution in
// a new document: the part of the page the student was reading stays in view (the
// scroll bar where the student left it), the new page being as tall as the one before.
TEST_F(HauteurSolutionFenetre, AValueTypedWhileOnKeepsTheReadingInView) {
    // The 3 x 4 grid with a shunt on every node, each node read, under the Formulas
    // panel: the page needs a scroll bar.
    ASSERT_NO_FATAL_FAILURE(Preparer(true, 640, grille_carree::Options{3, 4, false, true, true}));
    ASSERT_TRUE(Choisir("MenuSolution"));
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    ConteneurSolution* p = Panneau();
    ASSERT_NE(p, nullptr);
    QScrollBar* defilement = p->ConteneurDocSolution2D->ScrollBarDocV();
    ASSERT_GT(defilement->maximum(), 20);
    // The student scrolls down: a click in the bar under its handle.
    QTest::mouseClick(defilement, Qt::LeftButton, {}, QPoint(defilement->width() / 2, defilement->height() * 3 / 4));
    QApplication::processEvents();
    ASSERT_GT(defilement->value(), 0);
    const int lue = defilement->value();
    const int maximum = defilement->maximum();
    CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
    ASSERT_NE(liste, nullptr);
    liste->MAJAffichage();
    // A value cell (column 3) edited as the user does: its editor opened, all selected,
    // the text typed, Return.
    auto taper = [&](const std::shared_ptr<CBloc>& b, const char* texte) {
        const int rangee = pilote->Schema().GetNomenclature(liste)->IndexElement(b->ID());
        ASSERT_GE(rangee, 0);
        QApplication::setActiveWindow(fenetre);
        liste->editItem(liste->item(rangee, 3));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        ASSERT_TRUE(liste->isAncestorOf(editeur));
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, texte);
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    };
    for (const char* valeur : {"4.7k", "12", "330"}) {
        SCOPED_TRACE(valeur);
        const auto document = p->ConteneurDocSolution2D->DocumentPartage();
        ASSERT_NO_FATAL_FAILURE(taper(grille.horizontale[1][1], valeur));
        ASSERT_TRUE(pilote->LeCircuitEstAllume());
        ASSERT_EQ(Panneau(), p);
        // A new document, of the same page height.
        ASSERT_NE(p->ConteneurDocSolution2D->DocumentPartage(), document);
        ASSERT_EQ(defilement->maximum(), maximum);
        EXPECT_EQ(defilement->value(), lue);
        // The canvas shows the page from there.
        EXPECT_EQ(p->ConteneurDocSolution2D->Canvas()->yImage, -lue);
    }
    testsupport::GarderImage(p->grab(), "solution_lecture_gardee.png");
}
