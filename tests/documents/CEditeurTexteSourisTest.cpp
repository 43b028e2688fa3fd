// The text editor's mouse selection, clipboard and picture.
#include <gtest/gtest.h>

#include "EditeurTexteTestSupport.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/Picture.h"
#include "platform/Texte.h"

namespace {

using testsupport::EditeurEnTest;

// Checks selecting text with the mouse, exchanging it with the clipboard and drawing it in the
// editor's picture. A press sets an anchor, a drag moves the other end and a release settles the
// result, so the events are sent in that order. The resulting selection is what the copy, cut,
// paste and clear commands work on, and what GetImageTexte paints. Expected places come from the
// fixed character widths and line boxes, and the display's image counter tells when a new picture
// was announced. The clipboard outlives an editor, so tests fill it themselves before checking
// that it was kept or replaced.
struct Place {
    int32_t ligne, numero;
    bool operator==(const Place&) const = default;
};

Place De(const CPositionCaractere& p) { return {p.numLigne, p.numCaractere}; }

// Three lines "aaaa", "bbbb", "cccc": boxes at y 6..20, 21..35, 36..50; characters 6 px from x 6.
const char* kTroisLignes = "aaaa\rbbbb\rcccc";

TEST(CEditeurTexteSouris, ClickPlacesTheCaretWithoutSelection) {
    EditeurEnTest t(kTroisLignes);
    EXPECT_TRUE(t.editeur.EvtMouseDown(18, 25));
    // The caret stops blinking while the button is down, and no picture is announced until the
    // release.
    EXPECT_FALSE(t.curseur.EstClignotant());
    EXPECT_EQ(t.curseur.numLigne, 2);
    EXPECT_EQ(t.curseur.numCaractere, 2);
    EXPECT_EQ(t.afficheur.image, 0);
    t.editeur.EvtMouseUp(18, 25);
    EXPECT_FALSE(t.editeur.texteSelectionne);
    EXPECT_TRUE(t.curseur.EstClignotant());
    EXPECT_EQ(t.curseur.positionDansTexte, 7);
    EXPECT_EQ(t.afficheur.image, 1);
}

TEST(CEditeurTexteSouris, DragBackwardAndBackToThePress) {
    EditeurEnTest t(kTroisLignes);
    t.editeur.EvtMouseDown(18, 40);                      // line 3, number 2
    t.editeur.EvtMouseDrag(12, 10);                      // line 1, number 1
    EXPECT_TRUE(t.editeur.texteSelectionne);
    // The records are kept in text order: the drag went upwards, so the press has become the end.
    EXPECT_EQ(De(t.editeur.positionDebutSelection), (Place{1, 1}));
    EXPECT_EQ(De(t.editeur.positionFinSelection), (Place{3, 2}));
    EXPECT_EQ(t.editeur.TexteSelectionne(), "aaa\rbbbb\rcc");
    EXPECT_EQ(t.afficheur.image, 1);
    // x 13 is still left of the middle of the second character, which spans 12 to 18, so the place
    // stays (1, 1) and no picture is announced.
    t.editeur.EvtMouseDrag(13, 11);                      // the same place: nothing
    EXPECT_EQ(t.afficheur.image, 1);
    t.editeur.EvtMouseDrag(250, 10);                     // outside the frame: ignored
    EXPECT_EQ(De(t.editeur.positionFinSelection), (Place{3, 2}));
    t.editeur.EvtMouseDrag(18, 40);                      // back to the press
    EXPECT_FALSE(t.editeur.texteSelectionne);
    // The selection is gone but the button is still down, so the caret does not blink yet.
    EXPECT_FALSE(t.curseur.EstClignotant());
    EXPECT_EQ(t.afficheur.image, 2);
    t.editeur.EvtMouseDrag(30, 25);                      // line 2, its end
    t.editeur.EvtMouseUp(-5, 10);                        // outside: the last place inside
    // The release outside adds nothing: the selection keeps the end given by the last drag inside
    // the frame.
    EXPECT_TRUE(t.editeur.texteSelectionne);
    EXPECT_EQ(De(t.editeur.positionDebutSelection), (Place{2, 4}));
    EXPECT_EQ(De(t.editeur.positionFinSelection), (Place{3, 2}));
    EXPECT_FALSE(t.curseur.EstClignotant());
    // A press with a selection shown clears it and says so.
    int avant = t.afficheur.image;
    t.editeur.EvtMouseDown(6, 10);
    EXPECT_FALSE(t.editeur.texteSelectionne);
    EXPECT_EQ(t.afficheur.image, avant + 1);
}

TEST(CEditeurTexteSouris, SelectAllOnAnEmptyText) {
    EditeurEnTest t("");
    platform::SetClipboardText("before");
    t.editeur.ToutSelectionner();
    // An empty text can still be marked as selected, with both ends at the same place, so the flag
    // does not prove that there are characters to take.
    EXPECT_TRUE(t.editeur.texteSelectionne);
    EXPECT_EQ(De(t.editeur.positionDebutSelection), (Place{1, 0}));
    EXPECT_EQ(De(t.editeur.positionFinSelection), (Place{1, 0}));
    EXPECT_FALSE(t.curseur.EstClignotant());
    t.editeur.Copier();
    // With the flag set, copying replaces the clipboard even by an empty text; the earlier content
    // makes that visible.
    EXPECT_EQ(platform::ClipboardText(), "");
    t.Touche("x");
    EXPECT_EQ(t.editeur.texte, "x");
    EXPECT_FALSE(t.editeur.texteSelectionne);
    EXPECT_EQ(t.curseur.positionDansTexte, 1);
}

TEST(CEditeurTexteSouris, CopyAndCutGiveLFLineEnds) {
    EditeurEnTest t("αβ\rγδ\rεζ");
    t.editeur.ToutSelectionner();
    t.editeur.Copier();
    // The editor keeps CR between its lines; only the clipboard copy gets LF.
    EXPECT_EQ(platform::ClipboardText(), "αβ\nγδ\nεζ");
    EXPECT_EQ(t.editeur.texte, "αβ\rγδ\rεζ");
    t.editeur.EvtMouseDown(13, 10);   // after α
    t.editeur.EvtMouseUp(13, 25);     // after γ
    // Without a selection Couper would do nothing and the checks below would fail for a misleading
    // reason, so the test stops here.
    ASSERT_TRUE(t.editeur.texteSelectionne);
    t.editeur.Couper();
    EXPECT_EQ(platform::ClipboardText(), "β\nγ");
    EXPECT_EQ(t.editeur.texte, "αδ\rεζ");
    EXPECT_FALSE(t.editeur.texteSelectionne);
    // The caret goes to where the cut began, after α.
    EXPECT_EQ(t.curseur.positionDansTexte, 1);
    EXPECT_TRUE(t.curseur.EstClignotant());
}

TEST(CEditeurTexteSouris, NoSelectionLeavesTheClipboardAlone) {
    EditeurEnTest t("abc");
    platform::SetClipboardText("kept");
    t.editeur.Copier();
    t.editeur.Couper();
    EXPECT_EQ(platform::ClipboardText(), "kept");
    EXPECT_EQ(t.editeur.texte, "abc");
    t.editeur.ToutSelectionner();
    // Clear removes the selection as Couper does, but without writing to the clipboard.
    t.editeur.Clear();
    EXPECT_EQ(t.editeur.texte, "");
    EXPECT_EQ(platform::ClipboardText(), "kept");
}

TEST(CEditeurTexteSouris, PasteAcceptsEveryLineEnd) {
    EditeurEnTest t("hello world");
    t.editeur.EvtMouseDown(34, 10);   // after "hello " (6 + 24 + 3 = 33)
    // A release near the right edge takes the end of the line, so the selection is the whole last
    // word.
    t.editeur.EvtMouseUp(199, 10);
    ASSERT_EQ(t.editeur.TexteSelectionne(), "world");
    platform::SetClipboardText("a\r\nb\nc\rω");
    int images = t.afficheur.image;
    t.editeur.Coller();
    // CR LF counts as one line end, so the pasted text takes 7 positions: 6 + 7 = 13 for the
    // caret.
    EXPECT_EQ(t.editeur.texte, "hello a\rb\rc\rω");
    EXPECT_EQ(t.editeur.GetNombreDeLignes(), 4);
    EXPECT_FALSE(t.editeur.texteSelectionne);
    // Replacing the selection announces one picture, not one for the removal and another for the
    // insertion.
    EXPECT_EQ(t.afficheur.image, images + 1);
    EXPECT_EQ(t.curseur.positionDansTexte, 13);   // after the pasted text
    EXPECT_EQ(t.curseur.numLigne, 4);
    EXPECT_EQ(t.curseur.numCaractere, 1);
    EXPECT_TRUE(t.curseur.EstClignotant());
    // Pasting in the middle, without a selection.
    t.editeur.PlacerCurseurDansTexte(2);
    platform::SetClipboardText("XY");
    t.editeur.Coller();
    EXPECT_EQ(t.editeur.texte, "heXYllo a\rb\rc\rω");
    EXPECT_EQ(t.curseur.positionDansTexte, 4);
}

TEST(CEditeurTexteSouris, AnOverlongPasteIsRefusedWithABeep) {
    EditeurEnTest t("abc");
    int beeps = 0;
    auto ancien = platform::SetBeepHook([&] { ++beeps; });
    // One character over the limit, the shortest text that is too long.
    platform::SetClipboardText(std::string(CEditeurTexte::kLongueurMaxCollage + 1, 'z'));
    int modifs = t.afficheur.texteModifie;
    t.editeur.Coller();
    // The hook refers to the local beeps, so the former one has to be put back before this test
    // returns.
    platform::SetBeepHook(ancien);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(t.editeur.texte, "abc");
    EXPECT_EQ(t.afficheur.texteModifie, modifs);
}

platform::Color Rouge() { return platform::Color(255, 0, 0); }

TEST(CEditeurTexteSouris, PictureShowsTheSelectionOverWholeLineBoxes) {
    EditeurEnTest t(kTroisLignes);
    t.editeur.couleurSelection = Rouge();
    t.editeur.EvtMouseDown(18, 10);   // line 1, after 2 characters (x 18)
    t.editeur.EvtMouseUp(12, 40);     // line 3, after 1 character (x 12)
    auto image = t.editeur.GetImageTexte();
    ASSERT_TRUE(image);
    // The first line is painted from x 18 to the right edge, far beyond its last character, which
    // ends at x 30.
    EXPECT_EQ(image->Pixel(195, 10), Rouge());    // rest of the first line
    EXPECT_NE(image->Pixel(16, 10), Rouge());     // before the start
    // x 1 lies in the left margin: lines after the first are painted from the picture's edge, not
    // from the text.
    EXPECT_EQ(image->Pixel(1, 28), Rouge());      // the middle line, full width
    EXPECT_EQ(image->Pixel(198, 28), Rouge());
    EXPECT_EQ(image->Pixel(1, 40), Rouge());      // the beginning of the last line
    // The selection ends at x 12 on this line, so x 14 is already outside it.
    EXPECT_NE(image->Pixel(14, 40), Rouge());
    EXPECT_NE(image->Pixel(100, 52), Rouge());    // below the last line's box
    // A selection that ends at the start of a line draws nothing on that line.
    t.editeur.positionFinSelection = t.editeur.PositionCaractere(9);
    t.editeur.positionFinSelection.SetPosition(10, 3, 0, 6, 36);
    // The fields were changed directly, so the flag is cleared to have the next GetImageTexte draw
    // again.
    t.editeur.imageDessinee = false;
    image = t.editeur.GetImageTexte();
    EXPECT_EQ(image->Pixel(1, 28), Rouge());
    EXPECT_NE(image->Pixel(1, 40), Rouge());
    EXPECT_NE(image->Pixel(7, 40), Rouge());
}

TEST(CEditeurTexteSouris, FramedPictureHasATwoPixelBorder) {
    EditeurEnTest t("ab");
    t.editeur.imageEncadree = true;
    t.editeur.imageDessinee = false;
    auto image = t.editeur.GetImageTexte();
    EXPECT_EQ(image->Pixel(0, 0), platform::RGB(0x2F, 0x55, 0x7C));
    // The border is two rings of one pixel, the outer darker than the inner; x 3 below is already
    // background.
    EXPECT_EQ(image->Pixel(1, 1), platform::RGB(0x6F, 0x95, 0xBC));
    EXPECT_EQ(image->Pixel(100, 1), platform::RGB(0x6F, 0x95, 0xBC));
    EXPECT_EQ(image->Pixel(3, 100), platform::Color(255, 255, 255));
}

} // namespace
