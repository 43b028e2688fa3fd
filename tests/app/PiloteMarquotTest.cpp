// The circuit document controller: numbering and names, a file read before its
// window exists, switching the circuit on and off through the resolution interface,
// and the recent files kept in the preferences.
#include "FenetreTestSupport.h"
#include "app/CFichiersRecents.h"
#include "app/ISolveurCircuit.h"

using namespace fenetre_test;

namespace {

class SolveurEssai : public ISolveurCircuit {
public:
    bool Allumer(CSchema&, int32_t regime, std::string& echec) override {
        regimes.push_back(regime);
        if (!reussit) echec = "No solution";
        return reussit;
    }
    void Eteindre() override { ++extinctions; }
    bool reussit = true;
    std::vector<int32_t> regimes;
    int extinctions = 0;
};

class PiloteTest : public FenetreTest {
protected:
    void TearDown() override {
        CMarquot::SetSolveur(nullptr);
        FenetreTest::TearDown();
    }
};

} // namespace

TEST_F(PiloteTest, NumbersAndNames) {
    const int32_t id = pilote->GetIDpilote();
    EXPECT_EQ(pilote->GetClassID(), "CPilote");
    EXPECT_EQ(pilote->NomDuDocument(), "Circuit 1");
    EXPECT_EQ(CMarquot::GetPilote(id), pilote.get());
    EXPECT_EQ(CMarquot::GetPilote(id + 1), nullptr);
    ASSERT_TRUE(Choisir("FichierNouveau"));
    EXPECT_EQ(pilote->NomDuDocument(), "Circuit 2");
    // A deleted file gives the default name back.
    Remplir();
    fichiers = {Chemin("x.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    EXPECT_EQ(pilote->NomDuDocument(), "x.zqn");
    QFile::remove(QString::fromStdString(Chemin("x.zqn")));
    EXPECT_EQ(pilote->NomDuDocument(), "Circuit 2");
    // The next controller takes the next number.
    CMarquot autre("", false);
    EXPECT_EQ(autre.GetIDpilote(), id + 1);
    App::SetPiloteActif(pilote.get());
}

// A file handed over at start-up is read before the window exists; an AC file gives
// an AC window with the AC toolbar, unmodified and titled with the file's name.
TEST_F(PiloteTest, FileReadBeforeTheWindow) {
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    Remplir();
    fichiers = {Chemin("ac.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    const std::string donnees = Donnees();
    delete pilote->Fenetre();
    pilote.reset();

    pilote = std::make_unique<CMarquot>(Chemin("ac.zqn"));
    fenetre = pilote->Fenetre();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 1);
    EXPECT_EQ(Donnees(), donnees);
    EXPECT_EQ(Titre(), "Zandrup : ac.zqn");
    EXPECT_FALSE(fenetre->EstModifiee());
    EXPECT_EQ(fenetre->Bouton("boutonRegime")->text(), "Alternating current");
    EXPECT_NE(fenetre->Bouton("boutonOscillo"), nullptr);
    EXPECT_EQ(fenetre->Bouton("boutonEditionFormules"), nullptr);
    EXPECT_TRUE(boites.empty());

    // A message given while the file is read waits for the window's message panel.
    delete pilote->Fenetre();
    pilote.reset();
    {
        CMarquot lecteur("", false);
        lecteur.AfficherMessage("Read note", 2, true);
        EXPECT_TRUE(boites.empty());
        lecteur.CreationFenetre();
        EXPECT_EQ(lecteur.Fenetre()->TexteMessage(), "Read note");
        delete lecteur.Fenetre();
    }
    pilote = std::make_unique<CMarquot>(Chemin("ac.zqn"));
    fenetre = pilote->Fenetre();

    // A damaged file at start-up: its message, then an empty untitled document.
    delete pilote->Fenetre();
    pilote.reset();
    QFile f(QString::fromStdString(Chemin("ac.zqn")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    pilote = std::make_unique<CMarquot>(Chemin("ac.zqn"));
    fenetre = pilote->Fenetre();
    EXPECT_EQ(boites, std::vector<std::string>{"Corrupted file\nError 1709053"});
    EXPECT_TRUE(pilote->Schema().SchemaVide());
    EXPECT_TRUE(Titre().startsWith("Zandrup : Circuit "));
}

TEST_F(PiloteTest, SwitchOnThroughTheResolution) {
    // No resolution installed: the command is disabled and does nothing.
    EXPECT_FALSE(Active("menuMarcheArret"));
    EXPECT_FALSE(fenetre->Bouton("boutonONOFF")->isEnabled());
    pilote->ExecuterCommande(1);
    EXPECT_FALSE(pilote->LeCircuitEstAllume());

    auto solveur = std::make_shared<SolveurEssai>();
    CMarquot::SetSolveur(solveur);
    Remplir();
    EXPECT_TRUE(Active("menuMarcheArret"));
    fenetre->barreOutilMarquot_Action(fenetre->Bouton("boutonONOFF"));
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(solveur->regimes, std::vector<int32_t>{0});
    EXPECT_EQ(fenetre->Bouton("boutonONOFF")->text(), "Switch off");
    fenetre->Event_EnableMenuItems();
    EXPECT_EQ(fenetre->Item("menuMarcheArret")->text(), "Switch off");
    ASSERT_TRUE(Choisir("menuMarcheArret"));
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(solveur->extinctions, 1);
    EXPECT_EQ(fenetre->Bouton("boutonONOFF")->text(), "Switch on");

    // A failed switch-on stays off and says why.
    solveur->reussit = false;
    ASSERT_TRUE(Choisir("menuMarcheArret"));
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(fenetre->TexteMessage(), "No solution");

    // A change of regime switches the circuit off first.
    solveur->reussit = true;
    pilote->ExecuterCommande(1);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(fenetre->Bouton("boutonONOFF")->text(), "Switch on");
}

TEST_F(PiloteTest, RecentFilesReachThePreferences) {
    for (const char* n : {"a.zqn", "b.zqn"}) {
        Remplir();
        fichiers = {Chemin(n)};
        ASSERT_TRUE(pilote->EnregistrerSous());
        ASSERT_TRUE(Choisir("FichierNouveau"));
    }
    // Most recent first; closing the window hands them to the preferences.
    delete pilote->Fenetre();
    EXPECT_EQ(App::preferences->GetCheminsAccesFichiersRecents(),
              (std::vector<std::string>{Chemin("b.zqn"), Chemin("a.zqn")}));
    // A new list keeps only the existing files of the type.
    QFile::remove(QString::fromStdString(Chemin("a.zqn")));
    App::preferences->SetCheminsAccesFichiersRecents({Chemin("a.zqn"), Chemin("b.zqn"), "/nowhere.zqn"});
    CFichiersRecents liste("zqn", 7);
    EXPECT_EQ(liste.CheminsAccesValides(), std::vector<std::string>{Chemin("b.zqn")});
    EXPECT_EQ(App::preferences->GetCheminsAccesFichiersRecents(), std::vector<std::string>{Chemin("b.zqn")});
    // At most ten, no double.
    for (int k = 0; k < 12; ++k) {
        const std::string c = Chemin("f" + std::to_string(k) + ".zqn");
        QFile f(QString::fromStdString(c));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        liste.AjouterFichier(c);
        liste.AjouterFichier(c);
    }
    liste.AjouterFichier(Chemin("autre.txt"));
    const auto chemins = liste.CheminsAccesValides();
    ASSERT_EQ(chemins.size(), 10u);
    EXPECT_EQ(chemins.front(), Chemin("f11.zqn"));
}

// Open recent asks the same question as File > Open before it replaces a modified
// document.
TEST_F(PiloteTest, OpenRecentAsksBeforeReplacing) {
    Remplir();
    fichiers = {Chemin("r.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    ASSERT_TRUE(Choisir("FichierNouveau"));
    Placer("CResistance", 60, 60);
    const std::string avant = Donnees();
    QAction* recent = nullptr;
    fenetre->Event_EnableMenuItems();
    ASSERT_EQ(fenetre->Item("FichierOuvrirRecent")->menu()->actions().size(), 1);
    recent = fenetre->Item("FichierOuvrirRecent")->menu()->actions()[0];
    reponses = {"Annuler"};
    recent->trigger();
    EXPECT_EQ(questions, std::vector<bool>{true});
    EXPECT_EQ(Donnees(), avant);
    reponses = {"NePasEnregistrer"};
    recent->trigger();
    EXPECT_EQ(NombreElements(), 4);
    EXPECT_EQ(Titre(), "Zandrup : r.zqn");
}
