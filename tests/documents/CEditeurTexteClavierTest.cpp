// The text editor's caret placement and keys.
#include <gtest/gtest.h>

#include "EditeurTexteTestSupport.h"
#include "platform/Texte.h"

namespace {

using testsupport::EditeurEnTest;
using E = CEditeurTexte;

// Checks where the text editor puts its caret, and what it reports to its display, when keys are
// typed or the text is replaced. A test builds an EditeurEnTest around a text, puts the caret
// somewhere with PlacerCurseurDansLigne or PlacerCurseurDansTexte, sends keys through Touche, then
// compares the cursor's record with an expected Place. Lines count from 1, while the number in the
// line and the position in the text count the characters before the caret, a line end taking one
// position. The display's counters keep rising through a test, so some checks compare with a saved
// value.
struct Place {
    int32_t ligne, numero, position;
    bool operator==(const Place&) const = default;
};

// Google Test finds this operator by argument-dependent lookup, so it has to stay in the namespace
// of Place; without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& o, const Place& p) {
    return o << "(" << p.ligne << ", " << p.numero << ", " << p.position << ")";
}

Place Caret(const EditeurEnTest& t) {
    return {t.curseur.numLigne, t.curseur.numCaractere, t.curseur.positionDansTexte};
}

TEST(CEditeurTexteClavier, HorizontalArrowsOnTwoLines) {
    EditeurEnTest t("ab\rcd");
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The caret starts at the end of the text: 2 + 1 + 2 = 5.
    EXPECT_EQ(Caret(t), (Place{2, 2, 5}));
    t.editeur.PlacerCurseurDansLigne(2, 0);
    EXPECT_EQ(Caret(t), (Place{2, 0, 3}));
    t.Touche(E::kToucheGauche);
    // Crossing the line end is one step, from position 3 to 2, and the line changes with it.
    EXPECT_EQ(Caret(t), (Place{1, 2, 2}));
    t.Touche(E::kToucheGauche);
    EXPECT_EQ(Caret(t), (Place{1, 1, 1}));
    t.Touche(E::kToucheGauche);
    EXPECT_EQ(Caret(t), (Place{1, 0, 0}));
    t.Touche(E::kToucheGauche);
    EXPECT_EQ(Caret(t), (Place{1, 0, 0}));
    t.editeur.PlacerCurseurDansLigne(1, 2);
    t.Touche(E::kToucheDroite);
    EXPECT_EQ(Caret(t), (Place{2, 0, 3}));
    t.Touche(E::kToucheDroite);
    EXPECT_EQ(Caret(t), (Place{2, 1, 4}));
    t.editeur.PlacerCurseurDansTexte(5);
    t.Touche(E::kToucheDroite);
    EXPECT_EQ(Caret(t), (Place{2, 2, 5}));
    // Pixel places: a = 6 px; the caret's y is the top of its line's box.
    t.editeur.PlacerCurseurDansLigne(2, 1);
    EXPECT_EQ(t.curseur.x, 12);
    EXPECT_EQ(t.curseur.y, 21);
    EXPECT_EQ(t.afficheur.texteModifie, 1);   // arrows notify nothing
}

TEST(CEditeurTexteClavier, VerticalArrows) {
    EditeurEnTest t("ab\rcd\r");
    t.editeur.PlacerCurseurDansLigne(1, 0);
    t.Touche(E::kToucheHaut);
    EXPECT_EQ(Caret(t), (Place{1, 0, 0}));
    t.Touche(E::kToucheBas);   // after the character under x: the first one
    // The caret was at x 6, the left edge of c, so it lands after c, at position 3 + 1 = 4: going
    // down does not keep the number in the line.
    EXPECT_EQ(Caret(t), (Place{2, 1, 4}));
    t.Touche(E::kToucheBas);   // an empty line: its start
    EXPECT_EQ(Caret(t), (Place{3, 0, 6}));
    t.Touche(E::kToucheBas);
    EXPECT_EQ(Caret(t), (Place{3, 0, 6}));
    t.Touche(E::kToucheHaut);   // at the start of a line: after the first character above
    EXPECT_EQ(Caret(t), (Place{2, 1, 4}));
    EditeurEnTest u("abcd\rab");
    u.editeur.PlacerCurseurDansLigne(1, 4);
    u.Touche(E::kToucheBas);   // x beyond the line: its end
    EXPECT_EQ(Caret(u), (Place{2, 2, 7}));
}

TEST(CEditeurTexteClavier, ReturnAndEnter) {
    EditeurEnTest t("abcd");
    t.editeur.PlacerCurseurDansTexte(2);
    t.Touche(E::kToucheReturn);
    EXPECT_EQ(t.editeur.texte, "ab\rcd");
    EXPECT_EQ(Caret(t), (Place{2, 0, 3}));
    t.Touche(E::kToucheEnter);
    EXPECT_EQ(t.editeur.texte, "ab\r\rcd");
    EXPECT_EQ(Caret(t), (Place{3, 0, 4}));
    t.editeur.validationTexteAvecToucheRetour = true;
    // Saved here so that only notices sent by the next two keys can make the last check fail.
    int avant = t.afficheur.texteModifie;
    t.Touche(E::kToucheReturn);
    t.Touche(E::kToucheEnter);
    EXPECT_EQ(t.editeur.texte, "ab\r\rcd");
    // With the option set, each of the two keys reports a validation and neither inserts a line
    // end.
    EXPECT_EQ(t.afficheur.validation, 2);
    EXPECT_EQ(t.afficheur.texteModifie, avant);
}

// A line end typed at the start of a wrapped line puts the caret at the start of
// the line after it, wherever the new layout puts that line.
TEST(CEditeurTexteClavier, ReturnAtTheStartOfAWrappedLine) {
    EditeurEnTest t("aaaaaaa", 42);   // "aaaaa" / "aa"
    t.editeur.PlacerCurseurDansLigne(2, 0);
    t.Touche(E::kToucheReturn);
    EXPECT_EQ(t.editeur.texte, "aaaaa\raa");
    EXPECT_EQ(t.editeur.GetNombreDeLignes(), 2);
    EXPECT_EQ(Caret(t), (Place{2, 0, 6}));
}

TEST(CEditeurTexteClavier, GreekLettersEditAsOneCharacter) {
    EditeurEnTest t("αβγ");
    // Positions count letters, not UTF-8 bytes: the three letters take six bytes and the caret is
    // at 3.
    EXPECT_EQ(Caret(t), (Place{1, 3, 3}));
    EXPECT_EQ(t.curseur.x, 6 + 21);
    t.Touche("ω");
    EXPECT_EQ(t.editeur.texte, "αβγω");
    EXPECT_EQ(Caret(t), (Place{1, 4, 4}));
    t.Touche(E::kToucheGauche);
    t.Touche(E::kToucheGauche);
    EXPECT_EQ(Caret(t), (Place{1, 2, 2}));
    t.Touche(E::kToucheBackspace);
    // Backspace has to remove both bytes of β at once, or the text would no longer be valid UTF-8.
    EXPECT_EQ(t.editeur.texte, "αγω");
    EXPECT_EQ(Caret(t), (Place{1, 1, 1}));
    t.Touche("φ");
    EXPECT_EQ(t.editeur.texte, "αφγω");
    EXPECT_EQ(t.editeur.ligne[0].largeurEnPixels, 28);
}

TEST(CEditeurTexteClavier, Backspace) {
    EditeurEnTest t("ab\rcd");
    t.editeur.PlacerCurseurDansTexte(0);
    int avant = t.afficheur.texteModifie;
    t.Touche(E::kToucheBackspace);
    EXPECT_EQ(t.editeur.texte, "ab\rcd");
    EXPECT_EQ(Caret(t), (Place{1, 0, 0}));
    // A Backspace at the start of the text deletes nothing but still sends one change notice.
    EXPECT_EQ(t.afficheur.texteModifie, avant + 1);
    t.editeur.PlacerCurseurDansLigne(2, 0);
    t.Touche(E::kToucheBackspace);
    EXPECT_EQ(t.editeur.texte, "abcd");
    EXPECT_EQ(t.editeur.GetNombreDeLignes(), 1);
    // Removing the line end joins the lines, and the caret stays at the joint, after ab.
    EXPECT_EQ(Caret(t), (Place{1, 2, 2}));
}

TEST(CEditeurTexteClavier, KeysThatAreNotTextChangeNothing) {
    EditeurEnTest t("ab");
    t.editeur.PlacerCurseurDansTexte(1);
    for (int code : {9, 27, 1, 4, 11, 12, 16, 0})
        t.Touche(code);
    // While commande is set, letters are not inserted as text; it is cleared below before the last
    // key.
    t.editeur.commande = true;
    t.Touche("c");
    t.Touche("v");
    EXPECT_EQ(t.editeur.texte, "ab");
    EXPECT_EQ(Caret(t), (Place{1, 1, 1}));
    EXPECT_EQ(t.afficheur.texteModifie, 1);
    t.editeur.commande = false;
    t.Touche(std::string(1, static_cast<char>(127)));   // inserted like any text key
    EXPECT_EQ(platform::Len(t.editeur.texte), 3);
}

TEST(CEditeurTexteClavier, TypingReplacesTheSelection) {
    EditeurEnTest t("hello\rworld");
    // The selection is set by hand: two records in text order and the flag that says they count.
    // Positions 3 to 8 cover lo, the line end and wo, which leaves hel and rld around the X.
    t.editeur.positionDebutSelection = t.editeur.PositionCaractere(3);
    t.editeur.positionFinSelection = t.editeur.PositionCaractere(8);
    t.editeur.texteSelectionne = true;
    int avant = t.afficheur.texteModifie;
    t.Touche("X");
    EXPECT_EQ(t.editeur.texte, "helXrld");
    EXPECT_FALSE(t.editeur.texteSelectionne);
    EXPECT_EQ(Caret(t), (Place{1, 4, 4}));
    // A single key typed over a selection sends two change notices.
    EXPECT_EQ(t.afficheur.texteModifie, avant + 2);
    EXPECT_TRUE(t.curseur.EstClignotant());
}

TEST(CEditeurTexteClavier, InsertionTallerThanTheFrameReportsIt) {
    // A height of 27 px has room for one line box, y 6 to 20; a second one would reach y 35.
    EditeurEnTest t("ab", 200, 27);
    EXPECT_EQ(t.afficheur.texteModifie, 1);
    t.Touche(E::kToucheReturn);
    EXPECT_EQ(t.afficheur.tropPetit, 1);
    // The key that makes the text too tall reports tropPetit and no change, so the count stays at
    // the one from construction.
    EXPECT_EQ(t.afficheur.texteModifie, 1);
}

TEST(CEditeurTexteClavier, SetTextePutsTheCaretAtTheEnd) {
    EditeurEnTest t("");
    t.editeur.SetTexte("ab\ncd\n");
    // LF is accepted as a line end, and the final one opens no third line: the caret is not at (3,
    // 0, 6).
    EXPECT_EQ(Caret(t), (Place{2, 2, 5}));
    t.editeur.SetTexte("abc");
    EXPECT_EQ(Caret(t), (Place{1, 3, 3}));
}

TEST(CEditeurTexteClavier, PlacesOfPoints) {
    EditeurEnTest t("aaaa\rbb");
    struct Cas {
        int32_t x, y;
        Place attendu;
        // The expected pixel place: px is the x between the two characters, py the top of the
        // line's box.
        int32_t px, py;
    };
    // Line 1 box: y 6..20; line 2: 21..35. Characters of line 1 at 6, 12, 18, 24, 30.
    const Cas cas[] = {
        {8, 0, {1, 0, 0}, 6, 6},       // top margin: line 1
        {8, 199, {2, 0, 5}, 6, 21},    // below the last line: the last line
        {2, 10, {1, 0, 0}, 6, 6},      // left of the text
        {90, 10, {1, 4, 4}, 30, 6},    // right of it: its end
        {15, 10, {1, 1, 1}, 12, 6},    // the middle of the 2nd character: before it
        {16, 10, {1, 2, 2}, 18, 6},    // right of the middle: after it
        {14, 25, {2, 1, 6}, 12, 21},
        {6, 20, {1, 0, 0}, 6, 6},
        {6, 21, {2, 0, 5}, 6, 21},
    };
    for (const Cas& k : cas) {
        // The answer is left in positionCourante, so it has to be read before the next call
        // replaces it.
        t.editeur.MajPositionCourante(k.x, k.y);
        const CPositionCaractere& p = t.editeur.positionCourante;
        EXPECT_EQ((Place{p.numLigne, p.numCaractere, p.positionDansTexte}), k.attendu) << k.x << "," << k.y;
        EXPECT_EQ(p.x, k.px);
        EXPECT_EQ(p.y, k.py);
    }
    // The character under a point (vertical arrows): no half-character rule.
    EXPECT_EQ(t.editeur.NumeroCaractereDansLigne(15, 10), 2);
    EXPECT_EQ(t.editeur.NumeroCaractereDansLigne(6, 10), 1);
    EXPECT_EQ(t.editeur.NumeroCaractereDansLigne(5, 10), 0);
    // The four characters end at x 30, so a point to their right gives one more than their count.
    EXPECT_EQ(t.editeur.NumeroCaractereDansLigne(31, 10), 5);
    // Below the last box the answer is 0, whereas MajPositionCourante takes the last line there.
    EXPECT_EQ(t.editeur.NumeroCaractereDansLigne(10, 40), 0);
}

TEST(CEditeurTexteClavier, PositionRecordsOfTextPositions) {
    EditeurEnTest t("ab\rcd");
    CPositionCaractere p = t.editeur.PositionCaractere(3);   // right after the CR
    EXPECT_EQ(p.numLigne, 1);
    EXPECT_EQ(p.numCaractere, 3);
    EXPECT_EQ(p.x, 18);
    EXPECT_EQ(p.y, 6);
    EXPECT_EQ(p.positionDansTexte, 3);
    // Past the end, line and number stop at the last character, but positionDansTexte keeps the 9
    // that was asked for.
    p = t.editeur.PositionCaractere(9);
    EXPECT_EQ(p.numLigne, 2);
    EXPECT_EQ(p.numCaractere, 2);
    EXPECT_EQ(p.y, 21);
    EXPECT_EQ(p.positionDansTexte, 9);
    p = t.editeur.PositionCaractere(-3);
    EXPECT_EQ(p.numLigne, 1);
    EXPECT_EQ(p.numCaractere, 0);
}

TEST(CEditeurTexteClavier, InactiveEditorDoesNothing) {
    EditeurEnTest t("ab");
    t.editeur.Desactiver();
    EXPECT_FALSE(t.editeur.EstActif());
    EXPECT_FALSE(t.curseur.EstClignotant());
    t.Touche("x");
    t.Touche(E::kToucheBackspace);
    EXPECT_EQ(t.editeur.texte, "ab");
    EXPECT_FALSE(t.editeur.EvtMouseDown(10, 10));
    t.editeur.SetTexte("xyz");   // laid out, nobody told
    EXPECT_EQ(t.editeur.texte, "xyz");
    // The only notice is the one from construction, sent while the editor was still active.
    EXPECT_EQ(t.afficheur.texteModifie, 1);
}

} // namespace
