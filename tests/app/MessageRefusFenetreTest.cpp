// A rename refused in the component list when the circuit window's second column has
// no room for the message panel: the reason comes in a message window of its own, and
// that window stands over the middle of the circuit window, wherever the circuit window
// is, as the program's dialogs and message boxes do, inside the screen; a second one
// while the first is open stands a step lower and further right.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <string>
#include <vector>

#include "FenetreInstrumentsTestSupport.h"
#include "common/ImagesEssai.h"
#include "algebra/CLitteral.h"
#include "app/CPlacementFenetres.h"
#include "circuit/CNomenclature.h"
#include "editor/CChampTexte.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurMessagesIndependant.h"
#include "editor/FenetreMessage.h"

using namespace fenetre_test;

namespace {

class MessageRefusFenetre : public FenetreGraphesTest {
protected:
    void ApresFenetre() override {
        FenetreGraphesTest::ApresFenetre();
        CPlacementFenetres::Installer();
    }
    void TearDown() override {
        Fermer();
        CPlacementFenetres::Desinstaller();
        FenetreGraphesTest::TearDown();
    }
    static std::vector<FenetreMessage*> Ouvertes() {
        std::vector<FenetreMessage*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreMessage*>(w); f && f->isVisible()) r.push_back(f);
        return r;
    }
    static void Fermer() {
        for (FenetreMessage* f : Ouvertes()) f->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    // The notation cell of the element typed over as the user does.
    void Renommer(const std::shared_ptr<CBloc>& b, const std::string& notation) {
        Liste()->MAJAffichage();
        const int rangee = pilote->Schema().GetNomenclature(Liste())->IndexElement(b->ID());
        ASSERT_GE(rangee, 0);
        QApplication::setActiveWindow(fenetre);
        Liste()->editItem(Liste()->item(rangee, 2));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, QString::fromStdString(notation));
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Column 2 filled with instruments until it has no room for the message panel
    // either: the messages of the openings came in message windows, closed here.
    void RemplirColonne2() {
        fenetre->resize(700, 560);
        QApplication::processEvents();
        for (const char* instrument : {"MenuFormules", "menuEquations", "MenuSolution"}) ASSERT_TRUE(Choisir(instrument));
        ASSERT_FALSE(Ouvertes().empty());
        ASSERT_TRUE(fenetre->TexteMessage().isEmpty());
        Fermer();
    }
    // The message window that opened for the text.
    FenetreMessage* Boite(const std::string& texte) const {
        for (FenetreMessage* f : Ouvertes())
            if (f->afficheurMessage->ChampMessage->toPlainText().toStdString() == texte) return f;
        return nullptr;
    }
};

} // namespace

TEST_F(MessageRefusFenetre, ARefusedRenamesMessageWindowStandsOverTheCircuitWindow) {
    dessin_test::Dessin d(pilote->Schema());
    auto e = d.Dipole("CSourceTension", 0, 1);
    auto r = d.Dipole("CResistance", 1, 0);
    d.Masse(0);
    d.Construire();
    const QRect zone = CPlacementFenetres::ZoneDisponible(fenetre);
    ASSERT_NO_FATAL_FAILURE(RemplirColonne2());
    // Two refusals with the window at one place: the first message window over its
    // middle, the second a step lower and further right; the window moved once they are
    // closed, the next one over its new middle.
    struct Cas {
        QPoint place;
        const char* notation;
        std::string refus;
        int pas;   // steps down and right of the middle
    };
    const Cas cas[] = {
        {zone.topLeft() + QPoint(zone.width() / 9, zone.height() / 12), "sqrt", "sqrt : reserved notation", 0},
        {zone.topLeft() + QPoint(zone.width() / 9, zone.height() / 12), "f", "f : reserved notation", 1},
        {zone.topLeft() + QPoint(zone.width() / 4, zone.height() / 7), "VsatH", "VsatH : reserved notation", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.refus);
        if (c.pas == 0) Fermer();
        fenetre->move(c.place);
        QApplication::processEvents();
        const std::string avant = r->GetLitteral()->Notation();
        ASSERT_NO_FATAL_FAILURE(Renommer(r, c.notation));
        EXPECT_EQ(r->GetLitteral()->Notation(), avant);
        FenetreMessage* boite = Boite(c.refus);
        ASSERT_NE(boite, nullptr) << Ouvertes().size() << " message window(s), panel: "
                                  << fenetre->TexteMessage().toStdString();
        const QPoint attendu = fenetre->frameGeometry().center() +
                               c.pas * QPoint(FenetreMessage::kPasDecalage, FenetreMessage::kPasDecalage);
        EXPECT_LE((boite->frameGeometry().center() - attendu).manhattanLength(), 2)
            << "message window at " << boite->x() << "," << boite->y() << ", circuit window at " << fenetre->x()
            << "," << fenetre->y() << " " << fenetre->width() << " x " << fenetre->height();
        EXPECT_TRUE(zone.contains(boite->frameGeometry()));
        if (c.pas == 1) {
            // The screen as the user sees it: the circuit window, the message windows over it.
            QImage ecran(zone.size(), QImage::Format_RGB32);
            ecran.fill(Qt::darkGray);
            QPainter p(&ecran);
            p.drawPixmap(fenetre->pos() - zone.topLeft(), fenetre->grab());
            for (FenetreMessage* f : Ouvertes()) p.drawPixmap(f->pos() - zone.topLeft(), f->grab());
            p.end();
            testsupport::GarderImage(ecran, "message-refus-sur-fenetre.png");
        }
    }
    (void)e;
}

// A circuit window at the corner of the screen: its message window stays inside the
// screen, as near the circuit window's middle as the screen allows.
TEST_F(MessageRefusFenetre, OverAWindowAtTheCornerTheMessageWindowStaysInside) {
    dessin_test::Dessin d(pilote->Schema());
    auto r = d.Dipole("CResistance", 1, 0);
    d.Construire();
    const QRect zone = CPlacementFenetres::ZoneDisponible(fenetre);
    ASSERT_NO_FATAL_FAILURE(RemplirColonne2());
    fenetre->move(zone.right() - 150, zone.bottom() - 100);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(Renommer(r, "sqrt"));
    FenetreMessage* boite = Boite("sqrt : reserved notation");
    ASSERT_NE(boite, nullptr) << fenetre->TexteMessage().toStdString();
    EXPECT_TRUE(zone.contains(boite->frameGeometry()));
    EXPECT_EQ(boite->frameGeometry().right(), zone.right());
    EXPECT_EQ(boite->frameGeometry().bottom(), zone.bottom());
}
