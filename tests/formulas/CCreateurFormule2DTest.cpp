// Reading linear formula text into typeset trees: the structures, sizes and base lines
// of the worked texts, the operand scans, and the layout of every tree checked
// against a layout computed afresh.
#include <gtest/gtest.h>

#include <random>

#include "FormulesTestSupport.h"
#include "common/EncreTestSupport.h"
#include "documents/CElement2D.h"
#include "formulas/CBarreFraction2D.h"
#include "geometry/CCadre.h"
#include "geometry/ModuleEncombrement2D.h"
#include "platform/Texte.h"

using namespace formules_test;

class CCreateurFormule2DTest : public ::testing::Test {
protected:
    void SetUp() override { InitialiserFormules(); }
    int32_t L(const std::string& c) { return CCreateurFormule2D::alphabet->LargeurCaractere(c); }
};

TEST_F(CCreateurFormule2DTest, TextsGiveTheirStructures) {
    struct Cas {
        std::string texte, structure;
    };
    const Cas cas[] = {
        {"a/b", "F{a|b}"},
        {"a+b/c", "a+F{b|c}"},
        {"2x/3", "F{2x|3}"},
        {"(a+b)/(c+d)", "F{a+b|c+d}"},
        {"1/(a+b)^2", "F{1|P{(a+b)|'2}}"},
        {"x^2", "P{x|'2}"},
        {"x^23", "P{x|'2'3}"},
        {"x^y", "P{x|}y"},
        {"x^2y", "P{x|'2}y"},
        {"2x^2", "P{2x|'2}"},
        {"\u221A(a+b)", "R{a+b}"},
        {"\u221A2x", "R{2x}"},
        {"1/\u221A2", "F{1|R{2}}"},
        {"a/ b", "F{a|~b}"},
        {"a/-b", "F{a|}-b"},
        {"a/(-b)", "F{a|-b}"},
        {"\u00A9U1", "!U_1"},
        {"\u00A91", "1"},
        {"\u00A9\u00A9U", "!U"},
        {"U\u00A9", "U"},
        // Every digit of a name is a subscript, as the schematic and the component list
        // draw notations: R12 is one name, as the reader reads it.
        {"R12", "R_1_2"},
        {"R1.5", "R_1.5"},
        {"R1 2", "R_1~2"},
        {"x12^3", "P{x_1_2|'3}"},
        {"a%b", "ab"},
        {"a\"b", "ab"},
        {"[a+b]/2", "F{a+b|2}"},
        {"2/[a]", "F{2|}[a]"},
        {"1/(a+b", "F{1|(a+b}"},
        {"(a)/()", "F{a|}"},
        {"a/", "F{a|}"},
        {"\u221A", "R{}"},
        {"x^", "P{x|}"},
        {"^2", "P{|'2}"},
        {"", ""},
        {"No solution", "No~solution"},
        {"1/(a/b)", "F{1|F{a|b}}"},
        {"a/b/c", "F{F{a|b}|c}"},
        {"((a)+(b))/(c)", "F{(a)+(b)|c}"},
        {"(a)+(b)/c", "(a)+F{b|c}"},
        {"a/b c/d", "F{a|b}~F{c|d}"},
        {"\u221A\u221Ax", "R{R{x}}"},
        {"\u221A(a)^2", "P{R{a}|'2}"},
        {"\u221Ax^2", "P{R{x}|'2}"},
        {"1/\u221A(a)^2", "F{1|P{R{a}|'2}}"},
        {"\u00A9H = \u00A9V2/(\u00A9V1)", "!H~=~F{!V_2|!V_1}"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        CCreateurFormule2D createur;
        PFormule2D f = createur.Formule2D(c.texte);
        EXPECT_EQ(Structure(*f), c.structure);
        EXPECT_EQ(ErreurMiseEnPage(*f), "");
        f->Menage();
        EXPECT_TRUE(createur.FormuleVide());
    }
    // A marker that ends a text waits for the builder's next character.
    CCreateurFormule2D createur;
    createur.Formule2D("U\u00A9");
    EXPECT_EQ(Structure(*createur.Formule2D("R")), "!R");
}

TEST_F(CCreateurFormule2DTest, SizesAndBaseLinesOfWorkedFormulas) {
    CCreateurFormule2D createur;
    // a + F: the fraction's bar on the row's base line.
    PFormule2D f = createur.Formule2D("a+b/c");
    const int32_t wf = std::max(L("b"), L("c")) + 10;
    EXPECT_EQ(f->largeur, L("a") + 23 + wf);
    EXPECT_EQ(f->nombreLignes, 3);
    EXPECT_EQ(f->numeroLigneDeBase, 2);
    EXPECT_EQ(f->GetItem(1)->Haut(), 15);
    EXPECT_EQ(f->GetItem(2)->Haut(), 15);
    auto F = std::static_pointer_cast<CFormule2D>(f->GetItem(3));
    EXPECT_EQ(F->Haut(), 0);
    EXPECT_EQ(F->GetItem(2)->Haut(), 15);
    EXPECT_EQ(F->GetItem(3)->Haut(), 30);
    // A fraction of two empty parts.
    PFormule2D g = createur.Formule2D("/");
    auto G = std::static_pointer_cast<CFormule2D>(g->GetItem(1));
    EXPECT_EQ(G->largeur, 10);
    EXPECT_EQ(G->GetItem(1)->Gauche(), 5);
    EXPECT_EQ(G->GetItem(3)->Gauche(), 5);
    EXPECT_EQ(G->nombreLignes, 3);
    // A fraction in the numerator: 5 lines, base line 4; the row's letters at 45.
    PFormule2D h = createur.Formule2D("x+(a/b)/c");
    EXPECT_EQ(Structure(*h), "x+F{F{a|b}|c}");
    EXPECT_EQ(h->nombreLignes, 5);
    EXPECT_EQ(h->numeroLigneDeBase, 4);
    EXPECT_EQ(h->GetItem(1)->Haut(), 45);
    // A root: one line more than its radicand, the radicand at (15, 15).
    PFormule2D r = createur.Formule2D("\u221Ax");
    auto R = std::static_pointer_cast<CFormule2D>(r->GetItem(1));
    EXPECT_EQ(R->largeur, L("x") + 15);
    EXPECT_EQ(R->nombreLignes, 2);
    EXPECT_EQ(R->numeroLigneDeBase, 2);
    EXPECT_EQ(R->GetItem(2)->Gauche(), 15);
    EXPECT_EQ(R->GetItem(2)->Haut(), 15);
    // A bracket pair around a three-line fraction spans its three lines.
    PFormule2D p = createur.Formule2D("2(a/b)");
    EXPECT_EQ(Structure(*p), "2(F{a|b})");
    EXPECT_EQ(p->GetItem(2)->Hauteur(), 45);
    EXPECT_EQ(p->GetItem(4)->Hauteur(), 45);
    EXPECT_EQ(p->GetItem(1)->Haut(), 15);
    for (auto x : {f, g, h, r, p}) EXPECT_EQ(ErreurMiseEnPage(*x), "");
}

TEST_F(CCreateurFormule2DTest, OperandScans) {
    CCreateurFormule2D c;
    auto u = [](const std::string& s) {
        auto v = platform::CodePoints(s);
        return std::u32string(v.begin(), v.end());
    };
    EXPECT_EQ(c.IndexDernierCaractereExpression(3, u("1/(a+b)^2")), 9);
    EXPECT_EQ(c.IndexDernierCaractereExpression(3, u("a/ b")), 4);
    EXPECT_EQ(c.IndexDernierCaractereExpression(3, u("a/-b")), 0);
    EXPECT_EQ(c.IndexDernierCaractereExpression(2, u("\u221A2x")), 3);
    EXPECT_EQ(c.IndexDernierCaractereExpression(3, u("1/(a+b)^x")), 7);
    EXPECT_EQ(c.IndexFinNombre(3, u("x^23")), 4);
    EXPECT_EQ(c.IndexFinNombre(4, u("x^23")), 4);
    EXPECT_EQ(c.IndexFinNombre(3, u("x^y")), 0);
    EXPECT_EQ(c.IndexFinNombre(5, u("x^y")), 0);
    EXPECT_THROW(c.IndexDernierCaractereExpression(5, u("a/b")), AssertionEchouee);
}

TEST_F(CCreateurFormule2DTest, DrawingAndFrameOfAText) {
    CCreateurFormule2D c;
    CCadre cadre;
    auto vide = c.Dessin2D("", cadre);
    EXPECT_EQ(vide->Count(), 1);
    EXPECT_EQ(cadre.largeur(), 0);
    EXPECT_EQ(cadre.hauteur(), 15);
    auto d = c.Dessin2D("a/b", cadre);
    EXPECT_EQ(cadre.hauteur(), 45);
    EXPECT_EQ(cadre.largeur(), std::max(L("a"), L("b")) + 10);
    ASSERT_EQ(d->Count(), 2);
    auto fraction = std::dynamic_pointer_cast<platform::Group2D>(d->Item(1));
    ASSERT_TRUE(fraction);
    EXPECT_EQ(fraction->Count(), 4);
}

TEST_F(CCreateurFormule2DTest, DocumentElementOfAText) {
    CCreateurFormule2D c;
    CCadre cadre;
    c.Dessin2D("a/b", cadre);
    auto e = c.ElementFormule2D("a/b");
    ASSERT_TRUE(e);
    // The fraction bar spans the formula's width, its pen inking the pixel at its right
    // end too: the element's frame keeps a clear pixel on either side of it.
    EXPECT_EQ(e->Gauche(), cadre.gauche() - 1);
    EXPECT_EQ(e->Haut(), cadre.haut());
    EXPECT_EQ(e->Largeur(), cadre.largeur() + 3);
    EXPECT_EQ(e->Hauteur(), 45);
    // A formula whose glyphs stay within their advances has the formula's own frame.
    c.Dessin2D("a+b", cadre);
    e = c.ElementFormule2D("a+b");
    EXPECT_EQ(e->Gauche(), cadre.gauche());
    EXPECT_EQ(e->Haut(), cadre.haut());
    EXPECT_EQ(e->Largeur(), cadre.largeur());
    EXPECT_EQ(e->Hauteur(), cadre.hauteur());
}

TEST_F(CCreateurFormule2DTest, StartUpChecks) {
    {
        CCreateurFormule2D vivant;
        EXPECT_EQ(CCreateurFormule2D::nombreInstances, 1);
        EXPECT_THROW(CCreateurFormule2D::Initialisation("Arial", "ab"), AssertionEchouee);
    }
    EXPECT_EQ(CCreateurFormule2D::nombreInstances, 0);
    EXPECT_THROW(CCreateurFormule2D::Initialisation("", "ab"), AssertionEchouee);
}

TEST_F(CCreateurFormule2DTest, NoStructureGrowsAnywhereInAnExponent) {
    // A text may lead the cursor with its cursor-move characters into the base of a
    // power that an exponent holds: a fraction or a root is no more built there than in
    // the exponent itself, and the exponent stays one line high.
    const std::string cas[] = {
        "x^2\x1C" "a^3\x1C\x1C\x1C/y",
        "x^2\x1C" "a^3\x1C\x1C\x1C\u221Ay",
        "x^2\x1C" "a^3\x1C\x1C" "b^4\x1C\x1C\x1C/5",
    };
    for (const std::string& texte : cas) {
        SCOPED_TRACE(texte);
        CCreateurFormule2D lecteur;
        PFormule2D f;
        ASSERT_NO_THROW(f = lecteur.Formule2D(texte));
        EXPECT_EQ(ErreurMiseEnPage(*f), "");
        EXPECT_EQ(f->Hauteur(), 15) << Structure(*f);
        EXPECT_EQ(Structure(*f).find_first_of("FR"), std::string::npos) << Structure(*f);
        f->Menage();
    }
}

TEST_F(CCreateurFormule2DTest, TheElementsPictureHoldsEveryGlyph) {
    // Glyphs that reach past their advance at either end (the "I" of "I1" and the "j"
    // at the left, the "f" at the right), bold and subscript letters, fractions, powers
    // and roots at the edges: the element's picture shows all of it, clear of its edges,
    // and the typeset drawing keeps its place.
    const std::vector<std::string> textes = {"I1",          "fj",           "I1 = -4.00 mA",   "jf",
                                             "f",           "x = f",        "\u00A9I1 = \u00A9E/R",
                                             "j/f",         "I1/(R+f)",     "\u221A(f)",        "x^2/f",
                                             "I = U/R + f", "W",            "1",               "T = j*f"};
    CCreateurFormule2D c;
    for (const std::string& t : textes) {
        SCOPED_TRACE(t);
        CCadre mise;
        auto dessin = c.Dessin2D(t, mise);
        auto e = c.ElementFormule2D(t);
        ASSERT_TRUE(e);
        EXPECT_TRUE(encre_test::ElementTientSonDessin(*e));
        // The frame holds the formula's own frame; the drawing is where the formula
        // lays it out, the frame having grown around it.
        auto cadre = e->GetCadre();
        EXPECT_LE(cadre->gauche(), mise.gauche());
        EXPECT_LE(cadre->haut(), mise.haut());
        EXPECT_GE(cadre->droit(), mise.droit());
        EXPECT_GE(cadre->bas(), mise.bas());
        EXPECT_EQ(e->GetRep2D()->X(), 0);
        EXPECT_EQ(e->GetRep2D()->Y(), 0);
    }
    // The empty text keeps its empty frame.
    auto vide = c.ElementFormule2D("");
    EXPECT_EQ(vide->Largeur(), 0);
    EXPECT_EQ(vide->Hauteur(), 15);
    EXPECT_EQ(vide->Gauche(), 0);
    EXPECT_EQ(vide->Haut(), 0);
}

// The program's value texts keep a number's exponent with it: one number item, as
// wide as its characters, placed on the line; no operator and no subscript. The same
// texts typed by a student are read one character at a time.
TEST_F(CCreateurFormule2DTest, ProgramTextsKeepANumberAndItsExponentTogether) {
    struct Cas {
        std::string texte;
        std::vector<std::string> nombres;  // the number items of the top node, in order
        std::string structure;             // "" when only the items are checked
    };
    const std::string theta = ConstantesApp::gPhi;
    const Cas cas[] = {
        {theta + "U1 = 79.2e-6 \u00B0", {"79.2e-6"}, ""},
        {"Hmax = 909e-3", {"909e-3"}, ""},
        {"I1 = -4.50e-12 A", {"4.50e-12"}, ""},
        {"f = 1.5e3", {"1.5e3"}, ""},
        {"x = 1e+20 + 2.5e-7", {"1e+20", "2.5e-7"}, ""},
        {"U = 2,5e-3 V", {"2,5e-3"}, ""},
        {"1/2e-05", {}, "F{1|2e-05}"},
        {"(3e-3 R1)/(2e-05 C1)", {}, "F{3e-3~R_1|2e-05~C_1}"},
        // No exponent, or a letter before the digits: read as before.
        {"U = 8.00 V", {}, "U~=~8.00~V"},
        {"R1e-5", {}, "R_1e-5"},
        {"2e-x", {}, "2e-x"},
        {"2e", {}, "2e"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        CCreateurFormule2D programme;
        programme.textesDuProgramme = true;
        PFormule2D f = programme.Formule2D(c.texte);
        EXPECT_EQ(ErreurMiseEnPage(*f), "");
        if (!c.structure.empty()) {
            EXPECT_EQ(Structure(*f), c.structure);
        }
        std::vector<std::string> nombres;
        int operateursMoins = 0;
        for (int32_t i = 1; i <= f->NombreItems(); ++i) {
            const CItemFormule2D& x = *f->GetItem(i);
            if (x.type == ModuleFormules2D::TypeItemFormule::kOperateur && x.caractere == "-") ++operateursMoins;
            if (x.type != ModuleFormules2D::TypeItemFormule::kChiffre || x.caractere.size() < 2) continue;
            nombres.push_back(x.caractere);
            EXPECT_EQ(x.placement, ModuleFormules2D::PlacementItemFormule::kNormal);
            int32_t largeur = 0;
            for (char32_t p : platform::CodePoints(x.caractere)) largeur += L(platform::EncodeUtf8(p));
            EXPECT_EQ(x.largeur, largeur);
        }
        if (c.structure.empty()) {
            EXPECT_EQ(nombres, c.nombres);
            // Only a sign in front of a number stays an operator.
            EXPECT_EQ(operateursMoins, c.texte.find("= -") != std::string::npos ? 1 : 0);
        }
        // The text written back is the text read.
        if (c.texte.find('/') == std::string::npos) {
            EXPECT_EQ(f->Texte(), c.texte);
        }
        // A student's text: one item per character, the sign of an exponent drawn in
        // its number as wide as its character, as in the program's number. The number
        // of 2e-x, which the reader stops at its x, holds its sign too, where the
        // program's text has an operator 23 wide.
        CCreateurFormule2D eleve;
        PFormule2D g = eleve.Formule2D(c.texte);
        for (int32_t i = 1; i <= g->NombreItems(); ++i)
            EXPECT_LE(platform::CodePoints(g->GetItem(i)->caractere).size(), 1u) << g->GetItem(i)->caractere;
        const int32_t ecart = c.texte == "2e-x" ? L("-") - 23 : 0;
        if (c.texte.find('/') == std::string::npos) {
            EXPECT_EQ(g->largeur, f->largeur + ecart);
        }
        f->Menage();
        g->Menage();
    }
}

// The width bound of a text never exceeds the width of its formula, read one character
// at a time or as the program's texts: seeded random texts of every construct (fraction
// bars, powers, roots, brackets, bold notations, numbers with exponents and their
// signs), and long sums; it reaches the width of a text without structure; the search
// stops at the limit; a text that moves the cursor has no bound.
TEST_F(CCreateurFormule2DTest, WidthBoundNeverExceedsTheFormulasWidth) {
    std::mt19937 alea(5617);
    const std::vector<std::string> morceaux = {"R", "E1", "\u00A9U", "\u00A9I2", " ", "+", "-", "*", "=", "/", "^2",
                                               "(", ")", "\u221A(", "\u221A", "12", "0.5", "j", "\u03C9", "<", "e",
                                               "E", "79.2e-6", "1e+20", "2E1", "4.5E3", "2e-", "1.e-3", "[", "]"};
    std::vector<std::string> textes = {"a/b/c/d", "x^2/y^3 + z", "I = 1/2e-05 + 3e-3/4.5e-9", "(a+b)/(c)+d e f",
                                       "((R1 R2 R3 R4 R5))/(C)", "x^23 y^2 z + w", "\u221A(a+b)^2 c d"};
    for (int k = 0; k < 400; ++k) {
        std::string t;
        const int n = 1 + static_cast<int>(alea() % 30);
        for (int i = 0; i < n; ++i) t += morceaux[alea() % morceaux.size()];
        textes.push_back(t);
    }
    std::string somme;
    for (int k = 0; k < 60; ++k) somme += (k ? " + R" : "R") + std::to_string(k % 9 + 1) + "*C" + std::to_string(k % 4 + 1) + "*\u03C9^2";
    textes.push_back("\u00A9Z = (" + somme + ")/(" + somme + " + 1.5e-3)");
    textes.push_back("\u00A9Z = " + somme);
    int bornes = 0;
    for (bool programme : {false, true}) {
        CCreateurFormule2D c;
        c.textesDuProgramme = programme;
        for (const std::string& t : textes) {
            const int32_t borne = CCreateurFormule2D::LargeurMinimale(t, 1 << 30);
            PFormule2D f = c.Formule2D(t);
            EXPECT_LE(borne, f->largeur) << t << (programme ? " (program's text)" : "");
            bornes += borne > 0;
            f->Menage();
        }
    }
    EXPECT_GT(bornes, 700);
    // Letters, digits, blanks and signs in a row: the bound is the width.
    for (const std::string& t : {std::string("R1 R2 + C3 * L4 = 7.5"), std::string("\u00A9U = a b - c"),
                                 std::string("U1 = 79.2e-6 \u00B0")}) {
        CCreateurFormule2D c;
        c.textesDuProgramme = true;
        PFormule2D f = c.Formule2D(t);
        EXPECT_EQ(CCreateurFormule2D::LargeurMinimale(t, 1 << 30), f->largeur) << t;
        f->Menage();
    }
    // A sum of 400 products is far wider than a page: known from a short count.
    const int32_t limite = 1976;
    const int32_t borne = CCreateurFormule2D::LargeurMinimale("\u00A9Z = (" + somme + somme + somme + ")/(R)", limite);
    EXPECT_GE(borne, limite);
    EXPECT_LT(borne, limite + 100);
    EXPECT_EQ(CCreateurFormule2D::LargeurMinimale("abc" + platform::EncodeUtf8(ModuleFormules2D::kCaractereCurseurSuivant) + "de",
                                                  1 << 30),
              0);
    EXPECT_EQ(CCreateurFormule2D::LargeurMinimale("", 1 << 30), 0);
}

// The width bound of a long text reads it only as far as it needs, and gives what the
// whole text gives: a run of bold notations (characters of two bytes) followed by a
// number with an exponent of its own, counted for nothing, at every place across the
// first few hundred characters, is as wide as the run alone and the rest apart; the
// same with a stray byte and signs after "e". And a sum of as many terms as
// TermesAtteignantLaLargeur says reaches that width, whatever its terms.
TEST_F(CCreateurFormule2DTest, TheWidthBoundOfALongTextIsTheWholeTexts) {
    const std::string queue = "x^12E1 + y^2 - 3e-5 z";
    const int32_t bQueue = CCreateurFormule2D::LargeurMinimale(queue, 1 << 30);
    ASSERT_GT(bQueue, 0);
    for (int n = 230; n <= 290; ++n) {
        std::string tete;
        for (int k = 0; k < n; ++k) tete += k % 3 == 2 ? "\u00E9" : "\u03C9";
        const int32_t bTete = CCreateurFormule2D::LargeurMinimale(tete, 1 << 30);
        EXPECT_EQ(CCreateurFormule2D::LargeurMinimale(tete + queue, 1 << 30), bTete + bQueue) << n;
        // A stray byte (read as Latin-1) where the run meets the number.
        const std::string stray = tete + "\xE9" + queue;
        EXPECT_EQ(CCreateurFormule2D::LargeurMinimale(stray, 1 << 30),
                  bTete + CCreateurFormule2D::LargeurMinimale("\xE9", 1 << 30) + bQueue)
            << n;
        // The search stops at the limit as the whole text's does.
        const int32_t limite = bTete + bQueue / 2;
        const int32_t borne = CCreateurFormule2D::LargeurMinimale(tete + queue + "/" + tete, limite);
        EXPECT_GE(borne, limite) << n;
        EXPECT_LE(borne, bTete + bQueue) << n;
    }
    for (const int32_t largeur : {100, 1976}) {
        const std::size_t k = CCreateurFormule2D::TermesAtteignantLaLargeur(largeur);
        std::string somme = "(";
        for (std::size_t i = 0; i < k; ++i) somme += i ? (i % 2 ? " - 1" : " + 1") : "1";
        EXPECT_GE(CCreateurFormule2D::LargeurMinimale("Z = " + somme + ")/(2)", largeur), largeur) << largeur;
    }
}

// The element's frame, measured on the items near each edge alone, is the frame that
// the whole drawing gives: glyphs past their advance at either end, bold and subscript
// letters, brackets, fractions, powers and roots at the edges, tall and long formulas.
TEST_F(CCreateurFormule2DTest, TheFrameMeasuredNearTheEdgesIsTheWholeDrawings) {
    std::string somme, fractions;
    for (int k = 0; k < 80; ++k) {
        somme += (k ? " + f" : "j") + std::to_string(k % 9 + 1) + " R" + std::to_string(k % 5 + 1);
        fractions += (k ? " + " : "") + std::string("I") + std::to_string(k % 7 + 1) + "/(j+f" + std::to_string(k % 3) + ")";
    }
    std::string haute = "f";
    for (int k = 0; k < 12; ++k) haute = "(j+" + haute + ")/(I+f^2)";
    const std::vector<std::string> textes = {
        "I1", "fj", "I1 = -4.00 mA", "jf", "f", "x = f", "\u00A9I1 = \u00A9E/R", "j/f", "I1/(R+f)", "\u221A(f)",
        "x^2/f", "I = U/R + f", "W", "1", "T = j*f", somme + " + f", "(" + somme + ")/(" + fractions + ")",
        fractions + " + j", haute, "j + " + haute + " + f", "\u221A(" + fractions + ")^2", "Z = 79.2e-6*f + 1e+20/j"};
    CCreateurFormule2D c;
    c.textesDuProgramme = true;
    for (const std::string& t : textes) {
        CCadre mise;
        auto dessin = c.Dessin2D(t, mise);
        auto attendu = ModuleEncombrement2D::gCadreTenantLeDessin(*dessin, mise, 12, 1);
        auto e = c.ElementFormule2D(t);
        auto cadre = e->GetCadre();
        EXPECT_EQ(cadre->gauche(), attendu->gauche()) << t;
        EXPECT_EQ(cadre->haut(), attendu->haut()) << t;
        EXPECT_EQ(cadre->largeur(), attendu->largeur()) << t;
        EXPECT_EQ(cadre->hauteur(), attendu->hauteur()) << t;
    }
}

// A number written with an exponent is read as one number, so it is drawn as one: its
// exponent digits stand on the line, never as the subscript of a notation, when a
// student types it. The program writes its exponents with a small e: after the digits
// of a coefficient, a capital E begins the notation that the coefficient multiplies.
TEST_F(CCreateurFormule2DTest, ANumberWithAnExponentIsDrawnAsOneNumber) {
    struct Cas {
        std::string texte, eleve, programme;
    };
    const Cas cas[] = {
        {"4.7e3", "4.7e3", "4.7e3"},
        {"2E1", "2E1", "2E_1"},
        {"U1=2E1/2", "U_1=F{2E1|2}", "U_1=F{2E_1|2}"},
        {"Z = 2E1", "Z~=~2E1", "Z~=~2E_1"},
        {"2.5e10*R1", "2.5e10*R_1", "2.5e10*R_1"},
        {"2E-1", "2E-1", "2E-1"},
        {"2,5E12", "2,5E12", "2,5E_1_2"},
        // A name's e, and a notation alone or after a blank, keep their subscripts.
        {"R1e5", "R_1e_5", "R_1e_5"},
        {"E17e05", "E_1_7e_0_5", "E_1_7e_0_5"},
        {"R22.5e-1", "R_2_2.5e-1", "R_2_2.5e-1"},
        {"x2E1", "x_2E_1", "x_2E_1"},
        {"2 E1+E1", "2~E_1+E_1", "2~E_1+E_1"},
        {"(2)E1", "(2)E_1", "(2)E_1"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        CCreateurFormule2D eleve;
        PFormule2D f = eleve.Formule2D(c.texte);
        EXPECT_EQ(Structure(*f), c.eleve);
        EXPECT_EQ(ErreurMiseEnPage(*f), "");
        CCreateurFormule2D programme;
        programme.textesDuProgramme = true;
        PFormule2D g = programme.Formule2D(c.texte);
        EXPECT_EQ(Structure(*g), c.programme);
        EXPECT_EQ(ErreurMiseEnPage(*g), "");
        // The program's number with its exponent is one item; its coefficient before a
        // notation is an item of its own.
        for (int32_t i = 1; i <= g->NombreItems(); ++i) {
            const std::string& t = g->GetItem(i)->caractere;
            if (g->GetItem(i)->type == ModuleFormules2D::TypeItemFormule::kChiffre && t.size() > 1) {
                EXPECT_NE(t.find('e'), std::string::npos) << t;
                EXPECT_EQ(t.find('E'), std::string::npos) << t;
            }
        }
        f->Menage();
        g->Menage();
    }
}
