// The equivalent dipole from the circuit window's menu command, with the application's
// own instruments: on a divider drawn with two point labels, the panel opens in column
// 2, the equivalent-circuit button computes the Thevenin model and the document shows
// it; in an AC document the AC modeller opens. On an AC ladder whose model is solved on
// the resolution thread, Stop in the waiting window ends the calculation at once and
// leaves nothing behind, and the next press computes the model of the complex solve.
#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <chrono>
#include <complex>
#include <thread>

#include "common/ImagesEssai.h"
#include "FenetreTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "circuit/CSchemaAC.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "platform/Cede.h"
#include "platform/Thread.h"
#include "app/CConfigurationMarquot.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CBoutonPalette.h"
#include "circuit/CNomenclature.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/DipoleTestSupport.h"
#include "instruments/qt/CBoutonTheveninNorton.h"
#include "instruments/qt/ConteneurDipoleEquivalent.h"

using namespace fenetre_test;

namespace {

class DipoleFenetre : public FenetreTest {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        avant = CConfigurationMarquot::Fabriques();
        ModuleAnalyse::EnregistrerClasses();
        CConfigurationMarquot::EnregistrerInstrumentsDisponibles();
        App::policeApplication = "Arial";
        CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
    }
    void TearDown() override {
        FenetreTest::TearDown();
        CConfigurationMarquot::Fabriques() = avant;
        CModeliseurDipole::fabriqueConteneur = nullptr;
    }
    ConteneurDipoleEquivalent* Panneau() const {
        for (const auto& i : pilote->Configuration().instrumentMesure)
            if (auto* m = dynamic_cast<CModeliseurDipole*>(i.get()))
                return dynamic_cast<ConteneurDipoleEquivalent*>(m->Conteneur());
        return nullptr;
    }
    std::map<std::string, CConfigurationMarquot::Fabrique> avant;
};

} // namespace

TEST_F(DipoleFenetre, TheveninModelOfADividerFromTheMenuCommand) {
    dipole_test::CircuitDessine c(pilote->SchemaPartage());
    c.D("CSourceTension", 0, 1, 12);
    c.D("CResistance", 1, 2, 1000);
    c.D("CResistance", 0, 2, 2000);
    c.Construire({2, 0});
    const int elements = NombreElements();
    const std::string donnees = Donnees();
    pilote->ExecuterCommande(7);
    QApplication::processEvents();
    ConteneurDipoleEquivalent* p = Panneau();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->numeroColonne, 2);
    EXPECT_EQ(p->EditFieldMessage->toPlainText().toStdString(), ConteneurDipoleEquivalent::kCliquer);
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(p->ConteneurDocModele->isVisible()) << p->EditFieldMessage->toPlainText().toStdString();
    auto* m = dynamic_cast<CModeliseurDipole*>(p->instrument);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->TypeModele(), TypeModeleBipolaire::kSourceEtResistance);
    EXPECT_NEAR(m->modele->fem->valeur, 8.0, 1e-9);
    EXPECT_NEAR(m->modele->resistance->valeur, 2000.0 / 3, 1e-9);
    // The user's circuit is unchanged: no test source, no strap.
    EXPECT_EQ(NombreElements(), elements);
    EXPECT_EQ(donnees, Donnees());
    // A preference change rebuilds the document shown.
    const auto document = p->ConteneurDocModele->DocumentPartage();
    pilote->AppliquerPreference("nombreChiffresSignificatifs");
    EXPECT_NE(p->ConteneurDocModele->DocumentPartage(), document);
    EXPECT_TRUE(p->ConteneurDocModele->isVisible());
    // The toggle shows the Norton form.
    QTest::mouseClick(p->boutonTypeModele, Qt::LeftButton);
    EXPECT_TRUE(p->boutonTypeModele->Value());
    EXPECT_TRUE(p->ConteneurDocModele->isVisible());
    testsupport::GarderImage(fenetre->grab(), "fenetre_dipole.png");
}

// A pole's label renamed in the component list, as the user renames it: the modeller's
// pole, its model and the panel's pole button take the new name, and a new press
// computes the model between the renamed labels.
TEST_F(DipoleFenetre, ARenamedPoleLabelIsFollowedByTheModel) {
    dipole_test::CircuitDessine c(pilote->SchemaPartage());
    c.D("CSourceTension", 0, 1, 12);
    c.D("CResistance", 1, 2, 1000);
    c.D("CResistance", 0, 2, 2000);
    c.Construire({2, 0});
    pilote->ExecuterCommande(7);
    QApplication::processEvents();
    ConteneurDipoleEquivalent* p = Panneau();
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    QApplication::processEvents();
    auto* m = dynamic_cast<CModeliseurDipole*>(p->instrument);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->modele->correct);
    const std::string ancien = c.poles[2];
    ASSERT_TRUE(m->nomPole[1] == ancien || m->nomPole[2] == ancien);
    const int pole = m->nomPole[1] == ancien ? 1 : 2;
    CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
    liste->MAJAffichage();
    const int rangee = pilote->Schema().GetNomenclature(liste)->IndexElement(c.etiquettes[2]->ID());
    ASSERT_GE(rangee, 0);
    QApplication::setActiveWindow(fenetre);
    liste->editItem(liste->item(rangee, 2));
    QWidget* editeur = QApplication::focusWidget();
    ASSERT_NE(editeur, nullptr);
    ASSERT_TRUE(liste->isAncestorOf(editeur));
    QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editeur, "Out");
    QTest::keyClick(editeur, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(c.etiquettes[2]->GetLitteral()->Notation(), "Out");
    EXPECT_EQ(m->nomPole[static_cast<size_t>(pole)], "Out");
    EXPECT_EQ(m->modele->nomPole[static_cast<size_t>(pole)], "Out");
    EXPECT_EQ(p->boutonNomPole[static_cast<size_t>(pole - 1)]->text().toStdString(), "Out");
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(m->modele->correct) << p->EditFieldMessage->toPlainText().toStdString();
    EXPECT_NEAR(m->modele->resistance->valeur, 2000.0 / 3, 1e-9);
}

TEST_F(DipoleFenetre, TheACDocumentOpensTheACModeller) {
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    pilote->ExecuterCommande(7);
    QApplication::processEvents();
    ASSERT_EQ(pilote->Configuration().instrumentMesure.size(), 1u);
    EXPECT_EQ(pilote->Configuration().instrumentMesure[0]->GetClassID(), "CModeliseurDipoleAC");
    ConteneurDipoleEquivalent* p = Panneau();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->EditFieldMessage->toPlainText().toStdString(), ConteneurDipoleEquivalent::kDeuxPoles);
}

// Opened and closed many times, the equivalent dipole leaves nothing behind: one
// modeller at a time in the configuration, the closed ones released, and a changed
// preference reaches the open one once.
TEST_F(DipoleFenetre, OpenedManyTimesItFollowsThePreferencesAndLeavesNothingBehind) {
    dipole_test::CircuitDessine c(pilote->SchemaPartage());
    c.D("CSourceTension", 0, 1, 12);
    c.D("CResistance", 1, 2, 1000);
    c.D("CResistance", 0, 2, 2000);
    c.Construire({2, 0});
    std::vector<std::weak_ptr<CInstrument>> fermes;
    for (int k = 0; k < 12; ++k) {
        pilote->ExecuterCommande(7);
        QApplication::processEvents();
        ASSERT_EQ(pilote->Configuration().instrumentMesure.size(), 1u) << k;
        ConteneurDipoleEquivalent* p = Panneau();
        ASSERT_NE(p, nullptr);
        fermes.push_back(pilote->Configuration().instrumentMesure[0]);
        ASSERT_TRUE(p->Fermeture());
        QApplication::processEvents();
        EXPECT_TRUE(pilote->Configuration().instrumentMesure.empty()) << k;
    }
    for (const auto& f : fermes) EXPECT_TRUE(f.expired());
    pilote->ExecuterCommande(7);
    QApplication::processEvents();
    ConteneurDipoleEquivalent* p = Panneau();
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(p->ConteneurDocModele->isVisible());
    const auto document = p->ConteneurDocModele->DocumentPartage();
    App::preferences->SetNombreChiffresSignificatifs(App::preferences->nombreChiffresSignificatifs() + 1);
    EXPECT_NE(p->ConteneurDocModele->DocumentPartage(), document);
    EXPECT_TRUE(p->ConteneurDocModele->isVisible());
}

// A 4-section RC ladder in AC seen from its last node and the ground: the model is
// solved on the resolution thread. The worker is held at its first look at the stop
// until the user has pressed Stop, so that the press always finds it running.
TEST_F(DipoleFenetre, StopEndsTheACModelCalculationAndTheNextPressComputesIt) {
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    QApplication::processEvents();
    dipole_test::CircuitDessine c(pilote->SchemaPartage());
    dipole_test::ReseauAC o;
    c.D("CSourceTensionSinus", 0, 1, 5);
    o.Ajouter(dipole_test::ReseauAC::E, 0, 1, 5);
    constexpr int n = 4;
    for (int k = 1; k <= n; ++k) {
        c.D("CResistance", k, k + 1, 100.0 * k);
        o.Ajouter(dipole_test::ReseauAC::R, k, k + 1, 100.0 * k);
        c.D("CCondensateur", 0, k + 1, 1e-6 * k);
        o.Ajouter(dipole_test::ReseauAC::C, 0, k + 1, 1e-6 * k);
    }
    c.Construire({n + 1, 0});
    const int elements = NombreElements();
    const std::string donnees = Donnees();
    auto attente = std::make_shared<FenetreAttenteResolution>();
    ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    struct Fin {
        ~Fin() {
            platform::SetUserCancelledHook(nullptr);
            ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        }
    } fin;
    QThread* gui = QThread::currentThread();
    platform::SetUserCancelledHook([gui] {
        if (QThread::currentThread() != gui)
            while (!platform::StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    });
    int fenetres = 0;
    bool saisieExclue = false;
    attente->surAffichage = [&](FenetreAttenteResolution& a) {
        ++fenetres;
        saisieExclue = ModuleCalculSimulateur::ResolutionEnCours();
        ASSERT_TRUE(a.Fenetre() && a.Fenetre()->isVisible());
        QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
    };
    pilote->ExecuterCommande(7);
    QApplication::processEvents();
    ConteneurDipoleEquivalent* p = Panneau();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->boutonNomPole[0]->text().toStdString(), c.poles[n + 1]);
    ASSERT_EQ(p->boutonNomPole[1]->text().toStdString(), c.poles[0]);
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    QApplication::processEvents();
    // One wait, one stop: no second try with the other test source.
    EXPECT_EQ(fenetres, 1);
    EXPECT_TRUE(saisieExclue);
    EXPECT_EQ(p->EditFieldMessage->toPlainText().toStdString(), "Solving stopped");
    EXPECT_TRUE(p->EditFieldMessage->isVisible());
    EXPECT_FALSE(p->ConteneurDocModele->isVisible());
    auto* m = dynamic_cast<CModeliseurDipoleAC*>(p->instrument);
    ASSERT_NE(m, nullptr);
    // Nothing left behind: no copy, no solution, no model; the engine, the thread and
    // the user's input free; the user's circuit as it was.
    EXPECT_FALSE(m->modeleAC->correct);
    EXPECT_EQ(m->schema, nullptr);
    EXPECT_EQ(m->solution, nullptr);
    EXPECT_EQ(m->laStructure, nullptr);
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
    EXPECT_FALSE(ModuleCalculSimulateur::ThreadCalcul());
    EXPECT_FALSE(platform::UserInputExcluded());
    EXPECT_EQ(NombreElements(), elements);
    EXPECT_EQ(donnees, Donnees());

    // Pressed again, not stopped: the model of the complex nodal solve.
    platform::SetUserCancelledHook(nullptr);
    attente->surAffichage = [&](FenetreAttenteResolution&) { ++fenetres; };
    QTest::mouseClick(p->BoutonSchemaEquivalent, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(fenetres, 2);
    ASSERT_TRUE(m->modeleAC->correct) << p->EditFieldMessage->toPlainText().toStdString();
    EXPECT_TRUE(p->ConteneurDocModele->isVisible());
    o.omega = dynamic_cast<CSchemaAC&>(pilote->Schema()).GetPulsation()->valeur();
    std::complex<double> voc, isc, z;
    ASSERT_TRUE(o.Dipole(n + 1, 0, voc, isc));
    ASSERT_TRUE(o.Impedance(n + 1, 0, z));
    auto valeur = [](const CLitteralComplexe& l) { return std::polar(l.leModule->valeur, l.argument->valeur); };
    EXPECT_LE(std::abs(valeur(*m->modeleAC->femAC) - voc), 1e-9 * std::abs(voc));
    EXPECT_LE(std::abs(valeur(*m->modeleAC->impedance) - z), 1e-9 * std::abs(z));
    EXPECT_EQ(donnees, Donnees());
}
