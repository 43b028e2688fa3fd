// The series of the graph instrument on drawn circuits, switched on through the
// resolution driver: every point of every series equals the quantity that a modified
// nodal analysis written here gives at that abscissa, and the series are cut where
// the circuit's state changes, to the bisection's precision.
#include <random>

#include "GraphesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinCircuit.h"
#include "circuit/CDiode.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "graphs/CCalculateurCourbe.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "graphs/CGrapheur.h"

using graphes_test::Element;
using graphes_test::Proche;

namespace {

// A drawn circuit and its oracle description, element by element.
struct Circuit {
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<dessin_test::Dessin> dessin;
    std::shared_ptr<CSimulateur> simulateur;
    std::vector<std::shared_ptr<CBloc>> blocs;
    std::vector<Element> elements;
    int nbNoeuds = 0;
    int masse = 0;

    explicit Circuit(std::shared_ptr<CSchema> s) : schema(std::move(s)), dessin(std::make_unique<dessin_test::Dessin>(*schema)) {}

    int Ajouter(const std::string& classe, int a, int b, Element::Type t, double valeur = 0) {
        blocs.push_back(dessin->Dipole(classe, a, b));
        elements.push_back({t, std::min(a, b), std::max(a, b), valeur});
        nbNoeuds = std::max({nbNoeuds, a + 1, b + 1});
        return static_cast<int>(elements.size()) - 1;
    }
    void AllumerAvecMasse(int net, int regime = 0) {
        masse = net;
        dessin->Masse(net);
        dessin->Construire();
        // The drawing gives every component its literals anew: the values go in now.
        for (size_t k = 0; k < blocs.size(); ++k) {
            auto l = blocs[k]->GetLitteral();
            if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) l = c->leModule;
            if (l && elements[k].valeur != 0) l->valeur = elements[k].valeur;
        }
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        if (regime == 1) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement()) << simulateur->GetCircuit()->MessageErreurResolution();
    }
    std::string Notation(int k) const { return blocs[static_cast<size_t>(k)]->GetLitteral()->Notation(); }
    // The notation the graph plots for a meter: its own, or its modulus's in AC.
    std::string NotationLecture(int k) const {
        auto l = blocs[static_cast<size_t>(k)]->GetLitteral();
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) return c->leModule->Notation();
        return l->Notation();
    }
    std::shared_ptr<CLitteral> Solution(const std::string& n) const {
        return simulateur->GetCircuit()->Litteraux()->GetLitteral(n);
    }
    // V(a) − V(b) of element k, by the oracle at omega, as a modulus in AC.
    double Tension(int k, double omega = 0) const {
        std::vector<graphes_test::Complexe> v, i;
        EXPECT_TRUE(graphes_test::ResoudreNodal(nbNoeuds, masse, omega, elements, v, i));
        const auto& e = elements[static_cast<size_t>(k)];
        const auto u = v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)];
        return omega == 0 ? u.real() : std::abs(u);
    }
    double Courant(int k) const {
        std::vector<graphes_test::Complexe> v, i;
        EXPECT_TRUE(graphes_test::ResoudreNodal(nbNoeuds, masse, 0, elements, v, i));
        return i[static_cast<size_t>(k)].real();
    }
};

std::shared_ptr<CDonneesAxe> Donnees(Circuit& c, const std::string& n, int32_t type, double mn, double mx) {
    auto d = std::make_shared<CDonneesAxe>();
    d->typeAxe = type;
    if (n.empty()) return d;
    auto l = c.schema->GetLitteralDeNotation(n);
    EXPECT_TRUE(l) << n;
    d->notation = n;
    d->grandeur = l->grandeur;
    d->unite = l->unite;
    d->valeurMinimum = mn;
    d->valeurMaximum = mx;
    return d;
}

size_t TotalPoints(const CGraphe& g) {
    size_t n = 0;
    for (auto& s : g.serie) n += static_cast<size_t>(s->NombreDePoints());
    return n;
}

class SeriesOracle : public graphes_test::GraphesTest {};

} // namespace

// Random resistor networks fed by a source: the voltage across a voltmeter against
// one resistance swept over the horizontal axis.
TEST_F(SeriesOracle, DcVoltageAgainstASweptResistanceMatchesTheNodalSolve) {
    for (unsigned graine = 1; graine <= 6; ++graine) {
        SCOPED_TRACE(graine);
        std::mt19937 rng(graine);
        std::uniform_real_distribution<double> ohms(100, 5000), volts(5, 15);
        const int K = 3 + static_cast<int>(rng() % 2);  // nets 0..K, the ground K
        Circuit c(std::make_shared<CSchema>());
        const int e = c.Ajouter("CSourceTension", 0, K, Element::E, volts(rng));
        std::vector<int> resistances;
        for (int n = 0; n < K; ++n) resistances.push_back(c.Ajouter("CResistance", n, n + 1, Element::R, ohms(rng)));
        for (int k = 0; k < 2; ++k) {
            const int a = 1 + static_cast<int>(rng() % static_cast<unsigned>(K - 1));
            resistances.push_back(c.Ajouter("CResistance", a, K, Element::R, ohms(rng)));
        }
        const int m = 1 + static_cast<int>(rng() % static_cast<unsigned>(K - 1));
        const int vm = c.Ajouter("CVoltmetre", m, K, Element::Ouvert);
        c.AllumerAvecMasse(K);
        const int s = resistances[rng() % resistances.size()];
        const double r0 = c.elements[static_cast<size_t>(s)].valeur;
        const double E = c.elements[static_cast<size_t>(e)].valeur;

        auto g = std::make_shared<CGrapheur>(c.simulateur);
        g->CreationGraphe(400, 300, 20);
        auto x = Donnees(c, c.Notation(s), ModuleCourbes::Horizontal, 50, 8000);
        auto y = Donnees(c, c.NotationLecture(vm), ModuleCourbes::Vertical, -E - 1, E + 1);
        auto p = Donnees(c, "", ModuleCourbes::Parametre, 0, 0);
        ASSERT_TRUE(g->DefinitionGraphe(*x, *y, *p)) << g->RaisonRefus();
        ASSERT_FALSE(g->graphe->EstParametre());
        ASSERT_FALSE(g->graphe->serie.empty());
        EXPECT_GT(TotalPoints(*g->graphe), 20u);
        for (auto& serie : g->graphe->serie) {
            for (int i = 0; i < serie->NombreDePoints(); ++i) {
                const double pi = serie->p[static_cast<size_t>(i)];
                EXPECT_EQ(serie->x[static_cast<size_t>(i)], pi);
                EXPECT_GE(pi, 50);
                EXPECT_LE(pi, 8000);
                if (i > 0) {
                    EXPECT_GE(pi, serie->p[static_cast<size_t>(i - 1)]);
                }
                c.elements[static_cast<size_t>(s)].valeur = pi;
                EXPECT_PRED2(Proche, serie->y[static_cast<size_t>(i)], c.Tension(vm)) << "R = " << pi;
            }
        }
        // The swept value and the operating point are back.
        EXPECT_EQ(c.Solution(c.Notation(s))->valeur, r0);
        c.elements[static_cast<size_t>(s)].valeur = r0;
        EXPECT_PRED2(Proche, c.Solution(c.NotationLecture(vm))->valeur, c.Tension(vm));
    }
}

// A voltage against a current, the source's EMF swept on the parameter axis.
TEST_F(SeriesOracle, DcParameterSweepPairsTwoReadings) {
    for (unsigned graine = 11; graine <= 14; ++graine) {
        SCOPED_TRACE(graine);
        std::mt19937 rng(graine);
        std::uniform_real_distribution<double> ohms(100, 5000);
        const int K = 3;
        Circuit c(std::make_shared<CSchema>());
        const int e = c.Ajouter("CSourceTension", 0, K, Element::E, 10);
        const int am = c.Ajouter("CAmperemetre", 0, 1, Element::E, 0);
        c.Ajouter("CResistance", 1, 2, Element::R, ohms(rng));
        c.Ajouter("CResistance", 2, 3, Element::R, ohms(rng));
        c.Ajouter("CResistance", 1, 3, Element::R, ohms(rng));
        const int vm = c.Ajouter("CVoltmetre", 2, K, Element::Ouvert);
        c.AllumerAvecMasse(K);
        auto g = std::make_shared<CGrapheur>(c.simulateur);
        g->CreationGraphe(500, 300, 20);
        auto x = Donnees(c, c.NotationLecture(vm), ModuleCourbes::Horizontal, -30, 30);
        auto y = Donnees(c, c.NotationLecture(am), ModuleCourbes::Vertical, -1, 1);
        auto p = Donnees(c, c.Notation(e), ModuleCourbes::Parametre, 1, 20);
        ASSERT_TRUE(g->DefinitionGraphe(*x, *y, *p)) << g->RaisonRefus();
        ASSERT_TRUE(g->graphe->EstParametre());
        ASSERT_EQ(g->graphe->serie.size(), 1u);
        const auto& serie = *g->graphe->serie[0];
        EXPECT_EQ(serie.p.front(), 1);
        EXPECT_EQ(serie.p.back(), 20);
        for (int i = 0; i < serie.NombreDePoints(); ++i) {
            c.elements[static_cast<size_t>(e)].valeur = serie.p[static_cast<size_t>(i)];
            EXPECT_PRED2(Proche, serie.x[static_cast<size_t>(i)], c.Tension(vm));
            EXPECT_PRED2(Proche, serie.y[static_cast<size_t>(i)], c.Courant(am));
        }
        EXPECT_EQ(c.Solution(c.Notation(e))->valeur, 10);
    }
}

// Random RC and RL ladders in the sinusoidal regime: the rms output voltage against
// the frequency.
TEST_F(SeriesOracle, AcRmsVoltageAgainstFrequencyMatchesTheComplexNodalSolve) {
    for (unsigned graine = 21; graine <= 25; ++graine) {
        SCOPED_TRACE(graine);
        std::mt19937 rng(graine);
        std::uniform_real_distribution<double> ohms(100, 5000), farads(1e-7, 2e-6), henries(0.01, 0.5);
        auto schema = std::make_shared<CSchemaAC>();
        Circuit c(schema);
        const int K = 3;
        c.Ajouter("CSourceTensionSinus", 0, K, Element::E, 5);
        c.Ajouter("CResistance", 0, 1, Element::R, ohms(rng));
        if (rng() % 2) c.Ajouter("CCondensateur", 1, K, Element::C, farads(rng));
        else c.Ajouter("CInductance", 1, K, Element::L, henries(rng));
        c.Ajouter("CResistance", 1, 2, Element::R, ohms(rng));
        c.Ajouter("CCondensateur", 2, K, Element::C, farads(rng));
        const int vm = c.Ajouter("CVoltmetreSinus", 2, K, Element::Ouvert);
        c.AllumerAvecMasse(K, 1);
        auto f = schema->GetFrequence();
        const double f0 = f->valeur();
        auto g = std::make_shared<CGrapheur>(c.simulateur);
        g->CreationGraphe(400, 300, 20);
        auto x = Donnees(c, f->Notation(), ModuleCourbes::Horizontal, 10, 5000);
        auto y = Donnees(c, c.NotationLecture(vm), ModuleCourbes::Vertical, 0, 6);
        auto p = Donnees(c, "", ModuleCourbes::Parametre, 0, 0);
        ASSERT_TRUE(g->DefinitionGraphe(*x, *y, *p)) << g->RaisonRefus();
        ASSERT_EQ(g->graphe->serie.size(), 1u);
        EXPECT_GT(TotalPoints(*g->graphe), 20u);
        const auto& serie = *g->graphe->serie[0];
        for (int i = 0; i < serie.NombreDePoints(); ++i) {
            const double fi = serie.p[static_cast<size_t>(i)];
            EXPECT_PRED2(Proche, serie.y[static_cast<size_t>(i)], c.Tension(vm, 2 * ConstantesApp::gPi * fi)) << fi;
        }
        EXPECT_EQ(f->valeur(), f0);
        EXPECT_PRED2(Proche, f->pulsation->valeur(), 2 * ConstantesApp::gPi * f0);
    }
}

namespace {

// The calculator with every operating point it asks for written down.
class CalculateurJournal : public CCalculateurCourbe {
public:
    using CCalculateurCourbe::CCalculateurCourbe;
    CPointCourbePtr CalculerPoint(double p) override {
        auto c = CCalculateurCourbe::CalculerPoint(p);
        journal.push_back(*c);
        return c;
    }
    std::vector<CPointCourbe> journal;
};

} // namespace

// A divider with a diode across its lower resistance: the diode conducts while the
// upper resistance is small and blocks beyond R* = E R2 / Us − R2. Two series, cut at
// R* to the bisection's precision, every point on the nodal solve of its state.
TEST_F(SeriesOracle, SeriesAreCutWhereTheDiodeChangesState) {
    Circuit c(std::make_shared<CSchema>());
    const double E = 10, R2 = 1000;
    c.Ajouter("CSourceTension", 0, 3, Element::E, E);
    const int r1 = c.Ajouter("CResistance", 0, 1, Element::R, 1000);
    c.Ajouter("CAmperemetre", 1, 2, Element::E, 0);
    c.Ajouter("CResistance", 2, 3, Element::R, R2);
    const int d = c.Ajouter("CDiode", 2, 3, Element::Ouvert);
    const int vm = c.Ajouter("CVoltmetre", 2, 3, Element::Ouvert);
    c.AllumerAvecMasse(3);
    const double us = std::dynamic_pointer_cast<CDiode>(c.blocs[static_cast<size_t>(d)])->GetTensionSeuil()->valeur;
    const double rEtoile = E * R2 / us - R2;
    auto circuit = c.simulateur->GetCircuit();
    auto liste = circuit->Litteraux();
    std::vector<std::shared_ptr<CLitteral>> l{c.Solution(c.Notation(r1)), c.Solution(c.NotationLecture(vm)),
                                              c.Solution(c.Notation(r1))};
    CalculateurJournal calc(circuit, l, {100, 2 * rEtoile, -1, E, 100, 2 * rEtoile}, {300 / (2 * rEtoile), 20});
    {
        ModuleExpAlg::UtilisationCExpAlg u(liste);
        ASSERT_TRUE(u.Acquise());
        calc.CalculerLesSeries();
    }
    ASSERT_EQ(calc.seriesCalculees.size(), 2u);
    const auto& s1 = *calc.seriesCalculees[0];
    const auto& s2 = *calc.seriesCalculees[1];
    EXPECT_NE(s1.GetReference(), s2.GetReference());
    // Each point on the oracle of the diode's state: conducting (a source of Us) before R*.
    for (const auto* s : {&s1, &s2}) {
        for (int i = 0; i < s->NombreDePoints(); ++i) {
            const double r = s->p[static_cast<size_t>(i)];
            c.elements[static_cast<size_t>(r1)].valeur = r;
            c.elements[static_cast<size_t>(d)] = {s == &s1 ? Element::E : Element::Ouvert, 2, 3, us};
            EXPECT_PRED2(Proche, s->y[static_cast<size_t>(i)], c.Tension(vm)) << r;
            EXPECT_EQ(s == &s1, r <= rEtoile) << r;
        }
    }
    // The cut: the first operating point found in the new state (a0 + h), the last
    // point of the old state before it (a0), and the bracket left by the bisection.
    size_t k = 0;
    while (k < calc.journal.size() && !(calc.journal[k].reference == s2.GetReference() && calc.journal[k].p > s1.p.front())) ++k;
    ASSERT_LT(k, calc.journal.size());
    double a0 = s1.p.front();
    for (size_t q = 0; q < k; ++q)
        if (calc.journal[q].reference == s1.GetReference()) a0 = std::max(a0, calc.journal[q].p);
    const double h = calc.journal[k].p - a0;
    double b = calc.journal[k].p;
    for (const auto& pt : calc.journal)
        if (pt.reference == s2.GetReference() && pt.p > s1.p.back()) b = std::min(b, pt.p);
    const double fin = s1.p.back();
    EXPECT_LT(fin, rEtoile);
    EXPECT_GE(b, rEtoile);
    EXPECT_NEAR(b - fin, h / 32, 1e-9 * h);
    EXPECT_EQ(s2.p.front(), fin + calc.deltaParametreParDefaut);
}

// A phase shown in degrees: the calculator works in radians with the scale per radian,
// so the drawn curve keeps its 2-pixel steps; the series hold degrees.
TEST_F(SeriesOracle, AcPhaseInDegreesAgainstFrequency) {
    App::preferences->SetAnglesAffichesEnDegre(true);
    auto schema = std::make_shared<CSchemaAC>();
    Circuit c(schema);
    const int K = 2;
    c.Ajouter("CSourceTensionSinus", 0, K, Element::E, 5);
    c.Ajouter("CResistance", 0, 1, Element::R, 1000);
    c.Ajouter("CCondensateur", 1, K, Element::C, 1e-6);
    const int vm = c.Ajouter("CVoltmetreSinus", 1, K, Element::Ouvert);
    c.AllumerAvecMasse(K, 1);
    auto g = std::make_shared<CGrapheur>(c.simulateur);
    g->CreationGraphe(400, 300, 20);
    auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(c.blocs[static_cast<size_t>(vm)]->GetLitteral());
    ASSERT_TRUE(complexe && complexe->argument);
    g->DefinirNotationAxe(schema->GetFrequence()->Notation(), ModuleCourbes::Horizontal);
    g->DefinirNotationAxe(complexe->argument->Notation(), ModuleCourbes::Vertical);
    ASSERT_TRUE(g->graphe->axeVertical->AxeEnDegre());
    // A narrow range of phase: the vertical steps bound the sweep.
    CDonneesAxe limites;
    limites.typeAxe = ModuleCourbes::Vertical;
    limites.valeurMinimum = -90;
    limites.valeurMaximum = 1;
    g->ChangementLimitesAxe(limites);
    ASSERT_EQ(g->graphe->serie.size(), 1u);
    const auto& s = *g->graphe->serie[0];
    const double ex = g->graphe->GetEchelles()[0], ey = g->graphe->GetEchelles()[1];
    EXPECT_GT(s.NombreDePoints(), 20);
    for (int i = 0; i < s.NombreDePoints(); ++i) {
        const double f = s.p[static_cast<size_t>(i)];
        std::vector<graphes_test::Complexe> v, courants;
        ASSERT_TRUE(graphes_test::ResoudreNodal(c.nbNoeuds, c.masse, 2 * ConstantesApp::gPi * f, c.elements, v, courants));
        const double phase = std::arg(v[1] - v[2]) * 180 / ConstantesApp::gPi;
        EXPECT_PRED2(Proche, s.y[static_cast<size_t>(i)], phase) << f;
        if (i > 0 && i + 1 < s.NombreDePoints()) {
            const double d = std::max(std::fabs(s.x[static_cast<size_t>(i)] - s.x[static_cast<size_t>(i - 1)]) * ex,
                                      std::fabs(s.y[static_cast<size_t>(i)] - s.y[static_cast<size_t>(i - 1)]) * ey);
            EXPECT_LE(d, 2.0 + 1e-9) << f;
        }
    }
}
