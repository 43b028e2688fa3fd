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
        {"U1=R1.5*I1", std::string(E::kPointApresNom) + "R1.", E::kConseilPointApresNom},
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
