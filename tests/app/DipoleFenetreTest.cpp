// The equivalent dipole from the circuit window's menu command, with the application's
// own instruments: on a divider drawn with two point labels, the panel opens in column
// 2, the equivalent-circuit button computes the Thevenin model and the document shows
// it; in an AC document the AC modeller opens.
#include <QPlainTextEdit>
#include <QTest>

#include "common/ImagesEssai.h"
#include "FenetreTestSupport.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CConfigurationMarquot.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CBoutonPalette.h"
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
