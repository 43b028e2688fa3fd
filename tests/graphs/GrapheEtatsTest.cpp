// The graph of circuits of several states (diodes, amplifiers that saturate, a
// transistor): each point's operating point is sought among the states as the whole
// operating point seeks it, with only what that search and the graph read evaluated.
// The points are those of the whole operating point to the last bit, and those of a
// nodal solve written here in the state that the circuit's rules choose; after a
// refresh the circuit is back in its own operating point, even where several states
// hold for its values; a stop at any depth of a long sweep leaves nothing half made.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>

#include "GraphesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinCircuit.h"
#include "circuit/CAmpliOp.h"
#include "circuit/CDiode.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "core/ConstantesApp.h"
#include "graphs/CCalculateurCourbe.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CGrapheur.h"
#include "graphs/EchelleEtats.h"
#include "platform/Thread.h"

using graphes_test::Axe;
using graphes_test::Element;
using graphes_test::Module;
using graphes_test::Proche;

namespace {

// A drawn circuit and, for its two-terminal parts, its oracle description.
struct Circuit {
    std::shared_ptr<CSchema> schema = std::make_shared<CSchema>();
    std::unique_ptr<dessin_test::Dessin> dessin = std::make_unique<dessin_test::Dessin>(*schema);
    std::shared_ptr<CSimulateur> simulateur;
    std::vector<std::shared_ptr<CBloc>> blocs;
    std::vector<Element> elements;
    std::vector<int> diodes;  // element indexes
    int nbNoeuds = 0;
    int masse = 0;

    int Ajouter(const std::string& classe, int a, int b, Element::Type t, double valeur = 0) {
        blocs.push_back(dessin->Dipole(classe, a, b));
        elements.push_back({t, std::min(a, b), std::max(a, b), valeur});
        nbNoeuds = std::max({nbNoeuds, a + 1, b + 1});
        if (classe == "CDiode") diodes.push_back(static_cast<int>(elements.size()) - 1);
        return static_cast<int>(elements.size()) - 1;
    }
    bool Allumer(int net) {
        masse = net;
        dessin->Masse(net);
        dessin->Construire();
        for (size_t k = 0; k < blocs.size(); ++k)
            if (elements[k].valeur != 0) blocs[k]->GetLitteral()->valeur = elements[k].valeur;
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        return simulateur->GetCircuit()->EstEnFonctionnement();
    }
    std::shared_ptr<CCircuit> Facade() const { return simulateur->GetCircuit(); }
    std::shared_ptr<CLitteral> Table(const std::shared_ptr<CBloc>& b) const {
        return Facade()->Litteraux()->GetLitteral(b->GetLitteral()->Notation());
    }
    double Seuil(int diode) const {
        return std::dynamic_pointer_cast<CDiode>(blocs[static_cast<size_t>(diode)])->GetTensionSeuil()->valeur;
    }
};

// The calculator as it was before the sweeps had points of their own: each point the
// whole operating point.
class CalculateurEntier : public CCalculateurCourbe {
public:
    using CCalculateurCourbe::CCalculateurCourbe;
    CPointCourbePtr CalculerPoint(double p) override {
        auto c = std::make_shared<CPointCourbe>();
        c->p = p;
        DonnerValeurParametre(p);
        c->reference = circuit->NouveauPointDeFonctionnement();
        if (c->reference < 1) return c;
        for (const auto* l : {xLitt.get(), yLitt.get()})
            if (const auto* d = dynamic_cast<const CLitteralCompose*>(l); d && d->erreurValeur != 1) return c;
        c->x = xLitt->valeur;
        c->y = yLitt->valeur;
        c->defini = true;
        c->dansCadreCourbe = !(c->x < xMin || c->x > xMax || c->y < yMin || c->y > yMax);
        return c;
    }
};

// Bit for bit.
bool Memes(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Balayage {
    std::shared_ptr<CLitteral> x, y;
    double xMin, xMax, yMin, yMax;
};

// The series of a calculator of type C over the sweep, from the circuit's operating
// point, which is put back afterwards (the swept value and the state).
template <typename C>
std::vector<CSeriePtr> Series(const Circuit& c, const Balayage& b) {
    auto circuit = c.Facade();
    const int32_t etat = circuit->NumeroEtatCourant();
    const double p0 = b.x->valeur;
    C calc(circuit, {b.x, b.y, b.x}, {b.xMin, b.xMax, b.yMin, b.yMax, b.xMin, b.xMax},
           {400 / (b.xMax - b.xMin), 300 / (b.yMax - b.yMin)});
    {
        ModuleExpAlg::UtilisationCExpAlg u(circuit->Litteraux());
        EXPECT_TRUE(u.Acquise());
        calc.CalculerLesSeries();
    }
    if (auto f = std::dynamic_pointer_cast<CLitteralFrequence>(b.x)) f->SetValeur(p0);
    else b.x->valeur = p0;
    EXPECT_GE(circuit->NouveauPointDeFonctionnementDepuis(etat), 1);
    return calc.seriesCalculees;
}

std::string Texte(const std::vector<CSeriePtr>& series) {
    std::ostringstream o;
    for (const auto& s : series) o << "[" << s->GetReference() << ": " << s->NombreDePoints() << "]";
    return o.str();
}

void ComparerAuPointEntier(const Circuit& c, const Balayage& b, int& changements) {
    const auto entieres = Series<CalculateurEntier>(c, b);
    const double y0 = b.y->valeur;
    const auto series = Series<CCalculateurCourbe>(c, b);
    EXPECT_TRUE(Memes(b.y->valeur, y0));
    ASSERT_EQ(series.size(), entieres.size()) << Texte(series) << " against " << Texte(entieres);
    ASSERT_FALSE(series.empty());
    for (size_t k = 0; k < series.size(); ++k) {
        const auto& s = *series[k];
        const auto& e = *entieres[k];
        ASSERT_EQ(s.GetReference(), e.GetReference()) << k;
        ASSERT_EQ(s.NombreDePoints(), e.NombreDePoints()) << k;
        for (size_t i = 0; i < s.p.size(); ++i) {
            EXPECT_TRUE(Memes(s.p[i], e.p[i])) << k << " " << i << ": " << s.p[i] << " " << e.p[i];
            EXPECT_TRUE(Memes(s.x[i], e.x[i])) << k << " " << i;
            EXPECT_TRUE(Memes(s.y[i], e.y[i])) << k << " " << i << ": " << s.y[i] << " " << e.y[i];
        }
        if (k > 0 && s.GetReference() != series[k - 1]->GetReference()) ++changements;
    }
}

// A chain of resistors from a source to the ground, shunts to the ground, a diode from
// a node to the ground and maybe one between two random nets, a voltmeter on a random
// node; the swept resistance.
struct Aleatoire {
    Circuit c;
    int balaye = 0, lecture = 0;
    double E = 0;
};

std::unique_ptr<Aleatoire> CircuitAleatoire(unsigned graine) {
    auto a = std::make_unique<Aleatoire>();
    std::mt19937 rng(graine);
    std::uniform_real_distribution<double> ohms(100, 5000), volts(2, 15);
    const int K = 3 + static_cast<int>(rng() % 3);  // nets 0..K, the ground K
    auto& c = a->c;
    a->E = volts(rng);
    c.Ajouter("CSourceTension", 0, K, Element::E, a->E);
    std::vector<int> r;
    for (int n = 0; n < K; ++n) r.push_back(c.Ajouter("CResistance", n, n + 1, Element::R, ohms(rng)));
    for (int k = 0; k < 2; ++k) {
        const int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(K - 1));
        r.push_back(c.Ajouter("CResistance", n, K, Element::R, ohms(rng)));
    }
    // A diode from a node to the ground, forward for the source's current, and maybe
    // one between two random nets.
    c.Ajouter("CDiode", 1 + static_cast<int>(rng() % static_cast<unsigned>(K - 1)), K, Element::Ouvert);
    if (rng() % 2) {
        const int n1 = static_cast<int>(rng() % static_cast<unsigned>(K + 1));
        int n2 = static_cast<int>(rng() % static_cast<unsigned>(K));
        if (n2 >= n1) ++n2;
        c.Ajouter("CDiode", n1, n2, Element::Ouvert);
    }
    a->lecture = c.Ajouter("CVoltmetre", 1 + static_cast<int>(rng() % static_cast<unsigned>(K - 1)), K, Element::Ouvert);
    // Mostly the resistor between the source and the rest, which takes the diodes across
    // their thresholds.
    a->balaye = rng() % 3 ? r[0] : r[rng() % r.size()];
    if (!c.Allumer(K)) return nullptr;
    return a;
}

class GrapheEtats : public graphes_test::GraphesTest {};

} // namespace

// Random networks with diodes, ladders headed by an amplifier that saturates along the
// sweep, a transistor's bias, a comparator with hysteresis: every series, every point,
// every abscissa as the whole operating point gives them.
TEST_F(GrapheEtats, PointsAreThoseOfTheWholeOperatingPointToTheLastBit) {
    int changements = 0;
    for (unsigned graine = 1; graine <= 12; ++graine) {
        SCOPED_TRACE("random network " + std::to_string(graine));
        auto a = CircuitAleatoire(graine);
        if (!a) continue;
        auto& c = a->c;
        ComparerAuPointEntier(c, {c.Table(c.blocs[static_cast<size_t>(a->balaye)]),
                                  c.Table(c.blocs[static_cast<size_t>(a->lecture)]), 10, 30000, -a->E - 1, a->E + 1},
                              changements);
    }
    for (unsigned graine = 21; graine <= 24; ++graine) {
        SCOPED_TRACE("amplifier ladder " + std::to_string(graine));
        std::mt19937 rng(graine);
        std::uniform_real_distribution<double> ohms(200, 3000);
        Circuit c;
        const auto e = echelle_etats::Dessiner(*c.schema, 2 + static_cast<int>(graine % 2), echelle_etats::Tete::Ampli);
        for (const auto& b : e.serie) b->GetLitteral()->valeur = ohms(rng);
        for (const auto& b : e.shunt) b->GetLitteral()->valeur = ohms(rng);
        e.rg->GetLitteral()->valeur = ohms(rng);
        c.simulateur = std::make_shared<CSimulateur>(c.schema, 1);
        c.simulateur->ResolutionCircuit();
        ASSERT_TRUE(c.Facade()->EstEnFonctionnement());
        ComparerAuPointEntier(c, {c.Table(e.rf), c.Table(e.voltmetre), 10, 20000, -16, 16}, changements);
    }
    for (unsigned graine = 31; graine <= 34; ++graine) {
        // In AC, a capacitor from the input - to the ground: the amplifier saturates
        // beyond a frequency, where the points are undefined; the modulus of the last
        // node against the frequency, then against Rf.
        SCOPED_TRACE("AC amplifier ladder " + std::to_string(graine));
        std::mt19937 rng(graine);
        // Linear at the circuit's own frequency (50 Hz), saturated from a few hundred.
        std::uniform_real_distribution<double> ohms(200, 1000), farads(2e-7, 1e-6);
        Circuit c;
        auto schema = std::make_shared<CSchemaAC>();
        c.schema = schema;
        c.dessin = std::make_unique<dessin_test::Dessin>(*schema);
        const auto e = echelle_etats::Dessiner(*schema, 2 + static_cast<int>(graine % 2), echelle_etats::Tete::Ampli, true);
        for (const auto& b : e.serie) b->GetLitteral()->valeur = ohms(rng);
        for (const auto& b : e.shunt) Module(b->GetLitteral())->valeur = farads(rng);
        Module(e.rg->GetLitteral())->valeur = farads(rng);
        e.rf->GetLitteral()->valeur = ohms(rng);
        c.simulateur = std::make_shared<CSimulateur>(c.schema, 1);
        c.simulateur->NouveauRegime(1, c.schema);
        c.simulateur->ResolutionCircuit();
        ASSERT_TRUE(c.Facade()->EstEnFonctionnement()) << c.Facade()->MessageErreurResolution();
        auto lecture = c.Facade()->Litteraux()->GetLitteral(Module(e.voltmetre->GetLitteral())->Notation());
        auto frequence = c.Facade()->Litteraux()->GetLitteral(schema->GetFrequence()->Notation());
        ASSERT_TRUE(lecture && frequence);
        ComparerAuPointEntier(c, {frequence, lecture, 10, 20000, 0, 20}, changements);
        ComparerAuPointEntier(c, {c.Table(e.rf), lecture, 10, 20000, 0, 20}, changements);
    }
    {
        SCOPED_TRACE("transistor bias");
        // The supply on net 0, the base on 1, the collector on 2, the emitter on 3.
        Circuit c;
        c.blocs.push_back(c.dessin->Dipole("CSourceTension", 0, 4));
        auto r1 = c.dessin->Dipole("CResistance", 0, 1);
        auto r2 = c.dessin->Dipole("CResistance", 1, 4);
        auto rc = c.dessin->Dipole("CResistance", 0, 2);
        auto re = c.dessin->Dipole("CResistance", 3, 4);
        auto v = c.dessin->Dipole("CVoltmetre", 2, 3);
        c.dessin->Masse(4);
        c.dessin->Tripole("CTransistor", 1, 2, 3);
        c.dessin->Construire();
        c.blocs[0]->GetLitteral()->valeur = 12;
        r1->GetLitteral()->valeur = 47e3;
        r2->GetLitteral()->valeur = 10e3;
        rc->GetLitteral()->valeur = 4.7e3;
        re->GetLitteral()->valeur = 1e3;
        c.simulateur = std::make_shared<CSimulateur>(c.schema, 1);
        c.simulateur->ResolutionCircuit();
        ASSERT_TRUE(c.Facade()->EstEnFonctionnement()) << c.Facade()->MessageErreurResolution();
        ComparerAuPointEntier(c, {c.Table(r2), c.Table(v), 100, 100e3, -13, 13}, changements);
    }
    {
        SCOPED_TRACE("comparator with hysteresis");
        // The input - on the source, the input + on the divider from the output: where
        // several states hold, the one a point takes depends on the previous point's.
        Circuit c;
        auto source = c.dessin->Dipole("CSourceTension", 0, 3);
        c.dessin->Dipole("CResistance", 1, 2);
        c.dessin->Dipole("CResistance", 1, 3);
        auto sortie = c.dessin->Dipole("CVoltmetre", 2, 3);
        c.dessin->Masse(3);
        c.dessin->Tripole("CAmpliOp", 0, 1, 2);
        c.dessin->Construire();
        source->GetLitteral()->valeur = 1;
        c.simulateur = std::make_shared<CSimulateur>(c.schema, 1);
        c.simulateur->ResolutionCircuit();
        ASSERT_TRUE(c.Facade()->EstEnFonctionnement()) << c.Facade()->MessageErreurResolution();
        for (const auto& [a, b] : {std::pair{-20.0, 20.0}, std::pair{-1.0, 1.1}, std::pair{0.9, 20.0}})
            ComparerAuPointEntier(c, {c.Table(source), c.Table(sortie), a, b, -16, 16}, changements);
    }
    EXPECT_GE(changements, 10);
}

namespace {

// The oracle's state of every diode (true: on) and its solve, when the rules accept it:
// a diode off has at most its threshold across it, a diode on a current forward.
bool SolutionAcceptee(const Circuit& c, const std::vector<bool>& passantes, std::vector<graphes_test::Complexe>& v) {
    auto el = c.elements;
    for (size_t k = 0; k < c.diodes.size(); ++k) {
        auto& d = el[static_cast<size_t>(c.diodes[k])];
        d.type = passantes[k] ? Element::E : Element::Ouvert;
        d.valeur = c.Seuil(c.diodes[k]);
    }
    std::vector<graphes_test::Complexe> i;
    if (!graphes_test::ResoudreNodal(c.nbNoeuds, c.masse, 0, el, v, i)) return false;
    for (size_t k = 0; k < c.diodes.size(); ++k) {
        const auto& d = el[static_cast<size_t>(c.diodes[k])];
        const double u = (v[static_cast<size_t>(d.a)] - v[static_cast<size_t>(d.b)]).real();
        if (passantes[k] ? !(i[static_cast<size_t>(c.diodes[k])].real() > 0) : !(u <= d.valeur)) return false;
    }
    return true;
}

} // namespace

// Dividers with a diode across the lower part, and random networks of one or two
// diodes, drawn through the graph instrument: each point is the nodal solve of the
// state the series names, a state that the rules accept at that abscissa; the diode
// turns on along the sweep.
TEST_F(GrapheEtats, PointsAreTheNodalSolveOfTheStateTheRulesAccept) {
    int coupes = 0;
    for (unsigned graine = 1; graine <= 16; ++graine) {
        SCOPED_TRACE(graine);
        std::unique_ptr<Aleatoire> a;
        if (graine <= 6) {
            // E, R1 from the source to the node, R2 and the diode from the node to the
            // ground: the diode conducts below R* = E R2 / Us - R2.
            std::mt19937 rng(graine);
            std::uniform_real_distribution<double> ohms(300, 3000), volts(3, 15);
            a = std::make_unique<Aleatoire>();
            auto& c = a->c;
            a->E = volts(rng);
            c.Ajouter("CSourceTension", 0, 2, Element::E, a->E);
            a->balaye = c.Ajouter("CResistance", 0, 1, Element::R, ohms(rng));
            c.Ajouter("CResistance", 1, 2, Element::R, ohms(rng));
            c.Ajouter("CDiode", 1, 2, Element::Ouvert);
            a->lecture = c.Ajouter("CVoltmetre", 1, 2, Element::Ouvert);
            ASSERT_TRUE(c.Allumer(2));
        } else {
            a = CircuitAleatoire(graine + 100);
            if (!a) continue;
        }
        auto& c = a->c;
        const auto balaye = c.Table(c.blocs[static_cast<size_t>(a->balaye)]);
        const auto lecture = c.Table(c.blocs[static_cast<size_t>(a->lecture)]);
        auto g = std::make_shared<CGrapheur>(c.simulateur);
        g->CreationGraphe(400, 300, 20);
        CDonneesAxe x, y, p;
        x.typeAxe = ModuleCourbes::Horizontal;
        x.notation = balaye->Notation();
        x.grandeur = balaye->grandeur;
        x.unite = balaye->unite;
        x.valeurMinimum = 50;
        x.valeurMaximum = 100000;
        y.typeAxe = ModuleCourbes::Vertical;
        y.notation = lecture->Notation();
        y.grandeur = lecture->grandeur;
        y.unite = lecture->unite;
        y.valeurMinimum = -a->E - 1;
        y.valeurMaximum = a->E + 1;
        p.typeAxe = ModuleCourbes::Parametre;
        ASSERT_TRUE(g->DefinitionGraphe(x, y, p)) << g->RaisonRefus();
        ASSERT_FALSE(g->graphe->serie.empty());
        const auto textes = c.Facade()->TextesDesEtatsDuCircuit();
        for (size_t k = 0; k < g->graphe->serie.size(); ++k) {
            const auto& s = *g->graphe->serie[k];
            const auto ref = static_cast<size_t>(s.GetReference());
            // The texts count from state 1.
            ASSERT_GE(ref, 1u);
            ASSERT_LE(ref, textes.size());
            // The state's text: one line per diode, in the order drawn.
            std::vector<bool> passantes;
            std::istringstream lignes(textes[ref - 1]);
            for (std::string l; std::getline(lignes, l);) passantes.push_back(l.size() > 3 && l.substr(l.size() - 3) == " on");
            ASSERT_EQ(passantes.size(), c.diodes.size()) << textes[ref - 1];
            for (size_t i = 0; i < s.p.size(); ++i) {
                c.elements[static_cast<size_t>(a->balaye)].valeur = s.p[i];
                std::vector<graphes_test::Complexe> v;
                ASSERT_TRUE(SolutionAcceptee(c, passantes, v)) << textes[ref - 1] << " at " << s.p[i];
                const auto& m = c.elements[static_cast<size_t>(a->lecture)];
                EXPECT_PRED2(Proche, s.y[i], (v[static_cast<size_t>(m.a)] - v[static_cast<size_t>(m.b)]).real()) << s.p[i];
            }
            if (k > 0 && s.GetReference() != g->graphe->serie[k - 1]->GetReference()) ++coupes;
        }
    }
    EXPECT_GE(coupes, 8);
}

namespace {

// What the Solution shows of the circuit: its state, each reading's formula and value.
std::vector<std::string> Solution(const CCircuit& circuit) {
    auto r = circuit.ResultatsResolution();
    std::vector<std::string> t{std::to_string(circuit.NumeroEtatCourant()), r->etatCircuit()};
    t.insert(t.end(), r->formuleGrandeurMesuree.begin(), r->formuleGrandeurMesuree.end());
    t.insert(t.end(), r->valeurGrandeurMesuree.begin(), r->valeurGrandeurMesuree.end());
    return t;
}

} // namespace

// A comparator with hysteresis: the input - on the source E, the input + on the divider
// R1 R2 from the output. Between -VsatH R2/(R1+R2) and VsatH R2/(R1+R2) both saturations
// (and the linear mode) hold for the same E, and the one the circuit is in depends on
// where it comes from. A sweep of E that ends in another state than the circuit's gives
// the circuit its own state back, with its readings, to the last bit.
TEST_F(GrapheEtats, AfterARefreshTheCircuitIsInItsOwnOperatingPoint) {
    Circuit c;
    auto source = c.dessin->Dipole("CSourceTension", 0, 3);
    c.dessin->Dipole("CResistance", 1, 2);
    c.dessin->Dipole("CResistance", 1, 3);
    auto sortie = c.dessin->Dipole("CVoltmetre", 2, 3);
    c.dessin->Masse(3);
    c.dessin->Tripole("CAmpliOp", 0, 1, 2);
    c.dessin->Construire();
    source->GetLitteral()->valeur = 1;
    c.simulateur = std::make_shared<CSimulateur>(c.schema, 1);
    c.simulateur->ResolutionCircuit();
    auto circuit = c.Facade();
    ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
    const auto e = c.Table(source);
    const auto u = c.Table(sortie);
    const auto avant = Solution(*circuit);
    const double u0 = u->valeur;
    auto g = std::make_shared<CGrapheur>(c.simulateur);
    g->CreationGraphe(400, 300, 20);
    auto x = Axe(e, ModuleCourbes::Horizontal, -20, 20);
    auto y = Axe(u, ModuleCourbes::Vertical, -16, 16);
    auto p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
    ASSERT_TRUE(g->DefinitionGraphe(x, y, p)) << g->RaisonRefus();
    // Up to 20 V, and up to just above the circuit's E, from both saturations' sides.
    int ailleurs = 0;
    for (const auto& [a, b] : {std::pair{-20.0, 20.0}, std::pair{-20.0, 1.1}, std::pair{0.9, 20.0}, std::pair{-1.0, 1.1}}) {
        SCOPED_TRACE(std::to_string(a) + " to " + std::to_string(b));
        auto limites = Axe(e, ModuleCourbes::Horizontal, a, b);
        g->ChangementLimitesAxe(limites);
        ASSERT_TRUE(g->graphe->ContientDesSeries());
        if (g->graphe->serie.back()->GetReference() != std::stoi(avant[0])) ++ailleurs;
        EXPECT_EQ(e->valeur, 1);
        EXPECT_TRUE(Memes(u->valeur, u0));
        EXPECT_EQ(Solution(*circuit), avant);
    }
    // The sweeps did end in other states.
    EXPECT_GE(ailleurs, 1);
}

// A long sweep of the amplifier ladder, which saturates halfway (a wide plot: some tens
// of looks), on the resolution thread, stopped after a growing number of looks: each
// stop leaves no curve, the engine free, the circuit in its own state with its readings
// and formulas, and the next refresh draws the whole curve.
TEST_F(GrapheEtats, StopAtEveryDepthOfAMultiStateSweepLeavesNothingHalfMade) {
    struct Seuil {
        int64_t avant = CGrapheur::termesCalculEnTache;
        ~Seuil() {
            CGrapheur::termesCalculEnTache = avant;
            platform::SetUserCancelledHook(nullptr);
        }
    } seuil;
    Circuit c;
    const auto e = echelle_etats::Dessiner(*c.schema, 8, echelle_etats::Tete::Ampli);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> ohms(200, 3000);
    for (const auto& b : e.serie) b->GetLitteral()->valeur = ohms(rng);
    for (const auto& b : e.shunt) b->GetLitteral()->valeur = ohms(rng);
    e.rg->GetLitteral()->valeur = 1000;
    c.simulateur = std::make_shared<CSimulateur>(c.schema, 1);
    c.simulateur->ResolutionCircuit();
    auto circuit = c.Facade();
    ASSERT_TRUE(circuit->EstEnFonctionnement());
    const auto rf = c.Table(e.rf);
    const auto u = c.Table(e.voltmetre);
    const double rf0 = rf->valeur, u0 = u->valeur;
    const auto avant = Solution(*circuit);
    auto g = std::make_shared<CGrapheur>(c.simulateur);
    g->CreationGraphe(2400, 1600, 24);
    auto x = Axe(rf, ModuleCourbes::Horizontal, 10, 10000);
    auto y = Axe(u, ModuleCourbes::Vertical, -16, 16);
    auto p = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
    ASSERT_TRUE(g->DefinitionGraphe(x, y, p)) << g->RaisonRefus();
    auto courbe = [&g] {
        std::vector<std::pair<int32_t, std::vector<double>>> t;
        for (const auto& s : g->graphe->serie) {
            t.emplace_back(s->GetReference(), s->p);
            t.back().second.insert(t.back().second.end(), s->y.begin(), s->y.end());
        }
        return t;
    };
    const auto reference = courbe();
    ASSERT_GE(reference.size(), 2u);
    auto commeAvant = [&] {
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        EXPECT_TRUE(circuit->EstEnFonctionnement());
        EXPECT_EQ(rf->valeur, rf0);
        EXPECT_TRUE(Memes(u->valeur, u0));
        EXPECT_EQ(Solution(*circuit), avant);
    };
    CGrapheur::termesCalculEnTache = 0;
    int arrets = 0;
    for (int arret = 1;; arret = arret < 8 ? arret + 1 : arret * 2) {
        SCOPED_TRACE("stop at look " + std::to_string(arret));
        int regards = 0;
        platform::SetUserCancelledHook([&regards, arret] { return ++regards >= arret; });
        g->Actualisation();
        platform::SetUserCancelledHook(nullptr);
        EXPECT_TRUE(g->CalculEnTache());
        commeAvant();
        if (regards < arret) {
            EXPECT_FALSE(g->CalculArrete());
            EXPECT_EQ(courbe(), reference);
            break;
        }
        ++arrets;
        EXPECT_TRUE(g->CalculArrete());
        EXPECT_FALSE(g->graphe->ContientDesSeries());
        g->Actualisation();
        EXPECT_FALSE(g->CalculArrete());
        EXPECT_EQ(courbe(), reference);
        commeAvant();
    }
    EXPECT_GT(arrets, 5);
}

namespace {

// The amplifier ladder's own solve: the amplifier's output, an ideal source on the
// ladder's node 0, gives E (1 + Rf/Rg) (DC) or E (1 + j w Cg Rf) (AC) while it stays
// within its saturations (DC: Vb <= u <= Vh; AC: its peak sqrt(2) |u| strictly within),
// else (DC) the saturation it goes beyond, whose input voltage then has the same sign;
// the last node's potential from a nodal solve of the ladder fed with 1 V, times that.
struct OracleEchelleAmpli {
    double E = 0;  // the input +'s potential
    double rg = 0, vh = 0, vb = 0;
    std::vector<double> serie, shunt;
    bool ac = false;
    enum Issue { Valeur, Aucune, Limite };
    // The reading at (rf, omega); Aucune where no state holds (AC saturation), Limite
    // within a relative 1e-9 of a boundary, where the rounding decides.
    Issue Lecture(double rf, double omega, double& lecture) const {
        const int n = static_cast<int>(serie.size());
        std::vector<Element> el{{Element::E, 0, n + 1, 1.0}};
        for (int k = 0; k < n; ++k) {
            el.push_back({Element::R, k, k + 1, serie[static_cast<size_t>(k)]});
            el.push_back({ac ? Element::C : Element::R, k + 1, n + 1, shunt[static_cast<size_t>(k)]});
        }
        std::vector<graphes_test::Complexe> v, i;
        EXPECT_TRUE(graphes_test::ResoudreNodal(n + 2, n + 1, ac ? omega : 0, el, v, i));
        const auto h = v[static_cast<size_t>(n)];
        auto loin = [](double a, double b) { return std::fabs(a - b) > 1e-9 * (std::fabs(a) + std::fabs(b)); };
        if (ac) {
            const auto u = E * graphes_test::Complexe(1, omega * rg * rf);
            const double crete = std::abs(u) * std::sqrt(2.0);
            if (!loin(crete, vh) || !loin(-crete, vb)) return Limite;
            if (!(vb < -crete && crete < vh)) return Aucune;
            lecture = std::abs(u * h);
            return Valeur;
        }
        const double u = E * (1 + rf / rg);
        if (!loin(u, vh) || !loin(u, vb)) return Limite;
        lecture = (u > vh ? vh : u < vb ? vb : u) * h.real();
        return Valeur;
    }
};

} // namespace

// Ladders headed by an amplifier, DC and AC, drawn through the graph instrument against
// Rf (and the frequency in AC): each point is the ladder's own solve in the state the
// amplifier's rules choose there; in DC the sweep crosses the saturation.
TEST_F(GrapheEtats, AmplifierLadderPointsAreTheirOwnSolve) {
    int etatsDC = 0, pointsAC = 0, saturesAC = 0;
    for (unsigned graine = 41; graine <= 48; ++graine) {
        const bool ac = graine % 2 == 0;
        SCOPED_TRACE((ac ? "AC " : "DC ") + std::to_string(graine));
        std::mt19937 rng(graine);
        std::uniform_real_distribution<double> ohms(200, 3000), farads(2e-7, 1e-6);
        Circuit c;
        std::shared_ptr<CSchemaAC> schemaAC;
        if (ac) {
            schemaAC = std::make_shared<CSchemaAC>();
            c.schema = schemaAC;
            c.dessin = std::make_unique<dessin_test::Dessin>(*schemaAC);
        }
        const auto e = echelle_etats::Dessiner(*c.schema, 2 + static_cast<int>(graine % 3), echelle_etats::Tete::Ampli, ac);
        auto valeur = [](const std::shared_ptr<CBloc>& b) { return Module(b->GetLitteral()); };
        OracleEchelleAmpli o;
        o.ac = ac;
        for (const auto& b : e.serie) o.serie.push_back(valeur(b)->valeur = ohms(rng));
        for (const auto& b : e.shunt) o.shunt.push_back(valeur(b)->valeur = ac ? farads(rng) : ohms(rng));
        o.rg = valeur(e.rg)->valeur = ac ? farads(rng) : ohms(rng);
        e.rf->GetLitteral()->valeur = ohms(rng);
        c.simulateur = std::make_shared<CSimulateur>(c.schema, 1);
        if (ac) c.simulateur->NouveauRegime(1, c.schema);
        c.simulateur->ResolutionCircuit();
        auto circuit = c.Facade();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        auto table = [&circuit](const std::shared_ptr<CLitteral>& l) { return circuit->Litteraux()->GetLitteral(l->Notation()); };
        const auto ampli = std::dynamic_pointer_cast<CAmpliOp>(e.tete);
        ASSERT_TRUE(ampli);
        o.vh = table(ampli->TensionSaturationHaute())->valeur;
        o.vb = table(ampli->TensionSaturationBasse())->valeur;
        // The source is drawn from the input + to the ground side: the input + is at -E.
        o.E = -table(valeur(e.source))->valeur;
        const auto rf = c.Table(e.rf);
        const auto lecture = table(valeur(e.voltmetre));
        ASSERT_TRUE(rf && lecture);
        std::shared_ptr<CLitteralFrequence> frequence;
        if (ac) frequence = std::dynamic_pointer_cast<CLitteralFrequence>(table(schemaAC->GetFrequence()));
        const double f0 = ac ? frequence->valeur() : 0, rf0 = rf->valeur;
        std::vector<std::pair<std::shared_ptr<CLitteral>, std::pair<double, double>>> balayages{{rf, {10, 20000}}};
        if (ac) balayages.push_back({frequence, {10, 20000}});
        for (const auto& [x, limites] : balayages) {
            const bool parFrequence = x == frequence;
            SCOPED_TRACE(parFrequence ? "against the frequency" : "against Rf");
            auto g = std::make_shared<CGrapheur>(c.simulateur);
            g->CreationGraphe(400, 300, 20);
            auto ax = Axe(x, ModuleCourbes::Horizontal, limites.first, limites.second);
            auto ay = Axe(lecture, ModuleCourbes::Vertical, ac ? 0 : -16, ac ? 20 : 16);
            auto ap = Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
            ASSERT_TRUE(g->DefinitionGraphe(ax, ay, ap)) << g->RaisonRefus();
            ASSERT_TRUE(g->graphe->ContientDesSeries());
            std::vector<int32_t> etats;
            for (const auto& s : g->graphe->serie) {
                etats.push_back(s->GetReference());
                for (size_t i = 0; i < s->p.size(); ++i) {
                    const double p = s->p[i];
                    double attendue = 0;
                    const auto issue =
                        o.Lecture(parFrequence ? rf0 : p, 2 * ConstantesApp::gPi * (parFrequence ? p : f0), attendue);
                    // Where no state holds there is no point.
                    EXPECT_NE(issue, OracleEchelleAmpli::Aucune) << p;
                    if (issue != OracleEchelleAmpli::Valeur) continue;
                    EXPECT_PRED2(Proche, s->y[i], attendue) << p;
                    if (ac) ++pointsAC;
                }
            }
            // The AC sweeps end in the saturation, where the points stop.
            double fin = 0;
            if (ac && o.Lecture(parFrequence ? rf0 : limites.second,
                                2 * ConstantesApp::gPi * (parFrequence ? limites.second : f0),
                                fin) == OracleEchelleAmpli::Aucune)
                ++saturesAC;
            std::sort(etats.begin(), etats.end());
            if (!ac) etatsDC = std::max(etatsDC, static_cast<int>(std::unique(etats.begin(), etats.end()) - etats.begin()));
        }
        EXPECT_EQ(rf->valeur, rf0);
        if (ac) {
            EXPECT_EQ(frequence->valeur(), f0);
        }
    }
    // The DC sweeps go from the linear state to a saturation.
    EXPECT_GE(etatsDC, 2);
    EXPECT_GE(pointsAC, 100);
    EXPECT_GE(saturesAC, 4);
}
