// Pictures of the editor's widgets, written only when EDITEUR_CAPTURES names a folder
// (to look at them); the test checks that each picture is made.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "EditeurTestSupport.h"
#include "editor/CControleValeur.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurMessages.h"
#include "editor/FenetreMessage.h"
#include "editor/ConteneurMessagesIndependant.h"

using namespace editeur_test;

namespace {
class CapturesTest : public CanvasFixture {};
}

TEST_F(CapturesTest, EveryWidgetPaints) {
    const char* dossier = std::getenv("EDITEUR_CAPTURES");
    auto liste = std::make_unique<CListBoxNomenclature>();
    liste->resize(600, 90);
    liste->Event_Open(schema);
    canvas->SetListBoxNomenclature(liste.get());
    Placer(11, 30, 20);
    Placer(9, 12, 20);
    liste->show();
    CControleValeur controle;
    controle.resize(300, 20);
    controle.SetValeur(500);
    controle.NouvelleImage();
    controle.show();
    // The message panel shows a message only once placed in a window.
    QWidget hote;
    hote.resize(310, 120);
    auto* message = new ConteneurMessages(&hote);
    ConteneurMessages& panneau = *message;
    panneau.caseFermetureVisible = true;
    hote.show();
    EXPECT_TRUE(
        panneau.AfficherMessage("Unable to paste the clipboard content as there's not enough available space.", 2, false));
    auto* fenetre = new FenetreMessage();
    fenetre->afficheurMessage->Afficher("Solving stopped", 1, false);
    QApplication::processEvents();
    const std::vector<std::pair<QWidget*, const char*>> widgets = {
        {liste.get(), "liste"}, {&controle, "controle"}, {&panneau, "panneau"}, {fenetre, "fenetre"}};
    for (auto& [w, nom] : widgets) {
        QPixmap image = w->grab();
        EXPECT_FALSE(image.isNull()) << nom;
        if (dossier) image.save(QString(dossier) + "/" + nom + ".png");
    }
    fenetre->close();
    canvas->SetListBoxNomenclature(nullptr);
}
