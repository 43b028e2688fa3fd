/*
 * Checks how the framer cuts a text into lines, places them, and accepts or refuses formats and
 * frames. Initialisation sets frame, format and text, SetTexte lays the text out, and
 * ModificationTexte lays it out again from a line number; the results are read from the public
 * line records. Expected pixels come from the test metrics that the fixture installs. Random texts
 * and edits are also compared with a separate oracle, and incremental layouts with full ones.
 */
#include "documents/CCadreurTexte.h"

#include <gtest/gtest.h>

#include <random>

#include "MetriqueTexteTest.h"
#include "OracleMiseEnForme.h"
#include "core/App.h"
#include "platform/Texte.h"

namespace {

// The metrics guard is built before the constructor body and lives as long as the test. The
// application font is set here because formats that name no font are used throughout.
class CadreurTexte : public ::testing::Test {
protected:
    CadreurTexte() {
        App::policeApplication = "System";
        App::taillePoliceApplication = 12;
    }

    // A framer of that frame and format (the default one unless given) with the text laid out.
    static std::unique_ptr<CCadreurTexte> Cadreur(int32_t largeur, const std::string& texte,
                                                  const CFormatTexte& f = CFormatTexte(), int32_t hauteur = 200) {
        // EXPECT rather than ASSERT: ASSERT returns without a value, which a function returning a
        // pointer does not allow.
        auto c = std::make_unique<CCadreurTexte>();
        EXPECT_TRUE(c->Initialisation(largeur, hauteur, f, texte));
        c->SetTexte(texte);
        return c;
    }

    static std::vector<std::string> Textes(const CCadreurTexte& c) {
        std::vector<std::string> r;
        for (const CLigneTexte& l : c.ligne) r.push_back(l.texte);
        return r;
    }

    testsupport::GardeMetriqueTexte metrique_;
};

using V = std::vector<std::string>;

TEST_F(CadreurTexte, EmptyTextIsOneEmptyLine) {
    auto c = Cadreur(200, "");
    ASSERT_EQ(c->GetNombreDeLignes(), 1);
    const CLigneTexte& l = c->ligne[0];
    // The record holds the left edge, the vertical position, the text, the 1-based index of its
    // first character, whether a line end closes it, and its width. Here 6 is the margin and 18 is
    // the margin plus the font size of 12.
    EXPECT_EQ(l, (CLigneTexte{6, 18, "", 1, false, 0}));
    EXPECT_EQ(c->GetHauteurTexte(), 27);
    EXPECT_TRUE(c->texteCadre);
}

TEST_F(CadreurTexte, WorkedDefaultLayout) {
    auto c = Cadreur(200, "abc\rde\r");
    ASSERT_EQ(c->GetNombreDeLignes(), 3);
    EXPECT_EQ(c->ligne[0], (CLigneTexte{6, 18, "abc", 1, true, 18}));
    // Indexes count the line ends: "abc" takes 1 to 3, the CR takes 4, so "de" starts at 5.
    EXPECT_EQ(c->ligne[1], (CLigneTexte{6, 33, "de", 5, true, 12}));
    // A final CR opens one more, empty line, and no line end closes that one.
    EXPECT_EQ(c->ligne[2], (CLigneTexte{6, 48, "", 8, false, 0}));
    EXPECT_EQ(c->GetHauteurTexte(), 57);
    // 42 is three lines of 12 with two gaps of 3 between them. The full height of 57 adds both
    // margins and the gap below the last line.
    EXPECT_EQ(c->GetHauteurTexteSansMarges(), 42);
    EXPECT_EQ(c->GetLargeurTexte(), 18);
    EXPECT_TRUE(c->TexteVisibleEnEntier());
    // Lines are numbered from 1 to N; 0 and N + 1 give an empty text instead of failing.
    EXPECT_EQ(c->GetTexteDeLaLigne(0), "");
    EXPECT_EQ(c->GetTexteDeLaLigne(2), "de");
    EXPECT_EQ(c->GetTexteDeLaLigne(4), "");
}

TEST_F(CadreurTexte, LineEndsBecomeCRAndComeBackAsThePlatformOnes) {
    auto c = Cadreur(200, "ab\r\ncd\nef\r\rg");
    EXPECT_EQ(c->texte, "ab\rcd\ref\r\rg");
    EXPECT_EQ(Textes(*c), (V{"ab", "cd", "ef", "", "g"}));
    // "\r\n" has become a single character, so the indexes refer to the stored text, not to the
    // one passed in.
    EXPECT_EQ(c->ligne[3].indexDebutLigne, 10);
    EXPECT_EQ(c->GetTexte(), "ab\ncd\nef\n\ng");
    EXPECT_FALSE(c->TexteVisibleEnEntier() && c->GetHauteurTexte() > 200);
}

// A line is cut after the last space that fits, or failing that after the last character that
// fits. With 30 px for "aa bbbbb", "aa bb" takes 27 and the next b would reach 33, so the cut goes
// back to the space. A line takes at least one character even when it is too wide, otherwise the
// layout could not advance.
TEST_F(CadreurTexte, BreakRules) {
    struct Cas {
        int32_t largeur;
        std::string texte;
        V lignes;
    };
    // Available width = frame width - 12. a = 6 px, space 3, W 11, m 10.
    const Cas cas[] = {
        {192, std::string(30, 'a'), {std::string(30, 'a')}},                  // exactly as wide: one line
        {192, std::string(31, 'a'), {std::string(30, 'a'), "a"}},             // cut after the last that fits
        {22, "aWb", {"a", "W", "b"}},                                          // a character wider than all
        {42, "aaaaa bbb", {"aaaaa", " bbb"}},                                   // the next line starts with the space
        {42, "aa bbbbb", {"aa ", "bbbbb"}},                                     // ends with the last space
        {42, "aaaa bbbb", {"aaaa ", "bbbb"}},                                   // space at the last fitting place
        {42, "aaaaaaaaaaaaaaa", {"aaaaa", "aaaaa", "aaaaa"}},
        {42, "\r\r", {"", "", ""}},
        {42, "aaaaaaa\rb", {"aaaaa", "aa", "b"}},
    };
    for (const Cas& k : cas) {
        auto c = Cadreur(k.largeur, k.texte);
        EXPECT_EQ(Textes(*c), k.lignes) << k.texte << " in " << k.largeur;
    }
}

TEST_F(CadreurTexte, AlignmentPlacesLinesAndTrailingSpaceCounts) {
    CFormatTexte f;
    f.alignement = kAlignementDroite;
    auto c = Cadreur(42, "aa bbbbb", f);
    // "aa " is 6 + 6 + 3: the space left at the cut is part of the width and so shifts a
    // right-aligned line.
    EXPECT_EQ(c->ligne[0].largeurEnPixels, 15);
    EXPECT_EQ(c->ligne[0].x, 42 - 6 - 15);
    EXPECT_EQ(c->ligne[1].x, 42 - 6 - 30);
    // A centred line of width 101 in a frame 200 wide starts at 49.
    f.alignement = kAlignementCentre;
    auto d = Cadreur(200, "aaaaaaaaaaaammiii", f);   // 72 + 20 + 9 = 101
    EXPECT_EQ(d->ligne[0].largeurEnPixels, 101);
    // (200 - 101) / 2 is 49.5, and the half pixel is dropped.
    EXPECT_EQ(d->ligne[0].x, 49);
    auto e = Cadreur(200, "aaaaaaaaaaaaaaaaf", f);   // 96 + 4.5, the fraction dropped
    EXPECT_EQ(e->ligne[0].largeurEnPixels, 100);
    EXPECT_EQ(e->ligne[0].x, 50);
    CFormatTexte r;
    r.alignement = kAlignementDroite;
    auto i = Cadreur(200, "aaaaaaaaaaaaaaaaiiii", r);   // 96 + 12 = 108
    EXPECT_EQ(i->ligne[0].x, 200 - 6 - 108);
    CFormatTexte autre;
    autre.alignement = 9;
    // An alignment value outside the known ones places the line as left-aligned, at the margin.
    EXPECT_EQ(Cadreur(200, "ab", autre)->ligne[0].x, 6);
}

TEST_F(CadreurTexte, ModificationTexteLineNumbers) {
    auto c = Cadreur(200, "ab\rcd");
    // Line number 0 is accepted and gives a layout of the whole text.
    c->ModificationTexte("xy\rzw\rq", 0);
    EXPECT_EQ(Textes(*c), (V{"xy", "zw", "q"}));
    c->ModificationTexte("other", 4);   // N + 1: the text changes, the lines stay
    EXPECT_EQ(c->texte, "other");
    EXPECT_EQ(Textes(*c), (V{"xy", "zw", "q"}));
    EXPECT_TRUE(c->texteCadre);
    EXPECT_FALSE(c->imageDessinee);
    // A later layout is that of the text it is given, whatever the stale lines were.
    c->ModificationTexte("other\rline", 2);
    EXPECT_EQ(Textes(*c), (V{"other", "line"}));
}

TEST_F(CadreurTexte, LinesBeforeTheChangeKeepTheirFlags) {
    auto c = Cadreur(200, "ab\rcd\ref");
    c->ModificationTexte("ab\rcd\refgh\rij", 3);
    EXPECT_EQ(Textes(*c), (V{"ab", "cd", "efgh", "ij"}));
    EXPECT_TRUE(c->ligne[0].termineeParEndOfLine);
    EXPECT_TRUE(c->ligne[1].termineeParEndOfLine);
    EXPECT_TRUE(c->ligne[2].termineeParEndOfLine);
    EXPECT_FALSE(c->ligne[3].termineeParEndOfLine);
}

TEST_F(CadreurTexte, FormatAndFrameChecks) {
    CCadreurTexte c;
    CFormatTexte f;
    f.marge = 0;
    f.taillePolice = 0;
    f.interligne = 0;
    // Zero is allowed for margin, font size and line spacing; only negative values are refused.
    EXPECT_TRUE(c.Initialisation(200, 200, f, "a"));
    f.marge = -1;
    EXPECT_FALSE(c.SetFormat(f));
    // A refused format leaves the previous one in place and only clears parametresCorrects.
    EXPECT_EQ(c.formatTexte.marge, 0);
    EXPECT_FALSE(c.parametresCorrects);
    // Each step repairs the value refused before, so that a single wrong one is left to explain
    // the refusal.
    f.marge = 6;
    f.interligne = -1;
    EXPECT_FALSE(c.SetFormat(f));
    f.interligne = 3;
    f.taillePolice = -1;
    EXPECT_FALSE(c.SetFormat(f));
    f.taillePolice = 12;
    f.police = "No Such Font Zq";
    EXPECT_FALSE(c.SetFormat(f));
    f.police = "System";
    EXPECT_TRUE(c.SetFormat(f));
    EXPECT_TRUE(c.parametresCorrects);
    EXPECT_EQ(c.texte, "a");
    // SetFormat has laid the text out itself; no SetTexte was needed.
    EXPECT_TRUE(c.texteCadre);

    // "m" is 10 px wide: a frame whose width less two margins is 9 is refused.
    EXPECT_FALSE(c.SetCadre(21, 50));
    EXPECT_EQ(c.largeurCadre, 200);
    EXPECT_EQ(c.hauteurCadre, 200);
    EXPECT_FALSE(c.parametresCorrects);
    // While the parameters are marked incorrect the new text is ignored and no picture is given,
    // although the frame kept is still the valid one of 200.
    c.SetTexte("changed");
    EXPECT_EQ(c.texte, "a");
    EXPECT_EQ(c.GetImageTexte(), nullptr);
    EXPECT_EQ(c.GetImageTexteAjustee(), nullptr);
    // 22 - 12 leaves exactly the 10 px of an "m". Accepting this frame lifts the block, and
    // SetTexte works again.
    EXPECT_TRUE(c.SetCadre(22, 50));
    EXPECT_EQ(c.largeurCadre, 22);
    c.SetTexte("changed");
    EXPECT_EQ(c.texte, "changed");
}

// The check measures the format it is given, not the one the picture carried.
TEST_F(CadreurTexte, TheCheckMeasuresTheNewFormat) {
    CCadreurTexte c;
    CFormatTexte petit;
    petit.taillePolice = 12;
    ASSERT_TRUE(c.Initialisation(22, 100, petit, "m"));   // m = 10 fits in 10
    CFormatTexte grand;
    grand.taillePolice = 24;                               // m = 20 does not
    // Measured with the earlier size of 12, "m" would still be 10 px and the frame would wrongly
    // pass.
    EXPECT_FALSE(c.Initialisation(22, 100, grand, "m"));
    EXPECT_FALSE(c.SetFormat(grand));
    // A refusal does not stick: the same framer takes a suitable format again.
    EXPECT_TRUE(c.Initialisation(22, 100, petit, "m"));
    CFormatTexte gras = petit;
    gras.gras = true;                                      // m = 11
    EXPECT_FALSE(c.SetFormat(gras));
}

TEST_F(CadreurTexte, NarrowFrameLaysOneCharacterPerLine) {
    auto c = Cadreur(40, "ab c\r\rd");
    // VariationCadre lays the text out even in a width SetCadre would refuse. Nothing fits, so the
    // rule of at least one character per line decides alone.
    c->VariationCadre(-35, 0);   // available width 5 - 12 < 0
    EXPECT_EQ(Textes(*c), (V{"a", "b", " ", "c", "", "", "d"}));
    // The first CR does not close the line of "c": no room is left for it there, so it becomes an
    // empty line of its own. This gives two empty lines where a wide frame gives one.
    EXPECT_FALSE(c->ligne[3].termineeParEndOfLine);
    EXPECT_TRUE(c->ligne[4].termineeParEndOfLine);
}

TEST_F(CadreurTexte, LayoutMatchesTheOracleOnRandomTexts) {
    // The fixed seed repeats the same cases from run to run. The distributions are not specified
    // exactly by the standard, so another library may draw other texts.
    std::mt19937 rng(20261217);
    // The space is listed three times to make cuts at spaces frequent. The Greek letters take two
    // bytes each, which exposes any mix-up between bytes and characters.
    const std::vector<std::string> alphabet = {"a", "m", "i", "f", "W", "α", "ω", " ", " ", " ", "\r"};
    for (int essai = 0; essai < 300; ++essai) {
        CFormatTexte f;
        f.marge = std::uniform_int_distribution<int>(0, 10)(rng);
        f.alignement = std::uniform_int_distribution<int>(1, 3)(rng);
        f.taillePolice = essai % 3 == 0 ? 24 : 12;
        f.gras = essai % 5 == 0;
        // At least 25 px are left between the margins, enough for an "m" of 20 px at size 24, so
        // Initialisation accepts the frame.
        int32_t largeur = 2 * f.marge + std::uniform_int_distribution<int>(25, 260)(rng);
        std::string t;
        int n = std::uniform_int_distribution<int>(0, 200)(rng);
        for (int i = 0; i < n; ++i) t += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
        auto c = Cadreur(largeur, t, f, 100);
        testsupport::OracleMiseEnForme oracle(largeur, f);
        // Whole records are compared, so positions, indexes, flags and widths must agree as well
        // as the texts.
        ASSERT_EQ(c->ligne, oracle.Lignes(t)) << "case " << essai;
    }
}

// Every edit relaid incrementally gives the lines a layout of the whole text gives.
TEST_F(CadreurTexte, IncrementalLayoutEqualsAFullOne) {
    std::mt19937 rng(7);
    const std::vector<std::string> alphabet = {"a", "b", "m", "i", "W", "β", " ", " ", " ", "\r"};
    for (int serie = 0; serie < 12; ++serie) {
        CFormatTexte f;
        f.alignement = 1 + serie % 3;
        int32_t largeur = std::uniform_int_distribution<int>(40, 200)(rng);
        std::string t;
        // This framer lives through all 400 edits, so a wrong line left by one step would also
        // spoil the following ones.
        auto c = Cadreur(largeur, t, f);
        testsupport::OracleMiseEnForme oracle(largeur, f);
        for (int pas = 0; pas < 400; ++pas) {
            std::vector<char32_t> cps = platform::CodePoints(t);
            // Positions count characters, not bytes, because the line indexes do too.
            int32_t n = static_cast<int32_t>(cps.size());
            // p is the number of characters before the edit: 0 edits at the start and n at the
            // end.
            int32_t p = std::uniform_int_distribution<int32_t>(0, n)(rng);
            int action = std::uniform_int_distribution<int>(0, 9)(rng);
            std::string nouveau;
            if (action < 5 || n == 0) {   // insert one to three characters
                std::string ajout;
                int k = std::uniform_int_distribution<int>(1, 3)(rng);
                for (int i = 0; i < k; ++i)
                    ajout += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
                nouveau = platform::Left(t, p) + ajout + platform::Mid(t, p + 1);
            } else {                      // delete up to four characters
                int k = std::uniform_int_distribution<int>(1, 4)(rng);
                // Skips k characters after the first p. Near the end fewer are removed, and at p =
                // n none, which also tests a layout with an unchanged text.
                nouveau = platform::Left(t, p) + platform::Mid(t, p + 1 + k);
            }
            // The line the caller names is the one of the change, as the editor does.
            int32_t numero = 1;
            for (const CLigneTexte& l : c->ligne)
                if (l.indexDebutLigne <= p) numero = static_cast<int32_t>(&l - c->ligne.data()) + 1;
            c->ModificationTexte(nouveau, numero);
            t = nouveau;
            auto complet = Cadreur(largeur, t, f);
            ASSERT_EQ(c->ligne, complet->ligne) << "series " << serie << " step " << pas;
            ASSERT_EQ(c->ligne, oracle.Lignes(t)) << "series " << serie << " step " << pas;
        }
    }
}

// The reported fault: deleting at the start of a wrapped line changes the line before.
TEST_F(CadreurTexte, DeletionAtTheStartOfAWrappedLineReflowsTheLineBefore) {
    auto c = Cadreur(42, "aa bbbbb");   // "aa " / "bbbbb"
    ASSERT_EQ(Textes(*c), (V{"aa ", "bbbbb"}));
    c->ModificationTexte("aa bb", 2);   // the whole paragraph now fits
    EXPECT_EQ(Textes(*c), (V{"aa bb"}));
    auto d = Cadreur(42, "aaaaab");      // "aaaaa" / "b"
    // The space would bring the first line to 33 px, so it opens the second line and the first one
    // stays as it was.
    d->ModificationTexte("aaaaa b", 2);  // a space after the last fitting character
    EXPECT_EQ(Textes(*d), (V{"aaaaa", " b"}));
}

TEST_F(CadreurTexte, LongestLineFunctions) {
    CCadreurTexte c;
    CFormatTexte f;
    ASSERT_TRUE(c.Initialisation(42, 100, f, ""));
    EXPECT_EQ(c.LongueurPremiereLigneDe(""), 0);
    // The length includes the line end or the space that closes the line: "\r" alone counts 1,
    // "ab\r" counts 3.
    EXPECT_EQ(c.LongueurPremiereLigneDe("\rab"), 1);
    EXPECT_EQ(c.LongueurPremiereLigneDe("ab\rcd"), 3);
    EXPECT_EQ(c.LongueurPremiereLigneDe("abc"), 3);
    EXPECT_EQ(c.LongueurPremiereLigneDe("aa bbbbb"), 3);
    // The second argument is the number of characters that fit. Of "aa b" the cut goes back to the
    // space, which gives 3.
    EXPECT_EQ(c.LongueurLigneAvecCesureAcceptable("aa bbbbb", 4), 3);
    // The fifth character is a space, so cutting after the fourth splits no word and nothing is
    // given back.
    EXPECT_EQ(c.LongueurLigneAvecCesureAcceptable("aaaa bb", 4), 4);
    EXPECT_EQ(c.LongueurLigneAvecCesureAcceptable("aaa bbb", 4), 4);
    // Without a space to go back to, the word is cut at the limit.
    EXPECT_EQ(c.LongueurLigneAvecCesureAcceptable("aaaaaaa", 4), 4);
}

} // namespace
