// The message panel's height in the circuit window: a message whose text needs more
// height than the window can give the panel closes the panel and goes to a message
// window, also after a short message shrank the panel (the window once gave it back
// its earlier height instead, and the tall text stayed cut in the panel); a message
// that fits stays in the panel, its field exactly as tall as its text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

#include "FenetreInstrumentsTestSupport.h"
#include "app/CSeparateurHorizontal.h"
#include "common/ImagesEssai.h"
#include "editor/CChampTexte.h"
#include "editor/ConteneurMessages.h"
#include "editor/ConteneurMessagesIndependant.h"
#include "editor/FenetreMessage.h"

using namespace fenetre_test;

namespace {

class HauteurMessagesFenetre : public FenetreInstrumentsTest {
protected:
    // Message windows that earlier tests left open are no part of this one.
    void ApresFenetre() override { FermerFenetresMessage(); }
    void TearDown() override {
        FermerFenetresMessage();
        FenetreInstrumentsTest::TearDown();
    }
    static std::vector<FenetreMessage*> FenetresMessage() {
        std::vector<FenetreMessage*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreMessage*>(w); f && f->isVisible()) r.push_back(f);
        return r;
    }
    static void FermerFenetresMessage() {
        for (FenetreMessage* f : FenetresMessage()) f->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The message panel shown in the window's second column, or nullptr.
    ConteneurMessages* Panneau() const {
        for (QWidget* w : fenetre->Colonne(2)->conteneur)
            if (auto* p = dynamic_cast<ConteneurMessages*>(w); p && p->isVisible()) return p;
        return nullptr;
    }
    void Message(const std::string& texte) {
        pilote->AfficherMessage(texte, 1, false);
        QApplication::processEvents();
    }
    // A text of n numbered lines.
    static std::string Lignes(int n) {
        std::string t;
        for (int k = 1; k <= n; ++k) t += (k > 1 ? "\n" : "") + ("Line " + std::to_string(k));
        return t;
    }
};

} // namespace

// The two ways into a tall message: straight into a new panel, and into a panel that a
// one-line message shrank first. Each time the panel closes, the message window shows
// the whole text, and column 2 is empty again.
TEST_F(HauteurMessagesFenetre, ATextTallerThanTheRoomGoesToAMessageWindow) {
    struct Cas {
        const char* nom;
        bool courtAvant;
    };
    ASSERT_TRUE(fenetre->Colonne(2)->conteneur.empty());
    for (const Cas& c : {Cas{"into a new panel", false}, Cas{"after a one-line message", true}}) {
        SCOPED_TRACE(c.nom);
        if (c.courtAvant) {
            Message("Short");
            ConteneurMessages* p = Panneau();
            ASSERT_NE(p, nullptr);
            // Its one line: the field needs 20 pixels of its 86, the panel 54 of its 120.
            EXPECT_EQ(p->height(), 120 - 66);
            EXPECT_EQ(p->champMessage->height(), 20);
            EXPECT_TRUE(FenetresMessage().empty());
        }
        // Far more lines than the window's height holds.
        const std::string haut = Lignes(120);
        Message(haut);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Panneau(), nullptr);
        EXPECT_TRUE(fenetre->Colonne(2)->conteneur.empty());
        EXPECT_EQ(fenetre->Colonne(2)->bas, 0);
        EXPECT_TRUE(fenetre->TexteMessage().isEmpty());
        auto fenetres = FenetresMessage();
        ASSERT_EQ(fenetres.size(), 1u);
        FenetreMessage* f = fenetres.front();
        EXPECT_EQ(f->afficheurMessage->ChampMessage->toPlainText().toStdString(), haut);
        // The message window's field holds the whole text (5 pixels to spare).
        EXPECT_EQ(f->afficheurMessage->ChampMessage->height(), f->afficheurMessage->ChampMessage->HauteurTexte() + 5);
        if (c.courtAvant) {
            testsupport::GarderImage(fenetre->grab(), "message_haut_fenetre_circuit.png");
            testsupport::GarderImage(f->grab(), "message_haut_fenetre_message.png");
        }
        FermerFenetresMessage();
    }
}

// Messages that fit stay in the panel, which follows each one's height: taller, then
// shorter, then taller again than the one before, each field as tall as its text.
TEST_F(HauteurMessagesFenetre, AMessageThatFitsStaysInThePanelAtItsHeight) {
    Message("Short");
    ConteneurMessages* p = Panneau();
    ASSERT_NE(p, nullptr);
    for (int n : {6, 1, 12, 3}) {
        SCOPED_TRACE(n);
        const std::string texte = Lignes(n);
        Message(texte);
        ASSERT_EQ(Panneau(), p);
        EXPECT_EQ(fenetre->TexteMessage().toStdString(), texte);
        EXPECT_EQ(p->champMessage->height(), p->champMessage->HauteurTexte());
        EXPECT_GT(p->champMessage->HauteurTexte(), (n - 1) * 12);
        // The splitter under the panel and the column's bottom follow it.
        const CColonneFenetre& c2 = *fenetre->Colonne(2);
        ASSERT_EQ(c2.conteneur.size(), 1u);
        ASSERT_EQ(c2.separateur.size(), 1u);
        EXPECT_EQ(c2.separateur.front()->y(), p->y() + p->height());
        EXPECT_EQ(c2.bas, p->height() + 10);
        EXPECT_TRUE(FenetresMessage().empty());
        if (n == 12) testsupport::GarderImage(fenetre->grab(), "message_court_panneau.png");
    }
}
