// The component list under the user's hands, through the window's own mouse and key
// events (as the window system delivers them, keys to the widget that has the
// keyboard): a double-click on a row's name followed by typed keys renames that row's
// component, whether the row was selected or not and however fast the keys follow; a
// first click on a row selects it and opens no editor; a cell that holds nothing
// editable opens no editor, whatever the user presses on it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

#include "EditeurTestSupport.h"
#include "circuit/CNomenclature.h"
#include "editor/CListBoxNomenclature.h"

using namespace editeur_test;

namespace {

class ClicsListeNomenclature : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        liste = new CListBoxNomenclature(fenetre.get());
        liste->setGeometry(70, 600, 800, 100);
        liste->show();
        liste->Event_Open(schema);
        liste->SetCanvasSchema(canvas);
        canvas->SetListBoxNomenclature(liste);
        liste->montrerMenu = [](QMenu&) { return std::string(); };
        const char* const classes[] = {"CSourceTension", "CResistance", "CResistance", "CResistance", "CVoltmetre"};
        int k = 0;
        for (const char* classe : classes) {
            auto b = std::dynamic_pointer_cast<CBloc>(schema->NouvelElementSchema(classe));
            ASSERT_NE(b, nullptr) << classe;
            b->DeplacerALaPosition(CPosition(12 + 14 * k, 12));
            ASSERT_TRUE(schema->InsertionElement(b)) << classe;
            blocs.push_back(b);
            ++k;
        }
        liste->MAJAffichage();
        ASSERT_EQ(liste->rowCount(), 5);
        ASSERT_NE(fenetre->windowHandle(), nullptr);
    }

    int RangeeDe(const std::shared_ptr<CBloc>& b) const {
        return schema->GetNomenclature(liste)->IndexElement(b->ID());
    }
    // The point of a cell in the window, where the window system reports the mouse.
    QPoint Point(int r, int c) const {
        const QRect rect = liste->visualRect(liste->model()->index(r, c));
        return liste->viewport()->mapTo(fenetre.get(), rect.center());
    }
    void Clic(int r, int c) { QTest::mouseClick(fenetre->windowHandle(), Qt::LeftButton, {}, Point(r, c)); }
    void DoubleClic(int r, int c) { QTest::mouseDClick(fenetre->windowHandle(), Qt::LeftButton, {}, Point(r, c)); }
    // A key as the user types it: to the widget that has the keyboard.
    void Touche(Qt::Key k) { QTest::keyClick(fenetre->windowHandle(), k); }
    void Taper(const std::string& texte, int pause) {
        for (char c : texte) {
            QTest::keyClick(fenetre->windowHandle(), c);
            if (pause > 0) QTest::qWait(pause);
        }
    }
    // The cell editor shown, if any.
    QLineEdit* Editeur() const {
        for (QLineEdit* e : liste->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // The canvas selects exactly the component of the row the list shows selected.
    void SelectionsAccordees(const std::shared_ptr<CBloc>& attendu) {
        const int rangee = RangeeDe(attendu);
        const auto vues = liste->selectionModel()->selectedRows();
        ASSERT_EQ(vues.size(), 1);
        EXPECT_EQ(vues.first().row(), rangee);
        EXPECT_EQ(liste->RangeeSelectionnee(), rangee);
        EXPECT_EQ(schema->NombreElementsSelectionnes(), 1);
        for (const auto& b : blocs) EXPECT_EQ(b->selectionne(), b == attendu) << b->GetLitteral()->Notation();
    }

    CListBoxNomenclature* liste = nullptr;
    std::vector<std::shared_ptr<CBloc>> blocs;   // E1, R1, R2, R3, the voltmeter
};

} // namespace

// The keys right after the double-click, or after short pauses (all shorter than the
// double-click interval, within which a click of a selected row waits before editing).
TEST_F(ClicsListeNomenclature, ADoubleClickOnAnUnselectedRowsNameThenKeysRenamesThatComponent) {
    testsupport::PiloteInstalle pilote;
    struct Cas {
        int choisi;     // the row selected first
        int renomme;    // the row double-clicked
        const char* notation;
        int avant;      // pause after the double-click, ms
        int entre;      // pause between keys, ms
    };
    const Cas cas[] = {
        {0, 2, "Rqa", 0, 0}, {1, 3, "Rqb", 0, 0}, {3, 1, "Rqc", 20, 10}, {2, 0, "Eqd", 100, 40}, {0, 4, "Vqe", 250, 0},
    };
    ASSERT_LT(250, QApplication::doubleClickInterval());
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.notation);
        const auto cible = blocs[static_cast<size_t>(k.renomme)];
        Clic(RangeeDe(blocs[static_cast<size_t>(k.choisi)]), 2);
        ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(blocs[static_cast<size_t>(k.choisi)]));
        const int rangee = RangeeDe(cible);
        DoubleClic(rangee, 2);
        if (k.avant > 0) QTest::qWait(k.avant);
        Taper(k.notation, k.entre);
        Touche(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(cible->GetLitteral()->Notation(), k.notation);
        ASSERT_EQ(RangeeDe(cible), rangee);
        EXPECT_EQ(liste->TexteCellule(rangee, 2), k.notation);
        EXPECT_EQ(Editeur(), nullptr);
        ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(cible));
        EXPECT_EQ(liste->TestConformiteSchema(), "aucune erreur");
        // Nothing opens later either.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_EQ(Editeur(), nullptr);
        EXPECT_EQ(cible->GetLitteral()->Notation(), k.notation);
    }
    EXPECT_TRUE(pilote.pilote.messages.empty());
}

// A click on the selected row's name waits out the double-click interval before its
// editor opens; keys typed meanwhile open it at once and are its text, instead of
// searching the rows. Another key (an arrow) gives the edit up.
TEST_F(ClicsListeNomenclature, AClickOnTheSelectedRowsNameThenKeysRenamesItToo) {
    const auto cible = blocs[2];
    const int rangee = RangeeDe(cible);
    Clic(rangee, 2);
    Clic(rangee, 2);
    EXPECT_EQ(Editeur(), nullptr);
    Taper("Rqf", 0);
    QLineEdit* e = Editeur();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(liste->indexAt(e->geometry().center()), liste->model()->index(rangee, 2));
    Touche(Qt::Key_Return);
    EXPECT_EQ(cible->GetLitteral()->Notation(), "Rqf");
    ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(cible));
    // An arrow after the click: the current cell moves, and no editor opens, there or on
    // the cell clicked.
    Clic(rangee, 2);
    Touche(Qt::Key_Right);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(Editeur(), nullptr);
    EXPECT_EQ(liste->currentIndex(), liste->model()->index(rangee, 3));
}

// The last row, half hidden at the list's bottom: a click selects it where it lies
// (the rows do not scroll under the pointer), and a double-click on it renames it.
TEST_F(ClicsListeNomenclature, ARowHalfHiddenAtTheBottomIsClickedWhereItLies) {
    const int h = liste->rowHeight(0);
    liste->resize(liste->width(), liste->height() - liste->viewport()->height() + 4 * h + h / 2);
    const auto cible = blocs[4];
    const int rangee = RangeeDe(cible);
    const QRect visible = liste->visualRect(liste->model()->index(rangee, 2)) & liste->viewport()->rect();
    ASSERT_GT(visible.height(), 2);
    ASSERT_LT(visible.height(), h);
    const QPoint p = liste->viewport()->mapTo(fenetre.get(), visible.center());
    QTest::mouseClick(fenetre->windowHandle(), Qt::LeftButton, {}, p);
    ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(cible));
    Clic(RangeeDe(blocs[0]), 2);
    QTest::mouseDClick(fenetre->windowHandle(), Qt::LeftButton, {}, p);
    Taper("Vqg", 0);
    Touche(Qt::Key_Return);
    EXPECT_EQ(cible->GetLitteral()->Notation(), "Vqg");
    ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(cible));
}

// A first click on a row selects the row and its component and opens no editor, even
// once the double-click interval has passed; a click on the row then selected edits the
// cell clicked.
TEST_F(ClicsListeNomenclature, AFirstClickSelectsTheRowAndOpensNoEditor) {
    for (int colonne : {2, 3}) {
        SCOPED_TRACE(colonne);
        const auto b = blocs[static_cast<size_t>(colonne - 1)];
        const int rangee = RangeeDe(b);
        Clic(rangee, colonne);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_EQ(Editeur(), nullptr);
        ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(b));
        Clic(rangee, colonne);
        (void)QTest::qWaitFor([this] { return Editeur() != nullptr; }, 10000);
        QLineEdit* e = Editeur();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(liste->indexAt(e->geometry().center()), liste->model()->index(rangee, colonne));
        Touche(Qt::Key_Escape);
        EXPECT_EQ(Editeur(), nullptr);
    }
}

// F2, a double-click or a click of the selected row on a cell that holds nothing
// editable (beyond the row's last cell, or a cell shown only) opens no editor, and
// what is typed there leaves nothing in the row; an editable cell of the same row
// opens one.
TEST_F(ClicsListeNomenclature, ACellWithNothingEditableOpensNoEditor) {
    struct Cas {
        int bloc;
        int colonne;
        bool editable;
    };
    // The voltmeter's last cell is 2, a resistor's 4 (its unit, shown only).
    const Cas cas[] = {{4, 3, false}, {4, 5, false}, {4, 8, false}, {4, 9, false}, {1, 4, false},
                       {1, 6, false}, {1, 9, false}, {4, 2, true},  {1, 3, true}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::to_string(k.bloc) + "," + std::to_string(k.colonne));
        const auto b = blocs[static_cast<size_t>(k.bloc)];
        const int rangee = RangeeDe(b);
        const std::string ligne = schema->GetNomenclature(liste)->ProprietesElement(rangee);
        // The row selected from its first cell, then the cell made current with the arrows.
        Clic(rangee, 2);
        ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(b));
        for (int c = 2; c < k.colonne; ++c) Touche(Qt::Key_Right);
        ASSERT_EQ(liste->currentIndex(), liste->model()->index(rangee, k.colonne));
        Touche(Qt::Key_F2);
        EXPECT_EQ(Editeur() != nullptr, k.editable);
        if (k.editable) {
            Touche(Qt::Key_Escape);
            continue;
        }
        Taper("ZZ", 0);
        Touche(Qt::Key_Return);
        // A double-click on it, and a click of the selected row.
        DoubleClic(rangee, k.colonne);
        EXPECT_EQ(Editeur(), nullptr);
        Taper("ZZ", 0);
        Clic(rangee, k.colonne);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_EQ(Editeur(), nullptr);
        Taper("ZZ", 0);
        Touche(Qt::Key_Return);
        QApplication::processEvents();
        for (int c = 0; c < liste->columnCount(); ++c) EXPECT_EQ(liste->TexteCellule(rangee, c).find("ZZ"), std::string::npos) << c;
        EXPECT_EQ(schema->GetNomenclature(liste)->ProprietesElement(rangee), ligne);
        EXPECT_EQ(liste->TestConformiteSchema(), "aucune erreur");
    }
}

// A double-click on an empty cell of a row not selected: the row and its component are
// selected, no editor opens.
TEST_F(ClicsListeNomenclature, ADoubleClickOnAnEmptyCellOfAnotherRowOnlySelectsIt) {
    Clic(RangeeDe(blocs[1]), 2);
    const int rangee = RangeeDe(blocs[4]);
    DoubleClic(rangee, 6);
    Taper("ZZ", 0);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(Editeur(), nullptr);
    ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(blocs[4]));
    EXPECT_EQ(liste->TexteCellule(rangee, 6), "");
}
