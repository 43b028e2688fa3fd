// The in-place text element editor: an edit mirrored onto the element, its start and
// end, mouse selection, and the layout services on whole elements. Widths come from a
// fixed test metric: every character is 7 pixels wide.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DocumentsTestSupport.h"
#include "core/CAssertion.h"
#include "documents/CCurseurTexte.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/CFormatTexte.h"
#include "documents/CIAfficheurTexte.h"
#include "platform/Fonts.h"
#include "platform/StringShape.h"
#include "platform/Texte.h"

using namespace doctest2d;

namespace {

constexpr int kLargeurCaractere = 7;

class Afficheur : public CIAfficheurTexte {
public:
    void TexteModifie() override { ++texteModifie; }
    void CadreTexteTropPetit() override { ++tropPetit; }
    void ImageTexteModifiee() override { ++image; }
    void ValidationTexteEdite() override { ++validation; }
    int texteModifie = 0, tropPetit = 0, image = 0, validation = 0;
};

class CEditeurTexte2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Installer();
        // The metric is global to the process: the previous one is kept here and put back in
        // TearDown, or later tests would measure with this one.
        ancienne = platform::SetStringWidthMetric([](const std::string& t, const platform::FontSpec&) {
            return static_cast<double>(kLargeurCaractere * platform::Len(t));
        });
        curseur.Event_Open();
    }
    void TearDown() override {
        // An edit a test left open is ended first, while the caret is still open and the test
        // metric still in force, since ending it refits the element.
        editeur.FinEdition();
        curseur.Event_Close();
        platform::SetStringWidthMetric(ancienne);
    }
    // An element made by the editor, placed at (x, y).
    CElementTexte2DPtr Creer(const std::string& t, double largeur = 480, const CFormatTexte* f = nullptr, double x = 0,
                             double y = 0) {
        // Builds through the editor with a height limit of 10000, then moves by (x, y); as a new
        // element starts at (0, 0), the offset is also its position. A refusal gives null and is
        // passed on.
        auto e = editeur.CreerElementTexte(t, largeur, 10000, f);
        if (e) e->DeplacerDe(x, y);
        return e;
    }
    void Taper(const std::string& touches) {
        // Sends one key per code point, so a Greek letter of two UTF-8 bytes arrives as a single
        // key.
        for (char32_t c : platform::CodePoints(touches)) editeur.ToucheEnfoncee(platform::EncodeUtf8(c));
    }

    platform::StringWidthMetric ancienne;
    CEditeurTexte2D editeur;
    CCurseurTexte curseur;
    Afficheur afficheur;
};

// Null when item k is no StringShape. Item 0 comes before the lines, so the first line is item 1.
std::shared_ptr<platform::StringShape> Ligne(const CElementTexte2D& e, int k) {
    return std::dynamic_pointer_cast<platform::StringShape>(e.GetRep2D()->Item(k));
}

// The element draws exactly the editor's lines, each inside the frame.
void ExpectMiroir(const CElementTexte2D& e, const CEditeurTexte2D& ed) {
    // One item more than the lines, for item 0. ASSERT leaves only this helper, so a caller's loop
    // goes on after a failure.
    ASSERT_EQ(e.GetRep2D()->Count(), static_cast<int>(ed.ligne.size()) + 1);
    for (size_t k = 0; k < ed.ligne.size(); ++k) {
        const CLigneTexte& l = ed.ligne[k];
        Place p = PlaceDessinee(*e.GetRep2D(), *Ligne(e, static_cast<int>(k) + 1));
        EXPECT_EQ(Ligne(e, static_cast<int>(k) + 1)->Text, l.texte);
        // PlaceDessinee gives the middle of the line, hence half the width; dividing by 2.0 keeps
        // the half pixel of an odd width, 7 / 2.0 = 3.5.
        EXPECT_DOUBLE_EQ(p.x, e.Gauche() + l.x + l.largeurEnPixels / 2.0);
    }
}

} // namespace

TEST_F(CEditeurTexte2DTest, BuildsAnElementFittedToItsLines) {
    auto e = Creer("abcd");
    ASSERT_NE(e, nullptr);
    // Four characters of 7 plus a margin of 6 on both sides make 40.
    EXPECT_DOUBLE_EQ(e->Largeur(), 4 * 7 + 12);
    EXPECT_DOUBLE_EQ(e->Hauteur(), 15 + 12);
    EXPECT_DOUBLE_EQ(e->Gauche(), 0);
    EXPECT_FALSE(e->EstUnTitre());
    EXPECT_EQ(e->GetTexte(), "abcd");
    EXPECT_DOUBLE_EQ(Creer("a")->Largeur(), 20);
    EXPECT_EQ(editeur.CreerElementTexte("abcd", 480, 20, nullptr), nullptr);   // taller than allowed
    CFormatTexte absurde;
    absurde.marge = -1;
    EXPECT_EQ(editeur.CreerElementTexte("abcd", 480, 100, &absurde), nullptr);
}

TEST_F(CEditeurTexte2DTest, CentredAndRightAlignedLinesStayInsideTheFittedFrame) {
    std::srand(2024);
    for (int cas = 0; cas < 60; ++cas) {
        CFormatTexte f;
        f.alignement = 1 + cas % 3;
        std::string t;
        const int n = 1 + std::rand() % 40;
        for (int i = 0; i < n; ++i) {
            const int r = std::rand() % 8;
            t += r == 0 ? std::string(" ") : r == 1 ? std::string("\r") : r == 2 ? std::string("\xCE\xA9") : std::string(1, static_cast<char>('a' + std::rand() % 26));
        }
        const double largeur = 60 + std::rand() % 200;
        auto e = Creer(t, largeur, &f, 30, 40);
        ASSERT_NE(e, nullptr) << t;
        int plusLarge = 0;
        // The editor still holds the lines of its last layout, so they must be read before the
        // next Creer replaces them.
        for (const CLigneTexte& l : editeur.ligne) plusLarge = std::max(plusLarge, l.largeurEnPixels);
        EXPECT_DOUBLE_EQ(e->Largeur(), std::max(plusLarge + 12, 20));
        for (int k = 1; k < e->GetRep2D()->Count(); ++k) {
            auto s = Ligne(*e, k);
            const double largeurLigne = kLargeurCaractere * platform::Len(s->Text);
            Place p = PlaceDessinee(*e->GetRep2D(), *s);
            const double gauche = p.x - largeurLigne / 2;
            EXPECT_GE(gauche, e->Gauche()) << t;
            EXPECT_LE(gauche + largeurLigne, e->Gauche() + e->Largeur()) << t;
            // The alignment rule at the frame's width.
            const double attendu = f.alignement == 2   ? static_cast<int>((e->Largeur() - largeurLigne) / 2)
                                   : f.alignement == 3 ? e->Largeur() - 6 - largeurLigne
                                                       : 6;
            // In a frame 103 wide, a line of 5 characters (35) starts at 6 when left aligned, at
            // (103 - 35) / 2 = 34 when centred and at 103 - 6 - 35 = 62 when right aligned.
            // Centring drops a half pixel.
            EXPECT_DOUBLE_EQ(gauche - e->Gauche(), attendu) << t;
        }
    }
}

TEST_F(CEditeurTexte2DTest, AnEditMirrorsEveryKeyOntoTheElement) {
    auto e = Creer("Hello world", 80, nullptr, 100, 50);
    // The usable width is 80 - 12 = 68, or nine characters, so the text wraps; the height of 200
    // leaves room for typed lines.
    e->AjustementCadre(80, 200);
    editeur.DebutEdition(&afficheur, &curseur, e);
    ASSERT_EQ(editeur.ElementEdite(), e);
    EXPECT_GE(afficheur.texteModifie, 1);
    Taper("\r\xCE\xA9\xCF\x89 \xCF\x86");
    EXPECT_EQ(editeur.validationTexteAvecToucheRetour, false);
    EXPECT_EQ(afficheur.validation, 0);
    EXPECT_EQ(e->GetTexte(), editeur.texte);
    ExpectMiroir(*e, editeur);
    // Seeded random keys, deletions at line starts included.
    std::srand(7);
    for (int i = 0; i < 200; ++i) {
        const int r = std::rand() % 10;
        // On average half of the keys insert and three in ten delete, so the text tends to grow
        // and deletions keep finding something to remove.
        if (r < 3) editeur.ToucheEnfoncee(std::string(1, 8));
        else if (r < 5) editeur.ToucheEnfoncee(std::string(1, static_cast<char>(28 + std::rand() % 4)));
        else if (r == 5) editeur.ToucheEnfoncee(" ");
        else if (r == 6) editeur.ToucheEnfoncee("\xCE\xB2");
        else editeur.ToucheEnfoncee(std::string(1, static_cast<char>('a' + std::rand() % 26)));
        ASSERT_EQ(e->GetTexte(), editeur.texte) << "step " << i;
        ExpectMiroir(*e, editeur);
    }
}

TEST_F(CEditeurTexte2DTest, EndingAnEditFitsTheFrameToTheText) {
    auto un = Creer("abc", 480, nullptr, 10, 10);
    // The frame is first made larger than the text. Ending the edit fits a single line in both
    // directions: 5 * 7 + 12 = 47 by 27.
    un->AjustementCadre(300, 100);
    editeur.DebutEdition(&afficheur, &curseur, un);
    Taper("de");
    editeur.FinEdition();
    EXPECT_EQ(editeur.ElementEdite(), nullptr);
    EXPECT_FALSE(editeur.EstActif());
    EXPECT_DOUBLE_EQ(un->Largeur(), 5 * 7 + 12);
    EXPECT_DOUBLE_EQ(un->Hauteur(), 27);
    EXPECT_DOUBLE_EQ(un->Gauche(), 10);

    auto trois = Creer("a\rb\rc", 480, nullptr, 10, 10);
    // With several lines only the height is fitted, 3 * 15 + 12 = 57; the width of 300 is kept.
    trois->AjustementCadre(300, 100);
    editeur.DebutEdition(&afficheur, &curseur, trois);
    editeur.FinEdition();
    EXPECT_DOUBLE_EQ(trois->Largeur(), 300);
    EXPECT_DOUBLE_EQ(trois->Hauteur(), 3 * 15 + 12);

    // A centred line keeps inside the narrowed frame.
    CFormatTexte centre;
    centre.alignement = 2;
    auto c = Creer("abc", 480, &centre);
    c->AjustementCadre(300, 100);
    editeur.DebutEdition(&afficheur, &curseur, c);
    editeur.FinEdition();
    // The frame shrinks to 3 * 7 + 12 = 33 and the line has to move with it: centred for 300 it
    // would lie near 150, outside.
    Place p = PlaceDessinee(*c->GetRep2D(), *Ligne(*c, 1));
    EXPECT_DOUBLE_EQ(p.x, c->Gauche() + c->Largeur() / 2);
}

TEST_F(CEditeurTexte2DTest, ARefusedStartLeavesTheElementAndTheEditorAlone) {
    CFormatTexte f;
    // With this margin the least width is 7 + 2 * 7 = 21, one more than the 20 set below. The
    // default margin of 6 would need only 19, and the edit would start.
    f.marge = 7;
    auto e = Creer("abc", 480, &f);
    e->AjustementCadre(20, 100);   // narrower than "m" and both margins
    const std::string avant = Enregistrement(*e);
    editeur.DebutEdition(&afficheur, &curseur, e);
    EXPECT_FALSE(editeur.EstActif());
    EXPECT_EQ(editeur.ElementEdite(), nullptr);
    EXPECT_EQ(Enregistrement(*e), avant);
    EXPECT_THROW(editeur.DebutEdition(nullptr, &curseur, e), AssertionEchouee);
}

TEST_F(CEditeurTexte2DTest, MouseSelectionShowsOnTheElement) {
    auto e = Creer("abcdefgh ijklmnop", 480);
    e->AjustementCadre(200, 60);
    editeur.DebutEdition(&afficheur, &curseur, e);
    auto zone = e->ZoneSelectionTexte2D();
    // This rectangle is fetched once and read throughout the mouse steps, so the editor must go on
    // changing the same shape.
    auto r0 = std::dynamic_pointer_cast<platform::RectShape>(zone->Item(0));
    // The margin 6 plus two characters is the gap between b and c; the drag ends after f, so cdef
    // is selected, 4 * 7 = 28 wide.
    ASSERT_TRUE(editeur.EvtMouseDown(6 + 2 * 7, 10));
    editeur.EvtMouseDrag(6 + 6 * 7, 10);
    EXPECT_TRUE(editeur.texteSelectionne);
    EXPECT_EQ(r0->Fill, 100.0);
    EXPECT_DOUBLE_EQ(r0->Width, 4 * 7);
    // Outside the frame nothing changes; a release outside keeps the last point inside.
    const int images = afficheur.image;
    editeur.EvtMouseDrag(500, 10);
    EXPECT_EQ(afficheur.image, images);
    editeur.EvtMouseUp(500, 10);
    EXPECT_TRUE(editeur.texteSelectionne);
    EXPECT_EQ(editeur.positionFinSelection.numCaractere, 6);
    EXPECT_EQ(r0->Fill, 100.0);
    // Typing replaces the selection and the highlight goes.
    Taper("X");
    EXPECT_EQ(e->GetTexte(), "abXgh ijklmnop");
    EXPECT_EQ(r0->Fill, 0.0);
    // A click without movement hides the highlight and the caret blinks again.
    editeur.ToutSelectionner();
    EXPECT_EQ(r0->Fill, 100.0);
    EXPECT_FALSE(curseur.EstClignotant());
    editeur.EvtMouseDown(10, 10);
    editeur.EvtMouseUp(10, 10);
    EXPECT_FALSE(editeur.texteSelectionne);
    EXPECT_EQ(r0->Fill, 0.0);
    EXPECT_TRUE(curseur.EstClignotant());
    // Growing the frame during the edit lays the text out again in it.
    editeur.VariationCadre(40, 10);
    EXPECT_DOUBLE_EQ(e->Largeur(), 240);
    EXPECT_EQ(editeur.largeurCadre, 240);
    ExpectMiroir(*e, editeur);
    editeur.RestorerTexte("old");
    EXPECT_EQ(e->GetTexte(), "old");
    ExpectMiroir(*e, editeur);
    // While an edit is under way, the layout services refuse to act.
    EXPECT_EQ(editeur.CreerElementTexte("x", 100, 100, nullptr), nullptr);
    EXPECT_FALSE(editeur.RedimensionnementCadreElement(Creer("y"), 100, 100));
    EXPECT_EQ(editeur.ElementEdite(), e);
}

TEST_F(CEditeurTexte2DTest, ResizingByAHandleLaysTheTextOutOrRefuses) {
    auto e = Creer("aaaa bbbb cccc", 480);
    // 60 - 12 = 48 holds six characters, so each word takes its own line. Three lines need 3 * 15
    // + 12 = 57: that fits 80, while 30 is refused below.
    EXPECT_TRUE(editeur.RedimensionnementCadreElement(e, 60, 80));
    EXPECT_DOUBLE_EQ(e->Largeur(), 60);
    EXPECT_DOUBLE_EQ(e->Hauteur(), 80);
    EXPECT_EQ(e->GetRep2D()->Count(), 4);   // three lines
    const std::string avant = Enregistrement(*e);
    EXPECT_FALSE(editeur.RedimensionnementCadreElement(e, 60, 30));
    EXPECT_EQ(Enregistrement(*e), avant);
}

TEST_F(CEditeurTexte2DTest, AFormatFieldChangesTheElementWhenThePageHasRoom) {
    auto e = Creer("abc def", 480, nullptr, 0, 100);
    const double largeur = e->Largeur();
    // The value may come as text or as a number. The width stays because the test metric ignores
    // the font size.
    editeur.ChangementFormatTexte(e, "taillePolice", std::string("24"), 600, 800);
    EXPECT_EQ(e->GetFormatTexte()->taillePolice, 24);
    EXPECT_DOUBLE_EQ(e->Largeur(), largeur);
    EXPECT_DOUBLE_EQ(e->Hauteur(), 24 + 3 + 12);   // grown downwards
    editeur.ChangementFormatTexte(e, "taillePolice", int32_t{10}, 600, 800);
    EXPECT_EQ(e->GetFormatTexte()->taillePolice, 10);
    EXPECT_DOUBLE_EQ(e->Hauteur(), 24 + 3 + 12);   // never shrinks
    // The text would need 50 + 3 + 12 = 65 and end at 165, exactly the page's height, so the
    // bottom edge itself counts as too far.
    editeur.ChangementFormatTexte(e, "taillePolice", int32_t{50}, 600, 100 + 50 + 3 + 12);
    EXPECT_EQ(e->GetFormatTexte()->taillePolice, 10);   // it would reach the page's bottom
    editeur.ChangementFormatTexte(e, "couleur", ModuleDocuments::Couleur(0xFF0000), 600, 800);
    EXPECT_EQ(Ligne(*e, 1)->FillColor, ModuleDocuments::Couleur(0xFF0000));
    editeur.ChangementFormatTexte(e, "gras", true, 600, 800);
    EXPECT_TRUE(e->GetFormatTexte()->gras);
    // Holding the old line keeps its address in use, so a new line cannot be mistaken for it in
    // the comparison.
    auto avant = Ligne(*e, 1);
    editeur.ChangementFormatTexte(e, "inconnu", true, 600, 800);
    EXPECT_NE(Ligne(*e, 1), avant);   // laid out again, format unchanged
    EXPECT_TRUE(e->GetFormatTexte()->gras);
}

TEST_F(CEditeurTexte2DTest, ATitleFormatIndentsTheElementToItsLevelAndSpansThePage) {
    CFormatTexte titre;
    titre.taillePolice = 16;
    titre.interligne = 4;
    auto e = Creer("Title", 480, nullptr, 100, 100);
    e->AjustementCadre(e->Largeur(), 60);
    editeur.ChangementFormatTitre(e, titre, 2, 600, 800);
    // Level 2 starts at 40 and takes the rest of the page, 600 - 40 = 560; level 0 takes the full
    // 600.
    EXPECT_DOUBLE_EQ(e->Gauche(), 40);
    EXPECT_DOUBLE_EQ(e->Largeur(), 560);
    EXPECT_EQ(e->GetFormatTexte()->taillePolice, 16);
    editeur.ChangementFormatTitre(e, titre, 0, 600, 800);
    EXPECT_DOUBLE_EQ(e->Gauche(), 0);
    EXPECT_DOUBLE_EQ(e->Largeur(), 600);
    // A title that would pass the page's bottom goes back where it was.
    auto bas = Creer("Title", 480, nullptr, 100, 780);
    // At this size the title needs 40 + 4 + 12 = 56 and would end at 780 + 56 = 836, past 800.
    titre.taillePolice = 40;
    editeur.ChangementFormatTitre(bas, titre, 1, 600, 800);
    EXPECT_DOUBLE_EQ(bas->Gauche(), 100);
    EXPECT_EQ(bas->GetFormatTexte()->taillePolice, 12);
}
