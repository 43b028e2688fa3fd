// The Solution document of a divider with user definitions holding functions: each
// definition has its formula line and its value line; one that has no value at the
// circuit's values (a root of a negative quotient) shows its formula and "Undefined";
// one that divides by a reading that is 0 whatever the values (an ammeter in series with
// a voltmeter) shows "Undefined" alone; the document keeps the layout rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../analysis/DessinCircuit.h"
#include "../circuit/CircuitTestSupport.h"
#include "DessinLu.h"
#include "FormulesTestSupport.h"
#include "SolutionTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "core/ConstantesApp.h"
#include "formulas/CAfficheurSolution.h"

using namespace solution_test;

namespace {

// The typeset lines of the document that draw exactly the formula of the text.
int Lignes(const CDocument2D& doc, const std::string& texte) {
    int n = 0;
    for (const auto& e : Elements(doc))
        if (e && EstLaFormule(*e, texte)) ++n;
    return n;
}

} // namespace

TEST(SolutionDefinitions, FunctionsHaveTheirLinesAndAValuelessDefinitionSaysSo) {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    formules_test::InitialiserFormules();
    auto schema = std::make_shared<CSchema>();
    std::shared_ptr<CBloc> e, r1, r2, u, i0;
    {
        dessin_test::Dessin d(*schema);
        e = d.Dipole("CSourceTension", 0, 1);
        r1 = d.Dipole("CResistance", 1, 2);
        r2 = d.Dipole("CResistance", 2, 0);
        u = d.Dipole("CVoltmetre", 0, 2);
        i0 = d.Dipole("CAmperemetre", 2, 3);
        d.Dipole("CVoltmetre", 0, 3);
        d.Masse(0);
        d.Construire();
    }
    e->GetLitteral()->valeur = 10;
    r1->GetLitteral()->valeur = 1000;
    r2->GetLitteral()->valeur = 1000;
    auto n = [](const std::shared_ptr<CBloc>& b) { return b->GetLitteral()->Notation(); };
    const std::string U = n(u), E = n(e), R1 = n(r1), R2 = n(r2), I0 = n(i0);
    struct Def {
        std::string notation, texte, unite;
    };
    for (const Def& def : {Def{"P", "sqrt(" + U + "/" + E + ")", ""}, Def{"S", "sqrt(-" + U + "/" + E + ")", ""},
                           Def{"C", "cos(" + U + "/" + E + ")", ""}, Def{"Q", U + "/" + I0, ConstantesApp::gOhm},
                           Def{"L", "20*ln(" + U + "/" + E + ")/ln(10)", ""},
                           Def{"G", U + "/exp(" + U + "/" + E + ")", "V"}}) {
        CDonneesGrandeur d;
        d.notation = def.notation;
        d.texteFormule = def.texte;
        d.unite = def.unite;
        ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
    }
    auto simulateur = std::make_shared<CSimulateur>(schema, 1);
    simulateur->ResolutionCircuit();
    auto circuit = simulateur->GetCircuit();
    ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
    ASSERT_NEAR(circuit->Litteraux()->GetLitteral(U)->valeur, 5, 1e-12) << "the drawing's signs";
    CAfficheurSolution afficheur(circuit);
    auto r = circuit->ResultatsResolution();
    auto doc = afficheur.Document2DSolution();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(VerifierMiseEnPage(*doc, *r), "");
    // U/E = R2/(R1 + R2) = 1/2.
    const std::string quotient = R2 + "/(" + R1 + "+" + R2 + ")";
    // A root is drawn with its sign.
    EXPECT_EQ(Lignes(*doc, "P = \u221A(" + quotient + ")"), 1);
    EXPECT_EQ(Lignes(*doc, "P = 707e-3"), 1);
    EXPECT_EQ(Lignes(*doc, "C = cos(" + quotient + ")"), 1);
    EXPECT_EQ(Lignes(*doc, "C = 878e-3"), 1);
    EXPECT_EQ(Lignes(*doc, "S = \u221A(-" + quotient + ")"), 1);
    EXPECT_EQ(Lignes(*doc, "S = Undefined"), 1);
    EXPECT_EQ(Lignes(*doc, "Q = Undefined"), 1);
    // A function after a fraction bar is drawn whole in its denominator, as the engine
    // reads the line's text: the quotient of U by exp(U/E).
    std::vector<std::string> plans;
    for (const auto& x : Elements(*doc))
        if (x && x->GetRep2D()) plans.push_back(dessin_lu::LecturePlane(*x->GetRep2D()));
    const std::string lr1 = dessin_lu::Indices(R1), lr2 = dessin_lu::Indices(R2), le = dessin_lu::Indices(E);
    const std::string q = "F{" + lr2 + "|" + lr1 + " + " + lr2 + "}";
    for (const std::string& lu : {"G~ = ~" + lr2 + " \u00D7 F{F{" + le + "|" + lr1 + " + " + lr2 + "}|exp(" + q + ")}",
                                  std::string("G~ = ~3.03~V"), "L~ = ~8.685889638065035 \u00D7 ln(" + q + ")",
                                  std::string("L~ = ~ \u2212 6.02")})
        EXPECT_EQ(std::count(plans.begin(), plans.end(), lu), 1) << lu << "\n" << ::testing::PrintToString(plans);
    for (const std::string& f : r->formuleGrandeurMesuree) EXPECT_NE(f.rfind("Q = ", 0), 0u) << f;
    // Nothing shows a definition without a value as 0.
    for (const std::string& v : r->valeurGrandeurMesuree)
        EXPECT_TRUE((v.rfind("S = ", 0) != 0 && v.rfind("Q = ", 0) != 0) || v.find("Undefined") != std::string::npos) << v;
    EXPECT_EQ(circuit->MessageGrandeursSansValeur(),
              "The formula of S has no value: Square root of a negative number\n"
              "The formula of Q has no value: Division by 0");
}
