// Circuits drawn through the schema, switched on through the resolution driver, and
// every potential, model current and reading compared with a modified nodal analysis
// written here at the literals' values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "DessinCircuit.h"
#include "SolveurTestSupport.h"
#include "algebra/CLitteral.h"
#include "analysis/CAnalyseur.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDiode.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/ModuleGeometrie.h"
#include "circuit/CircuitTestSupport.h"

using dessin_test::Dessin;
using solveur_test::Genre;

namespace {

class CircuitsDessines : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        schema = std::make_shared<CSchema>();
        dessin = std::make_unique<Dessin>(*schema);
    }
    // A drawn two-terminal component and its oracle element (terminal 1 on the smaller net).
    std::shared_ptr<CBloc> D(const std::string& classe, int a, int b, Genre g, double valeur = 0) {
        auto bloc = dessin->Dipole(classe, a, b);
        if (auto l = bloc->GetLitteral(); l && valeur != 0) l->valeur = valeur;
        elements.push_back({bloc, std::min(a, b), std::max(a, b), g});
        return bloc;
    }
    struct Elt {
        std::shared_ptr<CBloc> bloc;
        int a, b;
        Genre genre;
    };
    // Draws, switches on, and compares.
    void Verifier(const std::function<Genre(const Elt&, int etat, double&)>& etatOracle = {}, bool allumer = true) {
        if (allumer) {
            dessin->Construire();
            simulateur = std::make_unique<CSimulateur>(schema, 1);
            simulateur->ResolutionCircuit();
        }
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution()
                                                    << simulateur->laStructure->erreurAnalyse;
        const auto& st = *simulateur->laStructure;
        // The oracle: same nets, the multi-state models in the state chosen.
        solveur_test::Reseau r;
        std::map<int32_t, size_t> parBloc;
        for (size_t k = 0; k < elements.size(); ++k) {
            const auto& e = elements[k];
            parBloc[e.bloc->ID()] = k;
            auto l = e.bloc->GetLitteral();
            CDipoleModeleAnalysePtr modele;
            for (int m = 1; m <= st.dipoles->Count(); ++m)
                if (st.dipoles->DipoleNumero(m)->IDcomposant == e.bloc->ID()) modele = st.dipoles->DipoleNumero(m);
            ASSERT_TRUE(modele);
            const int idx = r.Ajouter(modele, e.a, e.b, e.genre, [l] { return l ? l->valeur : 0.0; });
            if (etatOracle) {
                Elt copie = e;
                r.elements[static_cast<size_t>(idx)].selonEtat = [copie, etatOracle](int etat, double& v) {
                    return etatOracle(copie, etat, v);
                };
            }
        }
        r.masse = masse;
        std::vector<double> v, i;
        ASSERT_TRUE(r.Oracle(v, i));
        auto proche = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(b)); };
        for (size_t k = 0; k < r.elements.size(); ++k) {
            const auto& m = r.elements[k].modele;
            SCOPED_TRACE(elements[k].bloc->GetClassID());
            EXPECT_PRED2(proche, m->Equipotentielle(1)->potentiel->valeur, v[static_cast<size_t>(r.elements[k].a)]);
            EXPECT_PRED2(proche, m->Equipotentielle(2)->potentiel->valeur, v[static_cast<size_t>(r.elements[k].b)]);
            const double ib = m->branche->intensite->valeur * (m->branche->DipoleDirect(m.get()) ? 1 : -1);
            EXPECT_PRED2(proche, ib, i[k]);
            auto l = elements[k].bloc->GetLitteral();
            auto lu = l ? circuit->Litteraux()->GetLitteral(l->Notation()) : nullptr;
            if (r.elements[k].genre == Genre::Amperemetre) {
                EXPECT_PRED2(proche, lu->valeur, i[k]);
            }
            if (elements[k].bloc->GetClassID() == "CVoltmetre") {
                EXPECT_PRED2(proche, lu->valeur,
                             v[static_cast<size_t>(r.elements[k].a)] - v[static_cast<size_t>(r.elements[k].b)]);
            }
        }
        for (auto& [etiquette, net] : etiquettes)
            EXPECT_PRED2(proche, circuit->Litteraux()->GetLitteral(etiquette->GetLitteral()->Notation())->valeur,
                         v[static_cast<size_t>(net)]);
    }
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<Dessin> dessin;
    std::unique_ptr<CSimulateur> simulateur;
    std::vector<Elt> elements;
    std::vector<std::pair<std::shared_ptr<CEtiquettePotentiel>, int>> etiquettes;
    int masse = 0;
};

} // namespace

TEST_F(CircuitsDessines, DividerWithMetersAndLabel) {
    D("CSourceTension", 0, 1, Genre::E, 12);
    D("CResistance", 1, 2, Genre::R, 1000);
    D("CAmperemetre", 2, 3, Genre::Amperemetre);
    D("CResistance", 3, 0, Genre::R, 2000);
    D("CVoltmetre", 3, 0, Genre::Ouvert);
    dessin->Masse(0);
    etiquettes.push_back({dessin->Etiquette(3), 3});
    Verifier();
}

// Four resistor branches, three nodes and three meshes: solved on the resolution thread.
TEST_F(CircuitsDessines, WheatstoneBridgeOnTheResolutionThread) {
    D("CSourceTension", 0, 1, Genre::E, 10);
    D("CResistance", 1, 2, Genre::R, 100);
    D("CResistance", 2, 0, Genre::R, 220);
    D("CResistance", 1, 3, Genre::R, 330);
    D("CResistance", 3, 0, Genre::R, 470);
    D("CAmperemetre", 2, 4, Genre::Amperemetre);
    D("CResistance", 4, 3, Genre::R, 50);
    dessin->Masse(0);
    Verifier();
    EXPECT_TRUE(simulateur->laStructure->noeud.size() > 2 && simulateur->laStructure->maille.size() > 2);
}

TEST_F(CircuitsDessines, LadderAndCurrentSource) {
    D("CSourceCourant", 0, 1, Genre::I, 0.01);
    for (int k = 1; k <= 4; ++k) {
        D("CResistance", k, k + 1, Genre::R, 10.0 * k);
        D("CResistance", k + 1, 0, Genre::R, 100.0 + k);
    }
    dessin->Masse(0);
    Verifier();
}

// A diode clipper: the source's + pole on the ground makes the diode conduct; reversed
// by a value change, the diode blocks, and the same symbolic solution serves.
TEST_F(CircuitsDessines, DiodeClipperAndValueChange) {
    auto e = D("CSourceTension", 0, 1, Genre::E, 5);
    D("CResistance", 1, 2, Genre::R, 1000);
    auto d = D("CDiode", 0, 2, Genre::Ouvert);  // anode (terminal 1) on the ground side
    D("CVoltmetre", 0, 2, Genre::Ouvert);
    dessin->Masse(0);
    auto etat = [](const Elt& x, int etat, double& v) {
        if (x.bloc->GetClassID() != "CDiode") {
            v = x.bloc->GetLitteral() ? x.bloc->GetLitteral()->valeur : 0;
            return x.genre;
        }
        v = std::dynamic_pointer_cast<CDiode>(x.bloc)->GetTensionSeuil()->valeur;
        return etat == 2 ? Genre::E : Genre::Ouvert;
    };
    Verifier(etat);
    auto uv = simulateur->GetCircuit()->Litteraux()->GetLitteral(elements[3].bloc->GetLitteral()->Notation());
    const double seuil = std::dynamic_pointer_cast<CDiode>(d)->GetTensionSeuil()->valeur;
    EXPECT_NEAR(uv->valeur, seuil, 1e-12);
    auto st = simulateur->laStructure;
    auto solution = simulateur->solution;
    e->GetLitteral()->valeur = -5;
    simulateur->ValeurNumeriqueModifiee(0);
    EXPECT_EQ(simulateur->solution, solution);
    EXPECT_TRUE(st->analysee);
    ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
    Verifier(etat, false);
    EXPECT_NEAR(uv->valeur, -5, 1e-12);
}

#include <thread>

#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "platform/Cede.h"

// While a circuit is switched on, inline or on the resolution thread, the driver and
// the module say a resolution runs (the GUI's timers and repaints read it) and user
// input stays queued; both end with it, and the circuit is solved as usual.
TEST_F(CircuitsDessines, ResolutionRunningFlagCoversInlineAndThreadRuns) {
    struct Sonde : CSolveur {
        CSimulateur* simulateur = nullptr;
        bool module = false, pilote = false, saisieExclue = false;
        std::thread::id fil;
        void Resolution(const std::shared_ptr<CStructure>& st, const std::shared_ptr<CSolution>& so,
                        CCircuit* c) override {
            fil = std::this_thread::get_id();
            module = ModuleCalculSimulateur::ResolutionEnCours();
            pilote = simulateur->ResolutionEnCours();
            saisieExclue = platform::UserInputExcluded();
            CSolveur::Resolution(st, so, c);
        }
    };
    for (bool grand : {false, true}) {
        SCOPED_TRACE(grand);
        auto s = std::make_shared<CSchema>();
        Dessin d(*s);
        d.Dipole("CSourceTension", 0, 1);
        d.Dipole("CResistance", 1, 2);
        d.Dipole("CResistance", 2, 0);
        if (grand) {
            d.Dipole("CResistance", 1, 3);
            d.Dipole("CResistance", 3, 0);
            d.Dipole("CResistance", 2, 3);
        }
        d.Masse(0);
        d.Construire();
        CSimulateur sim(s, 1);
        auto sonde = std::make_shared<Sonde>();
        sonde->simulateur = &sim;
        sim.solveur = sonde;
        EXPECT_FALSE(sim.ResolutionEnCours());
        sim.ResolutionCircuit();
        EXPECT_EQ(sonde->fil != std::this_thread::get_id(), grand);
        EXPECT_TRUE(sonde->module);
        EXPECT_TRUE(sonde->pilote);
        EXPECT_TRUE(sonde->saisieExclue);
        EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
        EXPECT_FALSE(sim.ResolutionEnCours());
        EXPECT_FALSE(platform::UserInputExcluded());
        EXPECT_TRUE(sim.GetCircuit()->EstEnFonctionnement()) << sim.GetCircuit()->MessageErreurResolution();
    }
}

// A run that another owner than the driver puts on the resolution thread (the dipole
// modeller's model solves do) counts as running too, from its start to its end: the
// GUI's timers, which turn in its wait, keep off what it writes.
TEST_F(CircuitsDessines, AThreadRunLaunchedOutsideTheDriverCountsAsRunning) {
    struct Sonde : CSolveur {
        bool module = false;
        std::thread::id fil;
        void Resolution(const std::shared_ptr<CStructure>& st, const std::shared_ptr<CSolution>& so,
                        CCircuit* c) override {
            fil = std::this_thread::get_id();
            module = ModuleCalculSimulateur::ResolutionEnCours();
            CSolveur::Resolution(st, so, c);
        }
    };
    auto s = std::make_shared<CSchema>();
    Dessin d(*s);
    d.Dipole("CSourceTension", 0, 1);
    d.Dipole("CResistance", 1, 2);
    d.Dipole("CResistance", 2, 0);
    d.Dipole("CResistance", 1, 3);
    d.Dipole("CResistance", 3, 0);
    d.Dipole("CResistance", 2, 3);
    d.Masse(0);
    d.Construire();
    CSimulateur sim(s, 1);
    sim.analyseur->Analyse(*sim.schema, *sim.laStructure);
    ASSERT_TRUE(sim.RegleResolutionEnTache());
    auto sonde = std::make_shared<Sonde>();
    ModuleCalculSimulateur::gLancementCalculsResolution(sonde, sim.laStructure, sim.solution, sim.GetCircuit());
    EXPECT_NE(sonde->fil, std::this_thread::get_id());
    EXPECT_TRUE(sonde->module);
    EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
    EXPECT_FALSE(platform::UserInputExcluded());
    EXPECT_TRUE(sim.GetCircuit()->EstEnFonctionnement()) << sim.GetCircuit()->MessageErreurResolution();
}

#include <random>

#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "analysis/CBranche.h"
#include "common/RationnelsExacts.h"

namespace {

// The node potentials and element currents (end 1 to end 2) of a network of
// resistors and voltage sources (an ammeter is a source of 0 V, a voltmeter is open),
// by modified nodal analysis over exact rationals, node `masse` at 0.
bool OracleExact(int noeuds, int masse, const std::vector<std::tuple<int, int, Genre, rationnels_exacts::Q>>& e,
                 std::vector<rationnels_exacts::Q>& v, std::vector<rationnels_exacts::Q>& i) {
    using rationnels_exacts::Q;
    const size_t nn = static_cast<size_t>(noeuds);
    std::vector<int> aux(e.size(), -1);
    size_t n = nn;
    for (size_t k = 0; k < e.size(); ++k)
        if (std::get<2>(e[k]) == Genre::E || std::get<2>(e[k]) == Genre::Amperemetre) aux[k] = static_cast<int>(n++);
    std::vector<std::vector<Q>> m(n, std::vector<Q>(n));
    std::vector<Q> b(n);
    for (size_t k = 0; k < e.size(); ++k) {
        const auto& [ia, ib, g, val] = e[k];
        const size_t a = static_cast<size_t>(ia), c = static_cast<size_t>(ib);
        if (g == Genre::R) {
            const Q y = Q(1) / val;
            m[a][a] = m[a][a] + y, m[c][c] = m[c][c] + y, m[a][c] = m[a][c] - y, m[c][a] = m[c][a] - y;
        } else if (g != Genre::Ouvert) {
            const size_t j = static_cast<size_t>(aux[k]);
            m[a][j] = m[a][j] + Q(1), m[c][j] = m[c][j] - Q(1);
            m[j][a] = m[j][a] + Q(1), m[j][c] = m[j][c] - Q(1);
            b[j] = g == Genre::E ? val : Q(0);
        }
    }
    const size_t r = static_cast<size_t>(masse);
    for (auto& q : m[r]) q = Q(0);
    m[r][r] = Q(1);
    b[r] = Q(0);
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        while (p < n && m[p][k].Nul()) ++p;
        if (p == n) return false;
        std::swap(m[p], m[k]);
        std::swap(b[p], b[k]);
        for (size_t l = 0; l < n; ++l) {
            if (l == k || m[l][k].Nul()) continue;
            const Q f = m[l][k] / m[k][k];
            for (size_t j = k; j < n; ++j) m[l][j] = m[l][j] - f * m[k][j];
            b[l] = b[l] - f * b[k];
        }
    }
    std::vector<Q> x(n);
    for (size_t k = 0; k < n; ++k) x[k] = b[k] / m[k][k];
    v.assign(x.begin(), x.begin() + static_cast<long>(nn));
    i.assign(e.size(), Q(0));
    for (size_t k = 0; k < e.size(); ++k) {
        const auto& [ia, ib, g, val] = e[k];
        if (g == Genre::R) i[k] = (v[static_cast<size_t>(ia)] - v[static_cast<size_t>(ib)]) / val;
        else if (g != Genre::Ouvert) i[k] = x[static_cast<size_t>(aux[k])];
    }
    return true;
}

} // namespace

// Seeded random networks of resistors, a source, an ammeter and a voltmeter, switched
// on: every potential, branch current and reading equals the exact rational solve at
// the literals' values; then resistors and the source change value one at a time and
// the same solved circuit is read again (the symbolic solution is kept): every reading
// follows, none is a value kept from before. The readings share their denominator's
// form, which keeps its value, and the exact fractions of the branches theirs.
TEST_F(CircuitsDessines, RandomNetworksFollowValueChangesAgainstAnExactSolve) {
    using rationnels_exacts::Q;
    std::mt19937 alea(20261219);
    auto entier = [&alea](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(alea); };
    for (int reseau = 0; reseau < 6; ++reseau) {
        SCOPED_TRACE("network " + std::to_string(reseau));
        schema = std::make_shared<CSchema>();
        dessin = std::make_unique<Dessin>(*schema);
        elements.clear();
        simulateur.reset();
        const int noeuds = entier(5, 6);
        // A spanning tree of resistors, a few more, the source from the ground to
        // net 1, an ammeter in series with one resistor, a voltmeter across two nets.
        D("CSourceTension", 0, 1, Genre::E, entier(1, 12));
        for (int k = 2; k < noeuds; ++k) D("CResistance", entier(1, k - 1), k, Genre::R, 100.0 * entier(1, 9));
        D("CResistance", 0, entier(2, noeuds - 1), Genre::R, 100.0 * entier(1, 9));
        for (int extra = entier(3, 4); extra > 0; --extra) {
            const int a = entier(0, noeuds - 1), b = entier(0, noeuds - 1);
            if (a != b) D("CResistance", a, b, Genre::R, 100.0 * entier(1, 9));
        }
        const int a = entier(1, noeuds - 1);
        D("CAmperemetre", a, noeuds, Genre::Amperemetre);
        D("CResistance", 0, noeuds, Genre::R, 100.0 * entier(1, 9));
        D("CVoltmetre", entier(1, noeuds), 0, Genre::Ouvert);
        dessin->Masse(0);
        dessin->Construire();
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        const auto solution = simulateur->solution;
        const auto& st = *simulateur->laStructure;

        // Two readings over one shared denominator form that keeps its value.
        std::map<const CFormePolynomiale*, int> parDenominateur;
        auto table = circuit->Litteraux();
        for (int32_t k = 1; k <= table->Count(); ++k)
            if (auto l = table->LitteralNumero(k); l && l->formuleFraction && l->formuleFraction->den)
                ++parDenominateur[l->formuleFraction->den.get()];
        bool partage = false;
        for (const auto& [den, nombre] : parDenominateur) partage = partage || (nombre >= 2 && den->ValeurMemorisee());
        // (readings x terms of each denominator, "kept" for those that keep their value)
        std::string dens;
        for (const auto& [den, nombre] : parDenominateur)
            dens += " " + std::to_string(nombre) + "x" + std::to_string(den->NombreTermes()) +
                    (den->ValeurMemorisee() ? " kept" : "");
        EXPECT_TRUE(partage) << "no denominator kept and shared by two readings:" << dens;

        auto verifier = [&](const std::string& quand) {
            SCOPED_TRACE(quand);
            ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
            std::vector<std::tuple<int, int, Genre, Q>> oracle;
            for (const auto& e : elements) {
                auto l = e.bloc->GetLitteral();
                // Every value drawn is a whole number.
                const Q val = l && e.genre != Genre::Amperemetre && e.genre != Genre::Ouvert
                                  ? Q(static_cast<rationnels_exacts::i128>(std::llround(l->valeur)))
                                  : Q(0);
                if (l && e.genre != Genre::Amperemetre && e.genre != Genre::Ouvert) {
                    ASSERT_EQ(l->valeur, static_cast<double>(std::llround(l->valeur)));
                }
                oracle.emplace_back(e.a, e.b, e.genre, val);
            }
            rationnels_exacts::gDebordement = false;
            std::vector<Q> v, i;
            ASSERT_TRUE(OracleExact(noeuds + 1, 0, oracle, v, i));
            ASSERT_FALSE(rationnels_exacts::gDebordement);
            auto proche = [](double x, const Q& q) {
                return std::fabs(x - q.Double()) <= 1e-10 * (1 + std::fabs(q.Double()));
            };
            for (size_t k = 0; k < elements.size(); ++k) {
                const auto& e = elements[k];
                SCOPED_TRACE(e.bloc->GetClassID() + " " + std::to_string(k));
                CDipoleModeleAnalysePtr m;
                for (int j = 1; j <= st.dipoles->Count(); ++j)
                    if (st.dipoles->DipoleNumero(j)->IDcomposant == e.bloc->ID()) m = st.dipoles->DipoleNumero(j);
                ASSERT_TRUE(m);
                EXPECT_PRED2(proche, m->Equipotentielle(1)->potentiel->valeur, v[static_cast<size_t>(e.a)]);
                EXPECT_PRED2(proche, m->Equipotentielle(2)->potentiel->valeur, v[static_cast<size_t>(e.b)]);
                const double ib = m->branche->intensite->valeur * (m->branche->DipoleDirect(m.get()) ? 1 : -1);
                EXPECT_PRED2(proche, ib, i[k]);
                auto l = e.bloc->GetLitteral();
                auto lu = l ? simulateur->GetCircuit()->Litteraux()->GetLitteral(l->Notation()) : nullptr;
                if (e.genre == Genre::Amperemetre) {
                    EXPECT_PRED2(proche, lu->valeur, i[k]);
                }
                if (e.bloc->GetClassID() == "CVoltmetre") {
                    EXPECT_PRED2(proche, lu->valeur, v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)]);
                }
            }
        };
        verifier("switched on");
        for (int pas = 0; pas < 4; ++pas) {
            // A resistor (or, once, the source) takes a new value, then the same
            // values are read again; the last step puts an earlier value back.
            std::vector<size_t> candidats;
            for (size_t k = 0; k < elements.size(); ++k)
                if (elements[k].genre == (pas == 1 ? Genre::E : Genre::R)) candidats.push_back(k);
            const size_t choisi = candidats[static_cast<size_t>(entier(0, static_cast<int>(candidats.size()) - 1))];
            auto l = elements[choisi].bloc->GetLitteral();
            const double avant = l->valeur;
            while (l->valeur == avant) l->valeur = pas == 1 ? entier(-12, 12) : 100.0 * entier(1, 9);
            simulateur->ValeurNumeriqueModifiee(0);
            EXPECT_EQ(simulateur->solution, solution);
            verifier("step " + std::to_string(pas));
            if (pas == 3) {
                l->valeur = avant;
                simulateur->ValeurNumeriqueModifiee(0);
                verifier("value put back");
            }
        }
    }
}
