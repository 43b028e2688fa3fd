// The search of states told from what the circuit's parts give, kept once made: the
// compatibility test of each state from its branches', nodes' and meshes' verdicts
// (CCompatibiliteEtats) against the structure's own test, state for state; and the
// switch-on that sieves each state from its branches' parts (CCribleParBranches)
// against the same switch-on writing every state's equations to sieve it, to the
// bit (every state, every text, every value and formula the solution's table and the
// solution display hold, after the switch-on and after changes of value), against a
// switch-on that solves every state, and on the cascades and chains against the
// oracle's exact search (RechercheEtatsTestSupport.h).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DessinCircuit.h"
#include "RechercheEtatsTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCompatibiliteEtats.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "circuit/CAmpliOp.h"
#include "circuit/CDiode.h"
#include "circuit/CTransistor.h"
#include "common/NouveauRefusable.h"
#include "platform/Texte.h"

using namespace recherche_etats_test;

namespace {

enum class Mode {
    ParBranches,       // the states sieved from their branches' parts
    EquationsEcrites,  // each state's equations written to sieve it
    ToutResolu         // every state solved
};

const char* Nom(Mode m) {
    return m == Mode::ParBranches ? "sieved by branches" : m == Mode::EquationsEcrites ? "equations written" : "all solved";
}

std::string Bits(double v) {
    char t[64];
    std::snprintf(t, sizeof t, "%a", v);
    return t;
}

// What the switch-on shows: the solution display, the states (their number, their
// texts, the one in force) and, to the bit, the values of what the search evaluated
// in the state in force. `complet`: every literal of the solution's table with its
// formula and fraction, the states left for later and the solution's listing too (a
// search that solves every state installs other states' formulas on the way).
std::string Releve(CSimulateur& s, bool complet) {
    auto circuit = s.GetCircuit();
    std::string r = std::string(circuit->EstEnFonctionnement() ? "on" : "off") + " | " +
                    circuit->MessageErreurResolution() + "\n";
    if (const auto res = circuit->ResultatsResolution()) {
        r += res->EnTeteResultats() + " | " + res->resultatResolution + " | " + res->erreurResolution + " | " +
             res->etatCircuit() + "\n";
        for (std::size_t k = 0; k < res->formuleGrandeurMesuree.size(); ++k)
            r += "  " + res->formuleGrandeurMesuree[k] + " = " + res->valeurGrandeurMesuree[k] + "\n";
    }
    if (!circuit->EstEnFonctionnement() || !s.solution || !s.solution->selecteurEtat) return r;
    const auto& sel = *s.solution->selecteurEtat;
    r += "state " + std::to_string(sel.GetNumeroEtatCourant()) + " of " + std::to_string(sel.NombreEtats()) + "\n";
    for (const auto& t : sel.TextesDesEtats()) r += "  " + t;
    auto table = circuit->Litteraux();
    if (auto e = sel.GetEtatCourant())
        for (const auto& n : e->notationLitteralACalculer)
            if (auto l = table->GetLitteral(n)) r += n + " = " + Bits(l->valeur) + "\n";
    if (!complet) return r;
    for (int32_t i = 1; i <= table->Count(); ++i) {
        auto l = table->LitteralNumero(i);
        if (!l) continue;
        r += l->Notation() + " = " + Bits(l->valeur);
        if (l->formule) r += "  " + l->formule->Texte(false);
        if (l->formuleFraction) r += "  [" + l->formuleFraction->Texte() + "]";
        r += "\n";
    }
    r += "left for later:";
    for (int32_t n = 1; n <= sel.NombreEtats(); ++n)
        if (sel.EtatDiffere(n)) r += " " + std::to_string(n);
    return r + "\n" + s.solution->Listing();
}

// A seeded network on a few nets: a source, a resistor tree joining every net, three
// components among diodes, resistors, a current source and meters, and an op-amp or a
// transistor; the ground on net 0. Returns the source.
std::shared_ptr<CBloc> ReseauAleatoire(dessin_test::Dessin& d, std::mt19937& gen) {
    std::uniform_int_distribution<int> nets(3, 4), v(-12, 12), r(1, 20), choix(0, 7), deux(0, 1);
    const int n = nets(gen);
    std::uniform_int_distribution<int> net(0, n - 1);
    auto source = d.Dipole("CSourceTension", 0, 1);
    const int e = v(gen);
    source->GetLitteral()->valeur = e == 0 ? 5 : e;
    for (int x = 2; x < n; ++x)
        d.Dipole("CResistance", std::uniform_int_distribution<int>(0, x - 1)(gen), x)->GetLitteral()->valeur =
            500.0 * r(gen);
    // (The drawing aid's rows are too close for an LED's frame above a source's.)
    const char* classes[] = {"CDiode", "CAmperemetre", "CResistance", "CDiode", "CSourceCourant", "CVoltmetre",
                             "CResistance", "CDiode"};
    for (int j = 0; j < 3; ++j) {
        int a = net(gen), b = net(gen);
        if (a == b) b = (a + 1) % n;
        if (a > b) std::swap(a, b);
        auto bloc = d.Dipole(classes[choix(gen)], a, b);
        if (auto di = std::dynamic_pointer_cast<CDiode>(bloc)) di->GetTensionSeuil()->valeur = 0.1 * r(gen);
        else if (bloc->GetClassID() == "CSourceCourant") bloc->GetLitteral()->valeur = 1e-4 * r(gen) * (deux(gen) ? 1 : -1);
        else if (bloc->GetClassID() == "CResistance") bloc->GetLitteral()->valeur = 500.0 * r(gen);
    }
    if (deux(gen)) d.Tripole("CAmpliOp", 1 + net(gen) % (n - 1), 0, 1 + net(gen) % (n - 1));
    else d.Tripole("CTransistor", 1 + net(gen) % (n - 1), 1 + net(gen) % (n - 1), 0);
    d.Masse(0);
    return source;
}


// A circuit to switch on in each mode: `dessiner` makes a new document and its
// driver, `changer` moves a value (change k, from 1); `oracle` (none for the drawn
// networks) the exact search for the present values.
struct Circuit {
    std::function<void()> dessiner;
    std::function<void(int k)> changer;
    std::function<Modele()> oracle;
};

class CribleParBranches : public RechercheEtats {
protected:
    // The switch-on and `changements` changes of value in each mode: sieved by
    // branches and with every state's equations written, the same to the bit; with
    // every state solved, the same display, states and values; the oracle's state and
    // readings when there is one. How many times the circuit was on; `differes` counts
    // the states the switch-on sieved by branches left for later.
    int differes = 0;
    int Comparer(const Circuit& c, int changements) {
        std::vector<std::string> complets[2], vus[3];
        int allumes = 0;
        for (const Mode m : {Mode::ParBranches, Mode::EquationsEcrites, Mode::ToutResolu}) {
            SCOPED_TRACE(Nom(m));
            c.dessiner();
            simulateur->solveur->criblageParBranches = m == Mode::ParBranches;
            simulateur->solveur->differerEtatsRefuses = m != Mode::ToutResolu;
            simulateur->ResolutionCircuit();
            for (int k = 0; k <= changements; ++k) {
                SCOPED_TRACE("change " + std::to_string(k));
                if (k > 0) {
                    c.changer(k);
                    simulateur->ValeurNumeriqueModifiee(0);
                }
                if (m == Mode::ParBranches) {
                    if (simulateur->GetCircuit()->EstEnFonctionnement()) ++allumes;
                    if (k == 0 && simulateur->solution->selecteurEtat)
                        for (int32_t n = 1; n <= simulateur->solution->selecteurEtat->NombreEtats(); ++n)
                            differes += simulateur->solution->selecteurEtat->EtatDiffere(n) ? 1 : 0;
                    if (c.oracle) RechercheEtats::Comparer(c.oracle());
                }
                vus[static_cast<int>(m)].push_back(Releve(*simulateur, false));
                if (m != Mode::ToutResolu) complets[static_cast<int>(m)].push_back(Releve(*simulateur, true));
            }
        }
        for (int k = 0; k <= changements; ++k) {
            SCOPED_TRACE("change " + std::to_string(k));
            EXPECT_EQ(complets[0][static_cast<std::size_t>(k)], complets[1][static_cast<std::size_t>(k)]);
            EXPECT_EQ(vus[0][static_cast<std::size_t>(k)], vus[2][static_cast<std::size_t>(k)]);
        }
        return allumes;
    }
};

} // namespace

// Every state of seeded cascades, chains and drawn networks of diodes, op-amps and
// transistors among sources, resistors and meters: the verdict, and when it is
// true the by-reference result and every branch's current properties, are the
// structure's own test's; and the solver's construction keeps exactly the states
// that test keeps, in their order, with its results.
TEST_F(CribleParBranches, CompatibilityKeptPerPartIsTheStructuresTestStateForState) {
    std::mt19937 gen(31415);
    int circuits = 0, etats = 0, exclus = 0, possibles = 0;
    auto verifier = [&](const std::shared_ptr<CStructure>& structure) {
        CStructure& st = *structure;
        if (!st.correcte) return;
        ++circuits;
        CSelecteurEtat sel(st.composantMultiEtat, *st.dipoles, st.IDSchema);
        CCompatibiliteEtats compat(st, sel.DipolesMultiEtat());
        // The states the solver's construction must keep, as the walk with the
        // structure's own test keeps them: text, by-reference result, unknown currents.
        std::vector<std::string> gardes;
        auto garder = [&st, &sel](bool possible) {
            std::string t = sel.GetEtatCourant()->texteEtat + (possible ? "possible " : "- ");
            for (const auto& b : st.branche)
                t += !b->proprietesIntensite || b->proprietesIntensite->GrandeurNonConstante() ? "1" : "0";
            return t;
        };
        while (sel.EtatSuivant()) {
            SCOPED_TRACE("state " + std::to_string(sel.GetNumeroEtatCourant()));
            ++etats;
            bool p1 = false, p2 = false;
            const bool c1 = compat.CompatibleAvecEtatCircuit(p1);
            std::vector<std::string> proprietes;
            auto lire = [&st] {
                std::string t;
                for (const auto& b : st.branche) {
                    const auto& p = b->proprietesIntensite;
                    t += !p ? "-" : p->GrandeurNonConstante() ? "x" : "k" + Bits(p->constante->valeur);
                    t += b->proprietesTension && b->proprietesTension->ProprietesJamaisVerifiees() ? "!" : " ";
                }
                return t;
            };
            const std::string apres1 = lire();
            const bool c2 = st.CompatibleAvecEtatCircuit(p2);
            ASSERT_EQ(c1, c2);
            exclus += c1 ? 0 : 1;
            if (!c2) continue;
            gardes.push_back(garder(p2));
            EXPECT_EQ(p1, p2);
            possibles += p1 ? 1 : 0;
            EXPECT_EQ(apres1, lire());
        }
        // The solver's construction of the states, on a new solution of the structure.
        CSolveur solveur;
        auto solution = std::make_shared<CSolution>(st.IDSchema, structure);
        solveur.InitialisationResolution(structure, solution);
        solveur.ConstructionEtats();
        if (gardes.empty()) {
            EXPECT_TRUE(solveur.erreurTrouvee);
            EXPECT_EQ(solution->erreurResolution, "No solution was found. Analysis abandoned");
            return;
        }
        ASSERT_FALSE(solveur.erreurTrouvee);
        const auto& construit = *solveur.selecteurEtat;
        std::vector<std::string> vus;
        for (int32_t n = 1; n <= construit.NombreEtats(); ++n) {
            const auto& e = *construit.EtatNumero(n);
            std::string t = e.texteEtat + (e.possiblePourValeursCourantes ? "possible " : "- ");
            for (const bool inconnue : e.intensiteBrancheInconnue) t += inconnue ? "1" : "0";
            vus.push_back(t);
        }
        EXPECT_EQ(vus, gardes);
        EXPECT_EQ(construit.GetNumeroEtatCourant(), 0);
        solveur.EchecResolution("end");
    };
    for (int k = 0; k < 6; ++k) {
        Dessiner(CascadeAleatoire(gen, 2 + k % 4));
        simulateur->ResolutionCircuit();
        verifier(simulateur->laStructure);
        Dessiner(ChaineAleatoire(gen, 2 + k % 6));
        simulateur->ResolutionCircuit();
        verifier(simulateur->laStructure);
    }
    for (int k = 0; k < 30; ++k) {
        SCOPED_TRACE("network " + std::to_string(k));
        schema = std::make_shared<CSchema>();
        dessin_test::Dessin d(*schema);
        ReseauAleatoire(d, gen);
        d.Construire();
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        if (simulateur->laStructure) verifier(simulateur->laStructure);
    }
    // Enough circuits and states of every outcome to mean something.
    EXPECT_GE(circuits, 30);
    EXPECT_GE(etats, 500);
    EXPECT_GT(exclus, 20);
    EXPECT_GT(possibles, 20);
}


// Seeded cascades and chains, and those on the edge (a source that puts a diode's
// current at exactly 0, a dead circuit, a source of one threshold, a first output at
// exactly its saturation voltage), each switched on then moved three times to other
// sources: the three searches agree, and with the oracle.
TEST_F(CribleParBranches, CascadesAndChainsSwitchOnAsWithEveryStatesEquations) {
    std::mt19937 gen(2718);
    std::vector<Cascade> cascades;
    std::vector<Chaine> chaines;
    for (int k = 0; k < 8; ++k) cascades.push_back(CascadeAleatoire(gen, 2 + k % 4));
    for (int k = 0; k < 8; ++k) chaines.push_back(ChaineAleatoire(gen, 2 + k % 7));
    for (int e8 : {-5, -10, -15, 0, 5}) {
        Chaine c;
        c.shunt = {1000, 2000, 1000};
        c.seuil8 = 5;
        c.e8 = e8;
        chaines.push_back(c);
    }
    Cascade bord;
    bord.rin = {1000, 1000};
    bord.rf = {15000, 1000};
    bord.e8 = 8;
    cascades.push_back(bord);
    std::uniform_int_distribution<int> e(-120, 60);
    int allumes = 0, cas = 0;
    auto essayer = [&](auto modele) {
        SCOPED_TRACE("case " + std::to_string(cas++));
        auto etat = std::make_shared<decltype(modele)>(modele);
        const int e0 = modele.e8;
        const std::vector<int> e8s = {e(gen), e(gen), e0};
        Circuit c;
        c.dessiner = [this, etat, e0] {
            etat->e8 = e0;
            Dessiner(*etat);
        };
        c.changer = [this, etat, e8s](int k) {
            etat->e8 = e8s[static_cast<std::size_t>(k - 1)];
            source->GetLitteral()->valeur = etat->e8 / 8.0;
        };
        c.oracle = [etat] { return etat->Oracle(); };
        allumes += Comparer(c, 3);
    };
    for (const auto& c : cascades) essayer(c);
    for (const auto& c : chaines) essayer(c);
    EXPECT_GT(allumes, 40);
    EXPECT_GT(differes, 100);
}

// Seeded networks of several multi-state components (a transistor's controlled
// collector leaves every state to the written equations), and two with a diode across
// the source, switched on, then their source moved twice.
TEST_F(CribleParBranches, DrawnNetworksSwitchOnAsWithEveryStatesEquations) {
    using Dessin = dessin_test::Dessin;
    // A diode across the source, off for a source of the right sign (the structure
    // rules its state "on" out); the second with an inverting op-amp.
    const std::vector<std::function<std::shared_ptr<CBloc>(Dessin&)>> fixes = {
        [](Dessin& d) {
            auto e = d.Dipole("CSourceTension", 0, 1);
            e->GetLitteral()->valeur = -3;
            d.Dipole("CDiode", 0, 1);
            d.Dipole("CResistance", 1, 2);
            d.Dipole("CDiode", 2, 3);
            d.Dipole("CResistance", 3, 0);
            d.Dipole("CVoltmetre", 3, 0);
            d.Masse(0);
            return e;
        },
        [](Dessin& d) {
            auto e = d.Dipole("CSourceTension", 0, 1);
            e->GetLitteral()->valeur = -2;
            d.Dipole("CDiode", 0, 1);
            d.Dipole("CResistance", 1, 2);
            d.Dipole("CResistance", 2, 3);
            d.Dipole("CVoltmetre", 3, 0);
            d.Masse(0);
            d.Tripole("CAmpliOp", 2, 0, 3);
            return e;
        },
    };
    std::mt19937 gen(1618);
    int allumes = 0;
    for (std::size_t k = 0; k < 24 + fixes.size(); ++k) {
        SCOPED_TRACE("network " + std::to_string(k));
        const auto graine = gen();
        std::uniform_int_distribution<int> v(-15, 15);
        const std::vector<double> valeurs = {static_cast<double>(v(gen)), static_cast<double>(v(gen))};
        Circuit c;
        c.dessiner = [this, graine, k, &fixes] {
            std::mt19937 g(graine);
            schema = std::make_shared<CSchema>();
            Dessin d(*schema);
            source = k < fixes.size() ? fixes[k](d) : ReseauAleatoire(d, g);
            d.Construire();
            simulateur = std::make_unique<CSimulateur>(schema, 1);
        };
        c.changer = [this, valeurs](int j) { source->GetLitteral()->valeur = valeurs[static_cast<std::size_t>(j - 1)]; };
        allumes += Comparer(c, 2);
    }
    EXPECT_GT(allumes, 15);
    EXPECT_GT(differes, 3);
}

// Longer cascades and chains, the chains on one row and on two, against the oracle;
// fifteen diodes all on (the last of 32768 states), in closed form.
TEST_F(CribleParBranches, LongCascadesAndChainsAgainstTheOracle) {
    std::mt19937 gen(4242);
    for (int k = 0; k < 3; ++k) {
        const Cascade c = CascadeAleatoire(gen, 6 + k % 2);
        SCOPED_TRACE("cascade of " + std::to_string(c.rin.size()));
        Dessiner(c);
        simulateur->ResolutionCircuit();
        RechercheEtats::Comparer(c.Oracle());
    }
    for (int n : {10, 12, 13, 14}) {
        for (int e8 : {-16, -40, 24}) {
            SCOPED_TRACE(std::to_string(n) + " diodes, E = " + std::to_string(e8) + "/8");
            Chaine c = ChaineAleatoire(gen, n);
            c.e8 = e8;
            Dessiner(c);
            simulateur->ResolutionCircuit();
            RechercheEtats::Comparer(c.Oracle());
        }
    }
    Chaine c;
    c.shunt.assign(15, 1000);
    c.e8 = -160;
    c.seuil8 = 5;
    Dessiner(c);
    simulateur->ResolutionCircuit();
    ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement()) << simulateur->GetCircuit()->MessageErreurResolution();
    EXPECT_EQ(EtatsChoisis(), std::vector<int>(15, 2));
    EXPECT_EQ(simulateur->solution->selecteurEtat->NombreEtats(), 32768);
    auto l = simulateur->GetCircuit()->Litteraux()->GetLitteral(lus.front().first->GetLitteral()->Notation());
    ASSERT_TRUE(l);
    EXPECT_NEAR(l->valeur, 20 - 15 * 0.625, 1e-9);
}

namespace {

// The solver of the driver with one allocation refused, `avant` allocations into its
// run, on the thread that runs it.
class SolveurRefusant : public CSolveur {
public:
    long avant = -1;
    void Resolution(const std::shared_ptr<CStructure>& structure, const std::shared_ptr<CSolution>& solution,
                    CCircuit* circuit) override {
        if (avant >= 0) nouveau_refusable::Armer(avant);
        CSolveur::Resolution(structure, solution, circuit);
        nouveau_refusable::Desarmer();
    }
};

} // namespace

// A switch-on sieved by branches that the memory cannot hold, at every depth: the run
// ends on the memory message, with nothing of it left and the engine free; the next
// switch-on of the same driver finds the oracle's operating point.
TEST_F(CribleParBranches, ASwitchOnWithoutMemoryEndsOnItsMessageAtEveryDepth) {
    Chaine c;
    c.shunt = {1000, 2000, 1000, 1500, 500, 1000};
    c.e8 = -40;
    int refus = 0;
    for (long profondeur = 0;; profondeur += 1 + profondeur / 3) {
        SCOPED_TRACE("depth " + std::to_string(profondeur));
        Dessiner(c);
        auto solveur = std::make_shared<SolveurRefusant>();
        simulateur->solveur = solveur;
        solveur->avant = profondeur;
        simulateur->ResolutionCircuit();
        solveur->avant = -1;
        auto circuit = simulateur->GetCircuit();
        if (!nouveau_refusable::Refusee()) {
            // Deep enough: the run went whole.
            RechercheEtats::Comparer(c.Oracle());
            break;
        }
        ++refus;
        EXPECT_FALSE(circuit->EstEnFonctionnement());
        EXPECT_EQ(circuit->MessageErreurResolution(), CSolveur::kMemoireInsuffisante);
        allumages_test::RienNeReste(*simulateur);
        // Switched on again by the same driver and solver, as after an edit.
        simulateur->solution->Reset();
        simulateur->laStructure->Reset();
        simulateur->ResolutionCircuit();
        RechercheEtats::Comparer(c.Oracle());
    }
    EXPECT_GT(refus, 20);
}
