// The formula editor through its control's calls: keys and typed text, the caret,
// mouse selection, removal of structure signs, the clipboard and the size limits;
// random edit sequences never fail a check and always leave a sound tree.
#include <algorithm>
#include <random>
#include <gtest/gtest.h>

#include "FormulesTestSupport.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"

using namespace formules_test;
using namespace ModuleFormules2D;

namespace {

// Every node's live drawing holds the placeholder and then its items' drawings.
std::string ErreurDessin(const CFormule2D& f) {
    auto g = f.Groupe();
    if (g->Count() != f.NombreItems() + 1) return "members";
    for (int32_t i = 1; i <= f.NombreItems(); ++i) {
        if (g->Item(i) != f.GetItem(i)->rep2D) return "member " + std::to_string(i);
        if (f.GetItem(i)->EstUneFormule()) {
            const auto& n = static_cast<const CFormule2D&>(*f.GetItem(i));
            if (n.rep2D->X() != n.posX || n.rep2D->Y() != n.posY) return "node place";
            std::string e = ErreurDessin(n);
            if (!e.empty()) return e;
        }
    }
    return "";
}

// What a well-formed text must not hold, found in the text itself: a bracket alone or
// closed by one of another kind, an "=" inside brackets, a second "=" (any "=" for a
// definition). "" when none.
std::string FauteDeFormeDuTexte(const std::string& texte, bool equation) {
    std::vector<char> pile;
    int egalites = 0;
    for (char c : texte) {
        if (c == '(' || c == '[') pile.push_back(c == '(' ? ')' : ']');
        else if (c == ')' || c == ']') {
            if (pile.empty() || pile.back() != c) return "bracket";
            pile.pop_back();
        } else if (c == '=') {
            if (!equation) return "= in a definition";
            if (!pile.empty()) return "= in brackets";
            if (++egalites > 1) return "two =";
        }
    }
    return pile.empty() ? "" : "open bracket";
}

} // namespace

class CEditeurFormule2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitialiserFormules();
        platform::SetBeepHook([this] { ++bips; });
        platform::SetClipboardHooks({[this] { return pressePapier; }, [this](const std::string& t) { pressePapier = t; }});
        editeur = std::make_unique<CEditeurFormule2D>(&controle);
    }
    void TearDown() override {
        editeur.reset();
        platform::SetBeepHook({});
        platform::SetClipboardHooks({});
    }
    // The keys of a text; "\u00AE" stands for Option with code 174, the root.
    void Taper(const std::string& touches) {
        for (char32_t c : platform::CodePoints(touches)) {
            if (c == 0xAE) Option(174);
            else editeur->ToucheEnfoncee(platform::EncodeUtf8(c), false);
        }
    }
    void Option(int code) { editeur->ToucheEnfoncee(platform::Chr(code), true); }
    std::string Texte() { return editeur->TexteFormule(); }
    // The centre of an item's box in the formula's coordinates.
    std::pair<int32_t, int32_t> Centre(const CItemFormule2D& x, const CFormule2D& f) {
        auto p = f.PositionAbsolue();
        // The radical sign is hit in its left column, not over its radicand.
        const int32_t dx = x.type == TypeItemFormule::kSigneRacine ? 5 : x.largeur / 2;
        return {p->i + x.Gauche() + dx, p->j + x.Haut() + x.Hauteur() / 2};
    }
    void CliquerSur(const CItemFormule2D& x, const CFormule2D& f) {
        auto [cx, cy] = Centre(x, f);
        if (editeur->EvtMouseDown(cx, cy)) editeur->EvtMouseUp(cx, cy);
    }
    PFormule2D Noeud(const CFormule2D& f, int32_t k) { return std::dynamic_pointer_cast<CFormule2D>(f.GetItem(k)); }

    ControleEspion controle;
    std::unique_ptr<CEditeurFormule2D> editeur;
    std::string pressePapier;
    int bips = 0;
};

TEST_F(CEditeurFormule2DTest, TypingBuildsTheFormulaAndMovesTheCaret) {
    ASSERT_TRUE(controle.groupe);
    EXPECT_EQ(controle.groupe, editeur->formule->Groupe());
    Taper("a/b");
    EXPECT_EQ(Structure(*editeur->formule), "F{a|b}");
    EXPECT_EQ(editeur->curseur->GetFormule()->type, TypeItemFormule::kDenominateur);
    Taper("\x1D+c");
    EXPECT_EQ(Texte(), "(a)/(b)+c");
    EXPECT_EQ(controle.largeur, editeur->formule->largeur);
    EXPECT_EQ(controle.hauteur, 45);
    EXPECT_TRUE(controle.curseurActif);
    auto r = editeur->curseur->Rectangle();
    EXPECT_EQ(controle.rectangleCurseur->gauche(), r->gauche());
    EXPECT_EQ(controle.rectangleCurseur->droit(), editeur->formule->largeur);
    // Keys outside the alphabet, Return, Tab, the up arrow and Option with Backspace do nothing.
    const int images = controle.images;
    for (int code : {9, 13, 30, 31, 27, 127}) editeur->ToucheEnfoncee(platform::Chr(code), false);
    editeur->ToucheEnfoncee("#", false);
    editeur->ToucheEnfoncee(platform::Chr(8), true);
    EXPECT_EQ(Texte(), "(a)/(b)+c");
    EXPECT_EQ(controle.images, images);
    // Option codes: the root and the complex marker.
    Option(174);
    Taper("x");
    Option(169);
    Taper("U");
    EXPECT_EQ(Structure(*editeur->formule), "F{a|b}+cR{x!U}");
    EXPECT_EQ(ErreurMiseEnPage(*editeur->formule), "");
}

TEST_F(CEditeurFormule2DTest, BackspaceStaysInItsFormula) {
    Taper("1/");
    editeur->ToucheEnfoncee("\b", false);
    EXPECT_EQ(Structure(*editeur->formule), "F{1|}");
    EXPECT_TRUE(controle.curseurActif);
    Taper("\x1D");
    editeur->ToucheEnfoncee("\b", false);
    EXPECT_EQ(Structure(*editeur->formule), "");
    Taper("x^23");
    Taper("\x1D");
    editeur->ToucheEnfoncee("\b", false);
    EXPECT_TRUE(editeur->FormuleVide());
}

TEST_F(CEditeurFormule2DTest, AnExponentTakesDigitsOnly) {
    Taper("x^");
    for (std::string t : {"x", "+", "^", "(", ".", " "}) editeur->ToucheEnfoncee(t, false);
    Taper("2");
    EXPECT_EQ(Structure(*editeur->formule), "P{x|'2}");
    // A fraction and a root are refused there like every other refused key, without a
    // sound; the caret keys still move.
    Taper("/");
    Option(174);
    EXPECT_EQ(bips, 0);
    EXPECT_EQ(Structure(*editeur->formule), "P{x|'2}");
    Taper("\x1C\x1C");
    EXPECT_EQ(editeur->curseur->GetFormule()->type, TypeItemFormule::kBase);
    // A paste of a fraction or a root into the exponent is refused whole, with a beep.
    Taper("\x1D\x1D");
    editeur->InsertionTexte("1/2");
    editeur->InsertionTexte("sqrt(3)");
    EXPECT_EQ(bips, 2);
    EXPECT_EQ(Structure(*editeur->formule), "P{x|'2}");
    // So is a power, one line high as it is, and a text that leads its own cursor into
    // an exponent: the text "(x)^2(y)^34" would read back as two powers side by side.
    editeur->InsertionTexte("y^3\x1C/4");
    editeur->InsertionTexte("a^2");
    editeur->InsertionTexte("a");
    EXPECT_EQ(bips, 5);
    EXPECT_EQ(Structure(*editeur->formule), "P{x|'2}");
    // Digits go in.
    editeur->InsertionTexte("5");
    EXPECT_EQ(Structure(*editeur->formule), "P{x|'2'5}");
    EXPECT_EQ(ErreurMiseEnPage(*editeur->formule), "");
    EXPECT_EQ(ErreurRelecture(*editeur->formule), "");
}

TEST_F(CEditeurFormule2DTest, TheGuardSaysWhyATextWouldReadBackAsAnotherFormula) {
    // Every key goes where the caret is; when the formula's text would then read back as
    // another formula, the guard names the cause, and otherwise it says nothing.
    using E = CEditeurFormule2D;
    struct Cas {
        std::string touches, structure;
        const char* cause;
    };
    const Cas cas[] = {
        // A bracket whose partner is outside its part: typed in, or left by Backspace.
        {"/)/", "F{|)F{|}}", E::kParentheseSansPartenaire},
        {"/\x1C(", "F{(|}", E::kParentheseSansPartenaire},
        {"a/b\x1D+c\x1C\x1C\x1C(", "F{a|b(}+c", E::kParentheseSansPartenaire},
        {"\u00AE(x\x1D+1", "R{(x}+1", E::kParentheseSansPartenaire},
        {"(a+b)^2\x1C\x1C\x1C\x1C\x1C\x1C\b", "P{a+b)|'2}", E::kParentheseSansPartenaire},
        // Square brackets pair with their own kind.
        {"a/[b)", "F{a|[b)}", E::kParentheseSansPartenaire},
        // Digits right after a power join its exponent.
        {"x^2\x1D" "3", "P{x|'2}3", E::kChiffreApresPuissance},
        {"a/x^\x1D" "4", "F{a|P{x|}4}", E::kChiffreApresPuissance},
        // Letters that the reader takes for a root sign, in any case.
        {"Sqrt+1", "Sqrt+1", E::kLettresRacine},
        // Typed from left to right, brackets in a part are taken whole.
        {"a/(b+c)", "F{a|(b+c)}", nullptr},
        {"2(a+b)/(c-(d+1))", "2F{a+b|(c-(d+1))}", nullptr},
        {"y=(a+b)^2\x1D/\u03C9", "y=F{P{(a+b)|'2}|\u03C9}", nullptr},
        {"^\x1C(a+b)", "P{(a+b)|}", nullptr},
        {"x^2\x1D*3", "P{x|'2}*3", nullptr},
        {"[a]/[b]", "F{a|[b]}", nullptr},
        {"sq rt", "sq~rt", nullptr},
        // Brackets alone outside every part are read back as they stand.
        {"((a)/b\x1D)]", "(F{a|b})]", nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.touches);
        editeur->ToutEffacer();
        Taper(c.touches);
        EXPECT_EQ(Structure(*editeur->formule), c.structure);
        EXPECT_EQ(ErreurMiseEnPage(*editeur->formule), "");
        const E::DefautTexte d = editeur->DefautTexteFormule();
        EXPECT_EQ(d.cause, c.cause ? c.cause : "");
        EXPECT_EQ(d.conseil.empty(), c.cause == nullptr);
        EXPECT_EQ(ErreurRelecture(*editeur->formule).empty(), c.cause == nullptr) << ErreurRelecture(*editeur->formule);
    }
    EXPECT_EQ(bips, 0);
    // Two fractions side by side (their space removed) read back with the reader's space
    // between them: the same formula.
    editeur->ToutEffacer();
    Taper("a/b\x1D" "c/d\x1C\x1C\x1C\x1C\b");
    EXPECT_EQ(Structure(*editeur->formule), "F{a|b}F{c|d}");
    EXPECT_FALSE(editeur->DefautTexteFormule().Existe());
    // A paste goes in as typed text does, brackets alone in a part included.
    editeur->ToutEffacer();
    editeur->InsertionTexte("a/(b\x1D/");
    EXPECT_EQ(Structure(*editeur->formule), "F{F{a|(b}|}");
    EXPECT_EQ(editeur->DefautTexteFormule().cause, E::kParentheseSansPartenaire);
    editeur->ToutEffacer();
    Taper("/\x1C");
    editeur->InsertionTexte("a)");
    EXPECT_EQ(Structure(*editeur->formule), "F{a)|}");
    EXPECT_EQ(bips, 0);
}

TEST_F(CEditeurFormule2DTest, CopyAndCutLetOutOnlyATextThatReadsBackAsTheSelection) {
    // A selection whose text would paste back as another formula is neither copied nor
    // cut: a beep, and the control is told why.
    Taper("x^2\x1D" "3+a/(b");
    editeur->ToutSelectionner();
    pressePapier = "kept";
    editeur->Copier();
    EXPECT_EQ(pressePapier, "kept");
    EXPECT_EQ(bips, 1);
    ASSERT_EQ(controle.copiesRefusees.size(), 1u);
    EXPECT_EQ(controle.copiesRefusees[0],
              std::string(CEditeurFormule2D::kParentheseSansPartenaire) + "|" + CEditeurFormule2D::kConseilParenthese);
    editeur->Couper();
    EXPECT_EQ(pressePapier, "kept");
    EXPECT_EQ(bips, 2);
    EXPECT_EQ(controle.copiesRefusees.size(), 2u);
    EXPECT_EQ(Structure(*editeur->formule), "P{x|'2}3+F{a|(b}");
    EXPECT_TRUE(controle.selectionVisible);
    // The power and the digit after it, copied apart from the fraction: Copy writes the
    // power in its own pair, so the digit stays apart.
    editeur->selection->Set(editeur->formule, 0);
    editeur->selection->SetFinSelection(3);
    editeur->Copier();
    EXPECT_EQ(pressePapier, "((x)^2)3+");
    EXPECT_EQ(ErreurRelecturePartielle(*editeur->formule, 1, 3, pressePapier), "");
    EXPECT_EQ(bips, 2);
    // Inside the fraction's denominator, the bracket alone copies as it stands.
    auto denominateur = Noeud(*Noeud(*editeur->formule, 4), 3);
    editeur->selection->Set(denominateur, 0);
    editeur->selection->SetFinSelection(2);
    editeur->Couper();
    EXPECT_EQ(pressePapier, "(b");
    EXPECT_EQ(Structure(*editeur->formule), "P{x|'2}3+F{a|}");
    EXPECT_EQ(bips, 2);
}

TEST_F(CEditeurFormule2DTest, ClickingASignSelectsItAndTypingTakesItsStructureApart) {
    Taper("a/b");
    auto fraction = Noeud(*editeur->formule, 1);
    CliquerSur(*fraction->GetItem(2), *fraction);
    ASSERT_EQ(editeur->signeSelectionne, fraction->GetItem(2));
    EXPECT_EQ(fraction->GetItem(2)->style->couleur, kCouleurSigneSelectionne);
    EXPECT_FALSE(controle.curseurActif);
    Taper("+");
    EXPECT_EQ(Texte(), "(a)+(b)");
    EXPECT_EQ(editeur->curseur->GetIndex(), 4);
    EXPECT_TRUE(controle.curseurActif);
    EXPECT_EQ(ErreurMiseEnPage(*editeur->formule), "");
}

TEST_F(CEditeurFormule2DTest, RemovingSignsKeepsTheMeaning) {
    struct Cas {
        std::string texte;
        int numeroSigne;    // item of the structure that is its sign
        std::string apres;
        int curseur;
    };
    const Cas cas[] = {
        {"a/b", 2, "(a)(b)", 3},
        {"(a+b)/(c+d)", 2, "(a+b)(c+d)", 5},
        {"((a)+(b))/(c)", 2, "((a)+(b))(c)", 9},
        {"a/", 2, "(a)", 3},
        {"/", 2, "", 0},
        {"x^2", 2, "(x)(2)", 3},
        {"\u221A(x+1)", 1, "(x+1)", 0},
        {"\u221Ax", 1, "(x)", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        editeur->ToutEffacer();
        editeur->InsertionTexte(c.texte);
        auto s = Noeud(*editeur->formule, 1);
        CliquerSur(*s->GetItem(c.numeroSigne), *s);
        ASSERT_TRUE(editeur->signeSelectionne);
        editeur->ToucheEnfoncee("\b", false);
        EXPECT_EQ(Texte(), c.apres);
        EXPECT_EQ(editeur->curseur->GetIndex(), c.curseur);
        EXPECT_EQ(ErreurMiseEnPage(*editeur->formule), "");
        for (int32_t i = 1; i <= editeur->formule->NombreItems(); ++i) {
            if (editeur->formule->GetItem(i)->type == TypeItemFormule::kChiffre) {
                EXPECT_EQ(editeur->formule->GetItem(i)->placement, 0);
            }
        }
    }
    // A fraction in a numerator: its groups stay in the numerator.
    editeur->ToutEffacer();
    editeur->InsertionTexte("(a/b)/c");
    auto externe = Noeud(*editeur->formule, 1);
    auto numerateur = Noeud(*externe, 1);
    auto interne = Noeud(*numerateur, 1);
    CliquerSur(*interne->GetItem(2), *interne);
    ASSERT_EQ(editeur->formuleSigneSelectionne, interne);
    Taper("*");
    EXPECT_EQ(Texte(), "((a)*(b))/(c)");
    EXPECT_EQ(editeur->curseur->GetFormule(), numerateur);
}

TEST_F(CEditeurFormule2DTest, DragSelectsInOneFormulaAndTypingReplacesIt) {
    Taper("abcde");
    const auto& f = *editeur->formule;
    auto [x1, y] = Centre(*f.GetItem(2), f);
    auto [x4, y4] = Centre(*f.GetItem(4), f);
    (void)y4;
    ASSERT_TRUE(editeur->EvtMouseDown(x1 - 1, y));
    editeur->EvtMouseDrag(x4 + 2, y);
    editeur->EvtMouseUp(x4 + 2, y);
    EXPECT_EQ(editeur->selection->IndexPremierItem(), 2);
    EXPECT_EQ(editeur->selection->IndexDernierItem(), 4);
    EXPECT_TRUE(controle.selectionVisible);
    EXPECT_FALSE(controle.curseurActif);
    editeur->Copier();
    EXPECT_EQ(pressePapier, "bcd");
    Taper("+");
    EXPECT_EQ(Texte(), "a+e");
    EXPECT_EQ(editeur->curseur->GetIndex(), 2);
    EXPECT_FALSE(controle.selectionVisible);
    // A press and release at one place shows the caret there.
    auto [xe, ye] = Centre(*f.GetItem(3), f);
    ASSERT_TRUE(editeur->EvtMouseDown(xe + 1, ye));
    editeur->EvtMouseUp(xe + 1, ye);
    EXPECT_TRUE(editeur->selection->EstVide());
    EXPECT_EQ(editeur->curseur->GetIndex(), 3);
    EXPECT_TRUE(controle.curseurActif);
    // Outside the formula: nothing.
    EXPECT_FALSE(editeur->EvtMouseDown(-5, -5));
}

TEST_F(CEditeurFormule2DTest, ClipboardCopyCutAndPaste) {
    Taper("a+b/c");
    editeur->ToutSelectionner();
    EXPECT_TRUE(controle.selectionVisible);
    editeur->Copier();
    EXPECT_EQ(pressePapier, "a+((b)/(c))");
    editeur->Couper();
    EXPECT_TRUE(editeur->FormuleVide());
    EXPECT_TRUE(controle.curseurActif);
    editeur->Coller();
    EXPECT_EQ(Texte(), "a+((b)/(c))");
    EXPECT_EQ(editeur->curseur->GetIndex(), editeur->formule->NombreItems());
    pressePapier = "sqrt(x+1)";
    editeur->Coller();
    EXPECT_EQ(Structure(*editeur->formule), "a+(F{b|c})R{x+1}");
    pressePapier = "";
    const std::string avant = Texte();
    editeur->Coller();
    EXPECT_EQ(Texte(), avant);
    // An untrusted text past the length bound is refused whole.
    pressePapier = std::string(CEditeurFormule2D::kLongueurMaximumTexte + 1, 'a');
    editeur->Coller();
    EXPECT_EQ(Texte(), avant);
    EXPECT_EQ(controle.depassements, 1);
}

TEST_F(CEditeurFormule2DTest, AFormulaPastItsLimitsRefusesTheInsertion) {
    controle.largeurMaximum = 130;
    int32_t avant = 0;
    int n = 0;
    while (controle.depassements == 0 && n < 100) {
        avant = editeur->formule->largeur;
        Taper("m");
        ++n;
    }
    ASSERT_EQ(controle.depassements, 1);
    EXPECT_EQ(editeur->formule->largeur, avant);
    EXPECT_LE(editeur->formule->largeur, 100);
    // A selected sign whose removal would pass the limit is kept as it was.
    editeur->ToutEffacer();
    controle.largeurMaximum = 1600;
    editeur->InsertionTexte("mmmmmmmmmmmmmmmmmmmmmmm/mmmmmmmmmmmmmmmmmmmmmmm");
    const int32_t w = editeur->formule->largeur;
    controle.largeurMaximum = w + 60;
    auto s = Noeud(*editeur->formule, 1);
    CliquerSur(*s->GetItem(2), *s);
    ASSERT_TRUE(editeur->signeSelectionne);
    Taper("+");
    EXPECT_EQ(controle.depassements, 2);
    EXPECT_TRUE(editeur->signeSelectionne);
    EXPECT_EQ(editeur->formule->largeur, w);
    // A text whose height would pass the limit inserts nothing.
    controle.largeurMaximum = 1600;
    controle.hauteurMaximum = 60;
    editeur->InsertionTexte("1/2");
    EXPECT_EQ(controle.depassements, 3);
    EXPECT_EQ(editeur->formule->Hauteur(), 45);
}

TEST_F(CEditeurFormule2DTest, ClearingLeavesAnEmptyFormula) {
    Taper("a/b");
    auto fraction = Noeud(*editeur->formule, 1);
    CliquerSur(*fraction->GetItem(2), *fraction);
    editeur->ToutEffacer();
    EXPECT_TRUE(editeur->FormuleVide());
    EXPECT_FALSE(editeur->signeSelectionne);
    EXPECT_EQ(controle.groupe, editeur->formule->Groupe());
    EXPECT_TRUE(controle.curseurActif);
    EXPECT_EQ(controle.rectangleCurseur->hauteur(), 15);
}

TEST_F(CEditeurFormule2DTest, RandomEditSequencesKeepASoundTree) {
    std::mt19937 gen(4242);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    const std::vector<std::string> touches = {"a", "b", "x", "2", "3", "+", "-", "*", "=", "/", "^", "(", ")", "[",
                                              "]", " ", ".", "\x1C", "\x1D", "\b", "\x1C", "\x1D", "e", "E"};
    for (int sequence = 0; sequence < 80; ++sequence) {
        editeur->ToutEffacer();
        for (int pas = 0; pas < 60; ++pas) {
            const int choix = tirer(20);
            const auto& f = *editeur->formule;
            if (choix < 13) {
                editeur->ToucheEnfoncee(touches[static_cast<size_t>(tirer(static_cast<int>(touches.size())))], false);
            } else if (choix == 13) {
                editeur->ToucheEnfoncee(platform::Chr(tirer(2) ? 174 : 169), true);
            } else if (choix == 14 || choix == 15) {
                const int32_t x = tirer(f.largeur + 2);
                const int32_t y = tirer(f.Hauteur() + 2);
                if (editeur->EvtMouseDown(x, y)) {
                    const int32_t x2 = tirer(f.largeur + 2);
                    editeur->EvtMouseDrag(x2, y);
                    editeur->EvtMouseUp(x2, y);
                }
            } else if (choix == 16) {
                editeur->ToutSelectionner();
            } else if (choix == 17) {
                editeur->Couper();
            } else if (choix == 18) {
                editeur->Copier();
            } else {
                // Now and then an untrusted clipboard text of any of the format's characters.
                if (tirer(2) == 0) {
                    static const std::vector<std::string> pieces = {
                        "a", "2", "/", "^", "\u221A", "sqrt", "(", ")", "[", "]", "\u00A9", "\x1C", "\x1D",
                        " ", "+", ".", "\"", "#", "\u03C9", "=", "x^2", "1/(", "\x1C\x1C/"};
                    pressePapier.clear();
                    const int n = tirer(12);
                    for (int i = 0; i < n; ++i) pressePapier += pieces[static_cast<size_t>(tirer(static_cast<int>(pieces.size())))];
                }
                editeur->Coller();
            }
            ASSERT_EQ(ErreurMiseEnPage(*editeur->formule), "") << Texte();
            ASSERT_EQ(ErreurDessin(*editeur->formule), "") << Texte();
            // The guard refuses exactly the texts that would read back as another formula.
            const std::string relecture = ErreurRelecture(*editeur->formule);
            ASSERT_EQ(editeur->DefautTexteFormule().Existe(), !relecture.empty()) << relecture;
            // A formula that reads back and passes the form check has a text whose
            // brackets pair, with no "=" inside brackets and at most one (none for a
            // definition); a refusal always names its cause and how to mend it.
            if (relecture.empty()) {
                for (bool equation : {true, false}) {
                    const auto forme = editeur->DefautFormeFormule(equation);
                    ASSERT_EQ(forme.cause.empty(), forme.conseil.empty()) << forme.cause;
                    if (forme.Existe()) continue;
                    const std::string faute = FauteDeFormeDuTexte(Texte(), equation);
                    ASSERT_EQ(faute, "") << Texte() << " " << Structure(*editeur->formule);
                }
            }
            ASSERT_TRUE(CPositionDansFormule2D::PositionValide(editeur->curseur->GetFormule().get(), editeur->curseur->GetIndex()));
            ASSERT_EQ(editeur->curseur->GetFormule()->FormuleDeBase(), editeur->formule.get());
            // The text reads back into a tree of its own.
            CCreateurFormule2D lecteur;
            PFormule2D relu = lecteur.Formule2D(platform::ReplaceAll(Texte(), "sqrt", kCaractereRacine));
            ASSERT_EQ(ErreurMiseEnPage(*relu), "") << Texte();
        }
    }
}

TEST_F(CEditeurFormule2DTest, ASignSelectedOverTheWholeFormula) {
    // Select All keeps a selected sign; taking the structure apart then leaves the
    // range naming items that are gone.
    Taper("/");
    auto fraction = Noeud(*editeur->formule, 1);
    CliquerSur(*fraction->GetItem(2), *fraction);
    ASSERT_TRUE(editeur->signeSelectionne);
    editeur->ToutSelectionner();
    editeur->ToucheEnfoncee("\b", false);
    EXPECT_TRUE(editeur->FormuleVide());
    Taper("x");
    EXPECT_EQ(Texte(), "x");
    EXPECT_TRUE(controle.curseurActif);
    EXPECT_FALSE(controle.selectionVisible);
}

// The rules of brackets and of the "=" are one: on a line of text, as the equation
// checker applies them, and on the same line typed into the editor, the first fault
// met is the same, with the same excerpt; a line that keeps them keeps them both ways.
// Seeded random lines of names, brackets and "=".
TEST_F(CEditeurFormule2DTest, TheBracketAndEqualRulesAreTheSameOnATextAndInTheEditor) {
    using E = CEditeurFormule2D;
    const std::vector<std::string> regles = {E::kCrochet, E::kParentheseNonOuverte, E::kParentheseNonFermee,
                                             E::kEgalEntreParentheses, E::kPlusieursEgal};
    auto regle = [&](const std::string& cause) {
        return std::any_of(regles.begin(), regles.end(),
                           [&](const std::string& r) { return cause.rfind(r, 0) == 0; });
    };
    std::mt19937 alea(606);
    const std::vector<std::string> morceaux = {"R1", "U2", "x", "(", "(", ")", ")", "[", "]", "=", "abcdefghij"};
    int fautes = 0, justes = 0;
    for (int essai = 0; essai < 400; ++essai) {
        std::string texte;
        const int n = std::uniform_int_distribution<int>(1, 9)(alea);
        for (int k = 0; k < n; ++k)
            texte += morceaux[std::uniform_int_distribution<size_t>(0, morceaux.size() - 1)(alea)];
        SCOPED_TRACE(texte);
        CCreateurFormule2D lecteur;
        PFormule2D f = lecteur.Formule2D(texte);
        const E::DefautTexte editeur = E::DiagnosticForme(*f, true);
        const E::DefautTexte ligne = E::DiagnosticFormeTexte(texte);
        f->Menage();
        // Brackets around nothing are the editor's own fault, met before a later rule.
        if (editeur.cause.rfind(E::kParenthesesVides, 0) == 0) continue;
        EXPECT_TRUE(!editeur.Existe() || regle(editeur.cause)) << editeur.cause;
        EXPECT_EQ(ligne.cause, editeur.cause);
        EXPECT_EQ(ligne.conseil, editeur.conseil);
        ++(ligne.Existe() ? fautes : justes);
    }
    EXPECT_GT(fautes, 100);
    EXPECT_GT(justes, 20);
}
