// The equation checker panel through its widgets, offscreen, on a solved divider:
// an equation typed with the keyboard or built with the var and op buttons is
// checked and its verdict read in the result field; the typed equation stays in the
// editor; activation and deactivation; a formula too long; what is asked while a
// check runs waits for its end. The marking of complex notations.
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

namespace {

TEST_F(PanneauEquation, OpensInactiveWithTheInstructionsAndTheOperatorMenu) {
    Diviseur();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(panneau->Actif());
    EXPECT_FALSE(panneau->boutonVerificationEquation->isEnabled());
    EXPECT_FALSE(panneau->boutonGommeEquation->isEnabled());
    EXPECT_FALSE(panneau->boutonMenu[0]->isEnabled());
    EXPECT_TRUE(panneau->boutonAideEquation->isEnabled());
    EXPECT_TRUE(panneau->canvasEditeurFormule->isEnabled());
    EXPECT_EQ(Resultat(),
              "- type an equation in the box above.\n- use the keyboard arrow keys to move the cursor.\n"
              "- check to see if the equation is correct by clicking the check mark symbol");
    std::vector<std::string> ops;
    for (QAction* a : panneau->boutonMenu[1]->menu->actions()) ops.push_back(a->text().toStdString());
    EXPECT_EQ(ops, (std::vector<std::string>{"+", "-", "*", "/", "^", "(", ")", "="}));
    EXPECT_EQ(panneau->HauteurMinimum(), 250);
    EXPECT_EQ(panneau->StaticTextEquation->text().toStdString(), "Equation");
    // A deactivation before any activation changes nothing.
    panneau->Desactivation();
    EXPECT_NE(Resultat().find("type an equation"), std::string::npos);
    std::string aide;
    App::afficheurAide = [&](const std::string& r) { aide = r; };
    Cliquer(panneau->boutonAideEquation);
    App::afficheurAide = nullptr;
    EXPECT_EQ(aide, "Equations");
    testsupport::GarderImage(panneau->grab(), "conteneur_equation_ouvert.png");
}

TEST_F(PanneauEquation, TypedAndBuiltEquationsAreCheckedAndStayInTheEditor) {
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    ASSERT_TRUE(panneau->Actif());
    std::vector<std::string> vars;
    for (QAction* a : panneau->boutonMenu[0]->menu->actions()) vars.push_back(a->text().toStdString());
    EXPECT_EQ(vars, notations);
    EXPECT_TRUE(panneau->boutonVerificationEquation->isEnabled());

    // With the keyboard.
    panneau->canvasEditeurFormule->setFocus();
    Taper("U1+U2=E");
    EXPECT_EQ(Texte(), "U1+U2=E");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat(), "Correct equation\n");
    EXPECT_EQ(Texte(), "U1+U2=E");
    // A wrong one, then a mended sign.
    Effacer();
    EXPECT_EQ(Texte(), "");
    EXPECT_EQ(Resultat(), "Correct equation\n");  // the eraser leaves the verdict
    Taper("U1-U2=E");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat(), "Incorrect equation. Sign error\n");
    Effacer();
    Taper("U1=I1");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat(), "Non homogeneous equation\nThe terms on each side of = should have the same unit");

    // With the var and op buttons only.
    Effacer();
    for (auto [b, l] : std::vector<std::pair<int, std::string>>{{0, "U2"}, {1, "="}, {0, "R1"}, {1, "*"}, {0, "I1"}})
        ASSERT_TRUE(Choisir(b, l)) << l;
    EXPECT_EQ(Texte(), "U2=R1*I1");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat(), "Incorrect use of Ohm's law\n");
    EXPECT_EQ(Texte(), "U2=R1*I1");
    // The help button keeps its one topic whatever the verdict (here one with a help index).
    std::string aide;
    App::afficheurAide = [&](const std::string& r) { aide = r; };
    Cliquer(panneau->boutonAideEquation);
    App::afficheurAide = nullptr;
    EXPECT_EQ(aide, "Equations");
    // Mixed: the keyboard mends what the buttons built.
    QTest::keyClick(panneau->canvasEditeurFormule, Qt::Key_Backspace);
    QTest::keyClick(panneau->canvasEditeurFormule, Qt::Key_Backspace);
    QTest::keyClick(panneau->canvasEditeurFormule, Qt::Key_Backspace);
    QTest::keyClick(panneau->canvasEditeurFormule, Qt::Key_Backspace);
    QTest::keyClick(panneau->canvasEditeurFormule, Qt::Key_Backspace);
    ASSERT_TRUE(Choisir(0, "R2"));
    Taper("*I1");
    EXPECT_EQ(Texte(), "U2=R2*I1");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat(), "Correct equation\n");
    testsupport::GarderImage(panneau->grab(), "conteneur_equation_verdict.png");

    // Off: the editor and the result are emptied, every control but help disabled.
    solution->correcte = false;
    verificateur->Actualisation();
    EXPECT_FALSE(panneau->Actif());
    EXPECT_EQ(Resultat(), "");
    EXPECT_EQ(Texte(), "");
    EXPECT_FALSE(panneau->boutonVerificationEquation->isEnabled());
    EXPECT_FALSE(panneau->canvasEditeurFormule->isEnabled());
    EXPECT_TRUE(panneau->boutonAideEquation->isEnabled());
    // A check while the circuit is off gives no verdict: the field keeps its text.
    panneau->EditFieldResultat->setPlainText("kept");
    panneau->boutonVerificationEquation_Action();
    EXPECT_EQ(Resultat(), "kept");
}

TEST_F(PanneauEquation, ATooLongFormulaIsRefusedAndSaid) {
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    int bips = 0;
    auto ancien = platform::SetBeepHook([&] { ++bips; });
    panneau->canvasEditeurFormule->SetLargeurMaximumFormule(60);
    Taper("U1+U2+U1+U2+U1+U2=E");
    EXPECT_GE(bips, 1);
    EXPECT_EQ(Resultat(), "The formula is too long");
    const std::string tape = Texte();
    EXPECT_FALSE(tape.empty());
    EXPECT_LT(tape.size(), std::string("U1+U2+U1+U2+U1+U2=E").size());
    platform::SetBeepHook(ancien);
}

TEST_F(PanneauEquation, WhileACheckRunsThePanelTakesNoInputAndCloseOrRefreshWaits) {
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    panneau->canvasEditeurFormule->setFocus();
    Taper("U1+U1=E");
    bool vu = false;
    platform::SetCedeHook([&] {
        if (vu) return;
        vu = true;
        EXPECT_TRUE(panneau->VerificationEnCours());
        // Keys, the eraser and a menu row do nothing now.
        QTest::keyClicks(panneau->canvasEditeurFormule, "X");
        panneau->boutonGommeEquation_Action();
        panneau->boutonMenuInsertion_Action(1, "+");
        EXPECT_EQ(Texte(), "U1+U1=E");
        // A refresh and a close wait for the end of the check.
        panneau->Activation({"U1", "U2"});
        EXPECT_EQ(panneau->boutonMenu[0]->menu->actions().size(), static_cast<int>(notations.size()));
        EXPECT_TRUE(panneau->AnnulerFermetureConteneur());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    panneau->boutonVerificationEquation_Action();
    platform::SetCedeHook(nullptr);
    ASSERT_TRUE(vu);
    EXPECT_FALSE(panneau->VerificationEnCours());
    EXPECT_EQ(Resultat(), "Incorrect equation\n");
    EXPECT_EQ(Texte(), "U1+U1=E");
    EXPECT_EQ(panneau->boutonMenu[0]->menu->actions().size(), 2);
    EXPECT_FALSE(panneau->AnnulerFermetureConteneur());
    // The same with a deactivation: applied once the verdict is in.
    vu = false;
    platform::SetCedeHook([&] {
        if (vu) return;
        vu = true;
        panneau->Desactivation();
        EXPECT_TRUE(panneau->Actif());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    panneau->boutonVerificationEquation_Action();
    platform::SetCedeHook(nullptr);
    ASSERT_TRUE(vu);
    EXPECT_FALSE(panneau->Actif());
    EXPECT_EQ(Texte(), "");
}

TEST_F(PanneauEquation, WhatIsJudgedIsWhatIsShown) {
    // An equation whose text would read back as another formula than the editor shows
    // is not judged: the result field names the cause and how to mend it, and the
    // editor keeps the formula as it is. Mended, it is judged.
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    std::string pressePapier = "kept";
    platform::SetClipboardHooks({[&] { return pressePapier; }, [&](const std::string& t) { pressePapier = t; }});
    int bips = 0;
    auto ancien = platform::SetBeepHook([&] { ++bips; });
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    using E = CEditeurFormule2D;
    // A bracket left open in the denominator, then keys after the fraction.
    Taper("U1+U2=E/(1");
    QTest::keyClick(canvas, Qt::Key_Right);
    Taper("*1");
    const std::string tape = Texte();
    EXPECT_EQ(Structure(*canvas->Editeur()->formule), "U_1+U_2=F{E|(1}*1");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat(), std::string(E::kParentheseSansPartenaire) + "\n" + E::kConseilParenthese);
    EXPECT_EQ(Texte(), tape);
    testsupport::GarderImage(panneau->grab(), "conteneur_equation_defaut.png");
    // Copy refuses it too, and says so in the same field.
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pressePapier, "kept");
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(Resultat(), std::string("Nothing was copied. ") + E::kParentheseSansPartenaire + "\n" + E::kConseilParenthese);
    // Mended: the bracket closed in its part.
    canvas->ToutEffacer();
    Taper("U1+U2=E/(1)");
    QTest::keyClick(canvas, Qt::Key_Right);
    Taper("*1");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat(), "Correct equation\n");
    // A digit typed after a power would join its exponent: E^1 then 1 reads as E^11.
    Effacer();
    Taper("U1+U2=E^1");
    QTest::keyClick(canvas, Qt::Key_Right);
    Taper("1");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat(), std::string(E::kChiffreApresPuissance) + "\n" + E::kConseilChiffre);
    EXPECT_EQ(Structure(*canvas->Editeur()->formule), "U_1+U_2=P{E|'1}1");
    QTest::keyClick(canvas, Qt::Key_Backspace);
    Taper("*1");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat(), "Correct equation\n");
    EXPECT_EQ(bips, 1);
    platform::SetBeepHook(ancien);
    platform::SetClipboardHooks({});
}

TEST_F(PanneauEquation, OnlyAWellFormedEquationIsJudgedAndAMalformedOneIsToldWhatToMend) {
    // Typed key by key as a student types them: where the = or a bracket stands wrong,
    // the result field says where and how to mend it, never a bare verdict; mended as
    // the advice says, the same law is judged.
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    using E = CEditeurFormule2D;
    const std::string d = "\x1D";  // the right arrow key
    struct Cas {
        std::string touches, cause, conseil;
    };
    const std::vector<Cas> cas = {
        // "=" typed before leaving a fraction stands in its denominator.
        {"U1/R1=U2/R2", E::kEgalDenominateur, E::kConseilEgalDansPartie},
        {"U1/E=R1/(R1+R2", E::kEgalDenominateur, E::kConseilEgalDansPartie},
        {"U1/E=R1/(R1+R2)", E::kEgalDenominateur, E::kConseilEgalDansPartie},
        {"(U1+U2)/" + d + "\x1C\x1C\x1C=E", E::kEgalNumerateur, E::kConseilEgalDansPartie},
        {"^\x1CU1=E", E::kEgalBase, E::kConseilEgalDansPartie},
        {"\xC2\xAEU1=U1", E::kEgalRacine, E::kConseilEgalDansPartie},
        // Brackets: one left open, one that closes nothing, square ones (the engine
        // reads round ones only).
        {"U1=E*R1/(R1+R2", std::string(E::kParentheseNonFermee) + "(R1+R2", E::kConseilParentheseNonFermee},
        {"U1=E*(R1/(R1+R2)" + d, std::string(E::kParentheseNonFermee) + "(R1/(R1+R2)", E::kConseilParentheseNonFermee},
        {"U1+U2=E)", std::string(E::kParentheseNonOuverte) + "U1+U2=E)", E::kConseilParentheseNonOuverte},
        {"[U1+U2]=E", std::string(E::kCrochet) + "[U1+U2]=E", E::kConseilCrochet},
        {"(U1+U2]=E", std::string(E::kCrochet) + "]=E", E::kConseilCrochet},
        {"U1=(R1+R2+R1+R2+R1+R2+R1*I1", std::string(E::kParentheseNonFermee) + "(R1+R2+R1+R2+R1+\u2026",
         E::kConseilParentheseNonFermee},
        // The = inside brackets, or twice.
        {"(U1+U2=E)", E::kEgalEntreParentheses, E::kConseilEgalEntreParentheses},
        {"U1+U2=E=U1+U2", E::kPlusieursEgal, E::kConseilPlusieursEgal},
        // A decimal point after a power would give its exponent decimals.
        {"U1^2" + d + ".5=U1", E::kPointApresPuissance, E::kConseilPoint},
        // An operator without a term on one side, or next to another; empty brackets or parts.
        {"U1+=E", std::string(E::kOperateurEnFin) + "U1+", E::kConseilOperateurSeul},
        {"U1=E+", std::string(E::kOperateurEnFin) + "E+", E::kConseilOperateurSeul},
        {"U1=(E+)", std::string(E::kOperateurEnFin) + "(E+)", E::kConseilOperateurSeul},
        {"U1=*E", std::string(E::kOperateurEnDebut) + "*E", E::kConseilOperateurSeul},
        {"U1=E*-1", std::string(E::kDeuxOperateurs) + "E*-", E::kConseilDeuxOperateurs},
        {"U1=()", std::string(E::kParenthesesVides) + "()", E::kConseilParenthesesVides},
        {"U1=E/", E::kDenominateurVide, E::kConseilPartieVide},
        {"U1=E^", E::kExposantVide, E::kConseilPartieVide},
        {"U1^" + d + "=E", E::kExposantVide, E::kConseilPartieVide},
        {"U1=\xC2\xAE", E::kRadicandeVide, E::kConseilPartieVide},
        {"U1<E=U1", std::string(E::kComparaison) + "<", E::kConseilComparaison},
        // Numbers that the engine does not read.
        {"U1=2E", std::string(E::kNombreMalEcrit) + "2E", E::kConseilNombre},
        {"U1=.5*E", std::string(E::kNombreMalEcrit) + ".5", E::kConseilNombre},
        {"U1=0.5.2*E", std::string(E::kNombreMalEcrit) + "0.5.2", E::kConseilNombre},
        {"U1=R1.5*I1", std::string(E::kNombreMalEcrit) + "R1.5", E::kConseilNombre},
        {"U1=2e+E", std::string(E::kNombreMalEcrit) + "2e+", E::kConseilNombre},
        // The letters sqrt: the advice says what works here, where no root is taken.
        {"sqrt=U1", E::kLettresRacine, E::kConseilLettresRacineEquation},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.touches);
        canvas->ToutEffacer();
        panneau->EditFieldResultat->setPlainText("before");
        Touches(canvas, c.touches);
        const std::string tape = Texte();
        Cliquer(panneau->boutonVerificationEquation);
        EXPECT_EQ(Resultat(), c.cause + "\n" + c.conseil);
        EXPECT_EQ(Texte(), tape);
        if (&c == &cas.front()) testsupport::GarderImage(panneau->grab(), "conteneur_equation_egal_mal_place.png");
    }
    // Mended as the advice says: the right arrow key before "=", the bracket closed.
    const std::vector<std::pair<std::string, std::string>> mendes = {
        {"U1/R1" + d + "=U2/R2", "Correct equation\n"},
        {"U1/E" + d + "=R1/(R1+R2)", "Correct equation\n"},
        {"U1=E*R1/(R1+R2)", "Correct equation\n"},
        {"U1+U2=E", "Correct equation\n"},
        {"-U1=-R1*I1", "Correct equation\n"},
        {"U1=R1*(-I1)", "Incorrect equation. Sign error\n"},
        {"U1=R1 I1", "Correct equation\n"},
        {"U1*1e3=R1*I1*1000", "Correct equation\n"},
        {"U1*2.5e-1=R1*I1/4", "Correct equation\n"},
        {"U1^2" + d + "*0.5=R1*I1*U1*0.5", "Correct equation\n"},
    };
    for (const auto& [touches, verdict] : mendes) {
        SCOPED_TRACE(touches);
        canvas->ToutEffacer();
        Touches(canvas, touches);
        Cliquer(panneau->boutonVerificationEquation);
        EXPECT_EQ(Resultat(), verdict);
    }
    // What reaches the checker malformed in other ways still gets its reason.
    const std::vector<std::string> autres = {"U1+U2", "=E", "U1=", "U1=.", "U1=E", "U1=2..5"};
    for (const auto& touches : autres) {
        SCOPED_TRACE(touches);
        canvas->ToutEffacer();
        Touches(canvas, touches);
        Cliquer(panneau->boutonVerificationEquation);
        const std::string r = Resultat();
        const std::string premiere = r.substr(0, r.find('\n'));
        EXPECT_NE(premiere, "Incorrect equation. ");
        EXPECT_NE(premiere, "Incorrect equation.");
        EXPECT_FALSE(premiere.empty()) << r;
    }
}

TEST_F(PanneauEquation, AMessageOnARefusedCopyOrKeyGoesWhenItsCauseEnds) {
    // "Nothing was copied" and "The formula is too long" tell of a refusal: once a copy
    // succeeds or the formula changes, the field shows again what it held before.
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    std::string pressePapier = "kept";
    platform::SetClipboardHooks({[&] { return pressePapier; }, [&](const std::string& t) { pressePapier = t; }});
    auto ancien = platform::SetBeepHook([] {});
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    using E = CEditeurFormule2D;
    const std::string refus = std::string("Nothing was copied. ") + E::kParentheseSansPartenaire + "\n" + E::kConseilParenthese;
    auto copier = [&] {
        QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    };
    Taper("U1+U2=E");
    Cliquer(panneau->boutonVerificationEquation);
    ASSERT_EQ(Resultat(), "Correct equation\n");
    Taper("+E/(1");
    copier();
    EXPECT_EQ(Resultat(), refus);
    EXPECT_EQ(pressePapier, "kept");
    // The same copy again: still refused, still said.
    copier();
    EXPECT_EQ(Resultat(), refus);
    // A copy that succeeds: the selected "U1+" of the main line.
    canvas->Editeur()->selection->Set(canvas->Editeur()->formule, 0);
    canvas->Editeur()->selection->SetFinSelection(3);
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pressePapier, "U1+");
    EXPECT_EQ(Resultat(), "Correct equation\n");
    // Refused again, then the formula changed: the selection deleted.
    copier();
    EXPECT_EQ(Resultat(), refus);
    QTest::keyClick(canvas, Qt::Key_Backspace);
    EXPECT_EQ(Structure(*canvas->Editeur()->formule), "");
    EXPECT_EQ(Resultat(), "Correct equation\n");
    // A key refused for the size, then one taken back.
    Taper("U1+U2=E");
    canvas->SetLargeurMaximumFormule(canvas->LargeurFormuleAffichee() - 20 + 2);
    Taper("+U2");
    EXPECT_EQ(Texte(), "U1+U2=E");
    EXPECT_EQ(Resultat(), "The formula is too long");
    QTest::keyClick(canvas, Qt::Key_Backspace);
    EXPECT_EQ(Resultat(), "Correct equation\n");
    // A refused copy of the letters sqrt advises what works in the checker, which takes
    // no root.
    canvas->ToutEffacer();
    Taper("sqrt");
    copier();
    EXPECT_EQ(Resultat(), std::string("Nothing was copied. ") + E::kLettresRacine + "\n" + E::kConseilLettresRacineEquation);
    platform::SetBeepHook(ancien);
    platform::SetClipboardHooks({});
}

TEST_F(PanneauEquation, RandomKeysNeverGetABareVerdict) {
    // Seeded walks of keys, edit shortcuts and checks through the panel's widgets: no
    // internal check is reached, and each check answers with a reason. What the panel
    // lets through to the checker is well formed: the checker never has to refuse it
    // for its brackets, its "=" signs or its operators.
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    std::string pressePapier;
    platform::SetClipboardHooks({[&] { return pressePapier; }, [&](const std::string& t) { pressePapier = t; }});
    auto ancien = platform::SetBeepHook([] {});
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    std::mt19937 alea(52);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    const std::vector<std::string> touches = {"U1", "U2", "E", "R1", "R2", "I1", "2", "0", ".", " ", "+", "-", "*",
                                              "/", "^", "(", ")", "[", "]", "=", "=", "\x1C", "\x1D", "\x1D", "\b",
                                              "\xC2\xAE", "s", "q", "r", "t"};
    int verdicts = 0;
    for (int marche = 0; marche < 80; ++marche) {
        canvas->ToutEffacer();
        for (int pas = 0; pas < 40; ++pas) {
            const int choix = tirer(24);
            if (choix < 18) {
                Touches(canvas, touches[static_cast<size_t>(tirer(static_cast<int>(touches.size())))]);
            } else if (choix == 18) {
                QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
            } else if (choix == 19) {
                QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
            } else if (choix == 20) {
                QTest::keyClick(canvas, Qt::Key_X, Qt::ControlModifier);
            } else if (choix == 21) {
                QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
            } else {
                const std::string tape = Texte();
                Cliquer(panneau->boutonVerificationEquation);
                ++verdicts;
                const std::string r = Resultat();
                const std::string premiere = r.substr(0, r.find('\n'));
                ASSERT_FALSE(premiere.empty()) << tape;
                ASSERT_NE(premiere, "Incorrect equation. ") << tape;
                ASSERT_NE(premiere, "Incorrect equation.") << tape;
                ASSERT_EQ(Texte(), tape);
                for (const char* forme : {"This bracket", "A bracket", "Square brackets", "The = ", "The equation has",
                                          "An operator", "Empty parentheses", "The expression cannot be read",
                                          "A power takes", "Incorrect number", "The character"})
                    ASSERT_NE(premiere.rfind(std::string("Incorrect equation. ") + forme, 0), 0u) << tape << ": " << r;
            }
        }
    }
    EXPECT_GT(verdicts, 200);
    platform::SetBeepHook(ancien);
    platform::SetClipboardHooks({});
}

TEST_F(PanneauEquation, ComplexNotationsAreMarkedWithoutChangingOtherNotations) {
    Diviseur();
    if (HasFatalFailure()) return;
    // In DC nothing is marked.
    EXPECT_EQ(panneau->TexteEquationMisEnForme("U1=R1*I1"), "U1=R1*I1");
    const std::string m = "\xC2\xA9";
    const std::vector<std::string> ac = {"U", "U1", "Z", "I1"};
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"U1=R", m + "U1=R"},
        {m + "U1=R", m + "U1=R"},                       // marking twice changes nothing
        {"z*I1=U", m + "Z*" + m + "I1=" + m + "U"},      // a lone z in another case is the notation Z
        {"Uz=zU", m + "Uz=z" + m + "U"},                 // a z inside a longer notation keeps its case
        {"u1rms=i1*R", "u1rms=" + m + "I1*R"},           // likewise u1 inside u1rms
        {"U1rms=U", m + "U1rms=" + m + "U"},             // the exact spelling is marked inside
        {"R=R", "R=R"},
    };
    for (const auto& [texte, attendu] : cas) EXPECT_EQ(ConteneurEquation::MarquerNotations(texte, ac), attendu) << texte;
}

} // namespace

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
        {"U2-U1=R22.5e-1*E1", "U2-U1=R22.5e-1*E1", "U_2 \u2212 U_1 = R_2_2.5e-1 \u00D7 E_1", mal + "R22.5e-1\n"},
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
