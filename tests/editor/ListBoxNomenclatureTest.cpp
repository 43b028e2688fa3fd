// The component list linked to the canvas: rows follow the components, values are
// edited in place and checked by the schema, units are chosen from the unit menu,
// Copy, and the selection kept in step both ways.
#include <gtest/gtest.h>

#include <QClipboard>

#include "EditeurTestSupport.h"
#include "circuit/CNomenclature.h"
#include "circuit/CPressePapierZandrup.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/CMenuSelectionUnite.h"

using namespace editeur_test;

namespace {

class ListBoxNomenclatureTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        liste = new CListBoxNomenclature(fenetre.get());
        liste->setGeometry(70, 600, 800, 100);
        liste->show();
        liste->Event_Open(schema);
        liste->SetCanvasSchema(canvas);
        canvas->SetListBoxNomenclature(liste);
        liste->montrerMenu = [this](QMenu& menu) {
            menusVus.clear();
            for (QAction* a : menu.actions()) menusVus.push_back(a->text().toStdString());
            return choixMenu;
        };
    }
    int RangeeDe(const std::shared_ptr<CBloc>& b) const {
        return schema->GetNomenclature(liste)->IndexElement(b->ID());
    }
    void ClicCellule(int r, int c, Qt::KeyboardModifiers m = {}) {
        QRect rect = liste->visualItemRect(liste->item(r, c));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, m, rect.center());
    }
    CListBoxNomenclature* liste = nullptr;
    std::vector<std::string> menusVus;
    std::string choixMenu;
};

} // namespace

TEST_F(ListBoxNomenclatureTest, RowsFollowTheComponentsPlacedAndErased) {
    auto r = Placer(11, 40, 20);
    auto e = Placer(9, 20, 20);
    ASSERT_EQ(liste->rowCount(), 2);
    EXPECT_EQ(liste->TestConformiteSchema(), "aucune erreur");
    EXPECT_EQ(liste->TexteCellule(RangeeDe(r), 1), "CResistance");
    EXPECT_EQ(liste->TagCellule(RangeeDe(r), 3), "Resistor : value");
    Outil(2);
    Cliquer(Pixel(40, 19));
    EXPECT_EQ(liste->rowCount(), 1);
    EXPECT_EQ(liste->TexteCellule(0, 1), "CSourceTension");
    (void)e;
}

TEST_F(ListBoxNomenclatureTest, ValueEditedInPlaceIsAcceptedOrRefusedWithTheMessage) {
    circuit_test::PiloteInstalle pilote;
    auto r = Placer(11, 40, 20);
    const int rangee = RangeeDe(r);
    ASSERT_GE(rangee, 0);
    const std::string avant = liste->TexteCellule(rangee, 3);
    liste->EditerCellule(rangee, 3, "47");
    // The cell shows the value as the model keeps it.
    EXPECT_EQ(liste->TexteCellule(rangee, 3), "47.0");
    EXPECT_EQ(liste->ProprietesElement(rangee), schema->GetNomenclature(liste)->ProprietesElement(rangee));
    EXPECT_NE(schema->TexteProprietesComposant(r->ID()).find("47"), std::string::npos);
    EXPECT_TRUE(liste->donneesModifiees);
    EXPECT_TRUE(pilote.pilote.messages.empty());
    liste->donneesModifiees = false;
    liste->EditerCellule(rangee, 3, "abc");
    EXPECT_EQ(liste->TexteCellule(rangee, 3), "47.0");
    EXPECT_FALSE(liste->donneesModifiees);
    ASSERT_EQ(pilote.pilote.messages.size(), 1u);
    EXPECT_FALSE(pilote.pilote.messages[0].empty());
    EXPECT_EQ(liste->TestConformiteSchema(), "aucune erreur");
    (void)avant;
}

TEST_F(ListBoxNomenclatureTest, UnitMenuOpensOnTheSecondClickAndScalesTheValue) {
    auto r = Placer(11, 40, 20);
    const int rangee = RangeeDe(r);
    EXPECT_EQ(CMenuSelectionUnite::Textes(22), (std::vector<std::string>{"mHz", "Hz", "kHz", "MHz"}));
    ASSERT_EQ(liste->TexteCellule(rangee, 4), "k\u03A9");
    choixMenu = "M\u03A9";
    ClicCellule(rangee, 4);   // selects the row and its component, no menu
    EXPECT_TRUE(menusVus.empty());
    EXPECT_TRUE(r->selectionne());
    EXPECT_EQ(liste->RangeeSelectionnee(), rangee);
    ClicCellule(rangee, 4);
    ASSERT_EQ(menusVus.size(), 4u);
    EXPECT_EQ(menusVus[3], choixMenu);
    EXPECT_EQ(liste->TexteCellule(rangee, 4), choixMenu);
    EXPECT_NE(schema->TexteProprietesComposant(r->ID()).find(choixMenu), std::string::npos);
    EXPECT_TRUE(liste->donneesModifiees);
}

TEST_F(ListBoxNomenclatureTest, ACanvasSelectionOfTwoSurvivesTheListAndCopyRereadsTheRow) {
    auto r1 = Placer(11, 40, 20);
    auto r2 = Placer(11, 40, 30);
    Outil(1);
    Cliquer(Pixel(40, 19));
    EXPECT_EQ(liste->RangeeSelectionnee(), RangeeDe(r1));
    Cliquer(Pixel(40, 29), Qt::ShiftModifier);
    EXPECT_EQ(liste->RangeeSelectionnee(), -1);
    EXPECT_EQ(schema->NombreElementsSelectionnes(), 2);
    // Copy of the row the user sees selected.
    CPressePapierZandrup::Application()->Effacer();
    ClicCellule(RangeeDe(r2), 2);
    EXPECT_TRUE(liste->_EditCopy_Action());
    EXPECT_EQ(CPressePapierZandrup::Application()->RestituerProprietesComposant(), schema->TexteProprietesComposant(r2->ID()));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), schema->TexteProprietesComposant(r2->ID()));
}

TEST_F(ListBoxNomenclatureTest, CopyOfARowWithoutPropertyTextTouchesNeitherClipboard) {
    Placer(19, 30, 30);   // point name
    auto g = Elements();
    auto n = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(g->Count()));
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(schema->TexteProprietesComposant(n->ID()), "");
    const int rangee = RangeeDe(n);
    ASSERT_GE(rangee, 0);
    CPressePapierZandrup::Application()->StockerProprietesComposant("garde");
    QApplication::clipboard()->setText("systeme");
    ClicCellule(rangee, 2);
    EXPECT_FALSE(liste->_EditCopy_Action());
    EXPECT_EQ(CPressePapierZandrup::Application()->RestituerProprietesComposant(), "garde");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "systeme");
}

TEST_F(ListBoxNomenclatureTest, ColumnWidthsFollowTheListWidth) {
    liste->resize(561, 100);
    EXPECT_EQ(liste->LargeurColonneCourante(), 80);
    liste->resize(560, 100);
    EXPECT_EQ(liste->LargeurColonneCourante(), 77);
}
