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
#include "graphs/CDeriveeParametre.h"

namespace {

// E, R1, R2 to the ground, U across R2 (U/E = R2/(R1 + R2)), E = 10, R1 = 1000 and
// R2 = 2000, with the definition Q of `formule` (U and E standing for the voltmeter's
// and the source's notations), switched on.
class GrapheDefinitionFonction : public graphes_test::GraphesTest {
protected:
    void Allumer(const std::string& formule) {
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
        std::string texte;
        for (char c : formule) {
            if (c == 'U') texte += u->GetLitteral()->Notation();
            else if (c == 'E') texte += e->GetLitteral()->Notation();
            else texte += c;
        }
        CDonneesGrandeur def;
        def.notation = "Q";
        def.texteFormule = texte;
        ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&def)) << def.msgErreur;
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        liste = circuit->Litteraux();
        r = liste->GetLitteral(r2->GetLitteral()->Notation());
        q = liste->GetLitteral("Q");
        ASSERT_TRUE(r && q);
    }
    // The series of Q against R2 swept over [debut, fin], with the axes' scales.
    std::vector<CSeriePtr> Series(double debut, double fin, double yMin, double yMax, double echelleY) {
        CCalculateurCourbe calc(circuit, {r, q, r}, {debut, fin, yMin, yMax, debut, fin},
                                {300.0 / (fin - debut), echelleY});
        ModuleExpAlg::UtilisationCExpAlg utilisation(liste);
        EXPECT_TRUE(utilisation.Acquise());
        calc.CalculerLesSeries();
        return calc.seriesCalculees;
    }
    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuit> circuit;
    std::shared_ptr<CListeLitteraux> liste;
    std::shared_ptr<CLitteral> r, q;
};

} // namespace

// Q = ln(U/E - 1/2) against R2 swept from 100 to 3000: defined for R2 above R1 = 1000
// only.
TEST_F(GrapheDefinitionFonction, PointsAreTheDefinitionsValuesAndNoneWhereItHasNone) {
    Allumer("ln(U/E-1/2)");
    const auto series = Series(100, 3000, -8, 0, 30);
    ASSERT_FALSE(series.empty());
    int points = 0;
    for (const auto& s : series)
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
    Allumer("1/(U/E-1/2)");
    int points = 0;
    for (const auto& s : Series(1000, 3000, 0, 100, 3))
        for (int i = 0; i < s->NombreDePoints(); ++i) {
            const double p = s->p[static_cast<size_t>(i)];
            EXPECT_GT(p, 1000) << "a point where Q has no value";
            EXPECT_PRED2(graphes_test::Proche, s->y[static_cast<size_t>(i)], 1 / (p / (1000 + p) - 0.5)) << p;
            ++points;
        }
    EXPECT_GT(points, 20);
}

// A definition whose tree would hold a long sum is drawn without its tree being built
// (the slope left unknown, the steps the default ones): its points are its values all
// the same. Here the bound is lowered below any sum so that the divider's definitions
// pass it; with the bound as it is, the same sweep derives their trees.
TEST_F(GrapheDefinitionFonction, ADefinitionTooLongToDeriveIsDrawnWithoutItsTree) {
    const int64_t avant = CDeriveeParametre::sommeArbreNonConstruit;
    for (const bool bornee : {true, false})
    for (const std::string formule : {"ln(U/E-1/2)", "1/(U/E-1/2)+U/E"}) {
        SCOPED_TRACE(formule + (bornee ? ", bound lowered" : ""));
        CDeriveeParametre::sommeArbreNonConstruit = bornee ? -1 : avant;
        Allumer(formule);
        ASSERT_FALSE(q->formule.EstConstruite());
        int points = 0;
        for (const auto& s : Series(1000, 3000, -100, 100, 3))
            for (int i = 0; i < s->NombreDePoints(); ++i) {
                const double p = s->p[static_cast<size_t>(i)];
                const double k = p / (1000 + p);
                const double attendu = formule[0] == 'l' ? std::log(k - 0.5) : 1 / (k - 0.5) + k;
                EXPECT_PRED2(graphes_test::Proche, s->y[static_cast<size_t>(i)], attendu) << p;
                ++points;
            }
        EXPECT_GT(points, 20);
        EXPECT_EQ(q->formule.EstConstruite(), !bornee) << "the sweep's slope and the definition's tree";
    }
    CDeriveeParametre::sommeArbreNonConstruit = avant;
}
