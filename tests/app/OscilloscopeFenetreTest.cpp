// The Oscilloscope command of the circuit window in AC: on an RC filter drawn and
// switched on, the panel opens in the instrument column, lit, with a button per
// quantity; its screen shows the traces; "Copy graph" copies the screen when the
// panel has the focus; a changed oscilloscope preference reaches the screen; the
// command does nothing in DC.
#include <gtest/gtest.h>

#include <QApplication>

#include "../analysis/DessinCircuit.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CConfigurationMarquot.h"
#include "app/CSolveurSimulateur.h"
#include "circuit/CPressePapierZandrup.h"
#include "core/CPreferencesZandrup.h"
#include "instruments/COscilloscope.h"
#include "instruments/qt/CCanvasEcranOscillo.h"
#include "circuit/CSchemaAC.h"
#include "platform/Picture.h"
#include "instruments/qt/CBoutonVoieOscillo.h"
#include "instruments/qt/CVoyantMarcheArret.h"
#include "instruments/qt/ConteneurOscilloscope.h"

using namespace fenetre_test;

namespace {

class OscilloscopeFenetre : public FenetreInstrumentsTest {
protected:
    void TearDown() override {
        FenetreInstrumentsTest::TearDown();
        COscilloscope::fabriqueConteneur = nullptr;
    }
    // A sinusoidal source, R and C in series, a voltmeter across C; switched on.
    void FiltreRCAllume() {
        pilote->ChangerRegime(1);
        dessin_test::Dessin d(pilote->Schema());
        d.Dipole("CSourceTensionSinus", 0, 1);
        d.Dipole("CResistance", 1, 2);
        d.Dipole("CCondensateur", 2, 0);
        d.Dipole("CVoltmetreSinus", 2, 0);
        d.Masse(0);
        d.Construire();
        Allumer();
    }
    QList<ConteneurOscilloscope*> Panneaux() const { return fenetre->findChildren<ConteneurOscilloscope*>(); }

};

} // namespace

TEST_F(OscilloscopeFenetre, CommandOpensTheLitPanelAndCopyGraphTakesItsScreen) {
    FiltreRCAllume();
    ASSERT_TRUE(Choisir("MenuOscillo"));
    ASSERT_EQ(Panneaux().size(), 1);
    ConteneurOscilloscope* p = Panneaux().front();
    EXPECT_TRUE(p->isVisible());
    EXPECT_GE(p->height(), 300);
    EXPECT_EQ(fenetre->TexteMessage().toStdString().find("not available"), std::string::npos);
    EXPECT_TRUE(p->voyantMarcheArret->marche());
    EXPECT_EQ(p->nombreBoutonsVoies, 2);
    EXPECT_EQ(p->boutonVoie[1]->TexteAffiche(), "e1(t)");
    EXPECT_EQ(p->boutonVoie[2]->TexteAffiche(), "u1(t)");
    // The same command again shows the same oscilloscope.
    ASSERT_TRUE(Choisir("MenuOscillo"));
    EXPECT_EQ(Panneaux().size(), 1);
    // "Copy graph" with the panel's focus: the screen goes to the internal clipboard.
    p->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Active("EditionCopierLaCourbe"));
    ASSERT_TRUE(Choisir("EditionCopierLaCourbe"));
    EXPECT_FALSE(CPressePapierZandrup::pressePapier->ElementsDoc2D().empty());
    // A changed background colour reaches the screen.
    App::preferences->SetCouleurFondOscillo(platform::Color(200, 10, 10));
    pilote->AppliquerPreference("couleurFondOscillo");
    EXPECT_EQ(p->MonOscillo()->ecran->quadrillage->couleurFond(), platform::Color(200, 10, 10));
    // The traces are on the screen: 2 ms a division at 100 Hz, sampled.
    COscilloscope* o = p->MonOscillo();
    EXPECT_EQ(o->ecran->axeTemps->calibre, "2 m");
    EXPECT_EQ(o->ecran->NombreOscillogrammes2D(), 2);
    EXPECT_GT(o->oscillogrammes.OscillogrammeNumero(1)->GetOscillogramme2D()->Count(), 0);
    fenetre->grab().save("/tmp/oscilloscope_fenetre.png");
}

TEST_F(OscilloscopeFenetre, AFrequencyTypedInTheCircuitRetunesTheScreen) {
    FiltreRCAllume();
    ASSERT_TRUE(Choisir("MenuOscillo"));
    ASSERT_EQ(Panneaux().size(), 1);
    COscilloscope* o = Panneaux().front()->MonOscillo();
    EXPECT_EQ(o->ecran->axeTemps->calibre, "2 m");
    auto* schema = dynamic_cast<CSchemaAC*>(&pilote->Schema());
    ASSERT_NE(schema, nullptr);
    ASSERT_TRUE(schema->ChangerProprieteFrequence("1000"));
    QApplication::processEvents();
    EXPECT_EQ(o->ecran->axeTemps->calibre, "200 \xC2\xB5");
    EXPECT_DOUBLE_EQ(o->oscillogrammes.OscillogrammeNumero(1)->GetPeriode(), 0.001);
    EXPECT_TRUE(o->EstAllume());
}

TEST_F(OscilloscopeFenetre, NoOscilloscopeInDC) {
    pilote->ExecuterCommande(10);
    QApplication::processEvents();
    EXPECT_TRUE(Panneaux().isEmpty());
}

// The grid preferences changed in the preferences reach the open oscilloscope's screen,
// as every other open instrument is told.
TEST_F(OscilloscopeFenetre, TheGridPreferencesReachTheOpenScreen) {
    FiltreRCAllume();
    ASSERT_TRUE(Choisir("MenuOscillo"));
    ASSERT_EQ(Panneaux().size(), 1);
    COscilloscope* o = Panneaux().front()->MonOscillo();
    const bool visible = !o->ecran->quadrillage->invisible();
    App::preferences->SetQuadrillageOscillo(!visible);
    EXPECT_EQ(o->ecran->quadrillage->invisible(), visible);
    App::preferences->SetCouleurQuadrillageOscillo(platform::Color(1, 120, 3));
    EXPECT_EQ(o->ecran->quadrillage->couleur(), platform::Color(1, 120, 3));
}
