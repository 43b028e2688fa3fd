// The equation checker over user definitions that have no value at the circuit's
// values, on seeded dividers drawn through the schema and switched on by the real
// solver: a root of a negative quotient, a divisor that is 0 whatever the values (an
// ammeter in series with a voltmeter), a logarithm of a negative number, one defined
// from another without a value, a sum that includes one. An equation whose verdict
// needs such a value says so, with the quantity and its reason, never "Correct" nor
// wrong; an identity keeps its verdict, and so does a verdict of the units or of a
// division by 0 written in the equation itself. The definition that has a value is
// judged as before. In AC the same holds of such a quantity in the circuit's table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../analysis/DessinCircuit.h"
#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "core/CInstrument.h"
#include "core/ConstantesApp.h"
#include "formulas/CCorrection.h"
#include "formulas/CEquationAC.h"
#include "formulas/CVerificateurEquation.h"

namespace {

const std::string kRacine = "Square root of a negative number";
const std::string kDivision = "Division by 0";
const std::string kLogarithme = "Logarithm of a negative or null number";

std::string SansValeur(const std::string& notation, const std::string& raison) {
    return "Equation not verified. The formula of " + notation + " has no value: " + raison;
}

struct Cas {
    std::string texte;      // {U} {E} {R1} {I0} stand for the notations
    std::string annotation;  // one of these, separated by "|"
    int32_t code;
};

std::string Remplacer(std::string t, const std::vector<std::pair<std::string, std::string>>& noms) {
    for (const auto& [cle, nom] : noms)
        for (size_t p = t.find(cle); p != std::string::npos; p = t.find(cle, p + nom.size())) t.replace(p, cle.size(), nom);
    return t;
}

bool UneDe(const std::string& annotation, const std::string& attendues) {
    size_t debut = 0;
    for (;;) {
        const size_t fin = attendues.find('|', debut);
        if (attendues.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut) == annotation) return true;
        if (fin == std::string::npos) return false;
        debut = fin + 1;
    }
}

class VerificateurDefinitionsSansValeur : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        formules_test::InitialiserFormules();
    }
    void TearDown() override {
        verificateur.reset();
        simulateur.reset();
        CInstrument::ChangementRegime(0);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // E behind R1 and R2 to ground, U reading R2's voltage; the ammeter I0 in series
    // with a voltmeter carries no current whatever the values.
    void Allumer(double e, double r1, double r2) {
        schema = std::make_shared<CSchema>();
        std::shared_ptr<CBloc> be, br1, br2, bu, bi0;
        {
            dessin_test::Dessin d(*schema);
            be = d.Dipole("CSourceTension", 0, 1);
            br1 = d.Dipole("CResistance", 1, 2);
            br2 = d.Dipole("CResistance", 2, 0);
            bu = d.Dipole("CVoltmetre", 0, 2);
            bi0 = d.Dipole("CAmperemetre", 2, 3);
            d.Dipole("CVoltmetre", 0, 3);
            d.Masse(0);
            d.Construire();
        }
        be->GetLitteral()->valeur = e;
        br1->GetLitteral()->valeur = r1;
        br2->GetLitteral()->valeur = r2;
        auto n = [](const std::shared_ptr<CBloc>& b) { return b->GetLitteral()->Notation(); };
        noms = {{"{U}", n(bu)}, {"{E}", n(be)}, {"{R1}", n(br1)}, {"{I0}", n(bi0)}};
        struct Def {
            std::string notation, texte, unite;
        };
        for (const Def& def : {Def{"Q1", "{U}/{E}", ""}, Def{"Q2", "sqrt(-{U}/{E})", ""},
                               Def{"Q3", "{U}/({I0}*{E})*{E}", ConstantesApp::gOhm}, Def{"Q4", "Q2*2", ""},
                               Def{"Q5", "Q2+Q1", ""}, Def{"Q6", "ln({U}/{E}-1)", ""}}) {
            CDonneesGrandeur d;
            d.notation = def.notation;
            d.texteFormule = Remplacer(def.texte, noms);
            d.unite = def.unite;
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << def.notation << ": " << d.msgErreur;
        }
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        // The divider's reading against its own solve: U = E R2 / (R1 + R2).
        const double u = e * r2 / (r1 + r2);
        auto lu = circuit->Litteraux()->GetLitteral(n(bu));
        ASSERT_TRUE(lu);
        ASSERT_NEAR(lu->valeur, u, 1e-9 * e);
        auto q1 = circuit->Litteraux()->GetLitteral("Q1");
        ASSERT_TRUE(q1);
        ASSERT_NEAR(q1->valeur, u / e, 1e-12);
        verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
    }

    // What the checks find wrong, empty when every verdict is the expected one.
    std::string Verdicts(const std::vector<Cas>& cas) {
        std::string faux;
        for (const Cas& c : cas) {
            const std::string texte = Remplacer(c.texte, noms);
            auto r = verificateur->VerificationEquation(texte);
            if (!r) {
                faux += texte + ": no verdict\n";
                continue;
            }
            // The verdict of a missing value has no advice.
            const bool conseil = c.code == TypeErreurEquation::kGrandeurSansValeur && !r->conseil.empty();
            if (!UneDe(r->annotation, c.annotation) || r->typeErreur != c.code || conseil)
                faux += texte + ": \"" + r->annotation + "\" \"" + r->conseil + "\" (" + std::to_string(r->typeErreur) + ")\n";
            if (r->formuleCorrecte != (c.code == TypeErreurEquation::kAucune)) faux += texte + ": formuleCorrecte\n";
            if (ModuleExpAlg::utilisationCExpAlgEnCours) faux += texte + ": the engine kept\n";
        }
        return faux;
    }

    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuit> circuit;
    std::unique_ptr<CVerificateurEquation> verificateur;
    std::vector<std::pair<std::string, std::string>> noms;
};

// Every kind of definition without a value, in equations that need its value and in
// identities that do not, on seeded values of the divider.
TEST_F(VerificateurDefinitionsSansValeur, AnEquationThatNeedsAMissingValueSaysSo) {
    constexpr int32_t kSans = TypeErreurEquation::kGrandeurSansValeur;
    const std::string q2 = SansValeur("Q2", kRacine), q3 = SansValeur("Q3", kDivision),
                      q4 = SansValeur("Q4", kRacine), q5 = SansValeur("Q5", kRacine), q6 = SansValeur("Q6", kLogarithme);
    const std::vector<Cas> cas = {
        // Constants only: the stored value of a definition without one is no value.
        {"Q2 = 0", q2, kSans},
        {"Q2 = 1", q2, kSans},
        {"0 = Q2", q2, kSans},
        {"Q3 = 0", q3, kSans},
        {"Q3 = {R1}", q3, kSans},
        {"Q4 = 0", q4, kSans},
        {"Q5 = 0", q5, kSans},
        {"Q6 = 0", q6, kSans},
        {"Q1 + Q2 = Q1", q2, kSans},
        {"{R1}/Q2 = {R1}", q2, kSans},
        {"Q4 = 2*Q2", q4 + "|" + q2, kSans},
        {"Q5 = Q2 + Q1", q5 + "|" + q2, kSans},
        // With a reading: not shown to hold symbolically, and no error analysis either.
        {"Q2 = {U}", q2, kSans},
        {"Q2*{E} = {U}", q2, kSans},
        {"Q3*{I0} = {U}", q3, kSans},
        {"Q2 + {U} = {U} - Q2", q2, kSans},
        {"Q5*{E} = {U}", q5, kSans},
        // Identities hold whatever the values.
        {"Q2 = Q2", "After simplifying this equation, it can be written as 0 = 0.", TypeErreurEquation::kIdentite},
        {"Q4 + Q3 = Q3 + Q4", "After simplifying this equation, it can be written as 0 = 0.", TypeErreurEquation::kIdentite},
        {"2*Q5 - Q5 = Q5", "After simplifying this equation, it can be written as 0 = 0.", TypeErreurEquation::kIdentite},
        {"Q2 - Q2 + {U} = {U}", "After simplifying this equation, it can be written as 0 = 0.", TypeErreurEquation::kIdentite},
        // Both sides are 0 whatever the values, the current being 0.
        {"Q3*{I0} = {R1}*{I0}", "Correct equation", TypeErreurEquation::kAucune},
        // What needs no value keeps its verdict: the units, a division by 0 typed.
        {"Q3 = {U}", "Non homogeneous equation", TypeErreurEquation::kEquationIncorrecte},
        {"{U}/{I0} = Q3", "Error while computing the numerical value of expression. Division by 0",
         TypeErreurEquation::kDivisionParZero},
        // The definition with a value is judged as any quantity.
        {"Q1*{E} = {U}", "Correct equation", TypeErreurEquation::kAucune},
        {"Q1 = 1", "Equation with constant terms only and not numerically verified",
         TypeErreurEquation::kConstantesNonVerifiees},
        {"Q1 - Q1 = 0", "After simplifying this equation, it can be written as 0 = 0.", TypeErreurEquation::kIdentite},
        {"Q1*{E} = -{U}", "Incorrect equation. Sign error", TypeErreurEquation::kErreurDeSigne},
    };
    std::mt19937 alea(6402);
    const double r[] = {100, 220, 470, 1000, 2200, 4700};
    for (int essai = 0; essai < 6; ++essai) {
        const double e = 1 + static_cast<double>(alea() % 20), r1 = r[alea() % 6], r2 = r[alea() % 6];
        SCOPED_TRACE("E = " + std::to_string(e) + ", R1 = " + std::to_string(r1) + ", R2 = " + std::to_string(r2));
        Allumer(e, r1, r2);
        if (HasFatalFailure()) return;
        // The definitions read Undefined where the checker says they have no value.
        for (const char* q : {"Q2", "Q3", "Q4", "Q5", "Q6"}) {
            auto l = std::dynamic_pointer_cast<CLitteralCompose>(circuit->Litteraux()->GetLitteral(q));
            ASSERT_TRUE(l) << q;
            EXPECT_NE(l->erreurValeur, 1) << q;
        }
        EXPECT_EQ(Verdicts(cas), "");
    }
}

// In AC the solve takes no definition and the checker allows none: an AC equation
// over a quantity without a value, made over the running table, gets the same verdict
// from the constants-only test it inherits, and j keeps its identities.
TEST_F(VerificateurDefinitionsSansValeur, InACTheEquationSaysTheSame) {
    auto ac = std::make_shared<CSchemaAC>();
    std::shared_ptr<CBloc> be, br;
    {
        dessin_test::Dessin d(*ac);
        be = d.Dipole("CSourceTensionSinus", 0, 1);
        br = d.Dipole("CResistance", 1, 0);
        d.Masse(0);
        d.Construire();
    }
    if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(be->GetLitteral())) c->leModule->valeur = 5;
    br->GetLitteral()->valeur = 100;
    simulateur = std::make_shared<CSimulateur>(ac, 1);
    simulateur->NouveauRegime(1, ac);
    simulateur->ResolutionCircuit();
    circuit = simulateur->GetCircuit();
    ASSERT_TRUE(circuit && circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
    CInstrument::ChangementRegime(1);
    auto q = std::make_shared<CLitteralCompose>("Q", "", "");
    q->erreurValeur = 11;
    auto p = std::make_shared<CLitteralCompose>("P", "", "");
    p->valeur = 2;
    circuit->Litteraux()->Ajouter(q, true);
    circuit->Litteraux()->Ajouter(p, true);
    verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
    // Not offered to the checker.
    auto r = verificateur->VerificationEquation("Q = 0");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->annotation, "Q : notation not allowed");
    const auto constantes = circuit->LitterauxConstants();
    ASSERT_TRUE(constantes && constantes->HasKey("Q") && constantes->HasKey("P"));
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(circuit->Litteraux(), true));
    struct CasAC {
        std::string gauche, droite, annotation;
        int32_t code;
        bool identite;
    };
    const std::string sans = SansValeur("Q", kRacine);
    for (const CasAC& c : {CasAC{"Q", "0", sans, TypeErreurEquation::kGrandeurSansValeur, false},
                           CasAC{"Q*j*j", "-1", sans, TypeErreurEquation::kGrandeurSansValeur, false},
                           CasAC{"Q*j", "P", sans, TypeErreurEquation::kGrandeurSansValeur, false},
                           CasAC{"Q*j*j", "-Q", "After simplifying this equation, it can be written as 0 = 0.",
                                 TypeErreurEquation::kIdentite, true},
                           CasAC{"P*j*j", "-2", "Correct expression", TypeErreurEquation::kAucune, false}}) {
        SCOPED_TRACE(c.gauche + " = " + c.droite);
        ModuleExpAlg::errExp = 1;
        auto g = ModuleExpAlg::ExpTexte(c.gauche);
        auto d = ModuleExpAlg::ExpTexte(c.droite);
        ASSERT_TRUE(g && d && ModuleExpAlg::errExp == 1);
        CEquationAC equation(c.gauche, c.droite, std::move(g), std::move(d));
        CCorrection verdict;
        EXPECT_EQ(equation.EstUneIdentite(verdict), c.identite);
        if (!c.identite) {
            EXPECT_TRUE(equation.NeContientPasDeGrandeurVariable(verdict, *constantes));
        }
        EXPECT_EQ(verdict.annotation, c.annotation);
        EXPECT_EQ(verdict.typeErreur, c.code);
    }
    ModuleExpAlg::FinUtilisationCExpAlg();
}

} // namespace
