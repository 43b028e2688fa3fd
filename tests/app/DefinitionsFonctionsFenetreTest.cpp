// Formula definitions holding functions, typed as a student types them in the Formula
// definition dialog of the window's Formulas panel (a function by its name, a root with
// Alt+R, a root after a name), then the circuit switched on with its button: each has
// its value, checked against the divider's closed form, and its lines in the Solution
// panel; one without a value reads "Undefined" there and the message panel names it with
// the reason; a function of a voltage keeps the circuit off as not homogeneous. In the
// Equations panel, an equation that divides by a current that is always 0 gets the
// verdict of a division by 0, in a child process, so that a fatal path would end only
// the child.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../analysis/DessinCircuit.h"
#include "../formulas/SolutionTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "circuit/CDonneesGrandeur.h"
#include "common/ImagesEssai.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CBoutonPalette.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/CEditeurGrandeur.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEditeurGrandeur.h"
#include "formulas/qt/ConteneurEquation.h"
#include "formulas/qt/ConteneurSolution.h"
#include "formulas/qt/DialogueEditionGrandeur.h"
#include "editor/CChampTexte.h"
#include "editor/ConteneurMessagesIndependant.h"
#include "editor/FenetreMessage.h"

using namespace fenetre_test;
using namespace solution_test;

namespace {

class DefinitionsFonctionsFenetre : public FenetreGraphesTest {
protected:
    void TearDown() override {
        FenetreGraphesTest::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
        CVerificateurEquation::fabriqueConteneur = nullptr;
        CEditeurGrandeur::fabriqueConteneur = nullptr;
        CDonneesGrandeur::gCreateurFormule2D = nullptr;
    }
    // E, R1 and R2 in series to the ground, the voltmeter U across R2 (U/E = R2/(R1 + R2)),
    // and the ammeter I0 in series with a voltmeter, which carries no current.
    void Diviseur() {
        dessin_test::Dessin d(pilote->Schema());
        E = d.Dipole("CSourceTension", 0, 1);
        R1 = d.Dipole("CResistance", 1, 2);
        R2 = d.Dipole("CResistance", 2, 0);
        U = d.Dipole("CVoltmetre", 2, 0);
        I0 = d.Dipole("CAmperemetre", 2, 3);
        d.Dipole("CVoltmetre", 3, 0);
        d.Masse(0);
        d.Construire();
        E->GetLitteral()->valeur = 10;
        R1->GetLitteral()->valeur = 1000;
        R2->GetLitteral()->valeur = 3000;
    }
    static std::string N(const std::shared_ptr<CBloc>& b) { return b->GetLitteral()->Notation(); }

    // Keys into an editor control as a student presses them: "\x1D" the right arrow key,
    // "\x1A" Alt+R; every other character its own key.
    static void Touches(QWidget* editeur, const std::string& touches) {
        editeur->setFocus();
        for (char c : touches) {
            if (c == '\x1D') QTest::keyClick(editeur, Qt::Key_Right);
            else if (c == '\x1A') QTest::keyClick(editeur, Qt::Key_R, Qt::AltModifier);
            else QTest::keyClicks(editeur, QString(QChar(c)));
        }
    }
    // A definition added through the panel's + button and the dialog's fields; true when
    // the dialog took it.
    bool Ajouter(const std::string& notation, const std::string& unite, const std::string& touches) {
        auto l = fenetre->findChildren<ConteneurEditeurGrandeur*>();
        if (l.size() != 1) return false;
        bool pris = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<DialogueEditionGrandeur*>(QApplication::activeModalWidget());
            if (d == nullptr) return;
            QTest::keyClicks(d->EditFieldNotation, QString::fromStdString(notation));
            QTest::keyClicks(d->EditFieldUnite, QString::fromStdString(unite));
            Touches(d->canvasEditeurFormule, touches);
            QTest::mouseClick(d->PushButtonOK, Qt::LeftButton);
            pris = QApplication::activeModalWidget() != d;
            if (!pris) QTest::mouseClick(d->PushButtonAnnuler, Qt::LeftButton);
        });
        CBoutonPalette* b = l.front()->boutonAjouterGrandeur;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        QApplication::processEvents();
        return pris;
    }
    void Allumer() {
        fenetre->Event_EnableMenuItems();
        fenetre->Bouton("boutonONOFF")->trigger();
        QApplication::processEvents();
    }
    // The message panel's text; when the column has no room for the panel, the message
    // window's that shows it instead.
    // The messages on show: the panel's, then those of the message windows (where the
    // column had no room for the panel), one a line.
    std::string Message() const {
        std::string texte = fenetre->TexteMessage().toStdString();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreMessage*>(w); f && f->isVisible())
                texte += (texte.empty() ? "" : "\n") + f->afficheurMessage->ChampMessage->toPlainText().toStdString();
        return texte;
    }
    bool MessageAffiche(const std::string& m) const {
        return ("\n" + Message() + "\n").find("\n" + m + "\n") != std::string::npos;
    }
    std::shared_ptr<CLitteral> Lu(const std::string& notation) const {
        return pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(notation);
    }
    // The Solution panel's typeset lines that draw exactly the formula of the text.
    int LignesSolution(const std::string& texte) const {
        auto l = fenetre->findChildren<ConteneurSolution*>();
        if (l.size() != 1) return -1;
        auto doc = l.front()->ConteneurDocSolution2D->DocumentPartage();
        if (!doc) return -1;
        int n = 0;
        for (const auto& e : Elements(*doc))
            if (e && EstLaFormule(*e, texte)) ++n;
        return n;
    }

    // The checker's verdicts on equations typed as keys in the Equations panel, each
    // checked with its button: what goes wrong, empty when each is the expected one.
    std::string Verdicts() {
        Diviseur();
        if (!Choisir("menuEquations")) return "no Equations\n";
        auto l = fenetre->findChildren<ConteneurEquation*>();
        if (l.size() != 1 || !pilote->LeCircuitEstAllume()) return "no panel, or off: " + Message() + "\n";
        ConteneurEquation* p = l.front();
        const std::string division = "Error while computing the numerical value of expression. Division by 0";
        struct Cas {
            std::string touches, verdict;
        };
        // The right arrow leaves the denominator before the =.
        const std::vector<Cas> cas = {{N(U) + "/" + N(I0) + "\x1D=" + N(R2), division},
                                      {N(R2) + "=" + N(U) + "/" + N(I0), division},
                                      {N(U) + "*(" + N(R1) + "+" + N(R2) + ")=" + N(E) + "*" + N(R2), "Correct equation"}};
        std::string faux;
        for (const Cas& c : cas) {
            p->canvasEditeurFormule->ToutEffacer();
            Touches(p->canvasEditeurFormule, c.touches);
            auto* b = p->boutonVerificationEquation;
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
            QApplication::processEvents();
            const std::string lu = p->EditFieldResultat->toPlainText().toStdString();
            if (lu != c.verdict + "\n") faux += c.touches + ": \"" + lu + "\"\n";
        }
        return faux;
    }

    std::shared_ptr<CBloc> E, R1, R2, U, I0;
};

} // namespace

TEST_F(DefinitionsFonctionsFenetre, FunctionsHaveTheirValuesAndAValuelessOneReadsUndefined) {
    Diviseur();
    ASSERT_TRUE(Choisir("MenuFormules"));
    const std::string u = N(U), e = N(E);
    // ln typed by its name, the right arrow out of the denominator before the bracket;
    // a root after a name; a root of a negative quotient.
    ASSERT_TRUE(Ajouter("L", "", "ln(" + u + "/" + e + "\x1D)"));
    ASSERT_TRUE(Ajouter("P", "V", e + "\x1A" + u + "/" + e));
    ASSERT_TRUE(Ajouter("S", "", "\x1A-" + u + "/" + e));
    // The Solution command switches the circuit on.
    ASSERT_TRUE(Choisir("MenuSolution"));
    QApplication::processEvents();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << Message();
    // The one without a value is named with its reason; the others are not.
    EXPECT_TRUE(MessageAffiche("The formula of S has no value: Square root of a negative number")) << Message();
    EXPECT_EQ(Message().find("The formula of L"), std::string::npos) << Message();
    EXPECT_EQ(Message().find("The formula of P"), std::string::npos) << Message();
    // Independent of the solve: U/E from the component values.
    const double q = 3000.0 / (1000.0 + 3000.0);
    auto l = Lu("L"), p = Lu("P");
    ASSERT_TRUE(l && p);
    EXPECT_NEAR(l->valeur, std::log(q), 1e-12);
    EXPECT_NEAR(p->valeur, 10 * std::sqrt(q), 1e-11);
    auto r = pilote->Simulateur()->GetCircuit()->ResultatsResolution();
    // Each definition with a value has its formula line and its value line.
    for (const std::string n : {"L", "P"}) {
        SCOPED_TRACE(n);
        int formules = 0, valeurs = 0;
        for (size_t k = 0; k < r->formuleGrandeurMesuree.size(); ++k)
            if (r->formuleGrandeurMesuree[k].rfind(n + " = ", 0) == 0) {
                EXPECT_EQ(LignesSolution(r->formuleGrandeurMesuree[k]), 1) << r->formuleGrandeurMesuree[k];
                EXPECT_EQ(LignesSolution(r->valeurGrandeurMesuree[k]), 1) << r->valeurGrandeurMesuree[k];
                ++formules;
                valeurs += r->valeurGrandeurMesuree[k].find("Undefined") == std::string::npos;
            }
        EXPECT_EQ(formules, 1);
        EXPECT_EQ(valeurs, 1);
    }
    EXPECT_EQ(LignesSolution("S = Undefined"), 1);
    testsupport::GarderImage(fenetre->grab(), "definitions_fonctions_solution.png");

    // A function of a voltage: the circuit goes off with the definition and stays off,
    // which the open Solution says.
    ASSERT_TRUE(Ajouter("K", "", "cos(" + u + "\x1D)"));
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    Allumer();
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    auto s = fenetre->findChildren<ConteneurSolution*>();
    ASSERT_EQ(s.size(), 1);
    auto doc = s.front()->ConteneurDocSolution2D->DocumentPartage();
    ASSERT_TRUE(doc);
    const auto elements = Elements(*doc);
    ASSERT_FALSE(elements.empty());
    const std::string entete = TexteDe(elements.front());
    EXPECT_EQ(entete.rfind("Circuit not solved", 0), 0u) << entete;
    EXPECT_NE(entete.find("The formula of K is not homogeneous"), std::string::npos) << entete;
}

TEST_F(DefinitionsFonctionsFenetre, TheCheckerSaysThatAnEquationDividesByZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string faux = Verdicts();
            std::fprintf(stderr, "%s", faux.c_str());
            std::fflush(stderr);
            std::_Exit(faux.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
