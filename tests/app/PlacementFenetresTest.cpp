// Every window the program opens lies inside the available area of the screen, with
// an explicit position that no window manager overrides: a table of the windows of
// every layer, opened beside a circuit window pushed to the bottom right corner; a
// window larger than the area shrinks to it; reports opened one after the other step
// down and right and stay inside; the help keeps its place 30 pixels below the top.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FenetreTestSupport.h"
#include "app/CPlacementFenetres.h"
#include "app/DialogueErreurFatale.h"
#include "app/DialoguePreferences.h"
#include "app/DialogueSauverAvantDeFermer.h"
#include "app/FenetreAProposDeZandrup.h"
#include "app/FenetreAttenteResolution.h"
#include "app/FenetreDocumentation.h"
#include "app/FenetreRapport.h"
#include "app/RessourcesZandrup.h"
#include "editor/FenetreMessage.h"
#include "graphs/qt/DialogueLimitesParametre.h"
#include "graphs/qt/DialogueSelectionCalibre.h"
#include "instruments/qt/DialogueSelectionLimitesAxeLogFrequence.h"

using namespace fenetre_test;

namespace {

class PlacementFenetresTest : public FenetreTest {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        CPlacementFenetres::Installer();
        ModuleDialogues::gParent = fenetre;
        zone = CPlacementFenetres::ZoneDisponible(fenetre);
        // The circuit window pushed to the bottom right corner: windows placed over it
        // would fall off the screen.
        fenetre->move(zone.right() - 200, zone.bottom() - 150);
        QApplication::processEvents();
    }
    void TearDown() override {
        for (const QPointer<QWidget>& w : ouvertes) delete w.data();
        ModuleDialogues::gParent = nullptr;
        CPlacementFenetres::Desinstaller();
        FenetreTest::TearDown();
    }
    QWidget* Garder(QWidget* w) {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        ouvertes.emplace_back(w);
        return w;
    }
    QWidget* Montrer(QWidget* w) {
        Garder(w)->show();
        QApplication::processEvents();
        return w;
    }
    // Inside the area, placed by the program.
    void VerifierPlacee(const QWidget* w, const std::string& nom) const {
        EXPECT_TRUE(zone.contains(w->frameGeometry())) << nom << ": " << w->frameGeometry().x() << ", "
                                                       << w->frameGeometry().y() << " " << w->frameGeometry().width()
                                                       << " x " << w->frameGeometry().height() << " in " << zone.width()
                                                       << " x " << zone.height();
        EXPECT_TRUE(w->testAttribute(Qt::WA_Moved)) << nom << " left to the window manager";
    }

    QRect zone;
    std::vector<QPointer<QWidget>> ouvertes;
};

} // namespace

TEST_F(PlacementFenetresTest, EveryWindowOpensInsideTheScreen) {
    struct Cas {
        const char* nom;
        std::function<QWidget*()> ouvrir;
    };
    const std::vector<Cas> cas = {
        {"circuit window", [] { return static_cast<QWidget*>(nullptr); }},
        {"preferences", [this] { return Garder(DialoguePreferences::Afficher()); }},
        {"preferences reopened where it was left, off the screen",
         [this] {
             DialoguePreferences* p = DialoguePreferences::Afficher();
             p->move(zone.right() - 100, zone.bottom() - 40);
             p->close();
             QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return Garder(DialoguePreferences::Afficher());
         }},
        {"new report", [this] { return Montrer(new FenetreRapport); }},
        {"help",
         [this] {
             QWidget* f = AppZandrup::OuvrirDocumentation(RessourcesZandrup::AideZandrup(), "Zandrup help", "");
             return f != nullptr ? Garder(f) : nullptr;
         }},
        {"about", [this] { return Montrer(new FenetreAProposDeZandrup(fenetre)); }},
        {"save question", [this] { return Montrer(new DialogueSauverAvantDeFermer(fenetre)); }},
        {"fatal error", [this] { return Montrer(DialogueErreurFatale::Acces()); }},
        {"message window", [this] { return Garder(new FenetreMessage); }},
        {"calibre dialog", [this] { return Montrer(new DialogueSelectionCalibre(fenetre)); }},
        {"graph limits dialog", [this] { return Montrer(new DialogueLimitesParametre(fenetre)); }},
        {"frequency limits dialog", [this] { return Montrer(new DialogueSelectionLimitesAxeLogFrequence(fenetre)); }},
    };
    for (const Cas& c : cas) {
        QWidget* w = c.ouvrir();
        if (std::string(c.nom) == "circuit window") {
            // Shown before the filter was there: shown again, it comes back inside.
            fenetre->hide();
            fenetre->show();
            QApplication::processEvents();
            w = fenetre;
        }
        ASSERT_NE(w, nullptr) << c.nom;
        QApplication::processEvents();
        ASSERT_TRUE(w->isVisible()) << c.nom;
        VerifierPlacee(w, c.nom);
    }
}

// The modal waiting window of a long resolution, seen while it waits.
TEST_F(PlacementFenetresTest, TheWaitingWindowOpensInsideTheScreen) {
    FenetreAttenteResolution attente;
    QRect vu;
    bool placee = false;
    attente.surAffichage = [&](FenetreAttenteResolution& f) {
        vu = f.Fenetre()->frameGeometry();
        placee = f.Fenetre()->testAttribute(Qt::WA_Moved);
        f.SignalerFin();
    };
    attente.Preparer([] {});
    attente.Attendre();
    ASSERT_FALSE(vu.isNull());
    EXPECT_TRUE(zone.contains(vu));
    EXPECT_TRUE(placee);
}

// A window larger than the area shrinks to it; one whose minimum is larger keeps its
// minimum with its top left corner (the title bar) in the area.
TEST_F(PlacementFenetresTest, AWindowLargerThanTheScreenShrinksToIt) {
    auto* grande = new QWidget;
    grande->resize(zone.width() + 900, zone.height() + 700);
    Montrer(grande);
    EXPECT_LE(grande->width(), zone.width());
    EXPECT_LE(grande->height(), zone.height());
    VerifierPlacee(grande, "large window");

    auto* rigide = new QWidget;
    rigide->setMinimumSize(zone.width() + 50, 100);
    rigide->move(zone.right() - 10, zone.bottom() - 10);
    Montrer(rigide);
    EXPECT_EQ(rigide->width(), zone.width() + 50);
    EXPECT_EQ(rigide->frameGeometry().topLeft().x(), zone.left());
    EXPECT_LE(rigide->frameGeometry().bottom(), zone.bottom());
}

// Reports opened one after the other: each a step lower and further right than the
// one before, all inside, none on top of another.
TEST_F(PlacementFenetresTest, SuccessiveReportsStepAndStayInside) {
    std::vector<QWidget*> rapports;
    for (int k = 0; k < 12; ++k) rapports.push_back(Montrer(new FenetreRapport));
    for (size_t k = 0; k < rapports.size(); ++k) VerifierPlacee(rapports[k], "report " + std::to_string(k + 1));
    EXPECT_NE(rapports[0]->pos(), rapports[1]->pos());
    EXPECT_EQ(rapports[1]->pos() - rapports[0]->pos(), rapports[2]->pos() - rapports[1]->pos());
}

// Where the program gives a place of its own, it is kept when it lies inside: the help
// 30 pixels below the top of the area.
TEST_F(PlacementFenetresTest, APlaceInsideTheScreenIsKept) {
    QWidget* aide = AppZandrup::OuvrirDocumentation(RessourcesZandrup::AideZandrup(), "Zandrup help", "");
    ASSERT_NE(aide, nullptr);
    Garder(aide);
    EXPECT_EQ(aide->frameGeometry().top(), zone.top() + 30);
    VerifierPlacee(aide, "help");
    auto* w = new QWidget;
    w->resize(200, 100);
    w->move(zone.left() + 40, zone.top() + 50);
    Montrer(w);
    EXPECT_EQ(w->pos(), QPoint(zone.left() + 40, zone.top() + 50));
}

// A dialog opened over a window stays over it, where that keeps it inside the area;
// over a window at the corner it is moved back inside.
TEST_F(PlacementFenetresTest, ADialogStaysOverItsWindow) {
    fenetre->move(zone.center() - QPoint(fenetre->width() / 2, fenetre->height() / 2));
    QApplication::processEvents();
    auto* d = new QDialog(fenetre);
    d->resize(240, 120);
    Montrer(d);
    EXPECT_LE((d->geometry().center() - fenetre->geometry().center()).manhattanLength(), 2);
    VerifierPlacee(d, "dialog over the window");
    fenetre->move(zone.right() - 100, zone.bottom() - 80);
    QApplication::processEvents();
    auto* e = new QDialog(fenetre);
    e->resize(240, 120);
    Montrer(e);
    VerifierPlacee(e, "dialog over the window at the corner");
}

// The fatal-error dialog and a message window stand over the window the user works in,
// as the other dialogs do, not at a place of the screen of their own.
TEST_F(PlacementFenetresTest, TheFatalErrorDialogAndAMessageWindowStandOverTheirWindow) {
    fenetre->resize(640, 549);
    fenetre->move(zone.left() + zone.width() / 10, zone.top() + zone.height() / 12);
    QApplication::setActiveWindow(fenetre);
    QApplication::processEvents();
    const QPoint centre = fenetre->frameGeometry().center();
    QWidget* fatal = Montrer(DialogueErreurFatale::Acces());
    EXPECT_LE((fatal->frameGeometry().center() - centre).manhattanLength(), 2)
        << fatal->x() << "," << fatal->y() << " over " << fenetre->x() << "," << fenetre->y();
    VerifierPlacee(fatal, "fatal error");
    fatal->close();
    QApplication::processEvents();
    auto* message = new FenetreMessage(fenetre);
    Garder(message);
    QApplication::processEvents();
    EXPECT_LE((message->frameGeometry().center() - centre).manhattanLength(), 2)
        << message->x() << "," << message->y() << " over " << fenetre->x() << "," << fenetre->y();
    VerifierPlacee(message, "message window");
}

// The rectangle rule itself, on its edges.
TEST(CPlacementFenetres, RectangleInsideTheArea) {
    const QRect zone(0, 24, 800, 576);
    struct Cas {
        QRect cadre;
        QPoint attendu;
    };
    const Cas cas[] = {
        {{10, 30, 100, 100}, {10, 30}},       // inside: unchanged
        {{750, 550, 100, 100}, {700, 500}},   // past the bottom right corner
        {{-50, 0, 100, 100}, {0, 24}},        // past the top left corner
        {{0, 24, 800, 576}, {0, 24}},         // exactly the area
        {{5, 500, 900, 50}, {0, 500}},        // wider than the area
        {{100, 100, 50, 700}, {100, 24}},     // higher than the area
    };
    for (const Cas& c : cas) EXPECT_EQ(CPlacementFenetres::RectangleDansZone(c.cadre, zone).topLeft(), c.attendu);
}
