// The caution that tells why an edit of the circuit was refused (a notation or a value
// typed in the component list, a paste with no room) lasts until an edit is accepted:
// then the message panel closes, when it still shows that caution. A message that took
// its place (the reason a switching on failed) stays, for it is still true.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/ImagesEssai.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CLitteral.h"
#include "circuit/CBloc.h"
#include "circuit/CNomenclature.h"
#include "circuit/CPressePapierZandrup.h"
#include "editor/CBoutonPalette.h"
#include "editor/CCanvasSchema.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"

using namespace fenetre_test;

namespace {

class CautionsEdition : public FenetreInstrumentsTest {
protected:
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    CCanvasSchema* Canvas() const { return fenetre->EditeurSchema()->canvasSchema; }
    std::string Message() const { return fenetre->TexteMessage().toStdString(); }

    // Two resistors, R1 and R2, alone on the board; returns their IDs.
    std::pair<int32_t, int32_t> DeuxResistances() {
        Placer("CResistance", 20, 20);
        Placer("CResistance", 20, 35);
        fenetre->Rafraichir();
        QApplication::processEvents();
        CSchema& s = pilote->Schema();
        auto r1 = std::dynamic_pointer_cast<CBloc>(s.ElementUniqueALaPosition(CPosition(20, 20)));
        auto r2 = std::dynamic_pointer_cast<CBloc>(s.ElementUniqueALaPosition(CPosition(20, 35)));
        EXPECT_TRUE(r1 && r2);
        return {r1 ? r1->ID() : 0, r2 ? r2->ID() : 0};
    }
    int Rangee(int32_t id) const { return pilote->Schema().GetNomenclature(Liste())->IndexElement(id); }
    // Types the text into the element's cell with the list's own editor, as the user does.
    void Taper(int32_t id, int colonne, const char* texte) {
        const int rangee = Rangee(id);
        ASSERT_GE(rangee, 0);
        Liste()->editItem(Liste()->item(rangee, colonne));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        ASSERT_NE(editeur, Liste());
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, texte);
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    }
    std::string Cellule(int32_t id, int colonne) const { return Liste()->TexteCellule(Rangee(id), colonne); }
    QPoint Pixel(int i, int j) const {
        const int pas = pilote->Schema().GetPasGrille();
        return QPoint(i * pas - Canvas()->xImageCourant(), j * pas - Canvas()->yImageCourant());
    }
};

} // namespace

// Each refusal shows its caution and leaves the cell as it was; the next edit accepted,
// of the same element or of another one, in the same column or another, closes it.
TEST_F(CautionsEdition, ARefusedEditsCautionGoesOnceAnEditIsAccepted) {
    const auto [r1, r2] = DeuxResistances();
    Placer("CDiode", 40, 40);
    fenetre->Rafraichir();
    QApplication::processEvents();
    struct Cas {
        bool premier;
        int colonne;
        const char* refuse;
        const char* caution;
        bool premierAccepte;
        int colonneAcceptee;
        const char* accepte;
        const char* affiche;
    };
    const Cas cas[] = {
        {true, 2, "1R", "1R : incorrect notation", true, 2, "Ra", "Ra"},
        {true, 2, "D1", "D1 : this notation can't be shared", false, 2, "Rb", "Rb"},
        {true, 2, "VsatH", "VsatH : reserved notation", true, 3, "47", "47.0"},
        {false, 3, "-5", "Negative value not allowed", true, 2, "Rc", "Rc"},
        {false, 3, "abc", "Incorrect number", false, 3, "22", "22.0"},
        {false, 2, "R 1", "R 1 : incorrect notation", true, 2, "Rd", "Rd"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.refuse);
        const int32_t id = c.premier ? r1 : r2;
        const std::string avant = Cellule(id, c.colonne);
        Taper(id, c.colonne, c.refuse);
        EXPECT_EQ(Cellule(id, c.colonne), avant);
        EXPECT_NE(Message().find(c.caution), std::string::npos) << Message();
        const int32_t autre = c.premierAccepte ? r1 : r2;
        Taper(autre, c.colonneAcceptee, c.accepte);
        EXPECT_EQ(Cellule(autre, c.colonneAcceptee), c.affiche);
        EXPECT_EQ(Message(), "");
    }
    testsupport::GarderImage(fenetre->grab(), "cautions_edition.png");
}

// A message shown after the refusal took its place and is still true: an accepted edit
// leaves it. A refusal that shows no caution (a beep) leaves the earlier one alone.
TEST_F(CautionsEdition, AMessageThatTookThePlaceOfTheCautionStays) {
    const auto [r1, r2] = DeuxResistances();
    Taper(r1, 2, "1R");
    ASSERT_NE(Message().find("incorrect notation"), std::string::npos);
    // Two resistors alone cannot be switched on: the panel says why.
    QAction* b = fenetre->Bouton("boutonONOFF");
    ASSERT_NE(b, nullptr);
    fenetre->Event_EnableMenuItems();
    b->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    const std::string pourquoi = Message();
    ASSERT_FALSE(pourquoi.empty());
    ASSERT_EQ(pourquoi.find("incorrect notation"), std::string::npos);
    Taper(r2, 2, "Rb");
    EXPECT_EQ(Cellule(r2, 2), "Rb");
    EXPECT_EQ(Message(), pourquoi);
    // A notation refused, then a cell text with a TAB refused by a beep: the caution
    // stays until the next accepted edit.
    Taper(r2, 2, "2x");
    ASSERT_NE(Message().find("2x : incorrect notation"), std::string::npos);
    Liste()->EditerCellule(Rangee(r2), 2, "Rz\tR9");
    EXPECT_NE(Message().find("2x : incorrect notation"), std::string::npos);
    Taper(r1, 2, "Rq");
    EXPECT_EQ(Cellule(r1, 2), "Rq");
    EXPECT_EQ(Message(), "");
}

// A paste refused for lack of room around the last clicked node: its caution stays
// through a rename, which leaves it true, and goes once a paste at a free node is accepted.
TEST_F(CautionsEdition, ThePasteCautionGoesWithTheNextPasteAccepted) {
    Placer("CResistance", 20, 20);
    fenetre->Rafraichir();
    QApplication::processEvents();
    QTest::mouseClick(fenetre->EditeurSchema()->palette->GetBouton(1), Qt::LeftButton);
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, Pixel(20, 19));
    ASSERT_EQ(pilote->Schema().NombreElementsSelectionnes(), 1);
    ASSERT_TRUE(Choisir("EditCopy"));
    // On the resistor itself: no room.
    ASSERT_TRUE(Choisir("EditPaste"));
    EXPECT_EQ(NombreElements(), 1);
    const std::string caution = Message();
    EXPECT_NE(caution.find("Unable to paste"), std::string::npos) << caution;
    // A rename in the list does not make room: the caution stays.
    const int32_t id = std::dynamic_pointer_cast<CBloc>(pilote->Schema().ElementUniqueALaPosition(CPosition(20, 20)))->ID();
    Taper(id, 2, "Ra");
    EXPECT_EQ(Cellule(id, 2), "Ra");
    EXPECT_EQ(Message(), caution);
    // At a free node.
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, Pixel(30, 40));
    ASSERT_TRUE(Choisir("EditPaste"));
    EXPECT_EQ(NombreElements(), 2);
    EXPECT_EQ(Message(), "");
}

// A notation retyped in other letter case only (r1 for R1, d1 for the diode D1, vd for
// its threshold Vd, e1 for the source E1) names the same quantity: the component keeps
// it as it was, and the caution says why, as for a refused edit: the cell shows the
// notation it had, the drawing and the document are left as they were, and the next
// edit accepted closes the caution.
TEST_F(CautionsEdition, ANotationRetypedInOtherLetterCaseIsKeptAndTheCautionSaysWhy) {
    const auto [r1, r2] = DeuxResistances();
    Placer("CDiode", 40, 40);
    Placer("CSourceTension", 60, 20);
    fenetre->Rafraichir();
    QApplication::processEvents();
    CSchema& s = pilote->Schema();
    const int32_t diode = std::dynamic_pointer_cast<CBloc>(s.ElementUniqueALaPosition(CPosition(40, 40)))->ID();
    const int32_t source = std::dynamic_pointer_cast<CBloc>(s.ElementUniqueALaPosition(CPosition(60, 20)))->ID();
    struct Cas {
        int32_t id;
        int colonne;
        const char* tape;
        const char* autre;   // a notation of its own on the way
    };
    const Cas cas[] = {{r1, 2, "r1", "Xa"}, {diode, 2, "d1", "Xb"}, {diode, 3, "vd", "Xc"}, {source, 2, "e1", "Xd"},
                       {r2, 2, "R2", "Xe"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        const std::string avant = Cellule(c.id, c.colonne);
        const std::string donnees = Donnees();
        Liste()->donneesModifiees = false;
        Taper(c.id, c.colonne, c.tape);
        EXPECT_EQ(Cellule(c.id, c.colonne), avant);
        EXPECT_EQ(Donnees(), donnees);
        EXPECT_FALSE(Liste()->donneesModifiees);
        EXPECT_EQ(Liste()->TestConformiteSchema(), "aucune erreur");
        if (avant == c.tape) {
            // The same text: nothing is handed over, and nothing is said.
            EXPECT_EQ(Message(), "");
            continue;
        }
        EXPECT_EQ(Message(), std::string(c.tape) + " : " + avant + " and " + c.tape +
                                 " are the same notation, capitals and small letters are not told apart. To write "
                                 "it " + c.tape + ", first rename " + avant + " to another notation, then to " +
                                 c.tape + ".");
        if (c.id == source) testsupport::GarderImage(fenetre->grab(), "renommage_casse_refuse.png");
        // The way the caution gives: another notation, then the one in small letters.
        Taper(c.id, c.colonne, c.autre);
        EXPECT_EQ(Cellule(c.id, c.colonne), c.autre);
        EXPECT_EQ(Message(), "");
        EXPECT_TRUE(Liste()->donneesModifiees);
        Taper(c.id, c.colonne, c.tape);
        EXPECT_EQ(Cellule(c.id, c.colonne), c.tape);
        EXPECT_EQ(Message(), "");
    }
    EXPECT_NE(s.GetLitteralDeNotation("e1"), nullptr);
    EXPECT_EQ(s.GetLitteralDeNotation("e1")->Notation(), "e1");
}
