// Divisors that a student's circuit or swept value makes zero, through the graph
// instrument: a resistance swept from 0 ohms that is the only load of the source, an
// inductor's current swept from 0 Hz, a reading that is identically 0 on either axis,
// and limits of no width. None reaches an internal check: the point without value is
// left out, the others are drawn and right, and limits that cannot be are refused
// with their message.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GraphesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinCircuit.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "common/PiloteEspion.h"
#include "core/ConstantesApp.h"
#include "graphs/CDeriveeParametre.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CGrapheur.h"

using graphes_test::Axe;
using graphes_test::Seuils;

namespace {

// A drawn circuit switched on, its blocks in the order drawn.
struct Circuit {
    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CSimulateur> simulateur;
    std::vector<std::shared_ptr<CBloc>> blocs;
    explicit Circuit(std::shared_ptr<CSchema> s) : schema(std::move(s)) {}

    void Allumer(const std::vector<double>& valeurs, bool ac) {
        for (size_t k = 0; k < blocs.size() && k < valeurs.size(); ++k)
            if (valeurs[k] != 0) Lue(blocs[k])->valeur = valeurs[k];
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        if (ac) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement()) << simulateur->GetCircuit()->MessageErreurResolution();
    }
    // The literal a block shows: its own, or its modulus in AC.
    static std::shared_ptr<CLitteral> Lue(const std::shared_ptr<CBloc>& b) {
        return graphes_test::Module(b->GetLitteral());
    }
    std::shared_ptr<CLitteral> Solution(const std::shared_ptr<CLitteral>& l) const {
        return simulateur->GetCircuit()->Litteraux()->GetLitteral(l->Notation());
    }
};

std::vector<std::pair<double, double>> Points(const CGraphe& g, bool abscisses = false) {
    std::vector<std::pair<double, double>> c;
    for (const auto& s : g.serie)
        for (int i = 0; i < s->NombreDePoints(); ++i) {
            const auto k = static_cast<size_t>(i);
            c.emplace_back(abscisses ? s->x[k] : s->p[k], s->y[k]);
        }
    return c;
}

class GrapheDiviseursNuls : public graphes_test::GraphesTest {};

} // namespace

// A source across R alone, an ammeter in series: I = E / R, R swept from 0 ohms. At 0
// the circuit has no operating point: that point is left out; every other one is E / R.
// Derived as a tree and numerically.
TEST_F(GrapheDiviseursNuls, AResistanceSweptFromZero) {
    for (const bool numerique : {false, true}) {
        SCOPED_TRACE(numerique ? "numeric slopes" : "tree slopes");
        Seuils seuils(numerique ? 0 : CDeriveeParametre::termesDeriveeSymbolique,
                      numerique ? 0 : CDeriveeParametre::noeudsDeriveeSymbolique);
        Circuit c(std::make_shared<CSchema>());
        dessin_test::Dessin d(*c.schema);
        c.blocs.push_back(d.Dipole("CSourceTension", 0, 2));
        c.blocs.push_back(d.Dipole("CAmperemetre", 0, 1));
        c.blocs.push_back(d.Dipole("CResistance", 1, 2));
        d.Masse(2);
        d.Construire();
        c.Allumer({10, 0, 100}, false);
        auto r = c.Solution(Circuit::Lue(c.blocs[2]));
        auto i = c.Solution(Circuit::Lue(c.blocs[1]));
        const double i0 = i->valeur;
        ASSERT_NEAR(std::fabs(i0), 0.1, 1e-12);
        auto g = std::make_shared<CGrapheur>(c.simulateur);
        g->CreationGraphe(400, 300, 20);
        auto x = Axe(r, ModuleCourbes::Horizontal, 0, 1000);
        auto y = Axe(i, ModuleCourbes::Vertical, -1, 1);
        auto p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
        ASSERT_TRUE(g->DefinitionGraphe(x, y, p)) << g->RaisonRefus();
        const auto points = Points(*g->graphe);
        ASSERT_GT(points.size(), 50u);
        for (const auto& [q, v] : points) {
            EXPECT_GT(q, 0);
            EXPECT_PRED2(graphes_test::Proche, v, std::copysign(10 / q, i0)) << q;
        }
        EXPECT_EQ(r->valeur, 100);
        EXPECT_EQ(i->valeur, i0);
        EXPECT_TRUE(g->EchecCalcul().empty());
    }
}

// An inductor alone across a sinusoidal source: I = E / (L omega), the frequency swept
// from 0 Hz, where the impedance is 0 and the current has no value: left out.
TEST_F(GrapheDiviseursNuls, AnInductorSweptFromZeroHertz) {
    auto schema = std::make_shared<CSchemaAC>();
    Circuit c(schema);
    dessin_test::Dessin d(*schema);
    c.blocs.push_back(d.Dipole("CSourceTensionSinus", 0, 2));
    c.blocs.push_back(d.Dipole("CAmperemetreSinus", 0, 1));
    c.blocs.push_back(d.Dipole("CInductance", 1, 2));
    d.Masse(2);
    d.Construire();
    c.Allumer({5, 0, 0.1}, true);
    auto f = schema->GetFrequence();
    const double f0 = f->valeur();
    auto i = c.Solution(Circuit::Lue(c.blocs[1]));
    auto g = std::make_shared<CGrapheur>(c.simulateur);
    g->CreationGraphe(400, 300, 20);
    auto x = Axe(f, ModuleCourbes::Horizontal, 0, 1000);
    auto y = Axe(i, ModuleCourbes::Vertical, 0, 0.5);
    auto p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
    ASSERT_TRUE(g->DefinitionGraphe(x, y, p)) << g->RaisonRefus();
    const auto points = Points(*g->graphe);
    ASSERT_GT(points.size(), 50u);
    for (const auto& [q, v] : points) {
        EXPECT_GT(q, 0);
        EXPECT_PRED2(graphes_test::Proche, v, 5 / (0.1 * 2 * ConstantesApp::gPi * q)) << q;
    }
    EXPECT_EQ(f->valeur(), f0);
}

// A voltmeter across an ammeter reads 0 whatever the circuit: against R1 it is the line
// y = 0; on the horizontal axis, against the current with the source swept on the
// parameter axis, the line x = 0. Derived as a tree and numerically.
TEST_F(GrapheDiviseursNuls, AReadingThatIsIdenticallyZero) {
    for (const bool numerique : {false, true}) {
        SCOPED_TRACE(numerique ? "numeric slopes" : "tree slopes");
        Seuils seuils(numerique ? 0 : CDeriveeParametre::termesDeriveeSymbolique,
                      numerique ? 0 : CDeriveeParametre::noeudsDeriveeSymbolique);
        Circuit c(std::make_shared<CSchema>());
        dessin_test::Dessin d(*c.schema);
        c.blocs.push_back(d.Dipole("CSourceTension", 0, 3));
        c.blocs.push_back(d.Dipole("CResistance", 0, 1));
        c.blocs.push_back(d.Dipole("CAmperemetre", 1, 2));
        c.blocs.push_back(d.Dipole("CVoltmetre", 1, 2));
        c.blocs.push_back(d.Dipole("CResistance", 2, 3));
        d.Masse(3);
        d.Construire();
        c.Allumer({10, 1000, 0, 0, 1000}, false);
        auto e = c.Solution(Circuit::Lue(c.blocs[0]));
        auto r1 = c.Solution(Circuit::Lue(c.blocs[1]));
        auto i = c.Solution(Circuit::Lue(c.blocs[2]));
        auto u = c.Solution(Circuit::Lue(c.blocs[3]));
        ASSERT_EQ(u->valeur, 0);
        const double signe = i->valeur < 0 ? -1 : 1;
        {
            auto g = std::make_shared<CGrapheur>(c.simulateur);
            g->CreationGraphe(400, 300, 20);
            auto x = Axe(r1, ModuleCourbes::Horizontal, 100, 5000);
            auto y = Axe(u, ModuleCourbes::Vertical, -1, 1);
            auto p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
            ASSERT_TRUE(g->DefinitionGraphe(x, y, p)) << g->RaisonRefus();
            ASSERT_EQ(g->graphe->serie.size(), 1u);
            const auto points = Points(*g->graphe);
            EXPECT_GT(points.size(), 50u);
            for (const auto& [q, v] : points) EXPECT_EQ(v, 0) << q;
            EXPECT_EQ(g->graphe->serie[0]->p.back(), 5000);
        }
        {
            auto g = std::make_shared<CGrapheur>(c.simulateur);
            g->CreationGraphe(400, 300, 20);
            auto x = Axe(u, ModuleCourbes::Horizontal, -1, 1);
            auto y = Axe(i, ModuleCourbes::Vertical, -0.01, 0.01);
            auto p = Axe(e, ModuleCourbes::Parametre, 1, 15);
            ASSERT_TRUE(g->DefinitionGraphe(x, y, p)) << g->RaisonRefus();
            ASSERT_TRUE(g->graphe->EstParametre());
            ASSERT_EQ(g->graphe->serie.size(), 1u);
            const auto& s = *g->graphe->serie[0];
            EXPECT_GT(s.NombreDePoints(), 50);
            for (int k = 0; k < s.NombreDePoints(); ++k) {
                const auto n = static_cast<size_t>(k);
                EXPECT_EQ(s.x[n], 0);
                EXPECT_PRED2(graphes_test::Proche, s.y[n], signe * s.p[n] / 2000);
            }
            EXPECT_EQ(e->valeur, 10);
        }
    }
}

// Limits of no width, reversed or not numbers, on each axis: refused with their
// message, told in the message panel; the graph keeps what it had. The narrowest
// range that is accepted draws without dividing by its width.
TEST_F(GrapheDiviseursNuls, LimitsOfNoWidthAreRefusedWithTheirMessage) {
    Circuit c(std::make_shared<CSchema>());
    dessin_test::Dessin d(*c.schema);
    c.blocs.push_back(d.Dipole("CSourceTension", 0, 2));
    c.blocs.push_back(d.Dipole("CResistance", 0, 1));
    c.blocs.push_back(d.Dipole("CVoltmetre", 1, 2));
    c.blocs.push_back(d.Dipole("CResistance", 1, 2));
    d.Masse(2);
    d.Construire();
    c.Allumer({10, 1000, 0, 1000}, false);
    auto e = c.Solution(Circuit::Lue(c.blocs[0]));
    auto r1 = c.Solution(Circuit::Lue(c.blocs[1]));
    auto u = c.Solution(Circuit::Lue(c.blocs[2]));
    auto g = std::make_shared<CGrapheur>(c.simulateur);
    g->CreationGraphe(400, 300, 20);
    const double nan = std::nan("");
    struct Cas {
        int axe;  // 0 horizontal, 1 vertical, 2 parameter
        double a, b;
    };
    for (const Cas k : {Cas{0, 500, 500}, Cas{1, 0, 0}, Cas{2, 3, 3}, Cas{0, 2000, 100}, Cas{1, nan, 1},
                        Cas{2, 0, 1e-301}}) {
        SCOPED_TRACE("axis " + std::to_string(k.axe) + " from " + std::to_string(k.a) + " to " + std::to_string(k.b));
        testsupport::PiloteInstalle pilote;
        auto x = Axe(k.axe == 2 ? u : r1, ModuleCourbes::Horizontal, k.axe == 0 ? k.a : 100, k.axe == 0 ? k.b : 5000);
        auto y = Axe(u, ModuleCourbes::Vertical, k.axe == 1 ? k.a : -10, k.axe == 1 ? k.b : 10);
        auto p = k.axe == 2 ? Axe(e, ModuleCourbes::Parametre, k.a, k.b) : Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
        EXPECT_FALSE(g->DefinitionGraphe(x, y, p));
        EXPECT_NE(g->RaisonRefus().find("must be in increasing order"), std::string::npos) << g->RaisonRefus();
        ASSERT_EQ(pilote.pilote.messages.size(), 1u);
        EXPECT_EQ(pilote.pilote.messages[0], g->RaisonRefus());
        EXPECT_FALSE(g->graphe->ContientDesSeries());
    }
    // The narrowest range there is, 0 to 1e-300 V swept: its steps are 1e-303 V, the
    // reading follows, drawn at 0.
    auto x = Axe(u, ModuleCourbes::Horizontal, -10, 10);
    auto y = Axe(u, ModuleCourbes::Vertical, -10, 10);
    auto p = Axe(e, ModuleCourbes::Parametre, 0, 1e-300);
    ASSERT_TRUE(g->DefinitionGraphe(x, y, p)) << g->RaisonRefus();
    ASSERT_TRUE(g->graphe->ContientDesSeries());
    for (const auto& [q, v] : Points(*g->graphe)) {
        EXPECT_GE(q, 0);
        EXPECT_LE(q, 1e-300);
        EXPECT_LE(std::fabs(v), 1e-300);
    }
    EXPECT_EQ(e->valeur, 10);
}
