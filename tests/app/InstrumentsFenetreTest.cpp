// The instruments of the circuit window, driven through the controller's commands
// with fake measuring instruments: the editors' panels in column 1, instrument panels
// in column 2 under the one-instance rule, the switch-on or refresh that follows, the
// window without room, a class not built yet, and the panel's close box.
#include <algorithm>
#include <QTest>

#include "common/ImagesEssai.h"
#include "FenetreTestSupport.h"
#include "InstrumentsEssai.h"
#include "analysis/CCircuit.h"
#include "app/CConfigurationMarquot.h"
#include "app/ISolveurCircuit.h"
#include "editor/CCanvasSchema.h"
#include "editor/CEditeurNomenclature.h"
#include "editor/CEditeurSchema.h"
#include "editor/CListBoxProprietesCommunes.h"
#include "editor/CMessagerUtilisateur.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/CChampTexte.h"
#include "editor/ConteneurMessages.h"
#include "editor/ConteneurMessagesIndependant.h"
#include "editor/ConteneurSchema.h"
#include "editor/FenetreMessage.h"
#include "platform/Beep.h"

using namespace fenetre_test;
using namespace instruments_test;

namespace {

class SolveurEssai : public ISolveurCircuit {
public:
    bool Allumer(CSchema&, int32_t, std::string& echec) override {
        ++allumages;
        if (!reussit) echec = "No solution";
        return reussit;
    }
    void Eteindre() override {}
    bool reussit = true;
    int allumages = 0;
};

class InstrumentsTest : public FenetreTest {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        ancienBip = platform::SetBeepHook([this] { ++bips; });
        solveur = std::make_shared<SolveurEssai>();
        CMarquot::SetSolveur(solveur);
        FermerFenetresMessage();
    }
    void TearDown() override {
        FermerFenetresMessage();
        CMarquot::SetSolveur(nullptr);
        platform::SetBeepHook(ancienBip);
        FenetreTest::TearDown();
    }
    CConfigurationMarquot& Configuration() const { return pilote->Configuration(); }
    std::vector<std::string> Ouverts() const {
        std::vector<std::string> r;
        for (const auto& i : Configuration().instrumentMesure) r.push_back(i->GetClassID());
        return r;
    }
    // The panels of column 2 that belong to instruments, top first.
    std::vector<CConteneurInstrument*> PanneauxColonne2() const {
        std::vector<CConteneurInstrument*> r;
        for (QWidget* w : fenetre->Colonne(2)->conteneur)
            if (auto* p = qobject_cast<CConteneurInstrument*>(w); p && !p->isHidden()) r.push_back(p);
        return r;
    }
    static std::vector<std::string> TextesFenetresMessage() {
        std::vector<std::string> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreMessage*>(w); f && f->isVisible())
                r.push_back(f->afficheurMessage->ChampMessage->toPlainText().toStdString());
        return r;
    }
    static void FermerFenetresMessage() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreMessage*>(w); f && f->isVisible()) f->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void FermerBoite(CConteneurInstrument* p) {
        const int w = p->width();
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(w - 12, 12));
        QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(w - 12, 12));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FabriquesEssai fabriques;
    std::shared_ptr<SolveurEssai> solveur;
    std::function<void()> ancienBip;
    int bips = 0;
};

} // namespace

TEST_F(InstrumentsTest, TheEditorsPanelsStandInColumnOne) {
    CEditeurSchema& editeur = *Configuration().editeurSchema;
    CEditeurNomenclature& liste = *Configuration().editeurNomenclature;
    ASSERT_TRUE(editeur.ConteneurAffiche());
    ASSERT_TRUE(liste.ConteneurAffiche());
    EXPECT_EQ(editeur.Conteneur(), fenetre->EditeurSchema());
    EXPECT_EQ(liste.Conteneur(), fenetre->EditeurNomenclature());
    EXPECT_EQ(fenetre->EditeurSchema()->instrument, &editeur);
    EXPECT_EQ(fenetre->EditeurSchema()->numeroColonne, 1);
    EXPECT_FALSE(fenetre->EditeurSchema()->jusquEnBas);
    EXPECT_TRUE(fenetre->EditeurNomenclature()->jusquEnBas);
    EXPECT_FALSE(fenetre->EditeurSchema()->caseFermetureVisible);
    EXPECT_FALSE(fenetre->EditeurNomenclature()->caseFermetureVisible);
    EXPECT_EQ(fenetre->EditeurSchema()->canvasSchema->GetSchema(), pilote->SchemaPartage());
    // No click in the canvas yet: no last clicked position.
    EXPECT_EQ(editeur.GetDernierePositionCliquee(), nullptr);
    // The document's own check: schema and component list agree.
    Remplir();
    fenetre->Rafraichir();
    fenetre->EditeurNomenclature()->MAJAffichage();
    EXPECT_EQ(pilote->TestConformiteSchema(), "aucune erreur");

    // A change of regime reaches both panels through the editors.
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    EXPECT_TRUE(CInstrument::RegimeAC());
    EXPECT_EQ(fenetre->EditeurSchema()->canvasSchema->GetSchema(), pilote->SchemaPartage());
    EXPECT_EQ(fenetre->EditeurNomenclature()->Regime(), 1);
    EXPECT_TRUE(fenetre->EditeurNomenclature()->ListBoxProprietesCommunes->isVisible());
}

TEST_F(InstrumentsTest, AnInstrumentNotBuiltYetGivesACaution) {
    CConfigurationMarquot::EnregistrerFabrique("CAfficheurSolution", nullptr);
    fenetre->barreOutilMarquot_Action(fenetre->Bouton("boutonSolution"));
    EXPECT_TRUE(Ouverts().empty());
    EXPECT_EQ(fenetre->TexteMessage().toStdString(), CMarquot::kInstrumentIndisponible);
    EXPECT_EQ(fenetre->Messager()->Panneau()->iconeMessage, 2);
    EXPECT_EQ(solveur->allumages, 0);
}

TEST_F(InstrumentsTest, SolutionDisplayOpensOnceThenSwitchesOnOrRefreshes) {
    fenetre->barreOutilMarquot_Action(fenetre->Bouton("boutonSolution"));
    ASSERT_EQ(Ouverts(), std::vector<std::string>{"CAfficheurSolution"});
    auto* solution = Comme<InstrumentEssai>(Configuration().instrumentMesure[0]);
    // Its data object is the circuit facade of the document's driver, there while off.
    ASSERT_NE(std::any_cast<std::shared_ptr<CCircuit>>(&solution->donnee), nullptr);
    ASSERT_NE(pilote->Simulateur(), nullptr);
    EXPECT_EQ(std::any_cast<std::shared_ptr<CCircuit>>(solution->donnee), pilote->Simulateur()->GetCircuit());
    EXPECT_NE(pilote->Simulateur()->GetCircuit(), nullptr);
    ASSERT_TRUE(solution->ConteneurAffiche());
    CConteneurInstrument* panneau = solution->Conteneur();
    EXPECT_GT(fenetre->Colonne(2)->NumeroConteneur(panneau), 0);
    EXPECT_EQ(panneau->parentWidget(), fenetre->ZoneColonnes());
    EXPECT_EQ(panneau->numeroColonne, 2);
    EXPECT_TRUE(panneau->caseFermetureVisible);
    EXPECT_FALSE(panneau->jusquEnBas);
    EXPECT_EQ(panneau->height(), 120);
    // The circuit was off: it is switched on, and the switch-on refreshes every instrument.
    EXPECT_EQ(solveur->allumages, 1);
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(solution->actualisations, 1);
    // The switch-on says so in the message panel, below the display.
    EXPECT_EQ(fenetre->TexteMessage().toStdString(), CMarquot::kCircuitAllume);
    EXPECT_EQ(PanneauxColonne2().size(), 2u);
    // Again while on: the same display, refreshed.
    ASSERT_TRUE(Choisir("MenuSolution"));
    EXPECT_EQ(Ouverts().size(), 1u);
    EXPECT_EQ(PanneauxColonne2().size(), 2u);
    EXPECT_EQ(solveur->allumages, 1);
    EXPECT_EQ(solution->actualisations, 2);
    testsupport::GarderImage(fenetre->grab(), "instruments.png");

    // A failed switch-on with the display open: the display shows it, no message.
    // Switching off discards the results: the display refreshes.
    pilote->ExecuterCommande(2);
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(solution->actualisations, 3);
    solveur->reussit = false;
    pilote->ExecuterCommande(1);
    EXPECT_EQ(solution->actualisations, 4);
    EXPECT_TRUE(fenetre->TexteMessage().isEmpty());

    // The close box: the panel leaves column 2 and the display leaves the configuration.
    FermerBoite(panneau);
    EXPECT_TRUE(Ouverts().empty());
    EXPECT_TRUE(PanneauxColonne2().empty());
}

TEST_F(InstrumentsTest, CommandsByRegime) {
    // Command 5 opens the formula definitions in DC, without switching on.
    pilote->ExecuterCommande(5);
    EXPECT_EQ(Ouverts(), std::vector<std::string>{"CEditeurGrandeur"});
    EXPECT_EQ(solveur->allumages, 0);
    EXPECT_NE(std::any_cast<std::shared_ptr<CSchema>>(&fabriques.faits.back()->donnee), nullptr);
    // Command 7: the DC modeller with the schema; 10 to 12 do nothing in DC.
    pilote->ExecuterCommande(7);
    for (int code : {10, 11, 12, 0, 13}) pilote->ExecuterCommande(code);
    EXPECT_EQ(Ouverts(), (std::vector<std::string>{"CEditeurGrandeur", "CModeliseurDipole"}));
    EXPECT_EQ(std::any_cast<std::shared_ptr<CSchema>>(fabriques.faits.back()->donnee), pilote->SchemaPartage());
    // The graph gets the resolution driver.
    pilote->ExecuterCommande(6);
    EXPECT_NE(std::any_cast<CSimulateur*>(&fabriques.faits.back()->donnee), nullptr);

    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    // The new document closed every instrument.
    EXPECT_TRUE(Ouverts().empty());
    EXPECT_TRUE(PanneauxColonne2().empty());
    const int bipsAvant = bips;
    pilote->ExecuterCommande(5);
    EXPECT_EQ(bips, bipsAvant + 1);
    EXPECT_TRUE(Ouverts().empty());
    pilote->ExecuterCommande(7);
    pilote->ExecuterCommande(10);
    pilote->ExecuterCommande(11);
    EXPECT_EQ(Ouverts(), (std::vector<std::string>{"CModeliseurDipoleAC", "COscilloscope", "CDescripteurFiltre"}));
    // A failed switch-on with no solution display: the caution, and the filter
    // description refreshes; the other instruments are left alone.
    pilote->ExecuterCommande(2);
    auto* filtre = Comme<InstrumentEssai>(Configuration().instrumentMesure[2]);
    auto* oscillo = Comme<InstrumentEssai>(Configuration().instrumentMesure[1]);
    const int f0 = filtre->actualisations, o0 = oscillo->actualisations;
    solveur->reussit = false;
    pilote->ExecuterCommande(1);
    EXPECT_EQ(fenetre->TexteMessage(), "No solution");
    EXPECT_EQ(filtre->actualisations, f0 + 1);
    EXPECT_EQ(oscillo->actualisations, o0);
}

TEST_F(InstrumentsTest, NoRoomLeftInColumnTwo) {
    // Two graphs fit; the panels are tall, so a third one does not, nor a message panel.
    fabriques.hauteurPanneau = (fenetre->ZoneColonnes()->height() - 30) / 2;
    pilote->ExecuterCommande(6);
    // The switch-on's message panel is closed to leave the room to the second graph.
    EXPECT_EQ(fenetre->TexteMessage().toStdString(), CMarquot::kCircuitAllume);
    Configuration().messager->Reset();
    pilote->ExecuterCommande(6);
    ASSERT_EQ(Ouverts(), (std::vector<std::string>{"CGrapheur", "CGrapheur"}));
    ASSERT_EQ(PanneauxColonne2().size(), 2u);
    auto* premier = Comme<InstrumentEssai>(Configuration().instrumentMesure[0]);
    const int avant = premier->actualisations;
    FermerFenetresMessage();
    // A third graph: no room, an open graph stands in and is refreshed (the circuit is on).
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    pilote->ExecuterCommande(6);
    EXPECT_EQ(Ouverts().size(), 2u);
    EXPECT_EQ(PanneauxColonne2().size(), 2u);
    EXPECT_EQ(premier->actualisations, avant + 1);
    EXPECT_TRUE(TextesFenetresMessage().empty());
    EXPECT_TRUE(fenetre->TexteMessage().isEmpty());
    // The made graph and its panel are gone: it has no panel left.
    auto troisieme = fabriques.faits.back();
    EXPECT_FALSE(troisieme->ConteneurExistant());

    // A solution display: no room and no other one, the caution (in a message window,
    // as column 2 has no room for a message panel either), and still the switch-on.
    pilote->ExecuterCommande(2);
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    pilote->ExecuterCommande(3);
    EXPECT_EQ(Ouverts().size(), 2u);
    // The switch-on's message has no room in column 2 either: a message window too.
    std::vector<std::string> textes = TextesFenetresMessage();
    std::sort(textes.begin(), textes.end());
    EXPECT_EQ(textes, (std::vector<std::string>{CMarquot::kPasDePlace, CMarquot::kCircuitAllume}));
    EXPECT_TRUE(pilote->LeCircuitEstAllume());

    // Closing one graph's panel takes only that graph out.
    auto second = Configuration().instrumentMesure[1];
    FermerBoite(premier->Conteneur());
    ASSERT_EQ(Configuration().instrumentMesure.size(), 1u);
    EXPECT_EQ(Configuration().instrumentMesure[0], second);
    EXPECT_EQ(PanneauxColonne2().size(), 1u);
}

TEST_F(InstrumentsTest, NotificationsReachTheInstruments) {
    pilote->ExecuterCommande(6);
    pilote->ExecuterCommande(11 - 0);   // ignored in DC
    ASSERT_EQ(Ouverts(), std::vector<std::string>{"CGrapheur"});
    auto* graphe = Comme<GrapheEssai>(Configuration().instrumentMesure[0]);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    // The circuit is switched off: the results are gone, the graph refreshes.
    const int a0 = graphe->actualisations;
    pilote->CircuitModifie(false, true, false);
    EXPECT_EQ(graphe->actualisations, a0 + 1);
    QApplication::processEvents();
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(fenetre->Bouton("boutonONOFF")->text(), "Switch on");
    // An edit while off: the graph checks its definition and is not refreshed.
    const int v0 = graphe->verifications;
    Placer("CResistance", 30, 30);
    EXPECT_GT(graphe->verifications, v0);
    EXPECT_EQ(graphe->actualisations, a0 + 1);
    // A renamed quantity reaches it.
    pilote->NotationModifiee("R1", "R9");
    EXPECT_EQ(graphe->notations, 1);
    // A message panel closes at the next change unless an amplifier saturates.
    pilote->AfficherMessage("Note", 1, false);
    EXPECT_EQ(fenetre->TexteMessage(), "Note");
    pilote->CircuitModifie(false, false, false);
    EXPECT_TRUE(fenetre->TexteMessage().isEmpty());
    pilote->CircuitModifie(false, false, true);
    EXPECT_EQ(fenetre->TexteMessage(), "An amplifier is saturated, no AC solution found");
    // Closing the message panel leaves the instruments alone.
    FermerBoite(fenetre->Messager()->Conteneur());
    EXPECT_EQ(Ouverts(), std::vector<std::string>{"CGrapheur"});
}

// The caution that the window has no room lasts as long as the lack of room: closing
// a panel frees room and closes it; a further request that finds room opens with no
// caution left; one that still finds none says it again.
TEST_F(InstrumentsTest, TheNoRoomCautionEndsWithTheLackOfRoom) {
    // One panel and the message panel fit in column 2, two panels do not.
    fabriques.hauteurPanneau = fenetre->ZoneColonnes()->height() * 6 / 10;
    pilote->ExecuterCommande(6);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    Configuration().messager->Reset();
    ASSERT_EQ(PanneauxColonne2().size(), 1u);
    // The solution display finds no room: the caution in the message panel.
    pilote->ExecuterCommande(3);
    EXPECT_EQ(Ouverts(), std::vector<std::string>{"CGrapheur"});
    ASSERT_EQ(fenetre->TexteMessage().toStdString(), CMarquot::kPasDePlace);
    EXPECT_TRUE(TextesFenetresMessage().empty());
    // Asked again with no room: the caution again.
    pilote->ExecuterCommande(3);
    EXPECT_EQ(fenetre->TexteMessage().toStdString(), CMarquot::kPasDePlace);

    // The student closes the graph: the room is there, the caution goes.
    FermerBoite(PanneauxColonne2()[0]);
    QApplication::processEvents();
    EXPECT_TRUE(Ouverts().empty());
    EXPECT_TRUE(fenetre->TexteMessage().isEmpty());
    // The solution display then opens, and no caution stands beside it.
    pilote->ExecuterCommande(3);
    EXPECT_EQ(Ouverts(), std::vector<std::string>{"CAfficheurSolution"});
    EXPECT_TRUE(fenetre->TexteMessage().isEmpty());

    // Another message than the caution stays when a panel closes.
    pilote->ExecuterCommande(6);
    ASSERT_EQ(fenetre->TexteMessage().toStdString(), CMarquot::kPasDePlace);
    pilote->AfficherMessage("Note", 1, false);
    FermerBoite(PanneauxColonne2()[0]);
    QApplication::processEvents();
    EXPECT_EQ(fenetre->TexteMessage(), "Note");
}

// A caution shown while the panel was kept: the instrument opens once the message
// panel that stood in its way is taken down, and the caution with it.
TEST_F(InstrumentsTest, TheNoRoomCautionGoesWhenTheInstrumentOpens) {
    fabriques.hauteurPanneau = fenetre->ZoneColonnes()->height() * 6 / 10;
    pilote->ExecuterCommande(6);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    Configuration().messager->Reset();
    pilote->ExecuterCommande(3);
    ASSERT_EQ(fenetre->TexteMessage().toStdString(), CMarquot::kPasDePlace);
    // The window grows: the next request finds room.
    fenetre->resize(fenetre->width(), fenetre->height() * 2);
    QApplication::processEvents();
    pilote->ExecuterCommande(3);
    EXPECT_EQ(Ouverts(), (std::vector<std::string>{"CGrapheur", "CAfficheurSolution"}));
    EXPECT_TRUE(fenetre->TexteMessage().isEmpty());
}
