// An empty part that a message names is framed in red where it stands, in the equation
// checker and in the Formula definition dialog, through their widgets, offscreen: a
// fraction typed after an opening bracket never closed or after empty brackets, and
// every part of a fraction, power or root left empty; a bracket closing nothing before
// a fraction is named itself, and nothing is framed. The frame comes with the message
// and goes once the formula changes (the dialog then gives its advice anew, with the
// part it names framed; the checker's refusal stays until the next check). Seeded walks
// of keys check at every step that a frame stands only where the message names an empty
// part, and, when the message has just been given, on the part it names.
#include <QApplication>
#include <QTest>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FormulesTestSupport.h"
#include "PanneauEquationTestSupport.h"
#include "circuit/CDonneesGrandeur.h"
#include "formulas/qt/DialogueEditionGrandeur.h"
#include "geometry/CPosition.h"
#include "platform/Beep.h"

using namespace ModuleFormules2D::TypeItemFormule;
using panneau_equation_test::PanneauEquation;
using E = CEditeurFormule2D;

namespace {

// The kind of part that a message's first line names as empty, 0 when it names none.
int32_t PartieNommee(const std::string& message) {
    static const std::map<std::string, int32_t> causes = {{E::kNumerateurVide, kNumerateur},
                                                           {E::kDenominateurVide, kDenominateur},
                                                           {E::kBaseVide, kBase},
                                                           {E::kExposantVide, kExposant},
                                                           {E::kRadicandeVide, kRadicande}};
    const auto c = causes.find(message.substr(0, message.find('\n')));
    return c == causes.end() ? 0 : c->second;
}

// The parts of that kind that hold nothing but blanks, in reading order.
void PartiesVides(const CFormule2D& f, int32_t type, std::vector<const CFormule2D*>& vides) {
    if (f.type == type) {
        bool vide = true;
        for (int32_t i = 1; i <= f.NombreItems(); ++i)
            vide = vide && !f.GetItem(i)->EstUneFormule() && f.GetItem(i)->type == kEspace;
        if (vide) vides.push_back(&f);
    }
    for (int32_t i = 1; i <= f.NombreItems(); ++i)
        if (const auto* p = dynamic_cast<const CFormule2D*>(f.GetItem(i).get())) PartiesVides(*p, type, vides);
}

// "" when the editor frames an empty part where the message names one: a frame stands
// only on an empty part of the kind that the message names, the first one in reading
// order; and when the message has just been given (`donne`), there is one whenever such
// a part is empty. Else what is wrong.
std::string CadreSelonMessage(const CCanvasEditeurFormule2D& canvas, const std::string& message, bool donne) {
    const auto marque = canvas.MarquePartieVide();
    const int32_t type = PartieNommee(message);
    std::vector<const CFormule2D*> vides;
    if (type != 0) PartiesVides(*canvas.Editeur()->formule, type, vides);
    if (vides.empty()) return marque ? "a frame that no message names" : "";
    if (!marque) return donne ? "no frame for \"" + message.substr(0, message.find('\n')) + "\"" : "";
    // Where the part stands in the control: its place in the formula, in the picture's
    // margin, the view's scroll applied.
    const auto p = vides.front()->PositionAbsolue();
    const int x = p->i + 10 + canvas.XImage(), y = p->j + 10 + canvas.YImage();
    if (marque->left() > x || marque->right() + 1 < x || marque->top() != y ||
        marque->height() < vides.front()->Hauteur())
        return "the frame stands elsewhere than the empty part";
    return "";
}

void Touches(QWidget* w, const std::string& touches) {
    for (char32_t c : platform::CodePoints(touches)) {
        if (c == 0x1C) QTest::keyClick(w, Qt::Key_Left);
        else if (c == 0x1D) QTest::keyClick(w, Qt::Key_Right);
        else if (c == 0x08) QTest::keyClick(w, Qt::Key_Backspace);
        else if (c == 0xAE) QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
        else QTest::keyClicks(w, QString::fromStdString(platform::EncodeUtf8(c)));
    }
}

// Keys shown in a message: the arrows and Backspace by their signs.
std::string Lisibles(const std::string& touches) {
    std::string t;
    for (char32_t c : platform::CodePoints(touches))
        t += c == 0x1C ? "\u2190" : c == 0x1D ? "\u2192" : c == 0x08 ? "\u232B" : platform::EncodeUtf8(c);
    return t;
}

} // namespace

TEST_F(PanneauEquation, AFractionAfterABracketAloneOrEmptyBracketsHasItsEmptyNumeratorFramed) {
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    auto ancien = platform::SetBeepHook([] {});
    auto* canvas = panneau->canvasEditeurFormule;
    canvas->setFocus();
    const std::string d = "\x1D";
    struct Cas {
        std::string touches, cause;
    };
    const std::vector<Cas> cas = {
        {"U1=(/", E::kNumerateurVide},
        {"U1=2*(/U2" + d + ")", E::kNumerateurVide},
        {"(/=U1", E::kNumerateurVide},
        {"U1=((/", E::kNumerateurVide},
        {"U1=()/U2", E::kNumerateurVide},
        {"U1=(()/U2", E::kNumerateurVide},
        {"U1=(U2/", E::kDenominateurVide},
        {"U1=(U2^", E::kExposantVide},
        {"U1=(\u00AE", E::kRadicandeVide},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(Lisibles(c.touches));
        canvas->ToutEffacer();
        Touches(canvas, c.touches);
        EXPECT_FALSE(canvas->MarquePartieVide().has_value());
        Cliquer(panneau->boutonVerificationEquation);
        EXPECT_EQ(Resultat(), c.cause + "\n" + E::kConseilPartieVide);
        ASSERT_TRUE(canvas->MarquePartieVide().has_value());
        EXPECT_EQ(CadreSelonMessage(*canvas, Resultat(), true), "");
        // Changed, the formula is no longer framed.
        Touches(canvas, "2");
        EXPECT_FALSE(canvas->MarquePartieVide().has_value());
    }
    // A bracket closing nothing before the fraction: the message names the bracket, and
    // no part is framed.
    canvas->ToutEffacer();
    Touches(canvas, "U1=U2)/E");
    Cliquer(panneau->boutonVerificationEquation);
    EXPECT_EQ(Resultat().rfind(E::kParentheseNonOuverte, 0), 0u) << Resultat();
    EXPECT_FALSE(canvas->MarquePartieVide().has_value());
    platform::SetBeepHook(ancien);
}

TEST_F(PanneauEquation, RandomKeysFrameAnEmptyPartOnlyWhereTheMessageNamesOne) {
    Diviseur();
    if (HasFatalFailure()) return;
    verificateur->Actualisation();
    auto ancien = platform::SetBeepHook([] {});
    auto* canvas = panneau->canvasEditeurFormule;
    std::mt19937 alea(8484);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    const std::vector<std::string> touches = {"U1", "E", "2", "(", ")", "(", ")", "/", "/", "^", "\u00AE", "+", "=",
                                              "=", " ", "\x1D", "\x1D", "\x1C", "\b"};
    int nommees = 0;
    for (int marche = 0; marche < 120; ++marche) {
        canvas->ToutEffacer();
        canvas->setFocus();
        std::string tape;
        for (int pas = 0; pas < 14; ++pas) {
            const std::string t = touches[static_cast<size_t>(tirer(static_cast<int>(touches.size())))];
            tape += t;
            Touches(canvas, t);
            const bool verifie = tirer(3) == 0;
            if (verifie) Cliquer(panneau->boutonVerificationEquation);
            if (verifie && PartieNommee(Resultat()) != 0) ++nommees;
            ASSERT_EQ(CadreSelonMessage(*canvas, Resultat(), verifie), "") << Lisibles(tape) << "\n" << Resultat();
        }
    }
    EXPECT_GT(nommees, 100);
    platform::SetBeepHook(ancien);
}

TEST(PartiesVidesMarquees, TheDefinitionDialogFramesTheEmptyPartItsAdviceNames) {
    // In the dialog the advice follows the formula: after a refused OK, every key gives
    // the advice anew, and the part it names is framed.
    formules_test::InitialiserFormules();
    auto ancien = platform::SetBeepHook([] {});
    std::mt19937 alea(4848);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    const std::vector<std::string> touches = {"R1", "2", "(", ")", "(", ")", "/", "/", "^", "\u00AE", "+", " ",
                                              "\x1D", "\x1D", "\x1C", "\b"};
    auto message = [](const DialogueEditionGrandeur& d) {
        return d.StaticTextFormuleIllisible->isVisible() ? d.StaticTextFormuleIllisible->text().toStdString() : "";
    };
    int nommees = 0;
    // The cases of a "/" after a bracket alone or empty brackets first, then random keys.
    const std::vector<std::string> debuts = {"(/", "x(/R1", "2*(/", "(R1+/", "R1/(/", "()/", "(()/R1", "R1)/"};
    for (int essai = 0; essai < 60; ++essai) {
        CDonneesGrandeur record;
        auto& d = DialogueEditionGrandeur::Instance();
        d.Initialisation(&record, false, nullptr);
        d.show();
        QTest::keyClicks(d.EditFieldNotation, "Q");
        auto* canvas = d.canvasEditeurFormule;
        canvas->setFocus();
        std::string tape = essai < static_cast<int>(debuts.size()) ? debuts[static_cast<size_t>(essai)] : "";
        Touches(canvas, tape);
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        for (int pas = 0; pas < 12 && d.isVisible(); ++pas) {
            SCOPED_TRACE(Lisibles(tape));
            if (PartieNommee(message(d)) != 0) ++nommees;
            // The dialog's advice is given anew after every change.
            ASSERT_EQ(CadreSelonMessage(*canvas, message(d), true), "") << message(d);
            if (essai < static_cast<int>(debuts.size()) && pas == 0 && tape != "R1)/") {
                EXPECT_NE(PartieNommee(message(d)), 0) << message(d);
            }
            const std::string t = touches[static_cast<size_t>(tirer(static_cast<int>(touches.size())))];
            tape += t;
            Touches(canvas, t);
            if (tirer(3) == 0) QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        }
        if (d.isVisible()) d.PushButtonAnnuler_Action();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(nommees, 60);
    platform::SetBeepHook(ancien);
}
