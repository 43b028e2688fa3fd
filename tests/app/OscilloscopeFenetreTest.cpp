// The Oscilloscope command of the circuit window in AC: on an RC filter drawn and
// switched on, the panel opens in the instrument column, lit, with a button per
// quantity; its screen shows the traces; "Copy graph" copies the screen when the
// panel has the focus; a changed oscilloscope preference reaches the screen; the
// command does nothing in DC; the measuring cursors and their readout go with the
// traces when the circuit is switched off and come back with them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>

#include "common/ImagesEssai.h"
#include "../analysis/DessinCircuit.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CConfigurationMarquot.h"
#include "app/CSolveurSimulateur.h"
#include "circuit/CPressePapierZandrup.h"
#include "common/FenetresSurgissantes.h"
#include "core/CPreferencesZandrup.h"
#include "documents/CElement2D.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "geometry/CRectangle.h"
#include "graphs/CEtiquetteGraphe.h"
#include "instruments/CCurseurOscillo.h"
#include "instruments/COscilloscope.h"
#include "instruments/qt/CCanvasEcranOscillo.h"
#include "circuit/CSchemaAC.h"
#include "platform/Picture.h"
#include "platform/qt/QtGraphics.h"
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
    QList<ConteneurOscilloscope*> Panneaux() const { return fenetre->findChildren<ConteneurOscilloscope*>(); }
    // The on/off button of the tool bar, as the user presses it.
    void BoutonMarcheArret() {
        QAction* b = fenetre->Bouton("boutonONOFF");
        ASSERT_NE(b, nullptr);
        fenetre->Event_EnableMenuItems();
        b->trigger();
        QApplication::processEvents();
    }
    // Pixels of the screen canvas, as drawn now, in a cursor's colour.
    static int PixelsDeCouleur(const QImage& image, QRgb couleur) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF);
        return n;
    }
    // The canvas as drawn differs from its screen picture inside the rectangle.
    static bool DessineSur(ConteneurOscilloscope* p, const CRectangle& r) {
        const QImage vu = p->canvasEcran->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage ecran = platform::ToQImage(*p->canvasEcran->GetImage()).convertToFormat(QImage::Format_RGB32);
        const QRect zone = QRect(r.gauche(), r.haut(), r.largeur(), r.hauteur()) & vu.rect() & ecran.rect();
        return vu.copy(zone) != ecran.copy(zone);
    }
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
    testsupport::GarderImage(fenetre->grab(), "oscilloscope_fenetre.png");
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

// Two cursors placed with the cursor button and the mouse, then the circuit switched off
// from the tool bar: the cursors and their readout leave the screen with the traces,
// channel buttons and cursor button; nothing answers the arrow keys and the copy of
// the screen carries no cursor. Switched on again, they come back where they were,
// the readout computed anew for the screen's new voltage scale.
TEST_F(OscilloscopeFenetre, CursorsAndReadoutGoWhenTheCircuitIsSwitchedOff) {
    FiltreRCAllume();
    ASSERT_TRUE(Choisir("MenuOscillo"));
    ASSERT_EQ(Panneaux().size(), 1);
    ConteneurOscilloscope* p = Panneaux().front();
    COscilloscope* o = p->MonOscillo();
    ASSERT_TRUE(p->boutonCurseur->isVisible());
    testsupport::ChoisirDansMenu(p->boutonCurseur, "2 cursors");
    CCurseurOscillo& c1 = *p->curseur[1];
    ASSERT_TRUE(c1.actif && p->curseur[2]->actif);
    // Cursor 1 dragged 20 pixels right by its handle.
    const QPoint depart(c1.GetX() + 1, c1.GetY() + 1);
    const int32_t x0 = c1.GetX();
    QTest::mouseMove(p->canvasEcran, depart);
    QTest::mousePress(p->canvasEcran, Qt::LeftButton, {}, depart);
    for (int dx = 4; dx <= 20; dx += 4) QTest::mouseMove(p->canvasEcran, depart + QPoint(dx, 0));
    QTest::mouseRelease(p->canvasEcran, Qt::LeftButton, {}, depart + QPoint(20, 0));
    QTest::mouseMove(p, QPoint(5, p->height() - 5));
    QApplication::processEvents();
    ASSERT_EQ(c1.GetX(), x0 + 20);
    const std::string lecture = p->etiquetteCoordonnees->texte;
    ASSERT_EQ(lecture.rfind("dt = ", 0), 0u) << lecture;
    const auto etiquette = p->etiquetteCoordonnees->GetRectangle();
    QImage vu = p->canvasEcran->grab().toImage();
    EXPECT_GT(PixelsDeCouleur(vu, qRgb(0x76, 0xB4, 0x64)), 100);
    EXPECT_GT(PixelsDeCouleur(vu, qRgb(0xBE, 0x96, 0x36)), 100);
    EXPECT_TRUE(DessineSur(p, *etiquette));

    BoutonMarcheArret();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_FALSE(p->voyantMarcheArret->marche());
    EXPECT_TRUE(p->boutonCurseur->isHidden());
    EXPECT_TRUE(p->boutonVoie[1]->isHidden());
    vu = p->canvasEcran->grab().toImage();
    testsupport::GarderImage(p->grab(), "oscilloscope_eteint.png");
    EXPECT_EQ(PixelsDeCouleur(vu, qRgb(0x76, 0xB4, 0x64)), 0);
    EXPECT_EQ(PixelsDeCouleur(vu, qRgb(0xBE, 0x96, 0x36)), 0);
    EXPECT_FALSE(DessineSur(p, *etiquette));
    EXPECT_FALSE(DessineSur(p, CRectangle(0, 0, p->canvasEcran->width(), p->canvasEcran->height())));
    for (const auto& r : p->canvasEcran->Rectangles()) EXPECT_GE(r->reference, 0);
    EXPECT_EQ(p->Rep2DCurseurs(), nullptr);
    EXPECT_EQ(o->Element2DEcran()->GetRep2D()->Count(), 2);   // the frame and the screen
    // The arrow keys move no hidden cursor.
    p->setFocus();
    QTest::keyClick(p, Qt::Key_Left);
    EXPECT_EQ(c1.GetX(), x0 + 20);

    // The source's value made a hundred times larger in the list while off: on again,
    // the voltage scale is chosen anew, and the readout reads it.
    CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
    int source = -1;
    liste->MAJAffichage();
    for (int i = 0; i < liste->rowCount(); ++i)
        if (liste->TexteCellule(i, 1) == "CSourceTensionSinus") source = i;
    ASSERT_GE(source, 0);
    const std::string volts = o->ecran->axeTensions->calibre;
    ASSERT_EQ(liste->TexteCellule(source, 4), "5.00");   // E1rms, in V
    liste->EditerCellule(source, 4, "500");
    ASSERT_EQ(liste->TexteCellule(source, 4), "500");
    BoutonMarcheArret();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_TRUE(p->voyantMarcheArret->marche());
    EXPECT_TRUE(p->boutonCurseur->isVisible());
    EXPECT_TRUE(c1.actif && p->curseur[2]->actif);
    EXPECT_EQ(c1.GetX(), x0 + 20);
    EXPECT_NE(o->ecran->axeTensions->calibre, volts);
    const CCurseurOscillo& c2 = *p->curseur[2];
    EXPECT_EQ(p->etiquetteCoordonnees->texte, o->TexteCoordonnees(c2.GetX() - c1.GetX(), c2.GetY() - c1.GetY(), true));
    EXPECT_NE(p->etiquetteCoordonnees->texte, lecture);
    vu = p->canvasEcran->grab().toImage();
    testsupport::GarderImage(p->grab(), "oscilloscope_rallume.png");
    EXPECT_GT(PixelsDeCouleur(vu, qRgb(0x76, 0xB4, 0x64)), 100);
    EXPECT_GT(PixelsDeCouleur(vu, qRgb(0xBE, 0x96, 0x36)), 100);
    EXPECT_TRUE(DessineSur(p, *etiquette));
    const auto& r = p->canvasEcran->Rectangles();
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[r.size() - 2]->reference, -1);
    EXPECT_EQ(r.back()->reference, -2);
    ASSERT_NE(p->Rep2DCurseurs(), nullptr);
    EXPECT_EQ(p->Rep2DCurseurs()->Count(), 3);
    // The arrow keys move cursor 1 again.
    QTest::keyClick(p, Qt::Key_Left);
    EXPECT_EQ(c1.GetX(), x0 + 19);
}
