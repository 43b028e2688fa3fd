// Files that do not read, given on the command line or to File > Import: the message box,
// and the document exactly as it was (its file, name, regime, definitions, elements).
#include <QFile>

#include "FenetreTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "circuit/CComposant.h"

using namespace fenetre_test;

namespace {

class LecturesRefusees : public FenetreTest {
protected:
    // The first block of the schema gets a notation that is no UTF-8 text ("k1" with its
    // "1" replaced by the byte 0x80 and a "1" after), as a damaged file would bring it.
    void NotationNonUtf8(bool oui) {
        std::shared_ptr<CGroupe> g;
        std::shared_ptr<CListeLitteraux> l;
        pilote->Schema().DonneesAnalyseStructure(g, l, nullptr);
        auto b = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(1));
        ASSERT_NE(b, nullptr);
        if (oui) {
            ancienne = b->GetLitteral()->Notation();
            b->GetLitteral()->SetNotation("k\x80" "1");
        } else {
            b->GetLitteral()->SetNotation(ancienne);
        }
    }
    std::string ancienne;
};

} // namespace

// A damaged AC circuit named on the command line: the start circuit stays a new, empty DC
// circuit, with the read-error message. Handed over to a running program, the file
// leaves the open document as it was.
TEST_F(LecturesRefusees, ADamagedACFileOnTheCommandLineLeavesTheStartCircuit) {
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    Remplir();
    NotationNonUtf8(true);
    ASSERT_TRUE(pilote->EnregistrerFichierDans(Chemin("ac.zqn")));
    NotationNonUtf8(false);
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeContinu"));
    ASSERT_EQ(pilote->RegimeDeFoctionnement(), 0);
    boites.clear();
    {
        CMarquot demarrage(Chemin("ac.zqn"), false);
        EXPECT_EQ(boites, std::vector<std::string>{"An error occurred when opening file.\nError 1709052"});
        EXPECT_EQ(demarrage.RegimeDeFoctionnement(), 0);
        EXPECT_EQ(demarrage.Schema().Regime(), 0);
        EXPECT_TRUE(demarrage.Schema().SchemaVide());
        EXPECT_TRUE(demarrage.Fichier().empty());
        // The components follow the document's regime, not the file's.
        EXPECT_EQ(CComposant::regime, 0);
    }
    App::SetPiloteActif(pilote.get());

    // Handed to the running program: the question, then nothing of the document changes.
    Remplir();
    fichiers = {Chemin("dc.zqn")};
    ASSERT_TRUE(Choisir("FichierEnregistrerSous"));
    const std::string avant = Donnees();
    const QString titre = Titre();
    boites.clear();
    reponses = {"NePasEnregistrer"};
    AppZandrup::OuvrirFichierLigneDeCommande(Chemin("ac.zqn"), pilote.get(), {});
    QApplication::processEvents();
    EXPECT_EQ(boites, std::vector<std::string>{"An error occurred when opening file.\nError 1709052"});
    EXPECT_EQ(Donnees(), avant);
    EXPECT_EQ(Titre(), titre);
    EXPECT_EQ(pilote->Fichier(), Chemin("dc.zqn"));
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 0);
    EXPECT_EQ(CComposant::regime, 0);
}

// An exported selection whose notation is no UTF-8 text is a damaged record: File >
// Import gives the read-error message and the circuit keeps its elements, its file and
// its modified mark; the sound export then imports.
TEST_F(LecturesRefusees, ADamagedExportIsRefusedWhole) {
    Remplir();
    NotationNonUtf8(true);
    pilote->Schema().ToutSelectionner();
    ASSERT_TRUE(pilote->ExporterFichierDans(Chemin("abime.exp.zqn")));
    NotationNonUtf8(false);
    ASSERT_TRUE(pilote->ExporterFichierDans(Chemin("sain.exp.zqn")));
    pilote->Schema().ViderSelection();
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("FichierNouveau"));
    Placer("CResistance", 60, 40);
    ASSERT_TRUE(pilote->EnregistrerFichierDans(Chemin("document.zqn")));
    Placer("CResistance", 80, 40);
    const std::string avant = Donnees();
    boites.clear();
    fichiers = {Chemin("abime.exp.zqn")};
    ASSERT_TRUE(Choisir("FichierImporter"));
    EXPECT_EQ(boites, std::vector<std::string>{"An error occurred when opening file.\nError 3006078"});
    EXPECT_EQ(Donnees(), avant);
    EXPECT_EQ(pilote->Fichier(), Chemin("document.zqn"));
    EXPECT_TRUE(fenetre->EstModifiee());
    boites.clear();
    fichiers = {Chemin("sain.exp.zqn")};
    ASSERT_TRUE(Choisir("FichierImporter"));
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(NombreElements(), 6);
}
