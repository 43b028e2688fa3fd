// User messages: routed to the message panel of the circuit window or to a message
// window of their own; the self-sizing text field; the blinking icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "editor/CChampTexte.h"
#include "editor/CMessagerUtilisateur.h"
#include "editor/ConteneurMessages.h"
#include "editor/ConteneurMessagesIndependant.h"
#include "editor/FenetreMessage.h"

namespace {

// A circuit window's second column with `place` pixels of room for a message panel.
class FenetreEssai : public IFenetreMessages {
public:
    explicit FenetreEssai(int p) : place(p) { hote.resize(400, 600); }
    ConteneurMessages* InstallerConteneurMessages() override {
        ++installations;
        auto* c = new ConteneurMessages(&hote);
        c->setGeometry(0, 0, 310, 120);
        if (place < c->HauteurMinimum()) {
            delete c;
            return nullptr;
        }
        c->setGeometry(0, 0, 310, std::min(120, place));
        c->ajustementHauteur = [this, c](int d) {
            const int h = c->height() + d;
            if (h > place || h < c->HauteurMinimum()) return false;
            c->resize(c->width(), h);
            return true;
        };
        return c;
    }
    void FermerConteneurMessages(ConteneurMessages* p) override {
        ++fermetures;
        delete p;
    }
    QWidget hote;
    int place;
    int installations = 0;
    int fermetures = 0;
};

std::vector<FenetreMessage*> Fenetres() {
    std::vector<FenetreMessage*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<FenetreMessage*>(w); f && f->isVisible()) r.push_back(f);
    return r;
}

void FermerFenetres() {
    for (FenetreMessage* f : Fenetres()) f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(CChampTexte, HeightOfItsText) {
    CChampTexte champ;
    champ.resize(300, 86);
    EXPECT_EQ(champ.HauteurTexte(), 0);
    champ.setPlainText("One line");
    EXPECT_EQ(champ.HauteurTexte(), 20);
    champ.setPlainText(QString("word ").repeated(40));
    const int deux = champ.HauteurTexte();
    EXPECT_GT(deux, 20);
    champ.resize(120, 86);
    EXPECT_GT(champ.HauteurTexte(), deux);
}

TEST(CMessagerUtilisateur, WithoutACircuitWindowAMessageWindowOpens) {
    FermerFenetres();
    CMessagerUtilisateur messager;
    messager.AfficherMessage("Solving stopped", nullptr, 0, false);
    auto fenetres = Fenetres();
    ASSERT_EQ(fenetres.size(), 1u);
    FenetreMessage* f = fenetres[0];
    EXPECT_EQ(f->width(), 402);
    EXPECT_EQ(f->height(), 169 + (20 - 90) + 5);
    EXPECT_EQ(f->afficheurMessage->ChampMessage->height(), 25);
    EXPECT_EQ(f->PushButtonOK->y(), 72);
    EXPECT_EQ(f->afficheurMessage->iconeMessage, 0);
    EXPECT_TRUE(f->TimerFermeture->isActive());
    EXPECT_EQ(f->TimerFermeture->interval(), 15000);
    QTest::mouseClick(f->PushButtonOK, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Fenetres().empty());
}

TEST(CMessagerUtilisateur, MessagesGoToOnePanelThenToAWindowWhenTooTall) {
    FermerFenetres();
    FenetreEssai fenetre(200);
    CMessagerUtilisateur messager;
    messager.AfficherMessage("First", &fenetre, 2, true);
    ASSERT_TRUE(messager.ConteneurAffiche());
    ConteneurMessages* panneau = messager.Conteneur();
    EXPECT_EQ(panneau->height(), 120 - 66);   // a one-line text: the field shrinks to 20
    EXPECT_EQ(panneau->iconeMessage, 2);
    EXPECT_TRUE(panneau->TimerIcone->isActive());
    messager.AfficherMessage("Second", &fenetre, 1, false);
    EXPECT_EQ(messager.Conteneur(), panneau);
    EXPECT_EQ(fenetre.installations, 1);
    EXPECT_EQ(panneau->iconeMessage, 1);
    EXPECT_FALSE(panneau->TimerIcone->isActive());
    EXPECT_TRUE(Fenetres().empty());
    // A text taller than the column can give: the panel closes, a window shows it.
    messager.AfficherMessage(std::string(3000, 'x') + QString(" word").repeated(300).toStdString(), &fenetre, 2, false);
    EXPECT_FALSE(messager.ConteneurAffiche());
    EXPECT_EQ(fenetre.fermetures, 1);
    EXPECT_EQ(Fenetres().size(), 1u);
    // No room at all: every message opens its own window.
    FenetreEssai pleine(10);
    messager.AfficherMessage("A", &pleine, 1, false);
    messager.AfficherMessage("B", &pleine, 1, false);
    EXPECT_EQ(Fenetres().size(), 3u);
    FermerFenetres();
}

TEST(ConteneurMessages, BlinkingCautionIconIsHiddenFiveTimesAndEndsShown) {
    FenetreEssai fenetre(200);
    auto* p = fenetre.InstallerConteneurMessages();
    ASSERT_TRUE(p->AfficherMessage("Careful", 2, true));
    std::string vu;
    for (int k = 0; k < 11; ++k) {
        p->TimerIcone_Action();
        vu += p->iconeMessage ? 'X' : '.';
    }
    EXPECT_EQ(vu, "X.X.X.X.X.X");
    EXPECT_FALSE(p->TimerIcone->isActive());
    // Kind 0: no icon and no blinking.
    ASSERT_TRUE(p->AfficherMessage("Plain", 0, true));
    EXPECT_EQ(p->iconeMessage, 0);
    EXPECT_FALSE(p->TimerIcone->isActive());
    p->Reset();
    EXPECT_TRUE(p->champMessage->toPlainText().isEmpty());
}
