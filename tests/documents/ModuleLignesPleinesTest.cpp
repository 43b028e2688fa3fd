// Paragraphs cut into full lines ahead of their layout: laid out at that width the lines
// come as cut, each begins at a word, none could take the next word, and the words are
// the paragraph's own, in order.
#include "documents/ModuleLignesPleines.h"

#include <gtest/gtest.h>

#include <random>

#include "MetriqueTexteTest.h"
#include "core/App.h"
#include "documents/CCadreurTexte.h"
#include "documents/CFormatTexte.h"
#include "platform/Texte.h"

namespace {

std::vector<std::string> Decouper(const std::string& texte, char separateur) {
    std::vector<std::string> morceaux(1);
    for (char c : texte) {
        if (c == separateur) morceaux.emplace_back();
        else morceaux.back() += c;
    }
    return morceaux;
}

std::vector<std::string> Mots(const std::string& texte) {
    std::vector<std::string> mots;
    for (const std::string& ligne : Decouper(texte, '\r'))
        for (const std::string& m : Decouper(ligne, ' '))
            if (!m.empty()) mots.push_back(m);
    return mots;
}

// The checks on one paragraph: the text as the framer lays it out at that width.
void VerifierLignes(const std::string& paragraphe, int32_t largeur, bool motTropLarge = false) {
    SCOPED_TRACE("width " + std::to_string(largeur) + ": " + paragraphe);
    const CFormatTexte format;
    const std::string texte = ModuleLignesPleines::TexteEnLignesPleines(paragraphe, largeur, format);
    EXPECT_EQ(Mots(texte), Mots(paragraphe));
    CCadreurTexte cadreur;
    ASSERT_TRUE(cadreur.Initialisation(largeur, 10000, format, texte));
    cadreur.SetTexte(texte);
    const std::vector<std::string> coupees = Decouper(texte, '\r');
    if (!motTropLarge) {
        // The framer keeps every line as cut.
        ASSERT_EQ(cadreur.GetNombreDeLignes(), static_cast<int32_t>(coupees.size()));
        for (size_t k = 0; k < coupees.size(); ++k) EXPECT_EQ(cadreur.ligne[k].texte, coupees[k]) << "line " << k + 1;
    }
    for (const CLigneTexte& l : cadreur.ligne) {
        EXPECT_FALSE(!l.texte.empty() && l.texte.front() == ' ') << "\"" << l.texte << "\"";
        EXPECT_FALSE(!l.texte.empty() && l.texte.back() == ' ') << "\"" << l.texte << "\"";
    }
    // No line could take the next line's first word and still be kept whole (a word
    // cut by the framer has no first word of its own).
    for (size_t k = 0; !motTropLarge && k + 1 < cadreur.ligne.size(); ++k) {
        const std::vector<std::string> suivants = Mots(cadreur.ligne[k + 1].texte);
        if (cadreur.ligne[k].texte.empty() || suivants.empty()) continue;
        const std::string plus = cadreur.ligne[k].texte + " " + suivants.front();
        EXPECT_LT(cadreur.LongueurPremiereLigneDe(plus), platform::Len(plus)) << "\"" << plus << "\"";
    }
}

class LignesPleines : public ::testing::Test {
protected:
    LignesPleines() {
        App::policeApplication = "System";
        App::taillePoliceApplication = 12;
    }
    testsupport::GardeMetriqueTexte metrique_;
};

} // namespace

TEST_F(LignesPleines, EachLineTakesEveryWordThatFits) {
    // The test metric: a, b, ... 6 wide, f 4.5, i and the space 3, m 10, W 11; the
    // default format leaves the frame's width less 12.
    struct Cas {
        int32_t largeur;
        const char* paragraphe;
        bool motTropLarge;
    };
    const Cas cas[] = {
        {200, "The oscilloscope takes a channel of the screen for each quantity chosen in its list.", false},
        {120, "The oscilloscope takes a channel of the screen for each quantity chosen in its list.", false},
        {70, "Formulas that stand in red under the formula are not yet checked.", false},
        // A line of 187.5 pixels in a room of 187: the framer's own breaking keeps it
        // (its widths lose their fraction), but not as a line of its own.
        {199, "faaaaaa aaaaaaa aaaaaaaa aaaaaaaa bbb ccc ddd eee fff", false},
        {80, "a Wmmmmmmmmmmmmmmmmmmm b c", true},
        {200, "", false},
        {200, "single", false},
    };
    for (const Cas& c : cas) VerifierLignes(c.paragraphe, c.largeur, c.motTropLarge);
    // Blanks in a run count once; line ends in the text stay as they are.
    EXPECT_EQ(ModuleLignesPleines::TexteEnLignesPleines("  one   two  three \rfour five\r\n\rsix", 200, CFormatTexte()),
              "one two three\rfour five\r\n\rsix");
    EXPECT_EQ(ModuleLignesPleines::TexteEnLignesPleines("aaaaaa bbbbbb cccccc\ndddddd", 100, CFormatTexte()),
              "aaaaaa bbbbbb\rcccccc\ndddddd");
}

TEST_F(LignesPleines, SeededRandomParagraphs) {
    std::mt19937 alea(20261219);
    const std::string lettres = "aaaeeiflmnrstWy";
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    for (int essai = 0; essai < 300; ++essai) {
        std::string paragraphe;
        const int mots = entre(1, 60);
        for (int m = 0; m < mots; ++m) {
            if (m > 0) paragraphe += ' ';
            const int n = entre(1, 9);
            for (int k = 0; k < n; ++k)
                paragraphe += lettres[static_cast<size_t>(entre(0, static_cast<int>(lettres.size()) - 1))];
        }
        // Rooms wider than any word (9 times W is 99 pixels).
        VerifierLignes(paragraphe, entre(112, 400));
    }
}

TEST_F(LignesPleines, AFormatRefusedAtThatWidthGivesTheTextBack) {
    const std::string texte = "one two three";
    EXPECT_EQ(ModuleLignesPleines::TexteEnLignesPleines(texte, 5, CFormatTexte()), texte);
}
