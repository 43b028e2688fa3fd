// Functions as they are drawn and as they are read. The formula-text reader applies a
// function (sin, cos, tan, atn, ln, exp, sqrt, abs) to the operand after it before any
// other operation: ln(x)/y is ln(x) divided by y, ln(x)^2 the square of ln(x). Typed key
// by key in the formula editor, pasted as the same characters, or shown from the text
// the editor gives, a function with its operand is one part of a fraction, a power or a
// root, so that the picture reads as the value computed, and a power's base that is a
// function is drawn in brackets, (ln(x))^2; a name that is no function's keeps a bracket
// group after it apart. Through the formula editor control on the
// offscreen platform, the equation checker's editor, and the typesetting of the
// program's own texts (the Solution's formulas).
#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DessinLu.h"
#include "FormulesTestSupport.h"
#include "PanneauEquationTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "common/ImagesEssai.h"
#include "documents/CElement2D.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"

using namespace formules_test;

namespace {

// Keys as a student presses them: "\x1C" and "\x1D" the left and right arrow keys, "\b"
// Backspace, "\u00AE" Alt+R (a root); every other character its own key.
void Touches(QWidget* w, const std::string& touches) {
    for (char32_t c : platform::CodePoints(touches)) {
        if (c == 0x1C) QTest::keyClick(w, Qt::Key_Left);
        else if (c == 0x1D) QTest::keyClick(w, Qt::Key_Right);
        else if (c == 0x08) QTest::keyClick(w, Qt::Key_Backspace);
        else if (c == 0xAE) QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
        else QTest::keyClicks(w, QString::fromStdString(platform::EncodeUtf8(c)));
    }
}

// The formula that a text gives where the program shows it (the Formulas list, a
// definition opened again, the equation after its check): read as the editor reads it.
PFormule2D Montree(const std::string& texte) {
    CCreateurFormule2D createur;
    return createur.Formule2D(CEditeurFormule2D::TexteLu(texte));
}

class FonctionsDessinees : public ::testing::Test {
protected:
    void SetUp() override {
        InitialiserFormules();
        platform::SetBeepHook([] {});
        platform::SetClipboardHooks({[this] { return pressePapier; }, [this](const std::string& t) { pressePapier = t; }});
        fenetre = std::make_unique<QMainWindow>();
        auto* centre = new QWidget;
        auto* l = new QVBoxLayout(centre);
        canvas = new CCanvasEditeurFormule2D;
        canvas->setMinimumSize(420, 90);
        l->addWidget(canvas);
        fenetre->setCentralWidget(centre);
        fenetre->resize(460, 130);
        fenetre->show();
        QApplication::setActiveWindow(fenetre.get());
        canvas->setFocus();
        QApplication::processEvents();
        table = std::make_shared<CListeLitteraux>();
        for (const char* n : {"U2", "E1"}) {
            auto l = std::make_shared<CLitteral>(n, 1.0);
            table->Ajouter(l, false);
            litteraux[n] = l;
        }
        ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
    }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
        fenetre.reset();
        platform::SetBeepHook({});
        platform::SetClipboardHooks({});
    }
    const CFormule2D& Formule() const { return *canvas->Editeur()->formule; }
    void Coller(const std::string& texte) {
        canvas->ToutEffacer();
        pressePapier = texte;
        QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    }
    // The engine's value of a text at the notations' current values; false when it is refused.
    static bool ValeurLue(const std::string& texte, double& v) {
        ModuleExpAlg::errExp = 1;
        PExpAlg e = ModuleExpAlg::ExpTexte(texte);
        if (!e || ModuleExpAlg::errExp != 1) return false;
        v = e->ValeurNumerique();
        return ModuleExpAlg::errExp == 1 && std::isfinite(v);
    }
    std::map<std::string, double> Valeurs() const {
        std::map<std::string, double> v;
        for (const auto& [n, l] : litteraux) v[n] = l->valeur;
        return v;
    }

    std::unique_ptr<QMainWindow> fenetre;
    CCanvasEditeurFormule2D* canvas = nullptr;
    std::string pressePapier;
    std::shared_ptr<CListeLitteraux> table;
    std::map<std::string, std::shared_ptr<CLitteral>> litteraux;
};

} // namespace

TEST_F(FonctionsDessinees, AFunctionWithItsOperandIsOnePartTypedPastedAndShown) {
    // Each case: the keys typed, the same characters as a student writes them (and
    // pastes them), the picture of the editor after the keys or the paste, the text
    // the editor gives. The picture, read plainly, is the value that the engine reads
    // from the characters written and from the editor's text, on random values.
    const std::string d = "\x1D", r = "\u00AE";
    struct Cas {
        std::string touches, ecrit, dessin, texte;
    };
    const std::vector<Cas> cas = {
        {"20*ln(U2/E1" + d + ")/ln(10)", "20*ln(U2/E1)/ln(10)", "20 \u00D7 F{ln(F{U_2|E_1})|ln(10)}",
         "20*(ln((U2)/(E1)))/(ln(10))"},
        {"ln(U2)/E1", "ln(U2)/E1", "F{ln(U_2)|E_1}", "(ln(U2))/(E1)"},
        {"E1/ln(U2)", "E1/ln(U2)", "F{E_1|ln(U_2)}", "(E1)/(ln(U2))"},
        {"2ln(U2)/E1", "2ln(U2)/E1", "2F{ln(U_2)|E_1}", "2(ln(U2))/(E1)"},
        {"ln U2/E1", "ln U2/E1", "F{ln~U_2|E_1}", "(ln U2)/(E1)"},
        {"sin(U2)/cos(E1)", "sin(U2)/cos(E1)", "F{sin(U_2)|cos(E_1)}", "(sin(U2))/(cos(E1))"},
        {"2*abs(U2-E1)/E1", "2*abs(U2-E1)/E1", "2 \u00D7 F{abs(U_2 \u2212 E_1)|E_1}", "2*(abs(U2-E1))/(E1)"},
        {"E1*atn(U2)/2", "E1*atn(U2)/2", "E_1 \u00D7 F{atn(U_2)|2}", "E1*(atn(U2))/(2)"},
        {"exp(U2)^2", "exp(U2)^2", "P{(exp(U_2))|'2}", "(exp(U2))^2"},
        {"tan(U2)^2" + d + "/E1", "tan(U2)^2/E1", "F{P{(tan(U_2))|'2}|E_1}", "((tan(U2))^2)/(E1)"},
        {"E1/ln(U2)^2", "E1/ln(U2)^2", "F{E_1|P{(ln(U_2))|'2}}", "(E1)/((ln(U2))^2)"},
        // The power of a function is drawn with the function in brackets, as read.
        {"ln U2^2", "ln U2^2", "P{(ln~U_2)|'2}", "(ln U2)^2"},
        {r + "U2/E1" + d + d + "/2", "sqrt(U2/E1)/2", "F{R{F{U_2|E_1}}|2}", "(sqrt((U2)/(E1)))/(2)"},
        {r + "ln(U2)", "sqrt(ln(U2))", "R{ln(U_2)}", "sqrt(ln(U2))"},
        // A name that is no function's keeps its bracket group apart: U2 times (E1).
        {"U2(E1)/2", "U2(E1)/2", "U_2F{E_1|2}", "U2(E1)/(2)"},
        {"(U2)ln(E1)^2", "(U2)ln(E1)^2", "(U_2)P{(ln(E_1))|'2}", "(U2)(ln(E1))^2"},
    };
    std::mt19937 alea(6464);
    std::uniform_real_distribution<double> valeurs(1.5, 3.0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.touches);
        canvas->ToutEffacer();
        Touches(canvas, c.touches);
        EXPECT_EQ(dessin_lu::Lecture(Formule()), c.dessin);
        EXPECT_EQ(canvas->TexteFormule(), c.texte);
        EXPECT_FALSE(canvas->DefautTexteFormule().Existe()) << canvas->DefautTexteFormule().cause;
        EXPECT_FALSE(canvas->DefautFormeFormule(false).Existe()) << canvas->DefautFormeFormule(false).cause;
        EXPECT_EQ(ErreurMiseEnPage(Formule()), "");
        if (&c == &cas.front()) testsupport::GarderImage(canvas->grab(), "editeur_fonction_fraction.png");
        const std::string texte = canvas->TexteFormule();
        PFormule2D montre = Montree(texte);
        for (int essai = 0; essai < 3; ++essai) {
            for (auto& [n, l] : litteraux) l->valeur = valeurs(alea);
            double ecrit = 0, lu = 0;
            ASSERT_TRUE(ValeurLue(c.ecrit, ecrit)) << ModuleExpAlg::errExp;
            ASSERT_TRUE(ValeurLue(texte, lu)) << ModuleExpAlg::errExp;
            dessin_lu::Evaluation evaluation(Valeurs());
            const dessin_lu::Valeur vu = evaluation.Lire(Formule());
            ASSERT_TRUE(vu.lue) << vu.faute;
            EXPECT_NEAR(vu.valeur, ecrit, 1e-9 * (1 + vu.echelle));
            EXPECT_NEAR(lu, ecrit, 1e-9 * (1 + vu.echelle));
            // Shown from the text, the same value.
            const dessin_lu::Valeur vm = evaluation.Lire(*montre);
            ASSERT_TRUE(vm.lue) << dessin_lu::Lecture(*montre) << ": " << vm.faute;
            EXPECT_NEAR(vm.valeur, ecrit, 1e-9 * (1 + vm.echelle)) << dessin_lu::Lecture(*montre);
        }
        montre->Menage();
        // Pasted, the characters as written and the editor's own text: the same picture.
        for (const std::string& colle : {c.ecrit, texte}) {
            SCOPED_TRACE("pasted " + colle);
            Coller(colle);
            EXPECT_EQ(dessin_lu::Lecture(Formule()), c.dessin);
            EXPECT_EQ(canvas->TexteFormule(), texte);
        }
    }
}

TEST_F(FonctionsDessinees, RandomKeysWithFunctionsDrawWhatTheEngineReads) {
    // Seeded walks of keys mixing the functions with fractions, powers, roots, brackets,
    // blanks, the arrows and Backspace: at every step that the editor lets its text out,
    // the picture, read plainly, is the value that the engine reads from that text, on
    // random values; pasted into the emptied editor, the text draws the same value.
    std::mt19937 alea(4646);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    std::uniform_real_distribution<double> valeurs(1.2, 3.0);
    // Pieces that keep a formula well formed more often than single keys do, and the
    // single keys that break it, go back or leave a part.
    const std::vector<std::string> termes = {"ln(U2)", "exp(E1)", "sin(U2)", "cos(E1)", "tan(U2)", "atn(E1)",
                                             "abs(U2-E1)", "ln(U2/E1\x1D)", "*ln(U2)", "/ln(E1)", "/exp(U2)\x1D",
                                             "^2\x1D", "*U2", "+E1", "-2", "ln U2", " ln(E1)", "2", "/U2\x1D",
                                             "\u00AE" "E1\x1D"};
    const std::vector<std::string> touches = {"ln(", "exp(", "abs(", "ln ", "U2", "E1", "(", ")", "/", "^", "\u00AE",
                                              "\x1D", "\x1C", "+", "*", " ", "\b"};
    int comparees = 0, collees = 0;
    for (int marche = 0; marche < 300; ++marche) {
        canvas->ToutEffacer();
        std::string tape;
        for (int pas = 0; pas < 14; ++pas) {
            const std::vector<std::string>& choix = tirer(3) ? termes : touches;
            const std::string t = choix[static_cast<size_t>(tirer(static_cast<int>(choix.size())))];
            tape += t;
            Touches(canvas, t);
            if (Formule().NombreItems() == 0 || canvas->DefautTexteFormule().Existe()) continue;
            const std::string texte = canvas->TexteFormule();
            SCOPED_TRACE(texte + "  drawn  " + dessin_lu::Lecture(Formule()));
            for (auto& [n, l] : litteraux) l->valeur = valeurs(alea);
            double lu = 0;
            if (!ValeurLue(texte, lu)) continue;
            dessin_lu::Evaluation evaluation(Valeurs());
            const dessin_lu::Valeur vu = evaluation.Lire(Formule());
            ASSERT_TRUE(vu.lue) << "the picture is not read: " << vu.faute << "; the engine reads " << lu;
            ASSERT_NEAR(vu.valeur, lu, 1e-9 * (1 + vu.echelle));
            ++comparees;
            if (tirer(4) != 0) continue;
            // Pasted alone, the text draws the same formula again; the walk goes on from
            // it, the caret at its end.
            Coller(texte);
            const dessin_lu::Valeur vc = evaluation.Lire(Formule());
            ASSERT_TRUE(vc.lue) << dessin_lu::Lecture(Formule()) << ": " << vc.faute;
            ASSERT_NEAR(vc.valeur, lu, 1e-9 * (1 + vc.echelle)) << dessin_lu::Lecture(Formule());
            ++collees;
        }
    }
    EXPECT_GT(comparees, 400);
    EXPECT_GT(collees, 80);
}

TEST_F(FonctionsDessinees, TheCaretBeforeAFunctionTakesItWholeIntoARootOrADenominator) {
    // A root or a fraction bar typed with the caret before a function's name takes the
    // function with its operand.
    struct Cas {
        std::string touches, dessin;
    };
    const std::vector<Cas> cas = {
        {"ln(U2)" + std::string(6, '\x1C') + "\u00AE", "R{ln(U_2)}"},
        {"E1 ln(U2)" + std::string(7, '\x1C') + "/", "F{E_1|~ln(U_2)}"},
        {"E1 exp U2" + std::string(7, '\x1C') + "/", "F{E_1|~exp~U_2}"},
    };
    litteraux["U2"]->valeur = 2.5;
    litteraux["E1"]->valeur = 1.7;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.touches);
        canvas->ToutEffacer();
        Touches(canvas, c.touches);
        EXPECT_EQ(dessin_lu::Lecture(Formule()), c.dessin);
        EXPECT_FALSE(canvas->DefautTexteFormule().Existe()) << canvas->DefautTexteFormule().cause;
        double lu = 0;
        ASSERT_TRUE(ValeurLue(canvas->TexteFormule(), lu)) << canvas->TexteFormule();
        dessin_lu::Evaluation evaluation(Valeurs());
        const dessin_lu::Valeur vu = evaluation.Lire(Formule());
        ASSERT_TRUE(vu.lue) << vu.faute;
        EXPECT_NEAR(vu.valeur, lu, 1e-9 * (1 + vu.echelle));
    }
}

namespace {
using panneau_equation_test::PanneauEquation;
}

TEST_F(PanneauEquation, TheCheckerDrawsAFunctionBeforeAFractionAsItReadsIt) {
    // In the equation checker's editor, typed or pasted, a function with its bracket
    // before "/" is the numerator; after the check the editor shows the equation the
    // same, and the verdict is the checker's on functions, typed or pasted alike.
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    std::string pressePapier;
    platform::SetClipboardHooks({[&] { return pressePapier; }, [&](const std::string& t) { pressePapier = t; }});
    auto* canvas = panneau->canvasEditeurFormule;
    const std::string d = "\x1D";
    struct Cas {
        std::string touches, ecrit, dessin;
        // The paste's picture, when it differs: a denominator's outer brackets are dropped.
        std::string colle = std::string();
    };
    const std::vector<Cas> cas = {
        {"ln(U2/E" + d + ")/ln(10)" + d + "=ln(R2/(R1+R2)" + d + ")/ln(10)", "ln(U2/E)/ln(10)=ln(R2/(R1+R2))/ln(10)",
         "F{ln(F{U_2|E})|ln(10)} = F{ln(F{R_2|(R_1 + R_2)})|ln(10)}",
         "F{ln(F{U_2|E})|ln(10)} = F{ln(F{R_2|R_1 + R_2})|ln(10)}"},
        {"U1=E*exp(R1/R2" + d + ")^2" + d + "/exp(1)", "U1=E*exp(R1/R2)^2/exp(1)",
         "U_1 = E \u00D7 F{P{(exp(F{R_1|R_2}))|'2}|exp(1)}"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ecrit);
        std::string verdict;
        for (int colle = 0; colle < 2; ++colle) {
            canvas->ToutEffacer();
            canvas->setFocus();
            if (colle) {
                pressePapier = c.ecrit;
                QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
            } else {
                Touches(canvas, c.touches);
            }
            const std::string dessin = colle && !c.colle.empty() ? c.colle : c.dessin;
            EXPECT_EQ(dessin_lu::Lecture(*canvas->Editeur()->formule), dessin);
            // Judged, the equation is shown as its text reads (a base in the brackets the
            // text puts around it, a denominator without its own).
            PFormule2D lu = Montree(canvas->TexteFormule());
            const std::string montre = dessin_lu::Lecture(*lu);
            lu->Menage();
            EXPECT_EQ(montre, c.colle.empty() ? c.dessin : c.colle);
            Cliquer(panneau->boutonVerificationEquation);
            EXPECT_EQ(dessin_lu::Lecture(*canvas->Editeur()->formule), montre);
            if (colle) {
                EXPECT_EQ(Resultat(), verdict);
            }
            verdict = Resultat();
            EXPECT_EQ(verdict.rfind("The equation should not contain", 0), 0u) << verdict;
        }
    }
    platform::SetClipboardHooks({});
}
