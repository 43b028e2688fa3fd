// The equation checker panel through its widgets, offscreen, on a solved divider: what
// a user types or pastes around numbers (a number that spells a notation, a signed
// exponent, an empty part, seeded random keys and pastes) is drawn and judged as the
// checker reads it, and any advice is given where the text spells its cause.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <chrono>
#include <random>
#include <thread>

#include "common/ImagesEssai.h"
#include "CircuitVerifieTestSupport.h"
#include "DessinLu.h"
#include "FormulesTestSupport.h"
#include "PanneauEquationTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "analysis/CCircuit.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "core/App.h"
#include "core/CInstrument.h"
#include "editor/CBoutonPalette.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEquation.h"
#include "formulas/qt/ModuleEquationsQt.h"
#include "platform/Beep.h"
#include "platform/Cede.h"
#include "platform/Clipboard.h"
#include "platform/Texte.h"

using namespace solveur_test;
using formules_test::Structure;
using panneau_equation_test::PanneauEquation;

TEST_F(PanneauEquation, ANumberThatSpellsANotationIsSaidToBeReadAsANumber) {
    // With a source E1, 2E1 typed for 2 times E1 is the number 20: it is drawn as one
    // number, and the check says so and how to write the product instead of judging a
    // correct law as non homogeneous. Where no notation follows the digits, the number
    // is judged as the number it is.
    Diviseur("E1");
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    auto lu = [](const std::string& nombre, const std::string& valeur, const std::string& facteur,
                 const std::string& notation) {
        return "The number " + nombre + " is read as " + valeur + ", not as " + facteur + " times " + notation +
               "\nFor a product, put * or a space between them: " + facteur + "*" + notation + " or " + facteur + " " +
               notation + ".";
    };
    struct Cas {
        std::string touches, structure, resultat;
    };
    const std::vector<Cas> cas = {
        {"E1=2E1/2", "E_1=F{2E1|2}", lu("2E1", "20", "2", "E1")},
        {"U1+U2+E1=2E1", "U_1+U_2+E_1=2E1", lu("2E1", "20", "2", "E1")},
        {"U1+U2=0.5E1*2", "U_1+U_2=0.5E1*2", lu("0.5E1", "5", "0.5", "E1")},
        {"U1+U2+e1=2e1", "U_1+U_2+e_1=2e1", lu("2e1", "20", "2", "e1")},
        // Written as a product, the law is judged.
        {"U1+U2+E1=2*E1", "U_1+U_2+E_1=2*E_1", "Correct equation\n"},
        {"U1+U2+E1=2 E1", "U_1+U_2+E_1=2~E_1", "Correct equation\n"},
        // No notation E3 nor E2 here: the numbers are judged as numbers.
        {"U1*2E3=R1*I1*2000", "U_1*2E3=R_1*I_1*2000", "Correct equation\n"},
        {"U1*4.7e3=R1*I1*4700", "U_1*4.7e3=R_1*I_1*4700", "Correct equation\n"},
        {"U1+U2=2E2*E1", "U_1+U_2=2E2*E_1", "Incorrect equation"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.touches);
        canvas->ToutEffacer();
        Touches(canvas, c.touches);
        EXPECT_EQ(Structure(*canvas->Editeur()->formule), c.structure);
        const std::string tape = Texte();
        Cliquer(panneau->boutonVerificationEquation);
        EXPECT_EQ(Resultat().substr(0, c.resultat.size()), c.resultat);
        if (c.resultat.rfind("The number", 0) == 0) {
            EXPECT_EQ(Resultat(), c.resultat);
            EXPECT_EQ(Texte(), tape);
        }
        if (&c == &cas[1]) testsupport::GarderImage(panneau->grab(), "conteneur_equation_nombre_lu.png");
    }
}

TEST_F(PanneauEquation, ANumberWithASignedExponentIsJudgedAsTheNumberDrawn) {
    // On a divider with a source E1: a number's signed exponent is drawn in its number
    // and judged as that number, before the equation is checked and after, when the
    // editor shows the equation read again; a letter after the number's exponent begins
    // a name, and the advice names no number that the reader does not read; a power's
    // exponent followed by a notation is judged as drawn; the minus of 2-3 and R1-2
    // stays an operator.
    Diviseur("E1");
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    const std::string d = "\x1D";
    struct Cas {
        std::string touches, dessin, resultat;
    };
    const std::vector<Cas> cas = {
        {"U1=2.5e-1R1*I1*4", "U_1 = 2.5e-1R_1 \u00D7 I_1 \u00D7 4", "Correct equation\n"},
        {"U1+U2=2.5e-1E1*4", "U_1 + U_2 = 2.5e-1E_1 \u00D7 4", "Correct equation\n"},
        {"U1+U2=2E-1E1*5", "U_1 + U_2 = 2E-1E_1 \u00D7 5", "Correct equation\n"},
        {"U1+U2=2E-12E1*5E+11", "U_1 + U_2 = 2E-12E_1 \u00D7 5E+11", "Correct equation\n"},
        {"U1+U2=4.7E+2*E1/470", "U_1 + U_2 = 4.7E+2 \u00D7 F{E_1|470}", "Correct equation\n"},
        {"U1+U2=E1*4.7E+2/470", "U_1 + U_2 = E_1 \u00D7 F{4.7E+2|470}", "Correct equation\n"},
        {"U1*(R1+R2)=R1^1" + d + "E1", "U_1 \u00D7 (R_1 + R_2) = P{R_1|'1}E_1", "Correct equation\n"},
        {"U1+U2-E1=R1-2-R1+2", "U_1 + U_2 \u2212 E_1 = R_1 \u2212 2 \u2212 R_1 + 2", "Correct equation\n"},
        {"U1+U2=E1*(3-2)", "U_1 + U_2 = E_1 \u00D7 (3 \u2212 2)", "Correct equation\n"},
        {"U1+U2=E1*2e-1*5", "U_1 + U_2 = E_1 \u00D7 2e-1 \u00D7 5", "Correct equation\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.touches);
        canvas->ToutEffacer();
        Touches(canvas, c.touches);
        EXPECT_EQ(dessin_lu::Lecture(*canvas->Editeur()->formule), c.dessin);
        Cliquer(panneau->boutonVerificationEquation);
        EXPECT_EQ(Resultat(), c.resultat);
        // Read again and shown, the equation judged is the one drawn: its numbers keep
        // their exponents (a power's base shows its brackets, a blank keeps an exponent
        // apart from a name after it).
        const std::string montre = dessin_lu::Lecture(*canvas->Editeur()->formule);
        EXPECT_EQ(platform::ReplaceAllExact(platform::ReplaceAllExact(montre, "(R_1)", "R_1"), "~", ""), c.dessin);
        if (&c == &cas.front()) testsupport::GarderImage(panneau->grab(), "conteneur_equation_exposant_signe.png");
    }
}

TEST_F(PanneauEquation, AnEmptyPartIsFramedWhereTheMessageSaysItIs) {
    // The message names an empty part; the editor frames that part in red where it
    // stands, and nowhere else, until the formula changes.
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    using E = CEditeurFormule2D;
    const std::string d = "\x1D";
    struct Cas {
        std::string touches, cause;
        int partie;  // the type of the empty part
    };
    using namespace ModuleFormules2D::TypeItemFormule;
    const std::vector<Cas> cas = {
        {"U1+U2=E^", E::kExposantVide, kExposant},
        {"U1^" + d + "+U2=E", E::kExposantVide, kExposant},
        {"U1+U2=E/", E::kDenominateurVide, kDenominateur},
        {"U1+U2=E+/2", E::kNumerateurVide, kNumerateur},
        {"U1+U2=\xC2\xAE", E::kRadicandeVide, kRadicande},
    };
    // The first part of that type in the tree.
    std::function<const CFormule2D*(const CFormule2D&, int)> partie = [&](const CFormule2D& f, int type)
        -> const CFormule2D* {
        for (int32_t i = 1; i <= f.NombreItems(); ++i) {
            const auto* p = dynamic_cast<const CFormule2D*>(f.GetItem(i).get());
            if (!p) continue;
            if (p->type == type) return p;
            if (const CFormule2D* q = partie(*p, type)) return q;
        }
        return nullptr;
    };
    auto rouges = [](const QImage& image, const QRect& r, bool dedans) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (r.adjusted(-1, -1, 1, 1).contains(x, y) == dedans &&
                    image.pixel(x, y) == CCanvasEditeurFormule2D::kCouleurMarque)
                    ++n;
        return n;
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.touches);
        canvas->ToutEffacer();
        Touches(canvas, c.touches);
        EXPECT_EQ(rouges(canvas->grab().toImage(), QRect(), false), 0);
        Cliquer(panneau->boutonVerificationEquation);
        EXPECT_EQ(Resultat(), c.cause + "\n" + E::kConseilPartieVide);
        const CFormule2D* vide = partie(*canvas->Editeur()->formule, c.partie);
        ASSERT_NE(vide, nullptr);
        ASSERT_EQ(vide->NombreItems(), 0);
        const auto marque = canvas->MarquePartieVide();
        ASSERT_TRUE(marque.has_value());
        // Where the part stands in the control: its place in the formula, in the
        // picture's margin, the view's scroll applied.
        const auto p = vide->PositionAbsolue();
        const int x = p->i + 10 + canvas->XImage(), y = p->j + 10 + canvas->YImage();
        EXPECT_LE(marque->left(), x);
        EXPECT_GE(marque->right() + 1, x);
        EXPECT_EQ(marque->top(), y);
        EXPECT_GE(marque->height(), vide->Hauteur());
        const QImage image = canvas->grab().toImage();
        if (&c == &cas.front()) testsupport::GarderImage(panneau->grab(), "conteneur_equation_partie_vide.png");
        EXPECT_GT(rouges(image, *marque, true), 4);
        EXPECT_EQ(rouges(image, *marque, false), 0);
        // Filled, the part is no longer framed.
        Touches(canvas, "2");
        EXPECT_FALSE(canvas->MarquePartieVide().has_value());
        EXPECT_EQ(rouges(canvas->grab().toImage(), QRect(), false), 0);
    }
}

TEST_F(PanneauEquation, RandomKeysAroundANumberAndANotationGetTheAdviceExactlyWhereTheTextSpellsIt) {
    // Seeded walks of keys with a source E1: the advice on a number that spells a
    // notation is given exactly when the text holds digits, with no name before them,
    // then e or E and the digit 1 and no other digit, and the rest of the formula is
    // well formed; no internal check is reached.
    Diviseur("E1");
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    auto ancien = platform::SetBeepHook([] {});
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    // Whether the text spells a number taking in E1, read here character by character.
    auto epele = [](const std::string& t) {
        auto chiffre = [&](size_t k) { return k < t.size() && std::isdigit(static_cast<unsigned char>(t[k])); };
        for (size_t i = 0; i < t.size(); ++i) {
            if (!chiffre(i) || (i > 0 && (std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '.' ||
                                          t[i - 1] == ',')))
                continue;
            size_t k = i;
            while (chiffre(k)) ++k;
            if (k < t.size() && (t[k] == '.' || t[k] == ',') && chiffre(k + 1)) {
                ++k;
                while (chiffre(k)) ++k;
            }
            if (k + 1 < t.size() && (t[k] == 'e' || t[k] == 'E') && t[k + 1] == '1' && !chiffre(k + 2)) return true;
        }
        return false;
    };
    std::mt19937 alea(2626);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    const std::vector<std::string> touches = {"2", "1", "0", "E", "e", "E1", "2E1", "U1", "U2", ".", "+", "*", " ", "=",
                                              "=", "/", "\x1C", "\x1D", "\b"};
    int conseils = 0, verdicts = 0;
    for (int marche = 0; marche < 60; ++marche) {
        canvas->ToutEffacer();
        for (int pas = 0; pas < 14; ++pas) {
            Touches(canvas, touches[static_cast<size_t>(tirer(static_cast<int>(touches.size())))]);
            if (tirer(3) != 0) continue;
            const std::string tape = Texte();
            const bool bienFormee =
                !canvas->DefautTexteFormule().Existe() && !canvas->DefautFormeFormule(true).Existe();
            Cliquer(panneau->boutonVerificationEquation);
            const std::string r = Resultat();
            ASSERT_FALSE(r.empty()) << tape;
            const bool conseil = r.rfind("The number ", 0) == 0;
            ASSERT_EQ(conseil, bienFormee && epele(tape)) << tape << ": " << r;
            conseils += conseil ? 1 : 0;
            verdicts += bienFormee && !conseil ? 1 : 0;
            ASSERT_EQ(Texte(), tape);
        }
    }
    EXPECT_GT(conseils, 5);
    EXPECT_GT(verdicts, 20);
    platform::SetBeepHook(ancien);
}

TEST_F(PanneauEquation, APastedEquationIsDrawnAndJudgedAsTheSameCharactersTyped) {
    // On a divider with a source E1: an equation typed key by key (leaving an exponent
    // with the right arrow) and the same characters pasted are drawn alike and get the
    // same verdict; a power's exponent is its run of digits, so E1 after it is a
    // factor. A badly written number is named whole, as the reader reads it.
    Diviseur("E1");
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    platform::SetClipboardHooks({});
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    const std::string d = "\x1D";
    const std::string mal = std::string(CEditeurFormule2D::kNombreMalEcrit);
    struct Cas {
        std::string touches, colle, dessin, resultat;
    };
    const std::vector<Cas> cas = {
        {"U1^2" + d + "E1=(R1*I1)^2" + d + "E1", "U1^2E1=(R1*I1)^2E1", "P{U_1|'2}E_1 = P{(R_1 \u00D7 I_1)|'2}E_1",
         "Correct equation\n"},
        {"U1*I1^2" + d + "E1=R1*I1^3" + d + "E1", "U1*I1^2E1=R1*I1^3E1",
         "U_1 \u00D7 P{I_1|'2}E_1 = R_1 \u00D7 P{I_1|'3}E_1", "Correct equation\n"},
        {"U1^2" + d + "E1=(R2*I1)^2" + d + "E1", "U1^2E1=(R2*I1)^2E1", "P{U_1|'2}E_1 = P{(R_2 \u00D7 I_1)|'2}E_1",
         "Incorrect equation"},
        {"U1=R1*I1*1e-3.5", "U1=R1*I1*1e-3.5", "U_1 = R_1 \u00D7 I_1 \u00D7 1e-3.5", mal + "1e-3.5\n"},
        {"U1=R1*I1*2.5e+1.0", "U1=R1*I1*2.5e+1.0", "U_1 = R_1 \u00D7 I_1 \u00D7 2.5e+1.0", mal + "2.5e+1.0\n"},
        {"U1=1e-3.R1*I1", "U1=1e-3.R1*I1", "U_1 = 1e-3.R_1 \u00D7 I_1", mal + "1e-3.\n"},
        {"U2-U1=R22.5e-1*E1", "U2-U1=R22.5e-1*E1", "U_2 \u2212 U_1 = R_2_2.5e-1 \u00D7 E_1",
         std::string(CEditeurFormule2D::kPointApresNom) + "R22.\n"},
        {"U1=2.5e-1R1*I1*4", "U1=2.5e-1R1*I1*4", "U_1 = 2.5e-1R_1 \u00D7 I_1 \u00D7 4", "Correct equation\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colle);
        canvas->ToutEffacer();
        Touches(canvas, c.touches);
        EXPECT_EQ(dessin_lu::Lecture(*canvas->Editeur()->formule), c.dessin);
        const std::string tape = Texte();
        Cliquer(panneau->boutonVerificationEquation);
        const std::string verdictTape = Resultat();
        canvas->ToutEffacer();
        Coller(canvas, c.colle);
        EXPECT_EQ(dessin_lu::Lecture(*canvas->Editeur()->formule), c.dessin);
        EXPECT_EQ(Texte(), tape);
        Cliquer(panneau->boutonVerificationEquation);
        EXPECT_EQ(Resultat(), verdictTape);
        EXPECT_EQ(Resultat().substr(0, c.resultat.size()), c.resultat);
        // Judged, the equation shown again is the one drawn.
        EXPECT_EQ(Texte(), tape);
    }
}

TEST_F(PanneauEquation, RandomKeysAndPastesAreDrawnAsTheCheckerReadsThem) {
    // Seeded walks of keys and pastes of texts with signed exponents, powers followed by
    // notations, points after numbers and names run into numbers, with checks now and
    // then: no internal check is reached; whenever the editor lets its equation out,
    // each side drawn, read plainly from its picture, is what the formula-text reader
    // reads of the editor's text, on the circuit's values; a check always answers with
    // a reason and leaves the equation as it was drawn.
    Diviseur("E1");
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    platform::SetClipboardHooks({});
    auto ancien = platform::SetBeepHook([] {});
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    const std::shared_ptr<CListeLitteraux> table = verificateur->Circuit()->Litteraux();
    ASSERT_TRUE(table);
    std::map<std::string, double> valeurs;
    for (const char* n : {"E1", "R1", "R2", "U1", "U2", "I1"}) {
        ASSERT_TRUE(table->Contient(n)) << n;
        valeurs[n] = table->GetLitteral(n)->valeur;
    }
    std::mt19937 alea(6464);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    const std::vector<std::string> touches = {"U1", "U2", "E1", "R1", "R2", "I1", "2", "5", ".", "e", "E", "e-", "E+",
                                              "2.5e-1", "1e-3", "4.7E+2", "+", "-", "*", "/", "^", "^2", "(", ")", " ",
                                              "=", "=", "\x1C", "\x1D", "\x1D", "\b"};
    const std::vector<std::string> morceaux = {"U1", "U2", "E1", "R1", "R2", "I1", "2", "0.5", "2.5e-1", "1e-3", "4.7E+2",
                                               "3E-2", "2E1", "^2", "^2E1", "^3e1", "^12", "^1E-1", ".5", "1e-3.5",
                                               "R22.5e-1", "2.5e+1.0", "+", "-", "*", "/", "(", ")", "*(", " ", "="};
    const std::vector<std::string> termes = {"U1", "U2", "E1", "R1", "R2", "I1", "2", "0.5", "2.5e-1", "1e-3", "4.7E+2",
                                             "3E-2", "2E-1E1", "2.5e-1R1", "R1^2E1", "I1^3e1", "U1^12", "R2^1E-1",
                                             "(R1+R2)^2E1", "(U1-2e-1)", "E1 2"};
    const std::vector<std::string> operateurs = {"+", "-", "*", "/", " ", "*"};
    int comparees = 0, collees = 0, tapees = 0, verdicts = 0;
    for (int marche = 0; marche < 150; ++marche) {
        canvas->ToutEffacer();
        for (int pas = 0; pas < 12; ++pas) {
            const int choix = tirer(10);
            if (choix < 5) {
                Touches(canvas, touches[static_cast<size_t>(tirer(static_cast<int>(touches.size())))]);
            } else if (choix < 8) {
                // A text of pieces, or more often a formula or an equation of terms; pasted
                // at the caret, or over the whole formula.
                std::string texte;
                if (tirer(3) == 0) {
                    for (int k = 1 + tirer(6); k > 0; --k) texte += morceaux[static_cast<size_t>(tirer(static_cast<int>(morceaux.size())))];
                } else {
                    auto expression = [&] {
                        std::string x = termes[static_cast<size_t>(tirer(static_cast<int>(termes.size())))];
                        for (int k = tirer(4); k > 0; --k)
                            x += operateurs[static_cast<size_t>(tirer(static_cast<int>(operateurs.size())))] +
                                 termes[static_cast<size_t>(tirer(static_cast<int>(termes.size())))];
                        return x;
                    };
                    texte = expression();
                    if (tirer(2) == 0) texte += "=" + expression();
                }
                const bool seul = tirer(2) == 0 || canvas->FormuleVide();
                if (seul) QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
                Coller(canvas, texte);
                ++collees;
                if (seul && texte.find('/') == std::string::npos && !canvas->FormuleVide()) {
                    // The same characters typed, the right arrow leaving each exponent
                    // (keys put digits alone there): the same drawing, the same text.
                    const std::string colle = dessin_lu::Lecture(*canvas->Editeur()->formule), texteColle = Texte();
                    std::string cles;
                    for (size_t k = 0; k < texte.size(); ++k) {
                        cles += texte[k];
                        if (texte[k] != '^') continue;
                        while (k + 1 < texte.size() && std::isdigit(static_cast<unsigned char>(texte[k + 1]))) cles += texte[++k];
                        cles += "\x1D";
                    }
                    canvas->ToutEffacer();
                    Touches(canvas, cles);
                    ASSERT_EQ(dessin_lu::Lecture(*canvas->Editeur()->formule), colle) << texte << " typed " << cles;
                    ASSERT_EQ(Texte(), texteColle) << texte;
                    ++tapees;
                }
            } else if (choix == 8) {
                QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
                QTest::keyClick(canvas, Qt::Key_Right);
                QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
            } else {
                const std::string tape = Texte();
                Cliquer(panneau->boutonVerificationEquation);
                ++verdicts;
                const std::string r = Resultat();
                ASSERT_FALSE(r.substr(0, r.find('\n')).empty()) << tape;
                ASSERT_NE(r.substr(0, r.find('\n')), "Incorrect equation. ") << tape;
                ASSERT_EQ(Texte(), tape);
            }
            const CFormule2D& f = *canvas->Editeur()->formule;
            const std::string texte = Texte();
            SCOPED_TRACE(texte + "  drawn  " + dessin_lu::Lecture(f));
            ASSERT_EQ(formules_test::ErreurMiseEnPage(f), "");
            if (canvas->DefautTexteFormule().Existe() || canvas->Editeur()->DefautFormeFormule(true).Existe()) continue;
            // Each side of the equation let out (the whole line before its "=" is typed),
            // drawn and read.
            int32_t egal = 0;
            for (int32_t i = 1; i <= f.NombreItems() && egal == 0; ++i)
                if (!f.GetItem(i)->EstUneFormule() && f.GetItem(i)->caractere == "=") egal = i;
            const size_t e = texte.find('=');
            ASSERT_EQ(egal == 0, e == std::string::npos);
            std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> cotes = {{texte, {1, f.NombreItems()}}};
            if (egal != 0)
                cotes = {{texte.substr(0, e), {1, egal - 1}}, {texte.substr(e + 1), {egal + 1, f.NombreItems()}}};
            for (const auto& [cote, items] : cotes) {
                if (cote.find_first_not_of(' ') == std::string::npos) continue;
                ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(table, true));
                ModuleExpAlg::errExp = 1;
                PExpAlg lu = ModuleExpAlg::ExpTexte(cote);
                const int32_t erreur = ModuleExpAlg::errExp;
                double v = 0;
                if (lu) v = lu->ValeurNumerique();
                const bool valeur = lu && ModuleExpAlg::errExp == 1 && std::isfinite(v);
                ModuleExpAlg::FinUtilisationCExpAlg();
                dessin_lu::Evaluation evaluation(valeurs);
                const dessin_lu::Valeur vu = evaluation.Lire(f, items.first, items.second);
                if (!lu) {
                    // Refused: the picture reads nothing either, but for a power's cost.
                    if (vu.lue) {
                        EXPECT_EQ(erreur, 8) << cote << " read from the picture as " << vu.valeur;
                    }
                    continue;
                }
                if (!valeur) continue;
                ASSERT_TRUE(vu.lue) << cote << ": " << vu.faute;
                ASSERT_NEAR(vu.valeur, v, 1e-9 * (1 + vu.echelle)) << cote;
                ++comparees;
            }
        }
    }
    EXPECT_GT(comparees, 400);
    EXPECT_GT(collees, 400);
    EXPECT_GT(tapees, 100);
    EXPECT_GT(verdicts, 120);
    platform::SetBeepHook(ancien);
}
