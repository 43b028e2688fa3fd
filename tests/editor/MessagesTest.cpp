// User messages: routed to the message panel of the circuit window or to a message
// window of their own; the self-sizing text field; the blinking icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "common/ImagesEssai.h"
#include "editor/CChampTexte.h"
#include "editor/CMessagerUtilisateur.h"
#include "editor/ConteneurMessages.h"
#include "editor/ConteneurMessagesIndependant.h"
#include "editor/FenetreMessage.h"
#include "editor/IFenetreInstruments.h"

namespace {

// A circuit window's second column with `place` pixels of room for a message panel.
class FenetreEssai : public QWidget, public IFenetreInstruments {
public:
    explicit FenetreEssai(int p) : place(p) { resize(400, 600); }
    bool InstallerConteneur(CConteneurInstrument* c) override {
        ++installations;
        c->setGeometry(0, 0, 310, 120);
        if (place < c->HauteurMinimum()) return false;
        c->setParent(this);
        c->setGeometry(0, 0, 310, std::min(120, place));
        c->show();
        return true;
    }
    bool AjustementHauteurConteneur(CConteneurInstrument* c, int d) override {
        const int h = c->height() + d;
        if (h > place || h < c->HauteurMinimum()) return false;
        c->resize(c->width(), h);
        return true;
    }
    void SuppressionConteneur(CConteneurInstrument* p) override {
        ++fermetures;
        p->hide();
        p->setParent(nullptr);
        p->deleteLater();
    }
    void DonneesModifiees() override {}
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
    ConteneurMessages* panneau = messager.Panneau();
    EXPECT_EQ(messager.GetClassID(), "CMessagerUtilisateur");
    EXPECT_FALSE(messager.EstUnInstrumentDeMesure());
    EXPECT_EQ(panneau->instrument, &messager);
    EXPECT_TRUE(panneau->caseFermetureVisible);
    EXPECT_EQ(panneau->numeroColonne, 2);
    EXPECT_FALSE(panneau->jusquEnBas);
    EXPECT_EQ(panneau->height(), 120 - 66);   // a one-line text: the field shrinks to 20
    EXPECT_EQ(panneau->iconeMessage, 2);
    EXPECT_TRUE(panneau->TimerIcone->isActive());
    messager.AfficherMessage("Second", &fenetre, 1, false);
    EXPECT_EQ(messager.Panneau(), panneau);
    EXPECT_EQ(fenetre.installations, 1);
    EXPECT_EQ(panneau->iconeMessage, 1);
    EXPECT_FALSE(panneau->TimerIcone->isActive());
    EXPECT_TRUE(Fenetres().empty());
    // The user closes the panel: the messenger forgets it, the next message makes a new one.
    const int w = panneau->width();
    QTest::mousePress(panneau, Qt::LeftButton, {}, QPoint(w - 12, 12));
    QTest::mouseRelease(panneau, Qt::LeftButton, {}, QPoint(w - 12, 12));
    EXPECT_FALSE(messager.ConteneurExistant());
    EXPECT_EQ(fenetre.fermetures, 1);
    messager.Reset();   // nothing shown: nothing happens
    EXPECT_EQ(fenetre.fermetures, 1);
    messager.AfficherMessage("Third", &fenetre, 1, false);
    EXPECT_EQ(fenetre.installations, 2);
    ASSERT_TRUE(messager.ConteneurAffiche());
    // A window that is no circuit window: a message window.
    QWidget autre;
    messager.AfficherMessage("Elsewhere", &autre, 1, false);
    EXPECT_EQ(Fenetres().size(), 1u);
    FermerFenetres();
    // A text taller than the column can give: the panel closes, a window shows it.
    messager.AfficherMessage(std::string(3000, 'x') + QString(" word").repeated(300).toStdString(), &fenetre, 2, false);
    EXPECT_FALSE(messager.ConteneurAffiche());
    EXPECT_EQ(fenetre.fermetures, 2);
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
    auto* p = new ConteneurMessages();
    // Not placed in a window: the message is refused and the text left alone.
    EXPECT_FALSE(p->AfficherMessage("Nowhere", 1, false));
    EXPECT_TRUE(p->champMessage->toPlainText().isEmpty());
    ASSERT_TRUE(fenetre.InstallerConteneur(p));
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

// The panel's minimum height: 60 before it is placed in a window, then its text
// field's top and one line (43 at size 12); the window refuses less room than 60.
TEST(ConteneurMessages, MinimumHeightIsSixtyUntilPlaced) {
    auto* p = new ConteneurMessages();
    EXPECT_EQ(p->HauteurMinimum(), 60);
    FenetreEssai etroite(59);
    EXPECT_FALSE(etroite.InstallerConteneur(p));
    FenetreEssai fenetre(200);
    ASSERT_TRUE(fenetre.InstallerConteneur(p));
    EXPECT_EQ(p->HauteurMinimum(), 28 + 12 + 3);
}

namespace {

// The bounding box of the non-white pixels of an image area.
QRect Encre(const QImage& image, const QRect& zone) {
    QRect r;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

// The message window: the user cannot resize it (its size follows the message), its
// icon stands in the middle of its 50 x 20 area, and each window opened while
// another is open stands a step lower and further right.
TEST(FenetreMessage, FixedSizeCentredIconStaggered) {
    FermerFenetres();
    CMessagerUtilisateur messager;
    messager.AfficherMessage("First", nullptr, 1, false);
    messager.AfficherMessage(QString("A longer message. ").repeated(20).toStdString(), nullptr, 2, false);
    auto fenetres = Fenetres();
    ASSERT_EQ(fenetres.size(), 2u);
    for (FenetreMessage* f : fenetres) {
        EXPECT_EQ(f->minimumSize(), f->size());
        EXPECT_EQ(f->maximumSize(), f->size());
        EXPECT_EQ(f->width(), 402);
    }
    // The first, one-line message's window, then the second's.
    if (fenetres[0]->height() > fenetres[1]->height()) std::swap(fenetres[0], fenetres[1]);
    EXPECT_EQ(fenetres[0]->height(), 169 + (20 - 90) + 5);
    EXPECT_GT(fenetres[1]->height(), fenetres[0]->height());
    const QPoint decalage = fenetres[1]->pos() - fenetres[0]->pos();
    EXPECT_EQ(decalage, QPoint(FenetreMessage::kPasDecalage, FenetreMessage::kPasDecalage));
    // The icon's ink is centred in its area, to the pixel.
    ConteneurMessagesIndependant* vue = fenetres[0]->afficheurMessage;
    const QImage image = vue->grab().toImage();
    const QRect zone = ConteneurMessagesIndependant::kCanvasIcone;
    const QRect encre = Encre(image, zone);
    ASSERT_TRUE(encre.isValid());
    EXPECT_LE(std::abs((encre.left() - zone.left()) - (zone.right() - encre.right())), 1);
    EXPECT_LE(std::abs((encre.top() - zone.top()) - (zone.bottom() - encre.bottom())), 1);
    testsupport::GarderImage(fenetres[1]->grab(), "zandrup-fenetre-message.png");
    FermerFenetres();
}
