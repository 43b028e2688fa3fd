// The points of a sweep whose polynomials are read once in the swept literal: the same
// series, the same points to a relative 1e-12, as the sweep that evaluates every
// polynomial term by term; each point on a nodal solve written here; seeded random
// meshes in DC and AC (a resistance or the frequency swept), a strip of the size that
// the readings serve by default, and a user's definition over two readings, whether it
// holds the readings' fractions or a tree over the readings themselves.
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GraphesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/DessinCircuit.h"
#include "analysis/GrilleCarree.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "core/ConstantesApp.h"
#include "graphs/CCalculateurCourbe.h"

using graphes_test::Element;

namespace {

// A drawn circuit and its description for the nodal solve.
struct Circuit {
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<dessin_test::Dessin> dessin;
    std::shared_ptr<CSimulateur> simulateur;
    std::vector<std::shared_ptr<CBloc>> blocs;
    std::vector<Element> elements;
    int nbNoeuds = 0, masse = 0;

    explicit Circuit(std::shared_ptr<CSchema> s) : schema(std::move(s)), dessin(std::make_unique<dessin_test::Dessin>(*schema)) {}
    int Ajouter(const std::string& classe, int a, int b, Element::Type t, double valeur = 0) {
        blocs.push_back(dessin->Dipole(classe, a, b));
        elements.push_back({t, std::min(a, b), std::max(a, b), valeur});
        nbNoeuds = std::max({nbNoeuds, a + 1, b + 1});
        return static_cast<int>(elements.size()) - 1;
    }
    // Drawn, its values given, its definitions made (once the drawing has named the
    // components), switched on (regime 1: AC); false when it is not on.
    bool Allumer(int net, int regime, const std::function<std::vector<CDonneesGrandeur>()>& definitions = {}) {
        masse = net;
        dessin->Masse(net);
        dessin->Construire();
        for (size_t k = 0; k < blocs.size(); ++k)
            if (elements[k].valeur != 0) graphes_test::Module(blocs[k]->GetLitteral())->valeur = elements[k].valeur;
        if (definitions) {
            for (auto d : definitions()) EXPECT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
        }
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        if (regime == 1) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        return simulateur->GetCircuit()->EstEnFonctionnement();
    }
    std::shared_ptr<CLitteral> Table(const std::string& n) const {
        return simulateur->GetCircuit()->Litteraux()->GetLitteral(n);
    }
    std::string Notation(int k) const { return blocs[static_cast<size_t>(k)]->GetLitteral()->Notation(); }
    // The plotted literal of element k: itself, its modulus in AC.
    std::shared_ptr<CLitteral> Lecture(int k) const { return graphes_test::Module(Table(Notation(k))); }
    // V(a) − V(b) across element k by the nodal solve at omega, its modulus in AC.
    double Tension(int k, double omega) const {
        std::vector<graphes_test::Complexe> v, i;
        EXPECT_TRUE(graphes_test::ResoudreNodal(nbNoeuds, masse, omega, elements, v, i));
        const auto& e = elements[static_cast<size_t>(k)];
        const auto u = v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)];
        return omega == 0 ? u.real() : std::abs(u);
    }
};

// A sweep of p over [a, b] plotting y against it (x = p), y in [yMin, yMax], on a graph
// of 500 by 300 pixels; the readings it made.
struct Balayage {
    std::shared_ptr<CLitteral> p, y;
    double a, b, yMin, yMax;
};
std::vector<CSeriePtr> Series(const std::shared_ptr<CCircuit>& circuit, const Balayage& s, int* lectures = nullptr) {
    auto frequence = std::dynamic_pointer_cast<CLitteralFrequence>(s.p);
    const double p0 = s.p->valeur;
    CCalculateurCourbe calc(circuit, {s.p, s.y, s.p}, {s.a, s.b, s.yMin, s.yMax, s.a, s.b},
                            {500 / (s.b - s.a), 300 / (s.yMax - s.yMin)});
    {
        ModuleExpAlg::UtilisationCExpAlg utilisation(circuit->Litteraux());
        EXPECT_TRUE(utilisation.Acquise());
        calc.CalculerLesSeries();
    }
    if (frequence) frequence->SetValeur(p0);
    else s.p->valeur = p0;
    circuit->NouveauPointDeFonctionnementDepuis(circuit->NumeroEtatCourant());
    if (lectures) *lectures = calc.formesDeBalayage->NombreDeLectures();
    return calc.seriesCalculees;
}

// Within a relative 1e-12 (of the axis's range, near 0).
bool Proches(double a, double b, double etendue) {
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)) + 1e-12 * etendue;
}

// The series of the readings and of the term by term sweep: the same series, the same
// number of points, each point the same to a relative 1e-12.
void MemesSeries(const std::vector<CSeriePtr>& lues, const std::vector<CSeriePtr>& parTermes, const Balayage& s) {
    ASSERT_FALSE(parTermes.empty());
    ASSERT_EQ(lues.size(), parTermes.size());
    for (size_t k = 0; k < lues.size(); ++k) {
        const CSerie& a = *lues[k];
        const CSerie& b = *parTermes[k];
        ASSERT_EQ(a.GetReference(), b.GetReference()) << k;
        ASSERT_EQ(a.NombreDePoints(), b.NombreDePoints()) << k;
        for (size_t i = 0; i < a.p.size(); ++i) {
            EXPECT_PRED3(Proches, a.p[i], b.p[i], s.b - s.a) << k << " " << i;
            EXPECT_PRED3(Proches, a.x[i], b.x[i], s.b - s.a) << k << " " << i;
            EXPECT_PRED3(Proches, a.y[i], b.y[i], s.yMax - s.yMin) << k << " " << i;
        }
    }
}

// Every point of the series on the nodal solve: `lecture` gives the plotted value at p.
void SurLaResolutionNodale(const std::vector<CSeriePtr>& series, const std::function<double(double p)>& lecture) {
    int points = 0;
    for (const auto& s : series)
        for (size_t i = 0; i < s->p.size(); ++i, ++points)
            EXPECT_PRED2(graphes_test::Proche, s->y[i], lecture(s->p[i])) << s->p[i];
    EXPECT_GT(points, 20);
}

// A random mesh (ten elements at most: the drawing aid gives each a row of the board):
// a source on net 0, a chain of resistors from it to the ground K, each net joined to
// the ground (in AC by a capacitor or an inductor, mostly), the first to the last but
// one; a voltmeter on a random net. The swept resistance: the first of the chain,
// mostly.
struct Maille {
    std::unique_ptr<Circuit> c;
    int voltmetre = -1, balayee = -1;
};
Maille MailleAleatoire(unsigned graine, bool ac) {
    Maille m;
    std::mt19937 rng(graine);
    std::uniform_real_distribution<double> ohms(100, 5000), farads(1e-7, 2e-6), henries(0.01, 0.5);
    std::shared_ptr<CSchema> schema = ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
    m.c = std::make_unique<Circuit>(schema);
    Circuit& c = *m.c;
    const int K = 3 + static_cast<int>(rng() % 2);
    c.Ajouter(ac ? "CSourceTensionSinus" : "CSourceTension", 0, K, Element::E, 5 + static_cast<double>(rng() % 10));
    std::vector<int> r;
    for (int n = 0; n < K; ++n) r.push_back(c.Ajouter("CResistance", n, n + 1, Element::R, ohms(rng)));
    for (int n = 1; n < K; ++n) {
        if (ac && rng() % 4) {
            if (rng() % 3) c.Ajouter("CCondensateur", n, K, Element::C, farads(rng));
            else c.Ajouter("CInductance", n, K, Element::L, henries(rng));
        } else {
            r.push_back(c.Ajouter("CResistance", n, K, Element::R, ohms(rng)));
        }
    }
    r.push_back(c.Ajouter("CResistance", 1, K - 1, Element::R, ohms(rng)));
    m.voltmetre = c.Ajouter(ac ? "CVoltmetreSinus" : "CVoltmetre", 1 + static_cast<int>(rng() % static_cast<unsigned>(K - 1)),
                            K, Element::Ouvert);
    m.balayee = rng() % 3 ? r[0] : r[rng() % r.size()];
    if (!c.Allumer(K, ac ? 1 : 0)) m.c.reset();
    return m;
}

class SeriesLectures : public graphes_test::GraphesTest {};

} // namespace

// Every polynomial read (the shortest too): a resistance swept in DC and in AC, and
// the frequency in AC.
TEST_F(SeriesLectures, RandomMeshesGiveTheTermByTermPointsAndTheNodalSolve) {
    graphes_test::SeuilLectures tous(0);
    for (unsigned graine = 1; graine <= 12; ++graine) {
        const bool ac = graine > 6;
        SCOPED_TRACE("mesh " + std::to_string(graine));
        Maille m = MailleAleatoire(graine, ac);
        ASSERT_TRUE(m.c);
        Circuit& c = *m.c;
        const int k = m.balayee;
        std::vector<Balayage> balayages{{c.Table(c.Notation(k)), c.Lecture(m.voltmetre), 50, 8000, ac ? 0.0 : -16.0, 16}};
        if (ac) {
            auto f = std::dynamic_pointer_cast<CSchemaAC>(c.schema)->GetFrequence();
            balayages.push_back({c.Table(f->Notation()), c.Lecture(m.voltmetre), 10, 20000, 0, 16});
        }
        for (const Balayage& s : balayages) {
            const bool frequence = std::dynamic_pointer_cast<CLitteralFrequence>(s.p) != nullptr;
            SCOPED_TRACE(frequence ? "against the frequency" : "against the resistance");
            int lectures = 0;
            const auto lues = Series(c.simulateur->GetCircuit(), s, &lectures);
            EXPECT_GT(lectures, 0);
            std::vector<CSeriePtr> parTermes;
            {
                graphes_test::SeuilLectures aucune(0, false);
                parTermes = Series(c.simulateur->GetCircuit(), s);
            }
            MemesSeries(lues, parTermes, s);
            const double omega0 = ac ? 2 * ConstantesApp::gPi * c.Table(std::dynamic_pointer_cast<CSchemaAC>(c.schema)
                                                                          ->GetFrequence()
                                                                          ->Notation())
                                                                ->valeur
                                     : 0;
            SurLaResolutionNodale(lues, [&](double p) {
                if (frequence) return c.Tension(m.voltmetre, 2 * ConstantesApp::gPi * p);
                const double avant = c.elements[static_cast<size_t>(k)].valeur;
                c.elements[static_cast<size_t>(k)].valeur = p;
                const double u = c.Tension(m.voltmetre, omega0);
                c.elements[static_cast<size_t>(k)].valeur = avant;
                return u;
            });
        }
    }
}

// A 2 x 7 strip, the size the readings serve by default (its forms of thousands of
// terms), DC and AC, R1 swept, the far corner read.
TEST_F(SeriesLectures, AStripReadByDefaultGivesTheTermByTermPoints) {
    for (const bool ac : {false, true}) {
        SCOPED_TRACE(ac ? "AC" : "DC");
        std::shared_ptr<CSchema> schema = ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
        grille_carree::Options o{2, 7, ac, false, false, ac, false};
        o.serre = true;
        const auto g = grille_carree::Dessiner(*schema, o);
        auto simulateur = std::make_shared<CSimulateur>(schema, 1);
        if (ac) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement());
        auto table = [&circuit](const std::shared_ptr<CBloc>& b) {
            return graphes_test::Module(circuit->Litteraux()->GetLitteral(b->GetLitteral()->Notation()));
        };
        const auto r1 = table(g.horizontale[0][0]);
        const auto u = table(g.voltmetre[0][6]);
        const double e = std::fabs(table(g.source)->valeur);
        const Balayage s{r1, u, 10, 10000, ac ? 0 : -1.05 * e, 1.05 * e};
        int lectures = 0;
        const auto lues = Series(circuit, s, &lectures);
        EXPECT_GT(lectures, 0);
        std::vector<CSeriePtr> parTermes;
        {
            graphes_test::SeuilLectures aucune(CFormesDeBalayage::termesMinimum, false);
            parTermes = Series(circuit, s);
        }
        MemesSeries(lues, parTermes, s);
    }
}

namespace {

// A mesh of four nets with two voltmeters and the definition Q = Ua / Ub over them,
// switched on; the resistance swept joins the two nets read.
struct AvecDefinition {
    std::unique_ptr<Circuit> c;
    int ua = -1, ub = -1, balayee = -1;
};
// The quotient Ua / Ub by the nodal solve with the swept resistance at p.
double Quotient(AvecDefinition& d, double p) {
    auto& e = d.c->elements[static_cast<size_t>(d.balayee)];
    const double avant = e.valeur;
    e.valeur = p;
    const double q = d.c->Tension(d.ua, 0) / d.c->Tension(d.ub, 0);
    e.valeur = avant;
    return q;
}

// The sweep of Q from 50 to 8000 ohms, its vertical axis just around Q's range: the
// steps follow Q's slope.
Balayage SurQ(AvecDefinition& d) {
    double mn = 1e300, mx = -1e300;
    for (double p = 50; p <= 8000; p += 10) {
        mn = std::min(mn, Quotient(d, p));
        mx = std::max(mx, Quotient(d, p));
    }
    const double marge = 0.05 * (mx - mn);
    return {d.c->Table(d.c->Notation(d.balayee)), d.c->Table("Q"), 50, 8000, mn - marge, mx + marge};
}

AvecDefinition Definition(unsigned graine) {
    AvecDefinition d;
    std::mt19937 rng(graine);
    std::uniform_real_distribution<double> ohms(100, 5000);
    d.c = std::make_unique<Circuit>(std::make_shared<CSchema>());
    Circuit& c = *d.c;
    const int K = 4;
    c.Ajouter("CSourceTension", 0, K, Element::E, 12);
    c.Ajouter("CResistance", 0, 1, Element::R, ohms(rng));
    for (int n = 1; n < K; ++n) {
        if (n + 1 < K) {
            const int r = c.Ajouter("CResistance", n, n + 1, Element::R, ohms(rng));
            // Between the two nets read: it moves their quotient.
            if (n == 2) d.balayee = r;
        }
        c.Ajouter("CResistance", n, K, Element::R, ohms(rng));
    }
    c.Ajouter("CResistance", 1, 3, Element::R, ohms(rng));
    d.ua = c.Ajouter("CVoltmetre", 3, K, Element::Ouvert);
    d.ub = c.Ajouter("CVoltmetre", 2, K, Element::Ouvert);
    const int ua = d.ua, ub = d.ub;
    if (!c.Allumer(K, 0, [&c, ua, ub] {
            CDonneesGrandeur q;
            q.notation = "Q";
            q.texteFormule = c.Notation(ua) + "/" + c.Notation(ub);
            return std::vector<CDonneesGrandeur>{q};
        }))
        d.c.reset();
    return d;
}

} // namespace

// Q = Ua / Ub against the resistance between the two nets: through its own formula,
// read or term by term, the same points, each the quotient of the two voltages of the
// nodal solve.
TEST_F(SeriesLectures, ADefinitionOverTwoReadingsGivesTheirQuotient) {
    graphes_test::SeuilLectures tous(0);
    for (unsigned graine = 31; graine <= 34; ++graine) {
        SCOPED_TRACE("mesh " + std::to_string(graine));
        AvecDefinition d = Definition(graine);
        ASSERT_TRUE(d.c);
        Circuit& c = *d.c;
        const Balayage s = SurQ(d);
        ASSERT_TRUE(s.y);
        const auto lues = Series(c.simulateur->GetCircuit(), s);
        std::vector<CSeriePtr> parTermes;
        {
            graphes_test::SeuilLectures aucune(0, false);
            parTermes = Series(c.simulateur->GetCircuit(), s);
        }
        MemesSeries(lues, parTermes, s);
        SurLaResolutionNodale(lues, [&](double p) { return Quotient(d, p); });
    }
}

// The same definition holding instead a tree over the readings themselves (Ua times
// the inverse of Ub, as a definition may be written): every point still the quotient
// of the nodal solve, the readings evaluated before it at each point, and its slope
// taken through theirs.
TEST_F(SeriesLectures, ADefinitionWrittenOverTheReadingsThemselvesFollowsThem) {
    graphes_test::SeuilLectures tous(0);
    for (unsigned graine = 31; graine <= 34; ++graine) {
        SCOPED_TRACE("mesh " + std::to_string(graine));
        AvecDefinition d = Definition(graine);
        ASSERT_TRUE(d.c);
        Circuit& c = *d.c;
        const Balayage s = SurQ(d);
        const auto fractions = Series(c.simulateur->GetCircuit(), s);
        auto circuit = c.simulateur->GetCircuit();
        auto selecteur = circuit->GetSolution()->selecteurEtat;
        {
            ModuleExpAlg::UtilisationCExpAlg utilisation(circuit->Litteraux());
            ASSERT_TRUE(utilisation.Acquise());
            for (int32_t n = 1; n <= selecteur->NombreEtats(); ++n) {
                auto q = selecteur->EtatNumero(n)->litterauxMesures->GetLitteral("Q");
                ASSERT_TRUE(q);
                q->formuleFraction.reset();
                q->formule = ModuleExpAlg::ExpProduit(ModuleExpAlg::ExpLitteral(c.Table(c.Notation(d.ua))),
                                                      ModuleExpAlg::ExpInverse(ModuleExpAlg::ExpLitteral(
                                                          c.Table(c.Notation(d.ub)))));
            }
        }
        // The state's formulas copied again whole.
        selecteur->OublierEtatInstalle();
        circuit->NouveauPointDeFonctionnementDepuis(circuit->NumeroEtatCourant());
        ASSERT_FALSE(s.y->formuleFraction);
        const auto arbre = Series(c.simulateur->GetCircuit(), s);
        SurLaResolutionNodale(arbre, [&](double p) { return Quotient(d, p); });
        // Its slope taken through the readings' own, the steps are those of the
        // definition over the fractions but where the last bit of a slope decides
        // whether a candidate 2 pixels away is taken or halved: as many points, to a
        // few. (Held at 0, the slope would leave the steps to the horizontal axis, and
        // halvings would add a tenth more.)
        ASSERT_EQ(arbre.size(), fractions.size());
        long na = 0, nf = 0;
        for (size_t k = 0; k < arbre.size(); ++k) {
            EXPECT_EQ(arbre[k]->p.front(), fractions[k]->p.front());
            na += arbre[k]->NombreDePoints();
            nf += fractions[k]->NombreDePoints();
        }
        EXPECT_LE(std::labs(na - nf), nf / 100 + 2) << na << " points against " << nf;
    }
}
