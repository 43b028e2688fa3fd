// The circuit window shows the document after every change: a file saved under a
// bare name comes back, every way of opening rebuilds the component list and the
// common properties, a failed open leaves nothing of the old circuit on screen, a
// preference or a shorter notation is drawn at once. What is "on screen" is the
// window's backing store, compared with a fresh drawing of the same widget.
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <functional>

#include "common/ImagesEssai.h"
#include "FenetreTestSupport.h"
#include "app/RessourcesZandrup.h"
#include "circuit/CSchemaAC.h"
#include "editor/CBoutonPalette.h"
#include "editor/CCanvasSchema.h"
#include "editor/CControleValeur.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/CListBoxProprietesCommunes.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "platform/Texte.h"

using namespace fenetre_test;

namespace {

class FenetreDocument : public FenetreTest {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        fenetre->resize(1100, 760);
        QApplication::processEvents();
    }

    CCanvasSchema* Canvas() const { return fenetre->EditeurSchema()->canvasSchema; }
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    CListBoxProprietesCommunes* Communes() const { return fenetre->EditeurNomenclature()->ListBoxProprietesCommunes; }

    // What the screen shows of a widget: its part of the window's backing store, once
    // the pending paint events have run.
    static QImage Ecran(QWidget* w) {
        QApplication::processEvents();
        QWidget* f = w->window();
        const QPoint o = w->mapTo(f, QPoint(0, 0));
        return f->screen()->grabWindow(f->winId(), o.x(), o.y(), w->width(), w->height()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    // A fresh drawing of the widget as it should look now.
    static QImage Rendu(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The rows of the component list, one text per row (its cells joined by TABs).
    std::vector<std::string> Lignes() const {
        std::vector<std::string> r;
        for (int i = 0; i < Liste()->rowCount(); ++i) r.push_back(Liste()->ProprietesElement(i));
        return r;
    }
    // The model's lines, for the same comparison.
    std::vector<std::string> LignesModele() const {
        std::vector<std::string> r;
        auto n = pilote->Schema().GetNomenclature(Liste());
        for (const std::string& l : n->ListeNomenclaturesElements()) r.push_back(l);
        return r;
    }
    // The same without the element IDs, which a read gives anew.
    std::vector<std::string> LignesSansID() const {
        std::vector<std::string> r;
        for (const std::string& l : LignesModele()) r.push_back(l.substr(l.find('\t')));
        return r;
    }
    // The common properties as shown: phase reference, then the frequency's three cells.
    std::vector<std::string> Communs() const {
        return {Communes()->Cellule(0, 1), Communes()->Cellule(1, 1), Communes()->Cellule(1, 2), Communes()->Cellule(1, 3)};
    }
    std::vector<std::string> CommunsModele() const {
        auto* ac = dynamic_cast<CSchemaAC*>(&pilote->Schema());
        if (ac == nullptr) return {};
        std::vector<std::string> r{ac->ProprieteReferencePhases()};
        for (const std::string& c : platform::Split(ac->ProprieteFrequence(), "\t")) r.push_back(c);
        return r;
    }

    // An AC circuit whose frequency and phase reference are not the defaults, saved.
    void EnregistrerAC(const std::string& chemin) {
        reponses = {"NePasEnregistrer"};
        if (pilote->RegimeDeFoctionnement() != 1) {
            ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
        }
        Remplir();
        auto* ac = dynamic_cast<CSchemaAC*>(&pilote->Schema());
        ASSERT_NE(ac, nullptr);
        ASSERT_TRUE(ac->ChangerProprieteFrequence("2.5\tkHz"));
        const auto notations = ac->ListeNotationsUtilisablesPourReferencePhases();
        ASSERT_FALSE(notations.empty());
        ASSERT_TRUE(ac->ChangerReferenceDesPhases(notations.back()));
        fichiers = {chemin};
        ASSERT_TRUE(pilote->EnregistrerSous());
    }

    void VerifierListes(int elements, bool ac) {
        EXPECT_EQ(Liste()->rowCount(), elements);
        EXPECT_EQ(Lignes(), LignesModele());
        if (!ac) {
            EXPECT_FALSE(Communes()->isVisible());
            return;
        }
        EXPECT_TRUE(Communes()->isVisible());
        const auto modele = CommunsModele();
        EXPECT_EQ(Communs(), modele);
        ASSERT_EQ(modele.size(), 4u);
        EXPECT_NE(modele[0], "?");
        EXPECT_EQ(modele[2], "2.50");
        EXPECT_EQ(modele[3], "kHz");
        EXPECT_DOUBLE_EQ(fenetre->EditeurNomenclature()->controleFrequence->Valeur(), 2500.0);
    }
};

} // namespace

// Save as under a name without extension writes "name.zqn", which Open, Open recent
// and a new controller given the file (the command line) then read.
TEST_F(FenetreDocument, SaveAsAddsTheExtensionAndTheFileComesBack) {
    Remplir();
    const std::string sans = Chemin("divider");
    const std::string avec = Chemin("divider.zqn");
    fichiers = {sans};
    ASSERT_TRUE(Choisir("FichierEnregistrerSous"));
    EXPECT_FALSE(platform::FichierExiste(sans));
    ASSERT_TRUE(platform::FichierExiste(avec));
    EXPECT_EQ(pilote->Fichier(), avec);
    EXPECT_EQ(Titre(), "Zandrup : divider.zqn");
    // The next file dialog starts in the folder just used.
    EXPECT_EQ(QFileInfo(QString::fromStdString(platform::DossierDepartDialogues())).canonicalFilePath(),
              QFileInfo(dossier.path()).canonicalFilePath());
    // A name that has the extension, in any letter case, keeps it; another gets it.
    fichiers = {Chemin("Second.ZQN")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    EXPECT_EQ(pilote->Fichier(), Chemin("Second.ZQN"));
    pilote->Schema().ToutSelectionner();
    fichiers = {Chemin("selection.v2")};
    pilote->Exporter();
    EXPECT_TRUE(platform::FichierExiste(Chemin("selection.v2.zqn")));

    // Open.
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("FichierNouveau"));
    fichiers = {avec};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(NombreElements(), 4);
    VerifierListes(4, false);
    // Open recent, from the menu.
    ASSERT_TRUE(Choisir("FichierNouveau"));
    EXPECT_EQ(Liste()->rowCount(), 0);
    fenetre->Event_EnableMenuItems();
    QMenu* recents = fenetre->Item("FichierOuvrirRecent")->menu();
    QAction* recent = nullptr;
    for (QAction* a : recents->actions())
        if (a->text() == "divider.zqn") recent = a;
    ASSERT_NE(recent, nullptr);
    recent->trigger();
    QApplication::processEvents();
    EXPECT_EQ(pilote->Fichier(), avec);
    VerifierListes(4, false);
}

// Every way of opening shows the file's components and, in AC, its frequency and
// phase reference: File > Open, Open recent, a controller made with the file (the
// command line), and Import.
TEST_F(FenetreDocument, EveryOpenRebuildsBothListsInBothRegimes) {
    const std::string ac = Chemin("ac.zqn");
    EnregistrerAC(ac);
    const std::vector<std::string> lignesAC = LignesSansID();
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeContinu"));
    Remplir();
    const std::string dc = Chemin("dc.zqn");
    fichiers = {dc};
    ASSERT_TRUE(pilote->EnregistrerSous());

    for (const std::string& f : {ac, dc, ac}) {
        SCOPED_TRACE(f);
        const bool estAC = f == ac;
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        fichiers = {f};
        ASSERT_TRUE(Choisir("FichierOuvrir"));
        EXPECT_EQ(pilote->RegimeDeFoctionnement(), estAC ? 1 : 0);
        VerifierListes(4, estAC);
        if (const char* d = std::getenv("ZANDRUP_IMAGES"); d != nullptr && estAC)
            fenetre->grab().save(QString(d) + "/ouvert-ac.png");
        if (estAC) {
            EXPECT_EQ(LignesSansID(), lignesAC);
        }
        // Open recent straight after (the document replaced by the same file).
        pilote->OuvrirRecentAvecQuestion(f);
        QApplication::processEvents();
        VerifierListes(4, estAC);
    }

    // The command line: a controller made with the file, its window made after the read.
    for (const std::string& f : {ac, dc}) {
        SCOPED_TRACE(f);
        delete pilote->Fenetre();
        pilote.reset();
        pilote = std::make_unique<CMarquot>(f);
        fenetre = pilote->Fenetre();
        ASSERT_NE(fenetre, nullptr);
        fenetre->show();
        QApplication::processEvents();
        EXPECT_EQ(Titre(), QString::fromStdString(f == ac ? "Zandrup : ac.zqn" : "Zandrup : dc.zqn"));
        VerifierListes(4, f == ac);
    }

    // Import: the imported components join the list at once.
    pilote->Schema().ToutSelectionner();
    fichiers = {Chemin("dc.exp.zqn")};
    pilote->Exporter();
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("FichierNouveau"));
    fichiers = {Chemin("dc.exp.zqn")};
    ASSERT_TRUE(Choisir("FichierImporter"));
    VerifierListes(4, false);
}

// A failed open leaves the document and the screen as they were: every component, in
// the canvas and the list, and nothing else drawn.
TEST_F(FenetreDocument, FailedOpenLeavesThePreviousCircuitOnScreen) {
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("FichierNouveau"));
    const QImage vide = Ecran(Canvas());
    Remplir();
    Canvas()->update();
    const QImage plein = Ecran(Canvas());
    ASSERT_NE(plein, vide);
    // A damaged file: a sound header, then nothing.
    CObjectStream f("");
    f.WriteText(AppZandrup::EnTeteFichier("Circuit Zandrup"));
    f.Close();
    QFile fichier(QString::fromStdString(Chemin("abime.zqn")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(QByteArray::fromStdString(f.GetStreamText()));
    fichier.close();
    reponses = {"NePasEnregistrer"};
    fichiers = {Chemin("abime.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    EXPECT_EQ(boites.size(), 1u);
    EXPECT_FALSE(pilote->Schema().SchemaVide());
    EXPECT_EQ(Liste()->rowCount(), 4);
    const QImage apres = Ecran(Canvas());
    EXPECT_EQ(apres, plein);
    EXPECT_EQ(apres, Rendu(Canvas()));
}

// Each preference of the Circuit pane is on screen as soon as it changes, with no
// edit after it: the canvas shows exactly its fresh drawing, which differs from the
// one before.
TEST_F(FenetreDocument, CircuitPreferencesAreDrawnAtOnce) {
    Placer("CResistance", 20, 20);
    Placer("CVoltmetre", 40, 20);
    Placer("CDiode", 20, 40);
    fenetre->Rafraichir();
    CPreferencesZandrup& p = *App::preferences;
    const std::vector<std::pair<const char*, std::function<void()>>> changements = {
        {"norm", [&p] { p.SetNormeSchema(p.normeSchema() == "normeUS" ? "normeEU" : "normeUS"); }},
        {"grid colour", [&p] { p.SetCouleurQuadrillageSchema({200, 30, 30}); }},
        {"grid", [&p] { p.SetQuadrillageSchema(!p.quadrillageSchema()); }},
        {"terminals", [&p] { p.SetDessinerBornesComposants(!p.dessinerBornesComposants()); }},
        {"meters", [&p] { p.SetRepresentationMesure(p.representationMesure() == "Fleche" ? "Appareil" : "Fleche"); }},
    };
    if (!p.quadrillageSchema()) p.SetQuadrillageSchema(true);
    for (const auto& [nom, changer] : changements) {
        SCOPED_TRACE(nom);
        const QImage avant = Ecran(Canvas());
        ASSERT_EQ(avant, Rendu(Canvas()));
        changer();
        const QImage apres = Ecran(Canvas());
        EXPECT_NE(apres, avant);
        EXPECT_EQ(apres, Rendu(Canvas()));
        if (const char* d = std::getenv("ZANDRUP_IMAGES"))
            apres.save(QString(d) + "/preference-" + QString(nom).replace(' ', '-') + ".png");
    }
    // The digits: both lists in AC show the new digits at once.
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    Remplir();
    fenetre->Rafraichir();
    p.SetNombreChiffresSignificatifs(p.nombreChiffresSignificatifs() == 3 ? 5 : 3);
    EXPECT_EQ(Lignes(), LignesModele());
    EXPECT_EQ(Communs(), CommunsModele());
}

// Renaming a component to a shorter notation in the list leaves no piece of the old
// label on screen.
TEST_F(FenetreDocument, ShorterNotationLeavesNothingOfTheOldLabel) {
    Placer("CResistance", 20, 20);
    Placer("CResistance", 20, 35);
    fenetre->Rafraichir();
    ASSERT_EQ(Liste()->rowCount(), 2);
    const QImage debut = Ecran(Canvas());
    for (const char* nom : {"Rabcdefghijklmnopqrstu12", "R", "Rb"}) {
        SCOPED_TRACE(nom);
        // Typed in the cell's own editor, as the user does.
        Liste()->editItem(Liste()->item(0, 2));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        ASSERT_NE(editeur, Liste());
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, nom);
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Liste()->TexteCellule(0, 2), nom);
        EXPECT_EQ(Ecran(Canvas()), Rendu(Canvas()));
    }
    EXPECT_NE(Ecran(Canvas()), debut);
}

// The AC common properties show both rows whole inside their list.
TEST_F(FenetreDocument, CommonPropertiesShowBothRowsWhole) {
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    QApplication::processEvents();
    CListBoxProprietesCommunes* c = Communes();
    ASSERT_TRUE(c->isVisible());
    for (int r = 0; r < 2; ++r) {
        const QRect rangee = c->visualItemRect(c->item(r, 2));
        EXPECT_GE(rangee.top(), 0) << r;
        EXPECT_LE(rangee.bottom(), c->viewport()->height() - 1) << r;
    }
    testsupport::GarderImage(fenetre->EditeurNomenclature()->grab(), "communes.png");
    fenetre->EditeurNomenclature()->grab().save(QString::fromStdString(Chemin("communes.png")));
}
