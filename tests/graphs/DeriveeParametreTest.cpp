// The slopes of the curve calculator's step control. A small formula is derived as a
// tree, so that the points of the graphs of small circuits are those that the
// calculator always gave (a calculator written here the way it was, with the whole
// operating point at each point and the derivative tree of the quantity's formula,
// gives the same points to the last bit); a larger one numerically, whose points agree
// with those of the tree to rounding. Every way of deriving equals a central
// difference of an independent evaluation: a nodal solve of the circuit, or the
// formula's own value.
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GraphesTestSupport.h"
#include "analysis/EchelleGrande.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CCircuit.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinCircuit.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "graphs/CCalculateurCourbe.h"
#include "graphs/CDeriveeParametre.h"

using graphes_test::Element;
using graphes_test::Seuils;

namespace {

// The calculator as it always was: each point the whole operating point, the slopes
// from the derivative tree of each quantity's formula.
class CalculateurDeToujours : public CCalculateurCourbe {
public:
    using CCalculateurCourbe::CCalculateurCourbe;
    CPointCourbePtr CalculerPoint(double p) override {
        auto c = std::make_shared<CPointCourbe>();
        c->p = p;
        DonnerValeurParametre(p);
        c->reference = circuit->NouveauPointDeFonctionnement();
        if (c->reference < 1) return c;
        c->x = xLitt->valeur;
        c->y = yLitt->valeur;
        c->defini = true;
        c->dansCadreCourbe = !(c->x < xMin || c->x > xMax || c->y < yMin || c->y > yMax);
        return c;
    }
    void CalculerFonctionsDerivees() override {
        deriveeX = CDeriveeParametre::Symbolique(*xLitt, pLitt);
        deriveeY = CDeriveeParametre::Symbolique(*yLitt, pLitt);
    }
};

// A circuit drawn and switched on with its oracle: a resistance swept, a voltmeter read.
struct Circuit {
    std::shared_ptr<CSchema> schema = std::make_shared<CSchema>();
    std::shared_ptr<CSimulateur> simulateur;
    std::vector<std::shared_ptr<CBloc>> blocs;
    std::vector<Element> elements;
    int nbNoeuds = 0, masse = 0;
    int balaye = -1, lu = -1;
    double ex = 0, ey = 0;  // the scales of the last series computed

    std::shared_ptr<CLitteral> Solution(int k) const {
        return simulateur->GetCircuit()->Litteraux()->GetLitteral(blocs[static_cast<size_t>(k)]->GetLitteral()->Notation());
    }
    // V(a) − V(b) of the read element with the swept one at r.
    double Tension(double r) {
        elements[static_cast<size_t>(balaye)].valeur = r;
        std::vector<graphes_test::Complexe> v, i;
        EXPECT_TRUE(graphes_test::ResoudreNodal(nbNoeuds, masse, 0, elements, v, i));
        const auto& e = elements[static_cast<size_t>(lu)];
        return (v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)]).real();
    }
};

// A source, a chain of K resistors and two shunts drawn at random, a voltmeter on a
// node of the chain; one of the resistors swept.
std::unique_ptr<Circuit> Reseau(unsigned graine) {
    auto c = std::make_unique<Circuit>();
    std::mt19937 rng(graine);
    std::uniform_real_distribution<double> ohms(100, 5000), volts(5, 15);
    const int K = 3 + static_cast<int>(rng() % 2);
    dessin_test::Dessin d(*c->schema);
    auto ajouter = [&](const std::string& classe, int a, int b, Element::Type t, double v) {
        c->blocs.push_back(d.Dipole(classe, a, b));
        c->elements.push_back({t, std::min(a, b), std::max(a, b), v});
        c->nbNoeuds = std::max({c->nbNoeuds, a + 1, b + 1});
        return static_cast<int>(c->elements.size()) - 1;
    };
    ajouter("CSourceTension", 0, K, Element::E, volts(rng));
    std::vector<int> resistances;
    for (int n = 0; n < K; ++n) resistances.push_back(ajouter("CResistance", n, n + 1, Element::R, ohms(rng)));
    for (int k = 0; k < 2; ++k)
        resistances.push_back(ajouter("CResistance", 1 + static_cast<int>(rng() % static_cast<unsigned>(K - 1)), K,
                                      Element::R, ohms(rng)));
    c->lu = ajouter("CVoltmetre", 1 + static_cast<int>(rng() % static_cast<unsigned>(K - 1)), K, Element::Ouvert, 0);
    c->balaye = resistances[rng() % resistances.size()];
    c->masse = K;
    d.Masse(K);
    d.Construire();
    for (size_t k = 0; k < c->blocs.size(); ++k)
        if (c->elements[k].valeur != 0) c->blocs[k]->GetLitteral()->valeur = c->elements[k].valeur;
    c->simulateur = std::make_shared<CSimulateur>(c->schema, 1);
    c->simulateur->ResolutionCircuit();
    return c;
}

// The large ladder of n sections, R1 swept, the last node read.
std::unique_ptr<Circuit> Echelle(int n, unsigned graine) {
    auto c = std::make_unique<Circuit>();
    c->blocs = echelle_grande::Echelle(*c->schema, n);
    std::mt19937 rng(graine);
    std::uniform_real_distribution<double> ohms(100, 10000);
    c->elements.push_back({Element::E, 0, 1, c->blocs[0]->GetLitteral()->valeur});
    for (int k = 1; k <= n; ++k) {
        for (int m : {2 * k - 1, 2 * k}) c->blocs[static_cast<size_t>(m)]->GetLitteral()->valeur = ohms(rng);
        c->elements.push_back({Element::R, k, k + 1, c->blocs[static_cast<size_t>(2 * k - 1)]->GetLitteral()->valeur});
        c->elements.push_back({Element::R, 0, k + 1, c->blocs[static_cast<size_t>(2 * k)]->GetLitteral()->valeur});
    }
    c->elements.push_back({Element::Ouvert, 0, n + 1, 0});
    c->nbNoeuds = n + 2;
    c->balaye = 1;
    c->lu = 2 * n + 1;
    c->simulateur = std::make_shared<CSimulateur>(c->schema, 0);
    c->simulateur->ResolutionCircuit();
    return c;
}

// The series of the reading against the swept resistance from 50 ohms to 8 kilohms,
// by the calculator C.
template <class C>
std::vector<CSeriePtr> Series(Circuit& c) {
    auto circuit = c.simulateur->GetCircuit();
    auto r = c.Solution(c.balaye), u = c.Solution(c.lu);
    const double r0 = r->valeur;
    const double lu = u->valeur;
    const double e = std::fabs(lu) * 4 + 1;
    c.ex = 500 / 7950.0;
    c.ey = 300 / (2 * e);
    C calc(circuit, {r, u, r}, {50, 8000, -e, e, 50, 8000}, {c.ex, c.ey});
    {
        ModuleExpAlg::UtilisationCExpAlg utilisation(circuit->Litteraux());
        EXPECT_TRUE(utilisation.Acquise());
        calc.CalculerLesSeries();
    }
    r->valeur = r0;
    circuit->NouveauPointDeFonctionnement();
    return calc.seriesCalculees;
}

class DeriveeParametre : public graphes_test::GraphesTest {};

} // namespace

TEST_F(DeriveeParametre, SmallCircuitsKeepTheirPointsToTheLastBit) {
    std::vector<std::unique_ptr<Circuit>> circuits;
    for (unsigned graine = 1; graine <= 8; ++graine) circuits.push_back(Reseau(graine));
    circuits.push_back(Echelle(2, 21));
    circuits.push_back(Echelle(3, 22));
    for (size_t k = 0; k < circuits.size(); ++k) {
        SCOPED_TRACE("circuit " + std::to_string(k));
        auto& c = *circuits[k];
        ASSERT_TRUE(c.simulateur->GetCircuit()->EstEnFonctionnement());
        // The formula is small: derived as a tree.
        auto d = CDeriveeParametre::De(*c.Solution(c.lu), c.Solution(c.balaye));
        EXPECT_EQ(d->GetMethode(), CDeriveeParametre::Methode::Arbre);
        const auto avant = Series<CalculateurDeToujours>(c);
        const auto maintenant = Series<CCalculateurCourbe>(c);
        ASSERT_FALSE(avant.empty());
        ASSERT_EQ(maintenant.size(), avant.size());
        for (size_t s = 0; s < avant.size(); ++s) {
            EXPECT_EQ(maintenant[s]->GetReference(), avant[s]->GetReference());
            EXPECT_EQ(maintenant[s]->p, avant[s]->p);
            EXPECT_EQ(maintenant[s]->x, avant[s]->x);
            EXPECT_EQ(maintenant[s]->y, avant[s]->y);
        }
    }
}

// Derived numerically (every threshold 0), the same circuits and ladders of three and
// four sections give the curve of the tree derivative: the same series over the same
// range, about as many points, each on the nodal solve, each move within 2 pixels. (Not
// point for point: a step aims at a move of exactly 2 pixels, so the last bit of a
// slope may decide whether a candidate is taken or halved.)
TEST_F(DeriveeParametre, NumericSlopesDrawTheCurveOfTheTree) {
    std::vector<std::unique_ptr<Circuit>> circuits;
    for (unsigned graine = 1; graine <= 8; ++graine) circuits.push_back(Reseau(graine));
    circuits.push_back(Echelle(3, 22));
    circuits.push_back(Echelle(4, 23));
    for (size_t k = 0; k < circuits.size(); ++k) {
        SCOPED_TRACE("circuit " + std::to_string(k));
        auto& c = *circuits[k];
        const auto arbre = Series<CalculateurDeToujours>(c);
        Seuils numerique(0, 0);
        EXPECT_EQ(CDeriveeParametre::De(*c.Solution(c.lu), c.Solution(c.balaye))->GetMethode(),
                  CDeriveeParametre::Methode::Fraction);
        const auto nombres = Series<CCalculateurCourbe>(c);
        ASSERT_EQ(nombres.size(), arbre.size());
        const double signe = c.Solution(c.lu)->valeur * c.Tension(c.Solution(c.balaye)->valeur) < 0 ? -1 : 1;
        for (size_t s = 0; s < arbre.size(); ++s) {
            const auto& a = *arbre[s];
            const auto& b = *nombres[s];
            EXPECT_NEAR(b.p.front(), a.p.front(), 1e-9 * a.p.front());
            EXPECT_NEAR(b.p.back(), a.p.back(), 1e-9 * a.p.back());
            EXPECT_LE(std::abs(b.NombreDePoints() - a.NombreDePoints()), std::max(3, a.NombreDePoints() / 100));
            for (int i = 0; i < b.NombreDePoints(); ++i) {
                const auto u = static_cast<size_t>(i);
                EXPECT_PRED2(graphes_test::Proche, b.y[u], signe * c.Tension(b.p[u])) << b.p[u];
                // Every accepted move (all but the closing one) within 2 pixels.
                if (i > 0 && i + 1 < b.NombreDePoints()) {
                    const double d = std::max(std::fabs(b.x[u] - b.x[u - 1]) * c.ex, std::fabs(b.y[u] - b.y[u - 1]) * c.ey);
                    EXPECT_LE(d, 2.0) << b.p[u];
                }
            }
        }
    }
}

// At swept values drawn at random, both derivatives of the reading equal the central
// difference of the nodal solve.
TEST_F(DeriveeParametre, SlopesEqualTheDifferenceOfTheNodalSolve) {
    std::vector<std::unique_ptr<Circuit>> circuits;
    for (unsigned graine = 31; graine <= 36; ++graine) circuits.push_back(Reseau(graine));
    circuits.push_back(Echelle(6, 37));
    std::mt19937 rng(38);
    std::uniform_real_distribution<double> ohms(60, 9000);
    for (size_t k = 0; k < circuits.size(); ++k) {
        SCOPED_TRACE("circuit " + std::to_string(k));
        auto& c = *circuits[k];
        auto circuit = c.simulateur->GetCircuit();
        auto r = c.Solution(c.balaye);
        auto u = c.Solution(c.lu);
        const double r0 = r->valeur;
        const double signe = u->valeur * c.Tension(r0) < 0 ? -1 : 1;
        auto numerique = [&] {
            Seuils s(0, 0);
            return CDeriveeParametre::De(*u, r);
        }();
        EXPECT_EQ(numerique->GetMethode(), CDeriveeParametre::Methode::Fraction);
        // The six-section ladder's tree derivative is far too large: its fraction only.
        auto arbre = k + 1 < circuits.size() ? CDeriveeParametre::Symbolique(*u, r) : nullptr;
        for (int essai = 0; essai < 6; ++essai) {
            const double x = ohms(rng), h = x * 1e-5;
            const double attendue = signe * (c.Tension(x + h) - c.Tension(x - h)) / (2 * h);
            r->valeur = x;
            ASSERT_GE(circuit->NouveauPointDeFonctionnement(), 1);
            ModuleExpAlg::errExp = 1;
            EXPECT_NEAR(numerique->ValeurNumerique(), attendue, 1e-6 * std::fabs(attendue) + 1e-15) << x;
            if (arbre) {
                EXPECT_NEAR(arbre->ValeurNumerique(), attendue, 1e-6 * std::fabs(attendue) + 1e-15) << x;
            }
            EXPECT_EQ(ModuleExpAlg::errExp, 1);
        }
        r->valeur = r0;
        circuit->NouveauPointDeFonctionnement();
    }
}

// A formula with every function and operation, derived by the walk of its tree (no
// fraction, above the node threshold) and as a tree: both equal the central difference
// of the formula's own value; a divisor or an argument outside the domain leaves the
// same error as the evaluation.
TEST_F(DeriveeParametre, TheWalkDerivesEveryFunction) {
    using namespace ModuleExpAlg;
    auto p = std::make_shared<CLitteral>("p", 0.7);
    auto q = std::make_shared<CLitteral>("q", 1.3);
    auto y = std::make_shared<CLitteral>("y", 0.0);
    auto P = [&] { return ExpLitteral(p); };
    auto Q = [&] { return ExpLitteral(q); };
    using F = std::function<PExpAlg()>;
    const std::vector<F> formules = {
        [&] { return ExpProduit(ExpFonction(OperateurExpAlg::kSin, ExpProduit(P(), Q()), false), ExpInverse(ExpSomme(P(), Q()))); },
        [&] { return ExpSomme(ExpFonction(OperateurExpAlg::kCos, P(), false), ExpPuissance(ExpSomme(P(), ExpNombre(2)), ExpNombre(3))); },
        [&] { return ExpFonction(OperateurExpAlg::kTan, ExpProduit(ExpNombre(0.5), P()), false); },
        [&] { return ExpProduit(ExpFonction(OperateurExpAlg::kAtn, P(), false), Q()); },
        [&] { return ExpFonction(OperateurExpAlg::kLn, ExpSomme(ExpProduit(P(), P()), Q()), false); },
        [&] { return ExpFonction(OperateurExpAlg::kExp, ExpOpposee(ExpProduit(P(), Q())), false); },
        [&] { return ExpRacine(ExpSomme(P(), ExpNombre(3))); },
        [&] { return ExpFonction(OperateurExpAlg::kAbs, ExpDifference(P(), Q()), false); },
        [&] { return ExpProduit(ExpPuissance(Q(), ExpNombre(2)), ExpInverse(ExpPuissance(P(), ExpNombre(2)))); },
    };
    std::mt19937 rng(41);
    std::uniform_real_distribution<double> valeurs(0.2, 2.5);
    for (size_t k = 0; k < formules.size(); ++k) {
        SCOPED_TRACE("formula " + std::to_string(k));
        y->formule = formules[k]();
        Seuils parcours(0, 0);
        auto walk = CDeriveeParametre::De(*y, p);
        ASSERT_EQ(walk->GetMethode(), CDeriveeParametre::Methode::Parcours);
        auto arbre = CDeriveeParametre::Symbolique(*y, p);
        for (int essai = 0; essai < 5; ++essai) {
            const double x = valeurs(rng), h = 1e-6;
            q->valeur = valeurs(rng);
            ModuleExpAlg::errExp = 1;
            p->valeur = x + h;
            const double plus = y->formule->ValeurNumerique();
            p->valeur = x - h;
            const double moins = y->formule->ValeurNumerique();
            p->valeur = x;
            const double attendue = (plus - moins) / (2 * h);
            EXPECT_NEAR(walk->ValeurNumerique(), attendue, 1e-6 * std::fabs(attendue) + 1e-8);
            EXPECT_NEAR(arbre->ValeurNumerique(), attendue, 1e-6 * std::fabs(attendue) + 1e-8);
            EXPECT_EQ(ModuleExpAlg::errExp, 1);
        }
    }
    // ln(p² + q) for p² + q not positive, 1/(p - q) at p = q.
    p->valeur = 1.0;
    q->valeur = -2.0;
    y->formule = formules[4]();
    {
        Seuils parcours(0, 0);
        ModuleExpAlg::errExp = 1;
        CDeriveeParametre::De(*y, p)->ValeurNumerique();
        EXPECT_EQ(ModuleExpAlg::errExp, 12);
        q->valeur = 1.0;
        y->formule = ExpInverse(ExpDifference(P(), Q()));
        ModuleExpAlg::errExp = 1;
        EXPECT_EQ(CDeriveeParametre::De(*y, p)->ValeurNumerique(), 0.0);
        EXPECT_EQ(ModuleExpAlg::errExp, 7);
    }
    ModuleExpAlg::errExp = 1;
    y->formule.reset();
}

namespace {

// A circuit of one quantity y given by its formula over the parameter p.
class CircuitFormule : public CCircuit {
public:
    CircuitFormule() : CCircuit(std::make_shared<CSolution>(0, std::make_shared<CStructure>(0))) {
        liste->Ajouter(p, true);
        liste->Ajouter(y, true);
    }
    ~CircuitFormule() override { y->formule.reset(); }
    int32_t NouveauPointDeFonctionnement() override {
        ModuleExpAlg::errExp = 1;
        const double v = y->formule->ValeurNumerique();
        if (ModuleExpAlg::errExp != 1) {
            ModuleExpAlg::errExp = 1;
            return 0;
        }
        y->valeur = v;
        return 1;
    }
    std::shared_ptr<CLitteral> p = std::make_shared<CLitteral>("p", 0.0);
    std::shared_ptr<CLitteral> y = std::make_shared<CLitteral>("y", 0.0);
    std::shared_ptr<CListeLitteraux> liste = std::make_shared<CListeLitteraux>(0);
};

} // namespace

// y = (3 p)^0.5 as a plain power node, the way a formula that a student types may hold
// it: the builders cannot derive it (they take whole exponents only), so the tree is
// walked, even though it is small; the sweep draws it from p = 0, where the slope is
// infinite, within 2 pixels.
TEST_F(DeriveeParametre, APowerThatIsNotWholeIsWalked) {
    using namespace ModuleExpAlg;
    auto c = std::make_shared<CircuitFormule>();
    auto racine = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kPuissance);
    racine->operande = {ExpProduit(ExpNombre(3), ExpLitteral(c->p)), ExpNombre(0.5)};
    c->y->formule = racine;
    auto d = CDeriveeParametre::De(*c->y, c->p);
    ASSERT_EQ(d->GetMethode(), CDeriveeParametre::Methode::Parcours);
    for (double x : {0.3, 1.0, 7.5}) {
        c->p->valeur = x;
        ModuleExpAlg::errExp = 1;
        EXPECT_NEAR(d->ValeurNumerique(), 1.5 / std::sqrt(3 * x), 1e-12);
        EXPECT_EQ(ModuleExpAlg::errExp, 1);
    }
    ModuleExpAlg::UtilisationCExpAlg u(c->liste);
    ASSERT_TRUE(u.Acquise());
    CCalculateurCourbe calc(c, {c->p, c->y, c->p}, {0, 10, 0, 6, 0, 10}, {40, 50});
    calc.CalculerLesSeries();
    ASSERT_EQ(calc.seriesCalculees.size(), 1u);
    const auto& s = *calc.seriesCalculees[0];
    EXPECT_EQ(s.p.front(), 0);
    EXPECT_EQ(s.p.back(), 10);
    for (int i = 0; i < s.NombreDePoints(); ++i) {
        const auto k = static_cast<size_t>(i);
        EXPECT_DOUBLE_EQ(s.y[k], std::sqrt(3 * s.p[k]));
        if (i > 0 && i + 1 < s.NombreDePoints()) {
            EXPECT_LE(std::max(std::fabs(s.x[k] - s.x[k - 1]) * 40, std::fabs(s.y[k] - s.y[k - 1]) * 50), 2.0);
        }
    }
}
