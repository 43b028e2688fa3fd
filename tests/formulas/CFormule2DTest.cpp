// The text of a typeset tree: the writer, its operand scans and the round trip of
// random formulas (text -> tree -> text reads back through the algebra's parser to
// the same expression and value); hit testing, caret positions and selections.
#include <functional>
#include <random>
#include <gtest/gtest.h>

#include "FormulesTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "core/CPreferencesZandrup.h"
#include "formulas/CSelectionDansFormule2D.h"
#include "geometry/CPosition.h"
#include "platform/Beep.h"

using namespace formules_test;
using namespace ModuleFormules2D;

// Every test builds typeset trees from short strings through the creator that SetUp makes afresh,
// then compares text, indexes or coordinates with expected ones. Fixed tables pin the written form
// of a tree, while a seeded generator feeds the random round trip, carrying each formula in two
// notations along with its value. That round trip sends a formula through the algebra's parser,
// the tree, the parser again and finally an editor, and it needs the parser session opened at its
// start. The remaining tests address items by 1-based index and carets by the gaps between items,
// so a node of three items has carets 0 to 3.
class CFormule2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitialiserFormules();
        createur = std::make_unique<CCreateurFormule2D>();
    }
    void TearDown() override { createur.reset(); }
    PFormule2D F(const std::string& t) { return createur->Formule2D(t); }
    std::unique_ptr<CCreateurFormule2D> createur;
};

TEST_F(CFormule2DTest, TextOfTrees) {
    struct Cas {
        std::string lu, ecrit;
    };
    const Cas cas[] = {
        {"a+b/c", "a+(b)/(c)"},
        {"(b+c)/2", "(b+c)/(2)"},
        {"x^2", "(x)^2"},
        {"\u221Ax", "sqrt(x)"},
        {"/", "()/()"},
        {"x^", "(x)^"},
        {"\u00A9U1", "U1"},
        {"1/(a+b)^2", "(1)/((a+b)^2)"},
        {"((a)+(b))/(c)", "((a)+(b))/(c)"},
        {"(a)/(b)", "(a)/(b)"},
        {"2 x/(y z)", "2 (x)/(y z)"},
        {"[a]/2", "(a)/(2)"},
        {"\u221A((a)(b))", "sqrt((a)(b))"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lu);
        EXPECT_EQ(F(c.lu)->Texte(), c.ecrit);
    }
    PFormule2D f = F("a+b/c");
    // In a partial text the fraction gets an extra enclosing pair that the full text lacks. The
    // upper bound may exceed the item count: 99 stops at item 3. A range that starts past the end,
    // or is reversed, gives an empty string.
    EXPECT_EQ(f->TextePartiel(0, 99), "a+((b)/(c))");
    EXPECT_EQ(f->TextePartiel(3, 3), "((b)/(c))");
    EXPECT_EQ(f->TextePartiel(4, 9), "");
    EXPECT_EQ(f->TextePartiel(3, 2), "");
}

TEST_F(CFormule2DTest, BracketedPartsAreWrittenSoThatTheyReadBackAsThemselves) {
    // A part is written bare only when the reader's dropping of its outer round pair
    // gives a part that is written the same again; square brackets are no such pair.
    struct Cas {
        std::string lu, ecrit;
    };
    // Three typed pairs and four typed pairs both end up as three written ones. A square or
    // mismatched bracket inside a round pair keeps that round pair, as in "([x])/2", and a power
    // base already in square brackets gets no round pair added.
    const Cas cas[] = {
        {"(((x)))/2", "(((x)))/(2)"},
        {"2/(((x)))", "(2)/(((x)))"},
        {"\u221A(((x)))", "sqrt(((x)))"},
        {"((((x))))/2", "(((x)))/(2)"},
        {"([x])/2", "([x])/(2)"},
        {"2/([x])", "(2)/([x])"},
        {"\u221A([x])", "sqrt([x])"},
        {"([x))/2", "([x))/(2)"},
        {"2/([x)", "(2)/([x)"},
        {"((x])/2", "((x])/(2)"},
        {"(a+b)/2", "(a+b)/(2)"},
        {"([a]+b)^2", "([a]+b)^2"},
        {"[a]^2", "[a]^2"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lu);
        PFormule2D f = F(c.lu);
        EXPECT_EQ(f->Texte(), c.ecrit);
        EXPECT_EQ(ErreurRelecture(*f), "");
    }
}

TEST_F(CFormule2DTest, EnclosedOnlyByAPairThatClosesItself) {
    // The opening bracket must be closed by the very last item. "(a)+(b)" begins and ends with
    // brackets but its first pair closes at item 3, and in "(a))" the last bracket is left over.
    // The kinds need not match, so "[a)" counts.
    EXPECT_TRUE(F("(a+b)")->EstEntreParentheses());
    EXPECT_TRUE(F("((a)+(b))")->EstEntreParentheses());
    EXPECT_TRUE(F("[a)")->EstEntreParentheses());
    EXPECT_FALSE(F("(a)+(b)")->EstEntreParentheses());
    EXPECT_FALSE(F("(a")->EstEntreParentheses());
    EXPECT_FALSE(F("(")->EstEntreParentheses());
    EXPECT_FALSE(F("(a))")->EstEntreParentheses());
}

TEST_F(CFormule2DTest, OperandScansOverItems) {
    PFormule2D f = F("2.5x");
    // The flag gives the direction: true scans to the left, false to the right. Digits, decimal
    // point and letter form one operand here, so the scan from either end of "2.5x" reaches the
    // other end.
    EXPECT_EQ(f->IndexLimiteExpression(4, true), 1);
    EXPECT_EQ(f->IndexLimiteExpression(1, false), 4);
    PFormule2D g = F("a+(b(c))d");
    // Nesting is counted: the bracket at item 3 pairs with item 8, not with item 7 that closes the
    // inner one, and the d after it stays outside. Starting on the plus sign gives 0, the answer
    // for no operand.
    EXPECT_EQ(g->IndexLimiteExpression(3, false), 8);
    EXPECT_EQ(g->IndexLimiteExpression(8, true), 3);
    EXPECT_EQ(g->IndexLimiteExpression(2, false), 0);
    // A bracket that is never closed has no limit, hence 0 as well. A scan started on a space runs
    // over the spaces to the end of the text on that side.
    EXPECT_EQ(F("(a")->IndexLimiteExpression(1, false), 0);
    EXPECT_EQ(F("a  ")->IndexLimiteExpression(2, false), 3);
    EXPECT_EQ(F("  a")->IndexLimiteExpression(2, true), 1);
    PFormule2D h = F("12a");
    EXPECT_EQ(h->IndexFinNombreEntier(1), 2);
    EXPECT_EQ(h->IndexFinNombreEntier(3), 0);
    PFormule2D p = F("x^2");
    auto puissance = std::static_pointer_cast<CFormule2D>(p->GetItem(1));
    // The power node has a fixed set of three items. No operand scan works across them, and
    // extracting one is refused with a null result that leaves the count at 3.
    EXPECT_EQ(puissance->IndexLimiteExpression(1, false), 0);
    EXPECT_EQ(puissance->ExtraireItem(1), nullptr);
    EXPECT_EQ(puissance->NombreItems(), 3);
}

namespace {

// A random formula written twice: for the algebra's parser (sqrt) and for the
// typesetter (the root sign), with its value computed here.
struct Aleatoire {
    std::mt19937 gen;
    // These values also fill the parser's table in the random test, so both sides compute from the
    // same numbers. R1 is there to cover a name that contains a digit.
    std::map<std::string, double> valeurs{{"a", 2}, {"b", 3}, {"x", 5}, {"R1", 7}};
    // Gives 0 to n - 1. The generator's raw sequence is fixed by the standard but the
    // distribution's is not, so the same seed can yield other formulas with another standard
    // library.
    int Tirer(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }

    struct Texte {
        std::string algebre, formule;
        double valeur;
    };
    Texte Atome(int profondeur) {
        // At depth 0 only a name or a number can be drawn, which ends the recursion. Otherwise one
        // draw in five each goes to a name, a number and a root, and two in five to a bracketed
        // expression.
        const int choix = profondeur <= 0 ? Tirer(2) : Tirer(5);
        if (choix == 0) {
            auto it = valeurs.begin();
            std::advance(it, Tirer(static_cast<int>(valeurs.size())));
            return {it->first, it->first, it->second};
        }
        if (choix == 1) {
            const int n = 1 + Tirer(9);
            return {std::to_string(n), std::to_string(n), double(n)};
        }
        if (choix == 2 || choix == 3) {
            Texte e = Expression(profondeur - 1);
            return {"(" + e.algebre + ")", "(" + e.formule + ")", e.valeur};
        }
        Texte e = Expression(profondeur - 1);
        // Squaring a negative radicand keeps the root real: a value of -3 becomes 9 and the root
        // gives 3. Both texts get the same square, so they still match the value.
        if (e.valeur < 0) e = {"(" + e.algebre + ")^2", "(" + e.formule + ")^2", e.valeur * e.valeur};
        return {"sqrt(" + e.algebre + ")", "\u221A(" + e.formule + ")", std::sqrt(e.valeur)};
    }
    Texte Facteur(int profondeur) {
        Texte a = Atome(profondeur);
        // Only a factor that starts with a root is kept from taking an exponent; a root inside
        // brackets may still be raised to one.
        if (a.algebre.rfind("sqrt", 0) != 0 && Tirer(4) == 0) {
            const int n = 1 + Tirer(3);
            return {a.algebre + "^" + std::to_string(n), a.formule + "^" + std::to_string(n), std::pow(a.valeur, n)};
        }
        return a;
    }
    Texte Terme(int profondeur) {
        Texte t = Facteur(profondeur);
        const int n = Tirer(3);
        for (int i = 0; i < n; ++i) {
            Texte f = Facteur(profondeur);
            switch (Tirer(3)) {
            // Products, spaces and divisions are applied strictly from left to right. With a=2,
            // b=3 and x=5, "a/b x" is worth (2/3)*5, about 3.33, not 2/15.
            case 0: t = {t.algebre + " " + f.algebre, t.formule + " " + f.formule, t.valeur * f.valeur}; break;
            case 1: t = {t.algebre + "*" + f.algebre, t.formule + "*" + f.formule, t.valeur * f.valeur}; break;
            default: t = {t.algebre + "/" + f.algebre, t.formule + "/" + f.formule, t.valeur / f.valeur}; break;
            }
        }
        return t;
    }
    Texte Expression(int profondeur) {
        Texte e = Terme(profondeur);
        // The minus covers the first term alone: "-a+b" is -2+3 = 1. Later terms never start with
        // a sign, so two operators cannot meet.
        if (Tirer(5) == 0) e = {"-" + e.algebre, "-" + e.formule, -e.valeur};
        const int n = Tirer(3);
        for (int i = 0; i < n; ++i) {
            Texte t = Terme(profondeur);
            if (Tirer(2)) e = {e.algebre + "+" + t.algebre, e.formule + "+" + t.formule, e.valeur + t.valeur};
            else e = {e.algebre + "-" + t.algebre, e.formule + "-" + t.formule, e.valeur - t.valeur};
        }
        return e;
    }
};

} // namespace

TEST_F(CFormule2DTest, RandomFormulasReadBackToTheSameValue) {
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    ModuleExpAlg::InitialisationModuleExpAlg();
    App::preferences = std::make_shared<CPreferencesZandrup>();
    auto table = std::make_shared<CListeLitteraux>();
    Aleatoire hasard;
    hasard.gen.seed(2911);
    for (const auto& [n, v] : hasard.valeurs) table->Ajouter(std::make_shared<CLitteral>(n, v), false);
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
    int bips = 0;
    platform::SetBeepHook([&bips] { ++bips; });
    ControleEspion controle;
    // A limit of 1048576 in both directions keeps the formula's size from being a reason for the
    // editor to turn a text down.
    controle.largeurMaximum = controle.hauteurMaximum = 1 << 20;
    CEditeurFormule2D editeur(&controle);
    // The complex-notation marker before every name, as the equation checker puts it.
    auto Marque = [](const std::string& t) {
        std::string m;
        bool dansNom = false;
        // The function name is first folded into the single root character, so that its letters
        // are not taken for a name and marked. The last step unfolds it again.
        const std::vector<char32_t> v = platform::CodePoints(platform::ReplaceAll(t, "sqrt", kCaractereRacine));
        for (char32_t c : v) {
            const bool lettre = CCreateurFormule2D::alphabet->Type(platform::EncodeUtf8(c)) == TypeItemFormule::kLettre;
            if (lettre && !dansNom) m += kMarqueurNotationComplexe;
            // Digits continue a name but cannot begin one: in "2 R1+a" the marker goes before R
            // and before a, while the 1 stays within its name and the 2 gets nothing.
            dansNom = lettre || (dansNom && c >= U'0' && c <= U'9');
            m += platform::EncodeUtf8(c);
        }
        return platform::ReplaceAll(m, kCaractereRacine, "sqrt");
    };
    int essais = 0;
    for (int k = 0; k < 400; ++k) {
        Aleatoire::Texte t = hasard.Expression(1 + k % 2);
        // Divisions by zero in the generator end up as infinities or NaN and are dropped here,
        // together with values too large to compare usefully.
        if (!std::isfinite(t.valeur) || std::abs(t.valeur) > 1e12) continue;
        SCOPED_TRACE(t.formule);
        PExpAlg attendu = ModuleExpAlg::ExpTexte(t.algebre);
        // A formula past the parser's work budget is no case here.
        if (!attendu && ModuleExpAlg::errExp == 8) continue;
        ASSERT_TRUE(attendu) << t.algebre << " error " << ModuleExpAlg::errExp;
        // The tolerance is relative with an absolute floor: a value of 5000 allows 5e-6, one of
        // 0.01 still allows 1e-9.
        EXPECT_NEAR(attendu->ValeurNumerique(), t.valeur, 1e-9 * std::max(1.0, std::abs(t.valeur)));
        // The typed text, and the engine's own writing of the same formula.
        for (const std::string& texte : {t.formule, attendu->Texte2Dp()}) {
            // Longer engine texts pass the parser's work budget, typeset or not.
            if (platform::Len(texte) > 400) continue;
            // The text itself must read, unless it passes the parser's work budget.
            PExpAlg original = ModuleExpAlg::ExpTexte(platform::ReplaceAll(texte, kCaractereRacine, "sqrt"));
            if (!original && ModuleExpAlg::errExp == 8) continue;
            ASSERT_TRUE(original) << texte << " error " << ModuleExpAlg::errExp;
            // Only the typed text is held to the first parse. The engine's own writing is parsed
            // to serve as its own reference.
            if (texte == t.formule) {
                EXPECT_TRUE(original->EstIdentiqueA(*attendu)) << texte;
            }
            PFormule2D f = F(texte);
            EXPECT_EQ(ErreurMiseEnPage(*f), "") << texte;
            const std::string relu = f->Texte();
            PExpAlg arbre = ModuleExpAlg::ExpTexte(relu);
            ASSERT_TRUE(arbre) << texte << " -> " << relu << " error " << ModuleExpAlg::errExp;
            EXPECT_TRUE(arbre->EstIdentiqueA(*original)) << texte << " -> " << relu;
            // Equality is exact here, unlike the check against the generator's value, because two
            // identical expressions should go through the same arithmetic.
            EXPECT_EQ(arbre->ValeurNumerique(), original->ValeurNumerique()) << texte << " -> " << relu;
            // Read again, the text is a fixed point, and gives the same tree.
            EXPECT_EQ(F(platform::ReplaceAll(relu, "sqrt", kCaractereRacine))->Texte(), relu);
            EXPECT_EQ(ErreurRelecture(*f), "");
            // The editor takes the text whole, marked as the equation checker marks
            // it or not: a text of the system is never refused as one that would read
            // back as another formula.
            for (const std::string& insere : {texte, Marque(relu)}) {
                editeur.ToutEffacer();
                // The count is cleared after the erasing, so that only a beep from the insertion
                // itself is held against the text.
                bips = 0;
                editeur.InsertionTexte(insere);
                EXPECT_EQ(bips, 0) << insere;
                EXPECT_EQ(editeur.TexteFormule(), relu) << insere;
            }
            // Counts texts, not formulas, and each formula offers up to two. The final check on
            // this count keeps the skips above from silently emptying the test.
            ++essais;
        }
    }
    ModuleExpAlg::FinUtilisationCExpAlg();
    platform::SetBeepHook({});
    EXPECT_GT(essais, 500);
}

TEST_F(CFormule2DTest, HitTesting) {
    PFormule2D f = F("ab+c/d");
    CFormule2D* g = nullptr;
    int32_t item = 0;
    int32_t curseur = 0;
    const int32_t y = f->GetItem(1)->Haut() + 3;
    f->PositionCliquee(-1, y, g, item, curseur);
    EXPECT_EQ(g, nullptr);
    // The right edge is exclusive: an x equal to the width is already outside, and the node comes
    // back null.
    f->PositionCliquee(f->largeur, y, g, item, curseur);
    EXPECT_EQ(g, nullptr);
    const auto& plus = *f->GetItem(3);
    // The horizontal place within an item picks the caret: up to 11 units into the plus it goes
    // before it, at index 2, and from 12 on after it, at index 3.
    f->PositionCliquee(plus.Gauche() + 2, y, g, item, curseur);
    EXPECT_EQ(g, f.get());
    EXPECT_EQ(item, 3);
    EXPECT_EQ(curseur, 2);
    f->PositionCliquee(plus.Gauche() + 11, y, g, item, curseur);
    EXPECT_EQ(curseur, 2);
    f->PositionCliquee(plus.Gauche() + 12, y, g, item, curseur);
    EXPECT_EQ(curseur, 3);
    auto fraction = std::static_pointer_cast<CFormule2D>(f->GetItem(4));
    f->PositionCliquee(plus.Droite(), y, g, item, curseur);
    EXPECT_EQ(g, fraction.get());
    EXPECT_EQ(item, 2);
    auto numerateur = fraction->GetItem(1);
    // An item's coordinates are relative to its parent node, so the offsets of the fraction and of
    // its numerator are added up.
    f->PositionCliquee(fraction->Gauche() + numerateur->Gauche() + 1, 3, g, item, curseur);
    EXPECT_EQ(g, numerateur.get());
    EXPECT_EQ(item, 1);
    EXPECT_EQ(curseur, 0);
    f->PositionCliquee(fraction->Gauche() + 1, 22, g, item, curseur);
    EXPECT_EQ(g, fraction.get());
    EXPECT_EQ(item, 2);
    // In the node but on no item: the caret index passed in is kept.
    curseur = 77;
    f->PositionCliquee(1, 2, g, item, curseur);
    EXPECT_EQ(g, f.get());
    EXPECT_EQ(item, 0);
    EXPECT_EQ(curseur, 77);
}

TEST_F(CFormule2DTest, CaretWalksThroughTheStructure) {
    PFormule2D f = F("a+b/c");
    auto fr = std::static_pointer_cast<CFormule2D>(f->GetItem(3));
    auto num = std::static_pointer_cast<CFormule2D>(fr->GetItem(1));
    auto den = std::static_pointer_cast<CFormule2D>(fr->GetItem(3));
    // The fraction node itself never holds the caret: from before it the walk enters the
    // numerator, then the denominator, then comes out behind it at index 3. The last pair is
    // repeated because a step at the end of the formula stays put.
    const std::vector<std::pair<CFormule2D*, int>> attendu = {
        {f.get(), 1}, {f.get(), 2}, {num.get(), 0}, {num.get(), 1}, {den.get(), 0}, {den.get(), 1}, {f.get(), 3}, {f.get(), 3}};
    auto p = CPositionDansFormule2D::NouvellePosition(f, 0);
    for (auto [g, i] : attendu) {
        p->PositionSuivante();
        EXPECT_EQ(p->GetFormule().get(), g);
        EXPECT_EQ(p->GetIndex(), i);
    }
    // The last two entries are the same position, where the caret now stands, so the way back
    // starts two before the end of the list, at the end of the denominator.
    for (int k = static_cast<int>(attendu.size()) - 3; k >= 0; --k) {
        p->PositionPrecedente();
        EXPECT_EQ(p->GetFormule().get(), attendu[static_cast<size_t>(k)].first);
        EXPECT_EQ(p->GetIndex(), attendu[static_cast<size_t>(k)].second);
    }
    // The first step reaches index 0 and the second shows that stepping back from the start
    // changes nothing.
    p->PositionPrecedente();
    p->PositionPrecedente();
    EXPECT_EQ(p->GetFormule().get(), f.get());
    EXPECT_EQ(p->GetIndex(), 0);
    // Power and root.
    PFormule2D g = F("x^2\u221Ay");
    auto pg = CPositionDansFormule2D::NouvellePosition(g, 0);
    std::vector<int32_t> types;
    for (int k = 0; k < 8; ++k) {
        pg->PositionSuivante();
        // Packs node type and caret index into one number: 121 is index 1 in a node of type 12.
        // This works while the indexes stay below 10.
        types.push_back(pg->GetFormule()->type * 10 + pg->GetIndex());
    }
    EXPECT_EQ(types, (std::vector<int32_t>{110, 111, 120, 121, 81, 130, 131, 82}));
    EXPECT_FALSE(CPositionDansFormule2D::PositionValide(nullptr, 0));
    EXPECT_FALSE(CPositionDansFormule2D::PositionValide(fr.get(), 0));
    EXPECT_FALSE(CPositionDansFormule2D::PositionValide(f.get(), 4));
    EXPECT_TRUE(CPositionDansFormule2D::PositionValide(f.get(), 3));
    // The same invalid place is handled in two ways: creating a position there returns null, while
    // moving an existing one there throws.
    EXPECT_EQ(CPositionDansFormule2D::NouvellePosition(fr, 0), nullptr);
    EXPECT_THROW(p->Set(fr, 0), AssertionEchouee);
}

TEST_F(CFormule2DTest, CaretAndSelectionRectangles) {
    PFormule2D f = F("a+b/c");
    auto fr = std::static_pointer_cast<CFormule2D>(f->GetItem(3));
    auto den = std::static_pointer_cast<CFormule2D>(fr->GetItem(3));
    auto p = CPositionDansFormule2D::NouvellePosition(den, 1);
    auto r = p->Rectangle();
    // The rectangle is in the coordinates of the whole formula, hence the sum of both left
    // offsets.
    EXPECT_EQ(r->gauche(), fr->Gauche() + den->Gauche());
    EXPECT_EQ(r->haut(), 30);
    EXPECT_EQ(r->hauteur(), 15);
    p->Set(den, 0);
    EXPECT_EQ(p->Rectangle()->largeur(), 0);
    PFormule2D vide = F("x^");
    auto exposant = std::static_pointer_cast<CFormule2D>(std::static_pointer_cast<CFormule2D>(vide->GetItem(1))->GetItem(3));
    // An empty exponent has no item to take a height from, yet its caret must still have one.
    EXPECT_EQ(CPositionDansFormule2D::NouvellePosition(exposant, 0)->Rectangle()->hauteur(), 17);
    auto s = CSelectionDansFormule2D::NouvelleSelection(f, 1);
    EXPECT_TRUE(s->EstVide());
    s->SetFinSelection(3);
    // Selection ends are caret indexes, so the span from 1 to 3 covers items 2 and 3.
    EXPECT_EQ(s->IndexPremierItem(), 2);
    EXPECT_EQ(s->IndexDernierItem(), 3);
    auto rs = s->Rectangle();
    EXPECT_EQ(rs->haut(), 0);
    EXPECT_EQ(rs->hauteur(), 45);
    EXPECT_EQ(rs->gauche(), f->GetItem(2)->Gauche());
    // Ends outside 0 to 3 are ignored rather than clamped; clamping -1 would have moved the end to
    // 0.
    s->SetFinSelection(4);
    s->SetFinSelection(-1);
    EXPECT_EQ(s->GetFinSelection(), 3);
    s->Reset();
    EXPECT_TRUE(s->EstVide());
    // Reset goes back to the start of the formula, not to the index 1 where the selection began.
    EXPECT_EQ(s->GetIndex(), 0);
}
