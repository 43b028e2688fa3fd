// The component-list panel through a change of regime: the AC layout shows the common
// properties and the frequency strip above the list; the strip changes the frequency.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "editor/CControleValeur.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/CListBoxProprietesCommunes.h"
#include "editor/ConteneurEditeurNomenclature.h"

// One panel goes through both changes of regime, so the closing checks show that the AC layout is
// undone, not just that a new panel starts out in the DC one.
TEST(ConteneurEditeurNomenclature, DcAcDcLayoutAndTheStripChangesTheFrequency) {
    circuit_test::Initialiser();
    auto dc = std::make_shared<CSchema>();
    auto ac = std::make_shared<CSchemaAC>();
    ConteneurEditeurNomenclature panneau;
    panneau.resize(310, 300);
    panneau.show();
    panneau.Event_Open(dc);
    EXPECT_FALSE(panneau.controleFrequence->isVisible());
    panneau.NouveauRegime(1, ac);
    EXPECT_TRUE(panneau.controleFrequence->isVisible());
    EXPECT_TRUE(panneau.ListBoxProprietesCommunes->isVisible());
    EXPECT_EQ(panneau.controleFrequence->y(), 60);
    EXPECT_EQ(panneau.listBoxNomenclature->y(), 80);
    // The list fills what is left below its top, less 4 pixels at the bottom: 216 pixels high in
    // AC, 270 back in DC where it starts at 26.
    EXPECT_EQ(panneau.listBoxNomenclature->height(), 300 - 80 - 4);
    const double f0 = ac->ValeurFrequence();
    EXPECT_DOUBLE_EQ(panneau.controleFrequence->Valeur(), f0);
    // x = 100 falls in the strip's ten-times zone. The strip only proposes a value, so reading 10
    // * f0 from the schema proves that the panel passed the proposal on.
    QTest::mouseClick(panneau.controleFrequence, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_NEAR(ac->ValeurFrequence(), 10 * f0, 1e-9 * f0);
    EXPECT_TRUE(panneau.DonneesModifiees());
    panneau.NouveauRegime(0, dc);
    EXPECT_FALSE(panneau.controleFrequence->isVisible());
    EXPECT_EQ(panneau.listBoxNomenclature->y(), 26);
    EXPECT_EQ(panneau.listBoxNomenclature->height(), 300 - 26 - 4);
}

// 372 is the narrowest width with the full-size text and 371 the first with the reduced one, so
// the two sizes pin the limit from both sides.
TEST(ConteneurEditeurNomenclature, HelpTextIsTwoPointsSmallerBelow372Pixels) {
    circuit_test::Initialiser();
    auto dc = std::make_shared<CSchema>();
    ConteneurEditeurNomenclature panneau;
    panneau.resize(372, 300);
    panneau.show();
    panneau.Event_Open(dc);
    const int pleine = panneau.StaticTextTagCellule->font().pixelSize();
    // QFont::pixelSize() gives -1 for a font sized in points, so this also ensures that pleine - 2
    // below is a real, positive pixel size.
    EXPECT_GT(pleine, 2);
    EXPECT_EQ(panneau.StaticTextTagCellule->text(), "Circuit properties");
    panneau.resize(371, 300);
    QApplication::processEvents();
    EXPECT_EQ(panneau.StaticTextTagCellule->font().pixelSize(), pleine - 2);
    // Widening again must give back the full size: the reduction is taken from a fixed size and
    // does not add up over resizes.
    panneau.resize(500, 300);
    QApplication::processEvents();
    EXPECT_EQ(panneau.StaticTextTagCellule->font().pixelSize(), pleine);
}

TEST(ConteneurEditeurNomenclature, RebuiltRowsRefreshTheCommonPropertiesInAc) {
    circuit_test::Initialiser();
    auto dc = std::make_shared<CSchema>();
    auto ac = std::make_shared<CSchemaAC>();
    ConteneurEditeurNomenclature panneau;
    panneau.resize(310, 300);
    panneau.show();
    panneau.Event_Open(dc);
    panneau.NouveauRegime(1, ac);
    panneau.MAJAffichage();
    // With no source in the AC schema there is no phase reference, and the cell shows "?".
    EXPECT_EQ(panneau.ListBoxProprietesCommunes->Cellule(0, 1), "?");
    // A source inserted as the canvas does it, then the list rebuilt as the canvas asks.
    auto e = circuit_test::BlocDeClasse(*ac, "CSourceTensionSinus", 20, 20);
    ASSERT_TRUE(ac->InsertionElement(e));
    // Without this guard the last comparison could pass with "?" on both sides.
    ASSERT_NE(ac->ProprieteReferencePhases(), "?");
    // Only the list is told to refresh, not the panel, so the new text in the common properties
    // has to come through the list's own rebuild.
    panneau.listBoxNomenclature->MAJAffichage();
    EXPECT_EQ(panneau.listBoxNomenclature->rowCount(), 1);
    EXPECT_EQ(panneau.ListBoxProprietesCommunes->Cellule(0, 1), ac->ProprieteReferencePhases());
}
