// The Equations and Formulas commands of the circuit window: on a divider switched
// on, the equation checker opens in the instrument column and judges a correct and a
// wrong equation typed in it; switching off deactivates it; a close asked during a
// check waits for its end; an equation over a definition without a value says so; a
// check over a large circuit goes behind the waiting window before the forms it reads
// are made. The formula definitions panel opens on the schema's list.
#include <gtest/gtest.h>

#include <limits>

#include <QApplication>
#include <QTest>

#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/ImagesEssai.h"
#include "../analysis/DessinCircuit.h"
#include "../analysis/EchelleGrande.h"
#include "FenetreTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "app/CConfigurationMarquot.h"
#include "app/CSolveurSimulateur.h"
#include "circuit/CDonneesGrandeur.h"
#include "core/ConstantesApp.h"
#include "editor/CBoutonPalette.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/CEditeurGrandeur.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/ModuleFormules2D.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEditeurGrandeur.h"
#include "formulas/qt/ConteneurEquation.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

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

// A long check runs on the resolution thread behind the waiting window (here every
// check, the bound lowered): it gives the verdict of the check on the window's thread,
// and Stop pressed in the waiting window ends it with the blank verdict, the engine free
// and the next check its own verdict. The check is held at a look at the stop inside it
// until Stop has been pressed.
TEST_F(EquationsFenetre, AStoppedCheckGivesTheBlankVerdictAndTheNextOneItsOwn) {
    Diviseur();
    ASSERT_TRUE(Choisir("menuEquations"));
    ConteneurEquation* p = Panneau();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    auto attente = std::make_shared<FenetreAttenteResolution>();
    ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    struct Remise {
        int64_t seuil = CVerificateurEquation::termesVerificationEnTache;
        ~Remise() {
            platform::SetUserCancelledHook(nullptr);
            CVerificateurEquation::termesVerificationEnTache = seuil;
            ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        }
    } remise;
    CVerificateurEquation::termesVerificationEnTache = 0;
    int fenetres = 0;
    bool arreter = false;
    std::atomic<bool> appuye{false};
    attente->surAffichage = [&](FenetreAttenteResolution& a) {
        ++fenetres;
        if (arreter && a.BoutonArret()) {
            QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
            appuye = true;
        }
    };
    // From its second look on: inside the check, past the look before it begins.
    std::atomic<int> regards{0};
    platform::SetUserCancelledHook([&] {
        if (arreter && ++regards >= 2)
            while (!appuye) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    });
    const QString e = QString::fromStdString(N(E)), r1 = QString::fromStdString(N(R1)),
                  r2 = QString::fromStdString(N(R2)), v = QString::fromStdString(N(V));
    const QString juste = v + "*(" + r1 + "+" + r2 + ")=" + e + "*" + r2;
    const QString signe = v + "*(" + r1 + "+" + r2 + ")=-" + e + "*" + r2;
    Verifier(p, juste);
    EXPECT_EQ(Resultat(p), "Correct equation\n");
    EXPECT_EQ(fenetres, 1);
    // Stopped inside the check: no verdict.
    arreter = true;
    Verifier(p, signe);
    EXPECT_TRUE(appuye);
    EXPECT_EQ(fenetres, 2);
    EXPECT_EQ(Resultat(p), "\n");
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    EXPECT_FALSE(p->VerificationEnCours());
    // The next check runs whole.
    arreter = false;
    Verifier(p, signe);
    EXPECT_EQ(Resultat(p), "Incorrect equation. Sign error\n");
    EXPECT_EQ(fenetres, 3);
}

// A check that multiplies a reading out goes behind the waiting window by the product
// of its terms, however few terms it reads in all; one that only compares a reading
// with values stays on the window's thread. Both give their verdicts.
TEST_F(EquationsFenetre, ACheckThatMultipliesAReadingOutGoesBehindTheWaitingWindow) {
    Diviseur();
    ASSERT_TRUE(Choisir("menuEquations"));
    ConteneurEquation* p = Panneau();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    auto attente = std::make_shared<FenetreAttenteResolution>();
    ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    struct Remise {
        int64_t termes = CVerificateurEquation::termesVerificationEnTache;
        int64_t produit = CVerificateurEquation::produitVerificationEnTache;
        ~Remise() {
            CVerificateurEquation::termesVerificationEnTache = termes;
            CVerificateurEquation::produitVerificationEnTache = produit;
            ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        }
    } remise;
    CVerificateurEquation::termesVerificationEnTache = std::numeric_limits<int64_t>::max();
    CVerificateurEquation::produitVerificationEnTache = 1;
    int fenetres = 0;
    attente->surAffichage = [&](FenetreAttenteResolution&) { ++fenetres; };
    const QString e = QString::fromStdString(N(E)), r1 = QString::fromStdString(N(R1)),
                  r2 = QString::fromStdString(N(R2)), v = QString::fromStdString(N(V));
    Verifier(p, v + "*(" + r1 + "+" + r2 + ")=" + e + "*" + r2);
    EXPECT_EQ(Resultat(p), "Correct equation\n");
    EXPECT_EQ(fenetres, 1);
    Verifier(p, v + "=" + e);
    EXPECT_EQ(Resultat(p), "Incorrect addition of voltages\n");
    EXPECT_EQ(fenetres, 1);
}

// Right after a DC switch-on, a check over the far readings of a ten-section ladder goes
// behind the waiting window at the bounds the program keeps, and the window opens
// before the readings' forms are made: the size test that sends it there, on the
// window's thread, makes none of them. The check gives its verdict, and makes none of
// them behind the window either.
TEST_F(EquationsFenetre, ACheckOverALargeCircuitGoesBehindTheWaitingWindowBeforeItsFormsAreMade) {
    const int n = 10;
    const auto places = echelle_grande::Echelle(pilote->Schema(), n, false, {n - 1});
    ASSERT_TRUE(Choisir("menuEquations"));
    ConteneurEquation* p = Panneau();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    auto lecture = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(N(places[2 * n + 1]));
    ASSERT_TRUE(lecture);
    ASSERT_TRUE(lecture->formuleFraction.EstDifferee());
    auto attente = std::make_shared<FenetreAttenteResolution>();
    ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    struct Remise {
        ~Remise() { ModuleCalculSimulateur::InstallerFenetreAttente(nullptr); }
    } remise;
    int fenetres = 0;
    bool differee = false;
    attente->surAffichage = [&](FenetreAttenteResolution&) {
        ++fenetres;
        differee = lecture->formuleFraction.EstDifferee();
    };
    // The last node's voltage from the one before it, across the last section's divider.
    const QString u = QString::fromStdString(N(places[2 * n + 1])), u2 = QString::fromStdString(N(places[2 * n + 2])),
                  rs = QString::fromStdString(N(places[2 * n - 1])), rp = QString::fromStdString(N(places[2 * n]));
    Verifier(p, u + "*(" + rs + "+" + rp + ")=" + u2 + "*" + rp);
    EXPECT_EQ(Resultat(p), "Correct equation\n");
    EXPECT_EQ(fenetres, 1);
    EXPECT_TRUE(differee);
    // The check read the exact fractions: no form was made behind the window either.
    EXPECT_TRUE(lecture->formuleFraction.EstDifferee());
    EXPECT_FALSE(p->VerificationEnCours());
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

// On a divider whose ammeter carries no current whatever the values, definitions
// without a value (a root of a negative quotient, a division by that current, one
// defined from the first, a sum including it) typed over in the panel: an equation
// that needs their value says which one has none and why, never "Correct"; an
// equation that holds whatever the values keeps its verdict, and the definition with
// a value is judged as before.
TEST_F(EquationsFenetre, AnEquationOverADefinitionWithoutAValueSaysSo) {
    std::shared_ptr<CBloc> I0;
    {
        dessin_test::Dessin d(pilote->Schema());
        E = d.Dipole("CSourceTension", 0, 1);
        R1 = d.Dipole("CResistance", 1, 2);
        R2 = d.Dipole("CResistance", 2, 0);
        V = d.Dipole("CVoltmetre", 0, 2);
        I0 = d.Dipole("CAmperemetre", 2, 3);
        d.Dipole("CVoltmetre", 0, 3);
        d.Masse(0);
        d.Construire();
        E->GetLitteral()->valeur = 10;
        R1->GetLitteral()->valeur = 1000;
        R2->GetLitteral()->valeur = 1000;
    }
    const std::string e = N(E), u = N(V), i0 = N(I0), r1 = N(R1);
    struct Def {
        std::string notation, texte, unite;
    };
    for (const Def& def : {Def{"Q1", u + "/" + e, ""}, Def{"Q2", "sqrt(-" + u + "/" + e + ")", ""},
                           Def{"Q3", u + "/(" + i0 + "*" + e + ")*" + e, ConstantesApp::gOhm}, Def{"Q4", "Q2*2", ""},
                           Def{"Q5", "Q2+Q1", ""}}) {
        CDonneesGrandeur d;
        d.notation = def.notation;
        d.texteFormule = def.texte;
        d.unite = def.unite;
        ASSERT_TRUE(pilote->Schema().NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
    }
    ASSERT_TRUE(Choisir("menuEquations"));
    ConteneurEquation* p = Panneau();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    ASSERT_TRUE(p->Actif());
    const std::string racine = "Square root of a negative number";
    auto sans = [](const std::string& q, const std::string& raison) {
        return "Equation not verified. The formula of " + q + " has no value: " + raison + "\n";
    };
    const std::string identite = "After simplifying this equation, it can be written as 0 = 0.\n";
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"Q2=0", sans("Q2", racine)},
        {"Q2=1", sans("Q2", racine)},
        {"Q3=0", sans("Q3", "Division by 0")},
        {"Q4=0", sans("Q4", racine)},
        {"Q5=0", sans("Q5", racine)},
        {"Q2*" + e + "=" + u, sans("Q2", racine)},
        {"Q3*" + i0 + "=" + u, sans("Q3", "Division by 0")},
        // Both sides are 0 whatever the values, the current being 0.
        {"Q3*" + i0 + "=" + r1 + "*" + i0, "Correct equation\n"},
        {"Q2=Q2", identite},
        {"2*Q5-Q5=Q5", identite},
        {"Q1*" + e + "=" + u, "Correct equation\n"},
        {"Q1=1", "Equation with constant terms only and not numerically verified\n"},
    };
    for (const auto& [texte, attendu] : cas) {
        Verifier(p, QString::fromStdString(texte));
        EXPECT_EQ(p->canvasEditeurFormule->TexteFormule(), texte);
        EXPECT_EQ(Resultat(p), attendu) << texte;
    }
    Verifier(p, "Q2=0");
    EXPECT_EQ(Resultat(p), sans("Q2", racine));
    testsupport::GarderImage(fenetre->grab(), "equations_sans_valeur.png");
}
