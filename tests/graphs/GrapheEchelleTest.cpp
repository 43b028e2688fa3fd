// The graph instrument on resistor ladders of many sections (the large ladder of the
// analysis tests: DC with resistor shunts, AC with capacitor shunts), values drawn at
// random: the last node's voltmeter against the first series resistance and, in AC,
// against the frequency. Every point of every series equals the reading that a
// complex nodal analysis written here gives at that point's swept value; the long
// ones run on the resolution thread and derive the formula numerically. In DC the
// graph makes no potential of a node that nothing reads.
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GraphesTestSupport.h"
#include "analysis/EchelleGrande.h"
#include "analysis/OracleAC.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CStructure.h"
#include "analysis/CSimulateur.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "core/ConstantesApp.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CGrapheur.h"

using oracle_ac::Complexe;
using oracle_ac::Type;
using graphes_test::Axe;
using graphes_test::Module;

namespace {

// A ladder drawn and switched on, with the oracle of the same network: the ground is
// net 0, the source feeds node 1, section k runs from node k to node k + 1 with its
// shunt from node k + 1 to the ground, the voltmeter reads node n + 1.
struct Echelle {
    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CSimulateur> simulateur;
    std::vector<std::shared_ptr<CBloc>> places;
    oracle_ac::Reseau oracle;
    int n = 0;
    bool ac = false;
    double e = 0;

    Echelle(int sections, bool enAC, unsigned graine) : n(sections), ac(enAC) {
        schema = ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
        places = echelle_grande::Echelle(*schema, n, ac);
        std::mt19937 alea(graine);
        std::uniform_real_distribution<double> r(100.0, 10000.0), c(1e-8, 1e-6);
        e = Module(places.front()->GetLitteral())->valeur;
        oracle.masse = 0;
        oracle.Ajouter({Type::E, 1, 0, e});
        for (int k = 1; k <= n; ++k) {
            auto serie = places[static_cast<size_t>(2 * k - 1)]->GetLitteral();
            auto shunt = places[static_cast<size_t>(2 * k)]->GetLitteral();
            serie->valeur = r(alea);
            shunt->valeur = ac ? c(alea) : r(alea);
            oracle.Ajouter({Type::R, k, k + 1, serie->valeur});
            oracle.Ajouter({ac ? Type::C : Type::R, k + 1, 0, shunt->valeur});
        }
        simulateur = std::make_shared<CSimulateur>(schema, 0);
        if (ac) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
    }
    std::shared_ptr<CCircuit> Circuit() const { return simulateur->GetCircuit(); }
    std::shared_ptr<CLitteral> Solution(const std::shared_ptr<CLitteral>& l) const {
        return Circuit()->Litteraux()->GetLitteral(l->Notation());
    }
    std::shared_ptr<CLitteral> R1() const { return places[1]->GetLitteral(); }
    std::shared_ptr<CLitteral> Lecture() const { return Module(places[static_cast<size_t>(2 * n + 1)]->GetLitteral()); }
    // The potential of the last node by the oracle, for R1 = r (its own value when
    // NaN) at the frequency f (AC): its modulus in AC.
    Complexe Noeud(double r, double f) {
        oracle.elements[1].valeur = std::isnan(r) ? R1()->valeur : r;
        oracle.omega = 2 * ConstantesApp::gPi * f;
        std::vector<Complexe> v, i;
        EXPECT_TRUE(oracle.Resoudre(v, i));
        return v[static_cast<size_t>(n + 1)];
    }
};

// The nodes' potentials whose fraction is still to make.
int PotentielsDifferes(const CSimulateur& s) {
    int n = 0;
    for (const auto& e : s.laStructure->equipotentielle)
        if (e->potentiel && e->potentiel->formule.FractionADifferer()) ++n;
    return n;
}

class GrapheEchelle : public graphes_test::GraphesTest {};

} // namespace

// DC and AC, R1 swept from 10 ohms to 10 kilohms and, in AC, the frequency from 10 Hz
// to 100 kHz: every point on the oracle, the series covering the sweep, the swept value
// and the reading back afterwards.
TEST_F(GrapheEchelle, PointsEqualTheNodalSolveAtTheirSweptValue) {
    struct Cas {
        int n;
        bool ac;
        bool frequence;
        unsigned graine;
    };
    const std::vector<Cas> cas = {{3, false, false, 1}, {7, false, false, 2}, {10, false, false, 3},
                                  {4, true, false, 4},  {8, true, false, 5},  {4, true, true, 6},
                                  {8, true, true, 7}};
    for (const auto& k : cas) {
        SCOPED_TRACE(std::string(k.ac ? "AC " : "DC ") + std::to_string(k.n) + " sections" +
                     (k.frequence ? " against the frequency" : " against R1"));
        Echelle ech(k.n, k.ac, k.graine);
        ASSERT_TRUE(ech.Circuit()->EstEnFonctionnement()) << ech.Circuit()->MessageErreurResolution();
        auto schemaAC = std::dynamic_pointer_cast<CSchemaAC>(ech.schema);
        const double f0 = schemaAC ? schemaAC->GetFrequence()->valeur() : 0.0;
        const double r0 = ech.R1()->valeur;
        // The DC voltmeter reads from its own terminal: the sign of its reading against
        // the node's potential, found at the operating point.
        const double lu = ech.Solution(ech.Lecture())->valeur;
        const Complexe v0 = ech.Noeud(NAN, f0);
        const double signe = k.ac ? 1.0 : (lu * v0.real() < 0 ? -1.0 : 1.0);
        ASSERT_PRED2(graphes_test::Proche, lu, k.ac ? std::abs(v0) : signe * v0.real());

        // In DC the potentials of the nodes that nothing reads are still to make, and
        // the graph, made on the window's thread, makes none of them.
        const int differes = PotentielsDifferes(*ech.simulateur);
        if (!k.ac) EXPECT_GT(differes, 0);
        auto g = std::make_shared<CGrapheur>(ech.simulateur);
        g->CreationGraphe(600, 400, 24);
        auto x = k.frequence ? Axe(schemaAC->GetFrequence(), ModuleCourbes::Horizontal, 10, 100000)
                             : Axe(ech.R1(), ModuleCourbes::Horizontal, 10, 10000);
        auto y = Axe(ech.Lecture(), ModuleCourbes::Vertical, k.ac ? 0 : -1.05 * ech.e, 1.05 * ech.e);
        auto p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
        ASSERT_TRUE(g->DefinitionGraphe(x, y, p)) << g->RaisonRefus();
        EXPECT_EQ(PotentielsDifferes(*ech.simulateur), differes);
        ASSERT_FALSE(g->graphe->serie.empty());
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        EXPECT_TRUE(g->EchecCalcul().empty());
        size_t points = 0;
        for (const auto& s : g->graphe->serie) {
            for (int i = 0; i < s->NombreDePoints(); ++i) {
                const double q = s->p[static_cast<size_t>(i)];
                const Complexe v = k.frequence ? ech.Noeud(NAN, q) : ech.Noeud(q, f0);
                EXPECT_EQ(s->x[static_cast<size_t>(i)], q);
                EXPECT_PRED2(graphes_test::Proche, s->y[static_cast<size_t>(i)], k.ac ? std::abs(v) : signe * v.real())
                    << "at " << q;
                ++points;
            }
        }
        EXPECT_GT(points, 200u);
        EXPECT_EQ(g->graphe->serie.front()->p.front(), 10);
        EXPECT_EQ(ech.Solution(ech.R1())->valeur, r0);
        if (schemaAC) {
            EXPECT_EQ(schemaAC->GetFrequence()->valeur(), f0);
        }
        EXPECT_PRED2(graphes_test::Proche, ech.Solution(ech.Lecture())->valeur, lu);
        // The longest sweep goes to the resolution thread, the short ones stay inline.
        if (k.n == 10 || k.n <= 4) {
            EXPECT_EQ(g->CalculEnTache(), k.n == 10);
        }
    }
}
