// The component list under the user's hands, through the window's own mouse and key
// events (as the window system delivers them, keys to the widget that has the
// keyboard): a double-click on a row's name followed by typed keys renames that row's
// component, whether the row was selected or not and however fast the keys follow; a
// first click on a row selects it and opens no editor; a cell that holds nothing
// editable opens no editor, whatever the user presses on it.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EditeurTestSupport.h"
#include "circuit/CNomenclature.h"
#include "core/CAssertion.h"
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
    void Touche(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(fenetre->windowHandle(), k, m); }
    void Taper(const std::string& texte, int pause) {
        for (char c : texte) {
            QTest::keyClick(fenetre->windowHandle(), c);
            if (pause > 0) QTest::qWait(pause);
        }
    }
    // A key pressed or released as the keyboard reports it: its code, the keys held
    // (before the press of a modifier, without it), the text it types.
    void Presse(int touche, Qt::KeyboardModifiers m = {}, const QString& texte = {}) {
        QTest::simulateEvent(fenetre->windowHandle(), true, touche, m, texte, false);
    }
    void Relache(int touche, Qt::KeyboardModifiers m = {}, const QString& texte = {}) {
        QTest::simulateEvent(fenetre->windowHandle(), false, touche, m, texte, false);
    }
    // A capital as the user types it: Shift pressed, the letter with Shift held, both released.
    void Majuscule(char c) { QTest::keyClick(fenetre->windowHandle(), c, Qt::ShiftModifier); }
    // What an input method hands the widget that has the keyboard: a text being composed
    // and a text committed.
    void Methode(const QString& compose, const QString& valide) {
        QInputMethodEvent e(compose, {});
        if (!valide.isEmpty()) e.setCommitString(valide);
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QApplication::sendEvent(w, &e);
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

// A click on the name of the selected row, then a new name typed at once with capitals,
// as the keyboard reports the keys: a modifier pressed alone (Shift, Ctrl, Alt, AltGr),
// Caps Lock, a dead key, the compose key or an input method's composing keeps the edit
// waiting, and the letters are the editor's; the component is renamed, the row and the
// canvas show it, and nothing opens later.
TEST_F(ClicsListeNomenclature, ANameWithCapitalsTypedAtOnceOnTheSelectedRowIsTaken) {
    testsupport::PiloteInstalle pilote;
    struct Cas {
        const char* comment;
        std::function<void()> taper;
        const char* notation;
    };
    const Qt::KeyboardModifiers maj = Qt::ShiftModifier;
    const Cas cas[] = {
        {"Shift held over both letters",
         [&] {
             Presse(Qt::Key_Shift);
             Presse(Qt::Key_R, maj, "R");
             Relache(Qt::Key_R, maj, "R");
             Presse(Qt::Key_A, maj, "A");
             Relache(Qt::Key_A, maj, "A");
             Relache(Qt::Key_Shift, maj);
         },
         "RA"},
        {"Shift pressed for each letter", [&] { Majuscule('R'); Majuscule('B'); }, "RB"},
        {"a capital, then a small letter", [&] { Majuscule('R'); Taper("c", 0); }, "Rc"},
        {"Caps Lock",
         [&] {
             Presse(Qt::Key_CapsLock);
             Relache(Qt::Key_CapsLock);
             for (const char* t : {"R", "D"}) {
                 Presse(Qt::Key_R + (t[0] - 'R'), {}, t);
                 Relache(Qt::Key_R + (t[0] - 'R'), {}, t);
             }
             Presse(Qt::Key_CapsLock);
             Relache(Qt::Key_CapsLock);
         },
         "RD"},
        {"Shift, Ctrl and Alt pressed alone first",
         [&] {
             Presse(Qt::Key_Shift);
             Relache(Qt::Key_Shift, maj);
             Presse(Qt::Key_Control);
             Relache(Qt::Key_Control, Qt::ControlModifier);
             Presse(Qt::Key_Alt);
             Relache(Qt::Key_Alt, Qt::AltModifier);
             Majuscule('R');
             Majuscule('E');
         },
         "RE"},
        {"AltGr pressed alone, then AltGr's letter reported as Ctrl+Alt",
         [&] {
             Presse(Qt::Key_AltGr);
             Relache(Qt::Key_AltGr);
             Presse(Qt::Key_Control);
             Presse(Qt::Key_Alt, Qt::ControlModifier);
             Presse(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier, "R");
             Relache(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier, "R");
             Relache(Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
             Relache(Qt::Key_Control, Qt::ControlModifier);
             Majuscule('F');
         },
         "RF"},
        {"a dead key", [&] { Presse(Qt::Key_Dead_Circumflex); Relache(Qt::Key_Dead_Circumflex); Majuscule('R'); Majuscule('G'); }, "RG"},
        {"the compose key", [&] { Presse(Qt::Key_Multi_key); Relache(Qt::Key_Multi_key); Majuscule('R'); Majuscule('H'); }, "RH"},
        {"an input method composing, then committing", [&] { Methode("R", ""); Methode("", "RJ"); }, "RJ"},
        {"an input method committing at once", [&] { Methode("", "RK"); }, "RK"},
    };
    const auto cible = blocs[1];
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.comment);
        const int rangee = RangeeDe(cible);
        if (liste->RangeeSelectionnee() != rangee) Clic(rangee, 2);
        ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(cible));
        Clic(rangee, 2);
        ASSERT_EQ(Editeur(), nullptr);
        k.taper();
        if (HasFatalFailure()) return;
        QLineEdit* e = Editeur();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(liste->indexAt(e->geometry().center()), liste->model()->index(rangee, 2));
        EXPECT_EQ(e->text().toStdString(), k.notation);
        Touche(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(cible->GetLitteral()->Notation(), k.notation);
        ASSERT_EQ(RangeeDe(cible), rangee);
        EXPECT_EQ(liste->TexteCellule(rangee, 2), k.notation);
        EXPECT_EQ(Editeur(), nullptr);
        ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(cible));
        EXPECT_EQ(liste->TestConformiteSchema(), "aucune erreur");
        for (const auto& b : blocs) {
            if (b != cible) {
                EXPECT_NE(b->GetLitteral()->Notation(), k.notation);
            }
        }
    }
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(Editeur(), nullptr);
    EXPECT_TRUE(pilote.pilote.messages.empty());
}

// The keys that move the row (the arrows, the first letters of a notation, Page Down,
// Ctrl+Home, Ctrl+End, an input method's text) move the component selected on the
// canvas with it; F2 then renames the component that both show, and none other.
TEST_F(ClicsListeNomenclature, TheKeysThatMoveTheRowMoveTheCanvasSelectionWithIt) {
    testsupport::PiloteInstalle pilote;
    // The rows: the three resistors R1, R2, R3, the source E1, the voltmeter U1.
    struct Cas {
        int depart;   // the row clicked first
        std::function<void()> touches;
        int arrivee;  // the row the keys select
        const char* notation;
    };
    const Cas cas[] = {
        {4, [&] { Majuscule('R'); }, 0, "Rs"},
        {1, [&] { Touche(Qt::Key_Down); }, 2, "Rt"},
        {3, [&] { Touche(Qt::Key_Up); Touche(Qt::Key_Up); }, 1, "Ru"},
        {0, [&] { Majuscule('U'); }, 4, "Uv"},
        {4, [&] { Touche(Qt::Key_Home, Qt::ControlModifier); }, 0, "Rw"},
        {0, [&] { Touche(Qt::Key_End, Qt::ControlModifier); }, 4, "Ux"},
        {1, [&] { Touche(Qt::Key_PageDown); }, 4, "Uz"},
        {2, [&] { Methode("", "E"); }, 3, "Ey"},
    };
    ASSERT_EQ(liste->TexteCellule(3, 2), "E1");
    ASSERT_EQ(liste->TexteCellule(4, 2), "U1");
    const auto blocDeRangee = [this](int r) {
        for (const auto& b : blocs)
            if (RangeeDe(b) == r) return b;
        return std::shared_ptr<CBloc>();
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.notation);
        const auto depart = blocDeRangee(k.depart);
        ASSERT_NE(depart, nullptr);
        // The search of the rows starts anew, as after a pause (from the row after the
        // current one, or from that row within the pause: the keys start from rows that
        // the search does not find).
        liste->keyboardSearch(QString());
        Clic(k.depart, 2);
        ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(depart));
        k.touches();
        if (HasFatalFailure()) return;
        const auto cible = blocDeRangee(k.arrivee);
        ASSERT_NE(cible, nullptr);
        ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(cible));
        std::vector<std::string> avant;
        for (const auto& b : blocs) avant.push_back(b->GetLitteral()->Notation());
        // The current cell on the notation, then F2 and a new name.
        while (liste->currentIndex().column() > 2) Touche(Qt::Key_Left);
        Touche(Qt::Key_F2);
        ASSERT_NE(Editeur(), nullptr);
        Touche(Qt::Key_A, Qt::ControlModifier);
        Majuscule(k.notation[0]);
        Taper(k.notation + 1, 0);
        Touche(Qt::Key_Return);
        QApplication::processEvents();
        for (size_t i = 0; i < blocs.size(); ++i)
            EXPECT_EQ(blocs[i]->GetLitteral()->Notation(), blocs[i] == cible ? std::string(k.notation) : avant[i]);
        ASSERT_NO_FATAL_FAILURE(SelectionsAccordees(cible));
    }
    EXPECT_TRUE(pilote.pilote.messages.empty());
}

// A seeded random walk of the keys a student presses on the list and its cell editor
// (letters, small or capital, with Shift held or with Caps Lock on; Shift, Ctrl, Alt,
// AltGr, Caps Lock, a dead key pressed alone; Ctrl and Alt with a letter; the arrows,
// F2, Escape, Return; an input method's text), with clicks on the rows' cells between
// them. After each step no internal check was reached; the list and the canvas agree (a
// row shown selected is that of the one component selected on the canvas, no row is
// shown selected when the canvas has no single component of a row, an editor open is
// on the row shown selected); every row shows its component's line; and a letter typed
// while a click of the selected row waits to edit its name is the first text of that
// name's editor, whatever modifier or lock key came between.
TEST_F(ClicsListeNomenclature, ARandomWalkOfKeysKeepsTheListAndTheCanvasAgreeing) {
    testsupport::PiloteInstalle pilote;
    unsigned graine = 73;
    if (const char* autre = std::getenv("ZANDRUP_GRAINE")) graine += static_cast<unsigned>(std::atoi(autre));
    std::mt19937 gen(graine);
    const auto tirer = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    bool majuscules = false;      // Caps Lock on
    bool attente = false;         // a click of the selected row waits to edit its cell
    QModelIndex celluleAttendue;  // that cell
    int ouvertures = 0;           // editors the walk saw opened by a key during a wait
    std::string action;
    std::string avant;            // the steps before, for the messages
    const auto lettre = [&](bool maj) {
        const char c = "raeux1"[tirer(6)];
        const bool capitale = std::isalpha(static_cast<unsigned char>(c)) && (maj != majuscules);
        const QString texte = QString(QChar(capitale ? std::toupper(c) : c));
        const int code = std::isalpha(static_cast<unsigned char>(c)) ? Qt::Key_A + (c - 'a') : Qt::Key_1;
        const Qt::KeyboardModifiers m = maj ? Qt::ShiftModifier : Qt::KeyboardModifiers();
        action += std::string(" '") + texte.toStdString() + "'" + (maj ? " with Shift" : "");
        if (maj) Presse(Qt::Key_Shift);
        Presse(code, m, texte);
        Relache(code, m, texte);
        if (maj) Relache(Qt::Key_Shift, m);
        return true;
    };
    // The agreement of the list and the canvas.
    const auto accordees = [&]() -> std::string {
        const auto vues = liste->selectionModel()->selectedRows();
        const auto selection = schema->ElementsSelectionnes();
        const int n = selection ? selection->Count() : 0;
        const int seul = n == 1 ? schema->GetNomenclature(liste)->IndexElement(selection->ElementNumero(1)->ID()) : -1;
        if (vues.size() > 1) return "several rows selected";
        const int rangee = vues.isEmpty() ? -1 : vues.first().row();
        if (rangee != seul) return "the list shows row " + std::to_string(rangee) + ", the canvas row " + std::to_string(seul);
        if (liste->RangeeSelectionnee() != rangee) return "the list holds row " + std::to_string(liste->RangeeSelectionnee());
        if (QLineEdit* e = Editeur()) {
            const int r = liste->indexAt(e->geometry().center()).row();
            if (r != rangee) return "an editor on row " + std::to_string(r) + ", row " + std::to_string(rangee) + " shown";
        }
        return {};
    };
    for (int pas = 0; pas < 500; ++pas) {
        if (!action.empty()) avant = (avant.size() > 600 ? avant.substr(avant.size() - 600) : avant) + action + "\n";
        action = "step " + std::to_string(pas) + ":";
        try {
            const bool editeurAvant = Editeur() != nullptr;
            bool tapee = false;   // the step typed a character
            bool rien = false;    // the step pressed only keys that type nothing
            switch (tirer(16)) {
            case 0: case 1: case 2: tapee = lettre(false); break;
            case 3: case 4: tapee = lettre(true); break;
            case 5:
                action += " Shift alone";
                Presse(Qt::Key_Shift);
                Relache(Qt::Key_Shift, Qt::ShiftModifier);
                rien = true;
                break;
            case 6: {
                const bool seul = tirer(2) == 0;
                const Qt::Key cle = tirer(2) == 0 ? Qt::Key_Control : Qt::Key_Alt;
                const Qt::KeyboardModifier m = cle == Qt::Key_Control ? Qt::ControlModifier : Qt::AltModifier;
                action += std::string(cle == Qt::Key_Control ? " Ctrl" : " Alt") + (seul ? " alone" : " with a letter");
                Presse(cle);
                if (!seul) {
                    const int code = Qt::Key_A + tirer(26);
                    const QString texte = QString(QChar('a' + (code - Qt::Key_A)));
                    Presse(code, m, texte);
                    Relache(code, m, texte);
                }
                Relache(cle, m);
                rien = seul;
                break;
            }
            case 7: {
                const int cle = tirer(3) == 0 ? Qt::Key_AltGr : tirer(2) == 0 ? Qt::Key_Dead_Acute : Qt::Key_CapsLock;
                action += cle == Qt::Key_AltGr ? " AltGr alone" : cle == Qt::Key_CapsLock ? " Caps Lock" : " a dead key";
                Presse(cle);
                Relache(cle);
                if (cle == Qt::Key_CapsLock) majuscules = !majuscules;
                rien = true;
                break;
            }
            case 8: case 9: {
                static const Qt::Key fleches[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
                const Qt::Key f = fleches[tirer(4)];
                const int t = tirer(4);
                const Qt::KeyboardModifiers m = t == 0 ? Qt::ShiftModifier : t == 1 ? Qt::ControlModifier : Qt::KeyboardModifiers();
                action += " arrow " + std::to_string(f - Qt::Key_Left) + " modifiers " + std::to_string(t);
                Touche(f, m);
                break;
            }
            case 10: action += " F2"; Touche(Qt::Key_F2); break;
            case 11: action += " Escape"; Touche(Qt::Key_Escape); break;
            case 12: action += " Return"; Touche(Qt::Key_Return); break;
            case 13: {
                const QString t = QString(QChar("RaEu"[tirer(4)]));
                action += " input method " + t.toStdString();
                Methode("", t);
                tapee = true;
                break;
            }
            default: {
                // A click on a cell of a row (its notation mostly), or on the row selected.
                const auto vues = liste->selectionModel()->selectedRows();
                int r = tirer(liste->rowCount());
                if (!vues.isEmpty() && tirer(2) == 0) r = vues.first().row();
                const int c = tirer(3) == 0 ? 3 : 2;
                const bool selectionnee = !vues.isEmpty() && vues.first().row() == r;
                action += " click " + std::to_string(r) + "," + std::to_string(c) + (selectionnee ? " (selected)" : "");
                Clic(r, c);
                QApplication::processEvents();
                const bool editable = liste->item(r, c) && (liste->item(r, c)->flags() & Qt::ItemIsEditable);
                attente = selectionnee && editable && !editeurAvant && Editeur() == nullptr;
                celluleAttendue = liste->model()->index(r, c);
                break;
            }
            }
            if (HasFatalFailure()) return;
            QApplication::processEvents();
            // A wait goes on over the keys that type nothing; a key that types opens the
            // cell's editor (and its timer may have opened it already); another key ends
            // the wait.
            if (attente && tapee) {
                QLineEdit* e = Editeur();
                ASSERT_NE(e, nullptr) << avant << action;
                ASSERT_EQ(liste->indexAt(e->geometry().center()), celluleAttendue) << avant << action;
                ++ouvertures;
            }
            if (!rien && action.find(" click ") == std::string::npos) attente = false;
        } catch (const AssertionEchouee& e) {
            FAIL() << "internal check " << e.Code() << " reached at " << action;
        }
        const std::string desaccord = accordees();
        ASSERT_EQ(desaccord, "") << avant << action;
        ASSERT_EQ(schema->TestConformite(), "aucune erreur") << avant << action;
        if (Editeur() == nullptr) {
            ASSERT_EQ(liste->TestConformiteSchema(), "aucune erreur") << avant << action;
        }
    }
    // Caps Lock put back as it was.
    if (majuscules) {
        Presse(Qt::Key_CapsLock);
        Relache(Qt::Key_CapsLock);
    }
    EXPECT_GE(ouvertures, 5);
}
