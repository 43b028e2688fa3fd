// The Equations and Formulas commands of the circuit window: on a divider switched
// on, the equation checker opens in the instrument column and judges a correct and a
// wrong equation typed in it; switching off deactivates it; a close asked during a
// check waits for its end. The formula definitions panel opens on the schema's list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/ImagesEssai.h"
#include "../analysis/DessinCircuit.h"
#include "FenetreTestSupport.h"
#include "algebra/CLitteral.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CConfigurationMarquot.h"
#include "app/CSolveurSimulateur.h"
#include "circuit/CDonneesGrandeur.h"
#include "editor/CBoutonPalette.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/CEditeurGrandeur.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/ModuleFormules2D.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEditeurGrandeur.h"
#include "formulas/qt/ConteneurEquation.h"
#include "platform/Cede.h"

using namespace fenetre_test;

namespace {

class EquationsFenetre : public FenetreTest {
protected:
    void SetUp() override {
        avant = CConfigurationMarquot::Fabriques();
        ModuleAnalyse::EnregistrerClasses();
        if (!CCreateurFormule2D::initialise)
            CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
        IPiloteSimulateur::GetPilote = [](int32_t id) -> IPiloteSimulateur* { return CMarquot::GetPilote(id); };
        solveur = AppZandrup::NouveauSolveur();
        CMarquot::SetSolveur(solveur);
        CConfigurationMarquot::EnregistrerInstrumentsDisponibles();
        FenetreTest::SetUp();
        fenetre->resize(1280, 900);
        QApplication::processEvents();
    }
    void TearDown() override {
        platform::SetCedeHook(nullptr);
        FenetreTest::TearDown();
        CMarquot::SetSolveur(nullptr);
        IPiloteSimulateur::GetPilote = nullptr;
        CVerificateurEquation::fabriqueConteneur = nullptr;
        CEditeurGrandeur::fabriqueConteneur = nullptr;
        CDonneesGrandeur::gCreateurFormule2D = nullptr;
        CConfigurationMarquot::Fabriques() = avant;
    }
    void Diviseur() {
        dessin_test::Dessin d(pilote->Schema());
        E = d.Dipole("CSourceTension", 0, 1);
        R1 = d.Dipole("CResistance", 1, 2);
        R2 = d.Dipole("CResistance", 2, 0);
        V = d.Dipole("CVoltmetre", 2, 0);
        d.Masse(0);
        d.Construire();
    }
    ConteneurEquation* Panneau() const {
        auto l = fenetre->findChildren<ConteneurEquation*>();
        return l.isEmpty() ? nullptr : l.front();
    }
    void Verifier(ConteneurEquation* p, const QString& texte) {
        p->canvasEditeurFormule->ToutEffacer();
        p->canvasEditeurFormule->setFocus();
        QTest::keyClicks(p->canvasEditeurFormule, texte);
        auto* b = p->boutonVerificationEquation;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        QApplication::processEvents();
    }
    std::string Resultat(ConteneurEquation* p) const { return p->EditFieldResultat->toPlainText().toStdString(); }
    std::string N(const std::shared_ptr<CBloc>& b) const { return b->GetLitteral()->Notation(); }
    // The rows of the var button's menu.
    static std::vector<std::string> Variables(ConteneurEquation* p) {
        std::vector<std::string> r;
        for (QAction* a : p->boutonMenu[0]->menu->actions()) r.push_back(a->text().toStdString());
        return r;
    }

    std::map<std::string, CConfigurationMarquot::Fabrique> avant;
    std::shared_ptr<CSolveurSimulateur> solveur;
    std::shared_ptr<CBloc> E, R1, R2, V;
};

} // namespace

TEST_F(EquationsFenetre, TheEquationsCommandSwitchesOnAndJudgesEquations) {
    Diviseur();
    ASSERT_TRUE(Choisir("menuEquations"));
    ConteneurEquation* p = Panneau();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(fenetre->TexteMessage().toStdString().find("not available"), std::string::npos);
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->Actif());
    EXPECT_GE(p->height(), 250);
    // The divider: the voltmeter reads R2's voltage, E = R1 I + U.
    const QString e = QString::fromStdString(N(E)), r1 = QString::fromStdString(N(R1)),
                  r2 = QString::fromStdString(N(R2)), v = QString::fromStdString(N(V));
    Verifier(p, v + "*(" + r1 + "+" + r2 + ")=" + e + "*" + r2);
    EXPECT_EQ(Resultat(p), "Correct equation\n");
    Verifier(p, v + "*(" + r1 + "+" + r2 + ")=" + e + "*" + r1);
    EXPECT_EQ(Resultat(p), "Incorrect equation\n");
    Verifier(p, v + "*(" + r1 + "+" + r2 + ")=-" + e + "*" + r2);
    EXPECT_EQ(Resultat(p), "Incorrect equation. Sign error\n");
    testsupport::GarderImage(fenetre->grab(), "equations_fenetre.png");
    // Off: deactivated.
    fenetre->Event_EnableMenuItems();
    fenetre->Bouton("boutonONOFF")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_FALSE(p->Actif());
    EXPECT_EQ(Resultat(p), "");
    EXPECT_FALSE(p->boutonVerificationEquation->isEnabled());
}

// The var button offers the quantities of the switched-on circuit, each once, and no
// empty row: in DC the drawn components' quantities.
TEST_F(EquationsFenetre, TheVarMenuOffersTheQuantitiesOfTheDCCircuitAndNoEmptyRow) {
    Diviseur();
    ASSERT_TRUE(Choisir("menuEquations"));
    ConteneurEquation* p = Panneau();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    ASSERT_TRUE(p->Actif());
    auto lignes = Variables(p);
    for (const auto& l : lignes) EXPECT_FALSE(l.empty());
    std::sort(lignes.begin(), lignes.end());
    std::vector<std::string> attendues = {N(E), N(R1), N(R2), N(V)};
    std::sort(attendues.begin(), attendues.end());
    EXPECT_EQ(lignes, attendues);
    // The first row is the first quantity: chosen, its notation goes into the editor.
    p->canvasEditeurFormule->ToutEffacer();
    QAction* premiere = p->boutonMenu[0]->menu->actions().value(0);
    ASSERT_NE(premiere, nullptr);
    premiere->trigger();
    QApplication::processEvents();
    EXPECT_EQ(p->canvasEditeurFormule->TexteFormule(), premiere->text().toStdString());
    // Switched off and on again: the menu is filled anew, the same.
    fenetre->Event_EnableMenuItems();
    fenetre->Bouton("boutonONOFF")->trigger();
    QApplication::processEvents();
    fenetre->Event_EnableMenuItems();
    fenetre->Bouton("boutonONOFF")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(p->Actif());
    auto encore = Variables(p);
    std::sort(encore.begin(), encore.end());
    EXPECT_EQ(encore, attendues);
}

TEST_F(EquationsFenetre, ACloseAskedDuringACheckWaitsForItsEnd) {
    Diviseur();
    ASSERT_TRUE(Choisir("menuEquations"));
    ConteneurEquation* p = Panneau();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    QPointer<ConteneurEquation> garde(p);
    bool vu = false;
    platform::SetCedeHook([&] {
        if (vu) return;
        vu = true;
        EXPECT_FALSE(p->Fermeture());
        EXPECT_TRUE(garde);
    });
    const QString v = QString::fromStdString(N(V)), r1 = QString::fromStdString(N(R1));
    p->canvasEditeurFormule->setFocus();
    QTest::keyClicks(p->canvasEditeurFormule, v + "+" + v + "=" + r1 + "*" + v + "/" + r1);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    p->boutonVerificationEquation_Action();
    platform::SetCedeHook(nullptr);
    ASSERT_TRUE(vu);
    ASSERT_TRUE(garde);
    EXPECT_FALSE(Resultat(p).empty());
    // The close asked meanwhile happens now.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(!garde || !garde->isVisible());
    EXPECT_EQ(pilote->Configuration().InstrumentDeMesureExistant("CVerificateurEquation"), nullptr);
}

TEST_F(EquationsFenetre, TheFormulasCommandOpensTheDefinitionsList) {
    Diviseur();
    auto d = std::make_shared<CDonneesGrandeur>();
    d->notation = "P";
    d->texteFormule = N(R1) + "*" + N(R2);
    d->unite = "W";
    ASSERT_TRUE(pilote->Schema().NouvelleDefinitionGrandeur(d.get()));
    ASSERT_TRUE(Choisir("MenuFormules"));
    auto l = fenetre->findChildren<ConteneurEditeurGrandeur*>();
    ASSERT_EQ(l.size(), 1);
    ASSERT_EQ(l.front()->DonneesGrandeur().size(), 1u);
    EXPECT_EQ(l.front()->DonneesGrandeur()[0]->notation, "P");
    EXPECT_TRUE(l.front()->isVisible());
    testsupport::GarderImage(fenetre->grab(), "formules_fenetre.png");
}

// Adding or deleting a definition, or changing its formula or unit, drops the results;
// a new notation alone keeps the circuit on.
TEST_F(EquationsFenetre, DefinitionsThatChangeFormulasSwitchTheCircuitOff) {
    Diviseur();
    auto allumer = [this] {
        if (!pilote->LeCircuitEstAllume()) {
            ASSERT_TRUE(Choisir("menuMarcheArret"));
        }
        QApplication::processEvents();
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    };
    auto d = std::make_shared<CDonneesGrandeur>();
    d->notation = "P";
    d->texteFormule = N(R1) + "+" + N(R2);
    d->unite = "\u03A9";
    allumer();
    ASSERT_TRUE(pilote->Schema().NouvelleDefinitionGrandeur(d.get()));
    QApplication::processEvents();
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    allumer();
    d->notation = "Q";
    ASSERT_TRUE(pilote->Schema().ModifierDefinitionGrandeur(d.get()));
    QApplication::processEvents();
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    d->unite = "k\u03A9";
    ASSERT_TRUE(pilote->Schema().ModifierDefinitionGrandeur(d.get()));
    QApplication::processEvents();
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    allumer();
    d->texteFormule = N(R1) + "*2";
    ASSERT_TRUE(pilote->Schema().ModifierDefinitionGrandeur(d.get()));
    QApplication::processEvents();
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    allumer();
    pilote->Schema().SupprimerDefinitionGrandeur(d->IDdefinition);
    QApplication::processEvents();
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
}
