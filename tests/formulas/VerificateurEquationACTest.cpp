// The equation checker on drawn AC circuits switched on through the driver: the laws
// of a series RLC circuit written from a complex nodal analysis in the test are
// correct, with the impedances j L w and 1 / (j C w); their perturbations get the
// verdict of their error, Ohm's law being recognised through those impedances.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "../analysis/DessinCircuit.h"
#include "../analysis/OracleAC.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/CInstrument.h"
#include "formulas/CCorrection.h"
#include "formulas/CVerificateurEquation.h"
#include "platform/Thread.h"

#include <QApplication>
#include <QTest>

#include "FormulesTestSupport.h"
#include "editor/CBoutonPalette.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEquation.h"
#include "formulas/qt/ModuleEquationsQt.h"

using dessin_test::Dessin;
using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

class VerificateurEquationAC : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        schema = std::make_shared<CSchemaAC>();
        dessin = std::make_unique<Dessin>(*schema);
    }
    void TearDown() override {
        verificateur.reset();
        simulateur.reset();
        CInstrument::ChangementRegime(0);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    std::shared_ptr<CBloc> D(const std::string& classe, int a, int b, Type t, double valeur = 0) {
        auto bloc = dessin->Dipole(classe, a, b);
        oracle_ac::Element e;
        e.type = t;
        e.a = std::min(a, b);
        e.b = std::max(a, b);
        e.valeur = valeur;
        oracle.Ajouter(e);
        blocs.push_back({bloc, valeur});
        return bloc;
    }
    void Allumer() {
        dessin->Masse(0);
        dessin->Construire();
        for (auto& [bloc, v] : blocs) {
            auto l = bloc->GetLitteral();
            if (!l || v == 0) continue;
            if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = v;
            else l->valeur = v;
        }
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit && circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        CInstrument::ChangementRegime(1);
        verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
        oracle.omega = schema->GetPulsation()->valeur();
        ASSERT_TRUE(oracle.Resoudre(v, i));
    }
    std::string N(size_t k) const { return blocs[k].first->GetLitteral()->Notation(); }
    CCorrection Verifier(const std::string& texte) {
        auto c = verificateur->VerificationEquation(texte);
        EXPECT_TRUE(c);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        return c ? *c : CCorrection{};
    }

    std::shared_ptr<CSchemaAC> schema;
    std::unique_ptr<Dessin> dessin;
    std::unique_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuit> circuit;
    std::unique_ptr<CVerificateurEquation> verificateur;
    oracle_ac::Reseau oracle;
    std::vector<std::pair<std::shared_ptr<CBloc>, double>> blocs;
    std::vector<Complexe> v, i;
};

// A series RLC circuit behind the source, its current and the three voltages, at
// seeded random values: each law, true or false, is also evaluated from the oracle.
TEST_F(VerificateurEquationAC, SeriesRlcLawsAndTheirErrors) {
    std::mt19937 rng(31);
    for (int essai = 0; essai < 5; ++essai) {
        SCOPED_TRACE(essai);
        TearDown();
        blocs.clear();
        oracle = {};
        SetUp();
        auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
        const double e = std::round(u(1, 20) * 10) / 10, r = std::round(u(10, 1000)), l = std::round(u(1, 500)) / 1000,
                     c = std::round(u(1, 100)) / 1e7;
        D("CSourceTensionSinus", 0, 1, Type::E, e);
        const size_t amperemetre = oracle.elements.size();
        D("CAmperemetreSinus", 1, 2, Type::Amperemetre);
        D("CResistance", 2, 3, Type::R, r);
        D("CInductance", 3, 4, Type::L, l);
        D("CCondensateur", 4, 0, Type::C, c);
        D("CVoltmetreSinus", 2, 3, Type::Voltmetre);
        D("CVoltmetreSinus", 3, 4, Type::Voltmetre);
        D("CVoltmetreSinus", 4, 0, Type::Voltmetre);
        Allumer();
        if (HasFatalFailure()) return;
        ASSERT_EQ(verificateur->NotationsGrandeursComplexes(), (std::vector<std::string>{"E1", "I1", "U1", "U2", "U3"}));
        const Complexe j(0, 1);
        const double w = oracle.omega;
        const Complexe I = i[amperemetre], U1 = v[2] - v[3], U2 = v[3] - v[4], U3 = v[0] - v[4];
        // The source's e.m.f. E1 (phase 0) and its sign in the loop, from the oracle.
        const Complexe E = U1 + U2 - U3;
        ASSERT_NEAR(std::abs(E), e, 1e-9 * e);
        const std::string e1 = std::real(E) > 0 ? "E1" : "-E1";
        struct Cas {
            std::string texte;
            Complexe residu;  // left minus right, from the oracle
            int32_t code, aide;
        };
        const std::vector<Cas> cas = {
            {"U1 + U2 - U3 = " + e1, 0, 0, 0},
            {"U1 = R1*I1", U1 - r * I, 0, 0},
            {"U2 = j*L1*ω*I1", U2 - j * l * w * I, 0, 0},
            {"U2 = ω*I1*L1*j", U2 - j * l * w * I, 0, 0},
            {"U3 = -I1/(j*C1*ω)", U3 + I / (j * c * w), 0, 0},
            {"U3 = j*I1/(C1*ω)", U3 - j * I / (c * w), 0, 0},
            {"j*j*U1 = -R1*I1", -U1 + r * I, 0, 0},
            {"U1*(R1 + j*L1*ω + 1/(j*C1*ω)) = R1*(" + e1 + ")", 0, 0, 0},
            {"j*j*U1 + U1 = 0", 0, 9, 0},
            {"U2*j^4 = U2", 0, 9, 0},
            {"U1 - U2 - U3 = " + e1, -2. * U2, 11, 0},
            {"U3 = I1/(C1*ω*j)", U3 - I / (j * c * w), 11, 0},
            {"U2 = L1*ω*I1", U2 - l * w * I, 10, 0},
            {"U1 = j*L1*ω*I1", U1 - j * l * w * I, 14, 8},
            {"U2 = R1*I1", U2 - r * I, 14, 8},
            {"U2 = I1/(j*C1*ω)", U2 - I / (j * c * w), 14, 8},
            {"U2 = -j*I1/(C1*ω)", U2 + j * I / (c * w), 14, 8},
            {"U2 = I1/(C1*ω)", U2 - I / (c * w), 10, 0},
            {"U1 + U2 = " + e1, U3, 13, 10},
            {"U1 + U2 + R1*I1 = " + e1, r * I + U3, 15, 9},
            {"U1 + U2 - U3 = 2*(" + e1 + ")", -E, 10, 0},
            {"U2 = L1*I1", 1, 3, 6},
            {"U2 = j*L1*ω*I1 + L1*I1", 1, 3, 7},
            // Constants only, over their complex values: j^2 is -1, never a real number.
            {"E1 = E1*j^2", 2 * e, 7, 0},
            {"E1*j = E1", Complexe(-e, e), 7, 0},
        };
        for (const auto& k : cas) {
            // The oracle agrees that the laws given as holding hold, and the others not.
            const double echelle = std::abs(E) + std::abs(I) * r;
            if (k.code == 0 || k.code == 9) EXPECT_LT(std::abs(k.residu), 1e-9 * echelle) << k.texte;
            else EXPECT_GT(std::abs(k.residu), 1e-6 * echelle) << k.texte;
            const auto rc = Verifier(k.texte);
            EXPECT_EQ(rc.typeErreur, k.code) << k.texte << " " << rc.annotation;
            EXPECT_EQ(rc.indexAideDansDoc, k.aide) << k.texte;
            if (k.code == 0) {
                const bool constantes = k.texte.find('U') == std::string::npos;
                EXPECT_EQ(rc.annotation, constantes ? "Correct expression" : "Correct equation") << k.texte;
            }
        }
    }
}

// The panel on a running AC circuit: after a check the complex notations of the
// typed equation are drawn bold; a marked text that would not fit the editor leaves
// the typed equation in place.
TEST_F(VerificateurEquationAC, ThePanelMarksComplexNotationsOnlyWhenTheyFit) {
    formules_test::InitialiserFormules();
    ModuleEquationsQt::Installer();
    D("CSourceTensionSinus", 0, 1, Type::E, 5);
    D("CAmperemetreSinus", 1, 2, Type::Amperemetre);
    D("CResistance", 2, 0, Type::R, 100);
    D("CVoltmetreSinus", 2, 0, Type::Voltmetre);
    Allumer();
    if (HasFatalFailure()) return;
    std::unique_ptr<ConteneurEquation> panneau(dynamic_cast<ConteneurEquation*>(verificateur->NouveauConteneur()));
    ASSERT_TRUE(panneau);
    verificateur->Actualisation();
    ASSERT_TRUE(panneau->Actif());
    auto* editeur = panneau->canvasEditeurFormule;
    auto verifier = [&](const QString& texte) {
        editeur->ToutEffacer();
        editeur->setFocus();
        QTest::keyClicks(editeur, texte);
        panneau->boutonVerificationEquation_Action();
    };
    auto structure = [&] { return formules_test::Structure(*editeur->Editeur()->formule); };
    verifier("U1=R1*I1");
    // The meters' orientations decide the sign: one of the two spellings holds.
    const std::string verdict = panneau->EditFieldResultat->toPlainText().toStdString();
    EXPECT_TRUE(verdict == "Correct equation\n" || verdict == "Incorrect equation. Sign error\n") << verdict;
    EXPECT_EQ(editeur->TexteFormule(), "U1=R1*I1");
    EXPECT_EQ(structure(), "!U_1=R_1*!I_1");
    // Checking again changes nothing.
    panneau->boutonVerificationEquation_Action();
    EXPECT_EQ(structure(), "!U_1=R_1*!I_1");
    panneau->grab().save("/tmp/conteneur_equation_ac.png");
    // An editor just wide enough for the plain equation: the bold one would not fit.
    verifier("U1=R1*I1");
    editeur->ToutEffacer();
    editeur->InsererTexte("U1=R1*I1");
    const int32_t largeur = editeur->LargeurFormuleAffichee() - 20;
    editeur->ToutEffacer();
    // Each bold letter is 2 pixels wider: 2 more pixels let the plain one in only.
    editeur->SetLargeurMaximumFormule(largeur + 30 + 2);  // the editor keeps a 30-pixel margin
    QTest::keyClicks(editeur, "U1=R1*I1");
    ASSERT_EQ(editeur->TexteFormule(), "U1=R1*I1");
    panneau->EditFieldResultat->setPlainText("");
    panneau->boutonVerificationEquation_Action();
    EXPECT_EQ(editeur->TexteFormule(), "U1=R1*I1");
    EXPECT_EQ(structure(), "U_1=R_1*I_1");
    EXPECT_EQ(panneau->EditFieldResultat->toPlainText().toStdString(), verdict);
}

} // namespace
