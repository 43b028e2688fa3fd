// The component list linked to the canvas: rows follow the components, values are
// edited in place and checked by the schema, units are chosen from the unit menu,
// Copy, and the selection kept in step both ways.
#include <gtest/gtest.h>

#include <QClipboard>

#include <algorithm>
#include <QDrag>
#include <QMimeData>

#include "EditeurTestSupport.h"
#include "circuit/CNomenclature.h"
#include "circuit/CPressePapierZandrup.h"
#include "editor/CListBoxNomenclature.h"
#include "circuit/CSchemaAC.h"
#include "editor/CMenuSelectionUnite.h"
#include "platform/Picture.h"
#include "platform/qt/QtGraphics.h"

using namespace editeur_test;

namespace {

// Draws for real and notes every text drawn: the text, its size, bold, its origin.
class GraphiqueTemoin : public platform::QtGraphics {
public:
    using platform::QtGraphics::QtGraphics;
    struct Trace {
        std::string texte;
        double taille;
        bool gras;
        double x, y;
    };
    void DrawString(const std::string& texte, double x, double y) override {
        traces.push_back({texte, TextSize, Bold, x, y});
        platform::QtGraphics::DrawString(texte, x, y);
    }
    std::vector<Trace> traces;
};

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

// What is typed after the number in a value cell: a prefix of the unit menu or the unit
// takes the unit cell's place; anything else is refused with the unit in force, and the
// row shows its value again.
TEST_F(ListBoxNomenclatureTest, TypedPrefixesAndUnitsInAValueCell) {
    circuit_test::PiloteInstalle pilote;
    auto r = Placer(11, 40, 20);
    const int rangee = RangeeDe(r);
    ASSERT_EQ(liste->TexteCellule(rangee, 4), "k\u03A9");
    struct Cas { const char* saisie; const char* valeur; const char* unite; const char* message; };
    const Cas cas[] = {
        {"1M", "1.00", "M\u03A9", nullptr},
        {"2.2k", "2.20", "k\u03A9", nullptr},
        {"470 \u03A9", "470", "\u03A9", nullptr},
        {"5 ohm", "470", "\u03A9", "Incorrect number (unit \u03A9)"},
        {"15", "15.0", "\u03A9", nullptr},
        {"1,5", "15.0", "\u03A9", "Incorrect number (unit \u03A9)"},
        {"3.3 k", "3.30", "k\u03A9", nullptr},
        {"1G", "3.30", "k\u03A9", "Incorrect number (unit k\u03A9)"},
        {"100", "100", "k\u03A9", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisie);
        const size_t messages = pilote.pilote.messages.size();
        liste->EditerCellule(rangee, 3, c.saisie);
        EXPECT_EQ(liste->TexteCellule(rangee, 3), c.valeur);
        EXPECT_EQ(liste->TexteCellule(rangee, 4), c.unite);
        if (c.message == nullptr) {
            EXPECT_EQ(pilote.pilote.messages.size(), messages);
        } else {
            ASSERT_EQ(pilote.pilote.messages.size(), messages + 1);
            EXPECT_EQ(pilote.pilote.messages.back(), c.message);
        }
        EXPECT_EQ(liste->ProprietesElement(rangee), schema->GetNomenclature(liste)->ProprietesElement(rangee));
    }
    EXPECT_EQ(liste->TestConformiteSchema(), "aucune erreur");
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

TEST_F(ListBoxNomenclatureTest, NotationCellsDrawTheirDigitsAsSubscripts) {
    auto r = Placer(11, 40, 20);
    const int rangee = RangeeDe(r);
    const std::string notation = liste->TexteCellule(rangee, 2);
    ASSERT_EQ(notation, "R1");
    auto image = platform::Picture::NewPicture(200, 40, 32);
    ASSERT_NE(image, nullptr);
    GraphiqueTemoin g(*image);
    ASSERT_TRUE(liste->Event_CellTextPaint(g, rangee, 2, 10, 20));
    ASSERT_EQ(g.traces.size(), 2u);
    const int taille = g.traces[0].taille;
    EXPECT_GT(taille, 2);
    g.TextSize = taille;
    g.Bold = false;
    const int largeurR = static_cast<int>(g.StringWidth("R"));
    EXPECT_EQ(g.traces[0].texte, "R");
    EXPECT_EQ(g.traces[0].x, 10);
    EXPECT_EQ(g.traces[0].y, 20);
    EXPECT_EQ(g.traces[1].texte, "1");
    EXPECT_EQ(g.traces[1].taille, taille - 2);
    EXPECT_EQ(g.traces[1].x, 10 + largeurR);
    EXPECT_EQ(g.traces[1].y, 22);
    EXPECT_FALSE(g.traces[0].gras || g.traces[1].gras);   // a DC notation is never bold
    // Value and unit cells, and cells beyond the row's last, are drawn by the list.
    g.traces.clear();
    EXPECT_FALSE(liste->Event_CellTextPaint(g, rangee, 3, 10, 20));
    EXPECT_FALSE(liste->Event_CellTextPaint(g, rangee, 4, 10, 20));
    EXPECT_FALSE(liste->Event_CellTextPaint(g, rangee, 7, 10, 20));
    EXPECT_TRUE(g.traces.empty());
    // A notation wider than the column is drawn plainly by the list.
    liste->EditerCellule(rangee, 2, "Rabcdefghijklmnopqrstu12");
    ASSERT_EQ(liste->TexteCellule(rangee, 2), "Rabcdefghijklmnopqrstu12");
    EXPECT_FALSE(liste->Event_CellTextPaint(g, rangee, 2, 10, 20));
    EXPECT_TRUE(g.traces.empty());
}

TEST_F(ListBoxNomenclatureTest, SubscriptDigitIsSmallerAndLowerOnTheScreen) {
    auto r = Placer(11, 40, 20);
    const int rangee = RangeeDe(r);
    ASSERT_EQ(liste->TexteCellule(rangee, 2), "R1");
    liste->clearSelection();
    QApplication::processEvents();
    const QImage image = liste->viewport()->grab().toImage();
    const QRect cellule = liste->visualItemRect(liste->item(rangee, 2));
    // Ink columns of the cell, cut into glyphs at blank columns.
    struct Glyphe {
        int haut = 1 << 20, bas = -1;
    };
    std::vector<Glyphe> glyphes;
    bool dansGlyphe = false;
    for (int x = cellule.left(); x <= cellule.right(); ++x) {
        bool encre = false;
        for (int y = cellule.top(); y <= cellule.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < 300) {
                if (!dansGlyphe) glyphes.emplace_back();
                dansGlyphe = encre = true;
                glyphes.back().haut = std::min(glyphes.back().haut, y);
                glyphes.back().bas = std::max(glyphes.back().bas, y);
            }
        }
        if (!encre) dansGlyphe = false;
    }
    ASSERT_EQ(glyphes.size(), 2u);
    EXPECT_EQ(glyphes[1].bas - glyphes[0].bas, 2);   // the 1 sits two pixels lower
    EXPECT_LT(glyphes[1].bas - glyphes[1].haut, glyphes[0].bas - glyphes[0].haut);
}

TEST_F(ListBoxNomenclatureTest, ComplexNotationOfAnAcSourceStartsWithABoldLetter) {
    auto ac = std::make_shared<CSchemaAC>();
    palette->MAJRegimeFonctionnement(1);
    canvas->NouveauRegime(1, ac);
    liste->NouveauRegime(1, ac);
    schema = ac;
    auto e = Placer(9, 20, 20);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GetClassID(), "CSourceTensionSinus");
    const int rangee = RangeeDe(e);
    ASSERT_EQ(liste->rowCount(), 1);
    auto image = platform::Picture::NewPicture(300, 40, 32);
    GraphiqueTemoin g(*image);
    // Column 2, the complex notation: a bold first letter, nothing else bold.
    ASSERT_TRUE(liste->Event_CellTextPaint(g, rangee, 2, 0, 20));
    ASSERT_GE(g.traces.size(), 2u);
    EXPECT_TRUE(g.traces[0].gras);
    for (size_t k = 1; k < g.traces.size(); ++k) EXPECT_FALSE(g.traces[k].gras) << k;
    // The rms and phase notations (columns 3 and 6) are notations but not bold.
    for (int colonne : {3, 6}) {
        g.traces.clear();
        ASSERT_TRUE(liste->Event_CellTextPaint(g, rangee, colonne, 0, 20)) << colonne;
        ASSERT_FALSE(g.traces.empty());
        for (const auto& t : g.traces) EXPECT_FALSE(t.gras) << colonne;
    }
    // The phase value (column 7) is drawn by the list.
    EXPECT_FALSE(liste->Event_CellTextPaint(g, rangee, 7, 0, 20));
}

TEST_F(ListBoxNomenclatureTest, OptionClickDragsTheWholeListAsTextThenSelectsTheRow) {
    std::vector<std::string> tires;
    liste->executerDrag = [&](QDrag& d) { tires.push_back(d.mimeData()->text().toStdString()); };
    // An empty list drags nothing.
    liste->LancerDragTexte(0);
    EXPECT_TRUE(tires.empty());
    auto r = Placer(11, 40, 20);
    auto e = Placer(9, 20, 20);
    Placer(19, 30, 30);   // a point name: an empty line
    ASSERT_EQ(liste->rowCount(), 3);
    std::string attendu;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) attendu += "\n";
        attendu += schema->TexteProprietesComposant(std::stoi(liste->TexteCellule(i, 0)));
    }
    ASSERT_EQ(attendu.back(), '\n');   // the label's line is empty and comes last here
    schema->ViderSelection();
    liste->SelectionnerElement(0);
    const int rangee = RangeeDe(e);
    ClicCellule(rangee, 3, Qt::AltModifier);
    ASSERT_EQ(tires.size(), 1u);
    EXPECT_EQ(tires[0], attendu);
    EXPECT_EQ(std::count(tires[0].begin(), tires[0].end(), '\n'), 2);
    // The clicked row and its component are selected; no editor opened.
    EXPECT_EQ(liste->RangeeSelectionnee(), rangee);
    EXPECT_TRUE(e->selectionne());
    EXPECT_FALSE(r->selectionne());
    // Ctrl+Alt does the same; an Alt-click on the selected row keeps it.
    ClicCellule(rangee, 2, Qt::AltModifier | Qt::ControlModifier);
    ASSERT_EQ(tires.size(), 2u);
    EXPECT_EQ(tires[1], attendu);
    EXPECT_EQ(liste->RangeeSelectionnee(), rangee);
    // Ctrl alone too, on the selected row (which it keeps) as on another one.
    ClicCellule(rangee, 2, Qt::ControlModifier);
    ASSERT_EQ(tires.size(), 3u);
    EXPECT_EQ(tires[2], attendu);
    EXPECT_EQ(liste->RangeeSelectionnee(), rangee);
    ClicCellule(RangeeDe(r), 3, Qt::ControlModifier);
    ASSERT_EQ(tires.size(), 4u);
    EXPECT_EQ(liste->RangeeSelectionnee(), RangeeDe(r));
    ClicCellule(rangee, 2);
    EXPECT_EQ(tires.size(), 4u);
    // A plain click drags nothing.
    ClicCellule(RangeeDe(r), 2);
    EXPECT_EQ(tires.size(), 4u);
    EXPECT_TRUE(r->selectionne());
}

TEST_F(ListBoxNomenclatureTest, HelpTextNamesTheCellUnderThePointer) {
    std::string aide;
    liste->surTagCellule = [&](const std::string& t) { aide = t; };
    auto r = Placer(11, 40, 20);
    const int rangee = RangeeDe(r);
    const QRect valeur = liste->visualItemRect(liste->item(rangee, 3));
    QTest::mouseMove(liste->viewport(), valeur.center());
    EXPECT_EQ(aide, "Resistor : value");
    const int l = liste->LargeurColonneCourante();
    const int y = valeur.center().y();
    // Column 9, a cell beyond the row's last and the space below the rows: empty.
    QTest::mouseMove(liste->viewport(), QPoint(7 * l + 5, y));
    EXPECT_EQ(aide, "");
    QTest::mouseMove(liste->viewport(), valeur.center());
    QTest::mouseMove(liste->viewport(), QPoint(5 * l + 5, y));
    EXPECT_EQ(aide, "");
    QTest::mouseMove(liste->viewport(), QPoint(l + 5, y));
    EXPECT_EQ(aide, "Resistor : value");
    QTest::mouseMove(liste->viewport(), QPoint(l + 5, y + 3 * liste->rowHeight(0)));
    EXPECT_EQ(aide, "");
    // Leaving the list.
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(liste, &sortie);
    EXPECT_EQ(aide, "Circuit properties");
}

// A cell text holding a TAB or a line end, typed or pasted in place, is refused whole
// with a beep: the row shows the model's line again, the component and the schema are
// as they were, and the document is not marked modified.
TEST_F(ListBoxNomenclatureTest, ACellTextWithATabOrALineEndIsRefused) {
    circuit_test::PiloteInstalle pilote;
    auto e = Placer(9, 20, 20);
    auto r = Placer(11, 40, 20);
    struct Cas {
        std::shared_ptr<CBloc> bloc;
        int colonne;
        std::string texte;
    };
    const Cas cas[] = {
        {e, 2, "E7\tabc"}, {e, 2, "E7\t3"}, {e, 3, "7\tV"}, {e, 2, "E7\n"},
        {r, 3, "47\r\n"},  {r, 2, "R7\tx"}, {r, 3, "\t"},   {r, 2, "R2\rR3"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const int rangee = RangeeDe(c.bloc);
        ASSERT_GE(rangee, 0);
        const std::string ligne = c.bloc->Nomenclature();
        const int bipsAvant = bips;
        liste->donneesModifiees = false;
        liste->EditerCellule(rangee, c.colonne, c.texte);
        EXPECT_EQ(bips, bipsAvant + 1);
        EXPECT_EQ(c.bloc->Nomenclature(), ligne);
        EXPECT_EQ(liste->ProprietesElement(rangee), ligne);
        EXPECT_FALSE(liste->donneesModifiees);
        EXPECT_EQ(liste->TestConformiteSchema(), "aucune erreur");
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    }
    EXPECT_TRUE(pilote.pilote.messages.empty());
    EXPECT_EQ(e->GetLitteral()->Notation(), "E1");
    EXPECT_EQ(r->GetLitteral()->Notation(), "R1");
}

// Turning or reversing a component takes it out of the schema and puts it back, so its
// line moves in the component list: the rows are rebuilt (each row shows
// its own component) and the row shown selected still shows the selected component.
TEST_F(ListBoxNomenclatureTest, RowsFollowAComponentTurnedOrReversed) {
    auto a = Placer(11, 20, 20);
    auto b = Placer(11, 40, 20);
    auto c = Placer(9, 60, 20);
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(liste->rowCount(), 3);
    struct Cas {
        int outil;
        std::shared_ptr<CBloc> touche;
        int i;
    };
    int deplacees = 0;
    for (const Cas& k : {Cas{3, a, 20}, Cas{8, b, 40}, Cas{3, c, 60}}) {
        SCOPED_TRACE(k.outil);
        Outil(k.outil);
        // The selected component: the first of the list that is not touched, chosen in the list.
        auto choisi = k.touche == a ? b : a;
        liste->clearSelection();
        ClicCellule(RangeeDe(choisi), 2);
        ASSERT_EQ(liste->RangeeSelectionnee(), RangeeDe(choisi));
        const int avant = RangeeDe(k.touche);
        Cliquer(Pixel(k.i, 20));
        if (RangeeDe(k.touche) != avant) ++deplacees;
        EXPECT_EQ(liste->TestConformiteSchema(), "aucune erreur");
        for (int r = 0; r < liste->rowCount(); ++r)
            EXPECT_EQ(liste->ProprietesElement(r), schema->GetNomenclature(liste)->ProprietesElement(r)) << r;
        EXPECT_EQ(liste->RangeeSelectionnee(), RangeeDe(choisi));
        const auto vues = liste->selectionModel()->selectedRows();
        ASSERT_EQ(vues.size(), 1);
        EXPECT_EQ(vues.first().row(), RangeeDe(choisi));
    }
    EXPECT_GE(deplacees, 2);
    EXPECT_EQ(bips, 0);
}

// Moving the selection (an arrow key, or a drag) takes its components out and puts them
// back: the rows are rebuilt and the row shown selected follows the canvas's selection.
TEST_F(ListBoxNomenclatureTest, RowsFollowComponentsMovedByKeyOrDrag) {
    auto a = Placer(11, 20, 20);
    auto b = Placer(11, 40, 20);
    auto c = Placer(11, 60, 20);
    ASSERT_TRUE(a && b && c);
    Outil(1);
    int deplacees = 0;
    // The first row's component each time: a by the Down key, then b by a drag.
    struct Cas {
        std::shared_ptr<CBloc> bloc;
        int i;
        bool touche;
    };
    for (const Cas& k : {Cas{a, 20, true}, Cas{b, 40, false}}) {
        SCOPED_TRACE(k.i);
        Cliquer(Pixel(k.i, 20));
        ASSERT_TRUE(k.bloc->selectionne());
        const int avant = RangeeDe(k.bloc);
        const int j = k.touche ? 21 : 25;
        if (k.touche) QTest::keyClick(canvas, Qt::Key_Down);
        else Glisser(Pixel(k.i, 20), Pixel(k.i, j));
        ASSERT_TRUE(schema->ElementUniqueALaPosition(CPosition(k.i, j)) == k.bloc);
        if (RangeeDe(k.bloc) != avant) ++deplacees;
        EXPECT_EQ(liste->TestConformiteSchema(), "aucune erreur");
        for (int r = 0; r < liste->rowCount(); ++r)
            EXPECT_EQ(liste->ProprietesElement(r), schema->GetNomenclature(liste)->ProprietesElement(r)) << r;
        // The row shown selected is the selected component's, none when the move left
        // nothing selected.
        EXPECT_EQ(liste->RangeeSelectionnee(), k.bloc->selectionne() ? RangeeDe(k.bloc) : -1);
    }
    EXPECT_EQ(deplacees, 2);
    EXPECT_EQ(bips, 0);
}
