// A user's definition holding a function on a graph against a component: every point
// drawn is the definition's value there, evaluated here over the divider's quotient,
// and where the definition has no value (a logarithm of a quotient not above 0) the
// graph draws nothing.
#include <cmath>
#include <memory>
#include <string>

#include "GraphesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinCircuit.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "graphs/CCalculateurCourbe.h"

namespace {

class GrapheDefinitionFonction : public graphes_test::GraphesTest {};

} // namespace

// E, R1, R2 to the ground, U across R2 (U/E = R2/(R1 + R2)); Q = ln(U/E - 1/2) against
// R2 swept from 100 to 3000: defined for R2 above R1 = 1000 only.
TEST_F(GrapheDefinitionFonction, PointsAreTheDefinitionsValuesAndNoneWhereItHasNone) {
    auto schema = std::make_shared<CSchema>();
    std::shared_ptr<CBloc> e, r1, r2, u;
    {
        dessin_test::Dessin d(*schema);
        e = d.Dipole("CSourceTension", 0, 1);
        r1 = d.Dipole("CResistance", 1, 2);
        r2 = d.Dipole("CResistance", 2, 0);
        u = d.Dipole("CVoltmetre", 0, 2);
        d.Masse(0);
        d.Construire();
    }
    e->GetLitteral()->valeur = 10;
    r1->GetLitteral()->valeur = 1000;
    r2->GetLitteral()->valeur = 2000;
    CDonneesGrandeur def;
    def.notation = "Q";
    def.texteFormule = "ln(" + u->GetLitteral()->Notation() + "/" + e->GetLitteral()->Notation() + "-1/2)";
    ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&def)) << def.msgErreur;
    auto simulateur = std::make_shared<CSimulateur>(schema, 1);
    simulateur->ResolutionCircuit();
    auto circuit = simulateur->GetCircuit();
    ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
    auto liste = circuit->Litteraux();
    auto r = liste->GetLitteral(r2->GetLitteral()->Notation());
    auto q = liste->GetLitteral("Q");
    ASSERT_TRUE(r && q);
    CCalculateurCourbe calc(circuit, {r, q, r}, {100, 3000, -8, 0, 100, 3000}, {300.0 / 2900, 30});
    {
        ModuleExpAlg::UtilisationCExpAlg utilisation(liste);
        ASSERT_TRUE(utilisation.Acquise());
        calc.CalculerLesSeries();
    }
    ASSERT_FALSE(calc.seriesCalculees.empty());
    int points = 0;
    for (const auto& s : calc.seriesCalculees)
        for (int i = 0; i < s->NombreDePoints(); ++i) {
            const double p = s->p[static_cast<size_t>(i)];
            EXPECT_GT(p, 1000) << "a point where Q has no value";
            EXPECT_PRED2(graphes_test::Proche, s->y[static_cast<size_t>(i)], std::log(p / (1000 + p) - 0.5)) << p;
            ++points;
        }
    EXPECT_GT(points, 20);
}

// A rational definition, whose points are its fraction's values alone: Q = 1/(U/E - 1/2)
// against R2 swept from R1 = 1000, where Q has no value, to 3000. The first point has
// none; every later one has its own.
TEST_F(GrapheDefinitionFonction, ARationalDefinitionWithoutValueAtTheFirstPointHasItsLaterPoints) {
    auto schema = std::make_shared<CSchema>();
    std::shared_ptr<CBloc> e, r1, r2, u;
    {
        dessin_test::Dessin d(*schema);
        e = d.Dipole("CSourceTension", 0, 1);
        r1 = d.Dipole("CResistance", 1, 2);
        r2 = d.Dipole("CResistance", 2, 0);
        u = d.Dipole("CVoltmetre", 0, 2);
        d.Masse(0);
        d.Construire();
    }
    e->GetLitteral()->valeur = 10;
    r1->GetLitteral()->valeur = 1000;
    r2->GetLitteral()->valeur = 2000;
    CDonneesGrandeur def;
    def.notation = "Q";
    def.texteFormule = "1/(" + u->GetLitteral()->Notation() + "/" + e->GetLitteral()->Notation() + "-1/2)";
    ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&def)) << def.msgErreur;
    auto simulateur = std::make_shared<CSimulateur>(schema, 1);
    simulateur->ResolutionCircuit();
    auto circuit = simulateur->GetCircuit();
    ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
    auto liste = circuit->Litteraux();
    auto r = liste->GetLitteral(r2->GetLitteral()->Notation());
    auto q = liste->GetLitteral("Q");
    ASSERT_TRUE(r && q);
    CCalculateurCourbe calc(circuit, {r, q, r}, {1000, 3000, 0, 100, 1000, 3000}, {300.0 / 2000, 3});
    {
        ModuleExpAlg::UtilisationCExpAlg utilisation(liste);
        ASSERT_TRUE(utilisation.Acquise());
        calc.CalculerLesSeries();
    }
    int points = 0;
    for (const auto& s : calc.seriesCalculees)
        for (int i = 0; i < s->NombreDePoints(); ++i) {
            const double p = s->p[static_cast<size_t>(i)];
            EXPECT_GT(p, 1000) << "a point where Q has no value";
            EXPECT_PRED2(graphes_test::Proche, s->y[static_cast<size_t>(i)], 1 / (p / (1000 + p) - 0.5)) << p;
            ++points;
        }
    EXPECT_GT(points, 20);
}
